// The options of one aliyot queue type, kept as XML text in the queue_settings
// column of its queue_type row (tab-indented layout).
#pragma once

#include "core/XmlRecord.h"

class QueueSettings : public XmlRecord {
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
    qint32 CountCohens = 3;
    qint32 CountLevis = 3;
    qint32 CountIsraelis = 8;
    qint32 CountPayingMembers = 4;
    qint32 MaxMemberChildren = -1; // -1: no limit
    qint32 MaxFutureEventsWeeks = 4;

    bool operator==(const QueueSettings&) const = default;

    const XmlFieldList* GetFieldList() const override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;
};
