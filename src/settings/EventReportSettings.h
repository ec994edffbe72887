// The options of the events and chiuvs report that the user last chose; one of
// them also fixes which week the diary's greeting cards cover. Held in the
// application settings.
#pragma once

#include "core/XmlRecord.h"

class EventReportSettings : public XmlRecord {
public:
    bool IgnoreBirthDates = false;
    bool ShowOnlyPayingMembers = false;
    bool IgnoreEvents = false;
    bool IgnorePrefs = false;
    bool IgnoreChiuvs = false;
    bool IgnoreWomenEvents = true;
    bool UseParashaForBirthday = false;
    bool EventsPrecedeShabbat = true;
    bool ChiuvsPrecedeShabbat = true;
    bool ConsiderChiuvsBothShabbats = false;
    bool IncludeHolidays = false;
    bool ShowEventDescription = false;
    qint64 FilterByQueueType = 0; // queue_type.id; 0 for all members

    bool operator==(const EventReportSettings&) const = default;

    const XmlFieldList* GetFieldList() const override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;
};
