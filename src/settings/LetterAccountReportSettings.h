// Whether a letter template carries the recipient's account statement, and the
// statement's period and summary; kept as XML text in the letters row.
#pragma once

#include "core/XmlRecord.h"

#include "calendar/CalendarDate.h"

class LetterAccountReportSettings : public XmlRecord {
public:
    bool HasReport = false;
    bool FilterDateFromEnabled = false;
    bool FilterDateToEnabled = false;
    CivilDate FilterDateFrom; // all parts 0: not set
    CivilDate FilterDateTo;
    bool ShowSummarize = true;

    bool operator==(const LetterAccountReportSettings&) const = default;

    const XmlFieldList* GetFieldList() const override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;
};
