/*
 * Ties the options of a queue type to the XML keys under which XmlRecord loads and saves them:
 * switches as booleans, counts and limits as 32-bit integers.
 */
#include "QueueSettings.h"

const XmlFieldList* QueueSettings::GetFieldList() const
{
    // Made on first use from a temporary, then shared; the list describes the fields and holds no
    // queue's values.
    static const XmlFieldList fields = FieldListOf(QueueSettings().Bindings());
    return &fields;
}

QString QueueSettings::GetTypeName() const { return QStringLiteral("QueueSettings"); }

std::vector<XmlBinding> QueueSettings::Bindings()
{
    // Keys are part of the stored text, so a renamed one no longer finds its value in existing
    // rows. The addresses are valid only while this object lives.
    return {
        {XmlBoolean, u"IgnoreBirthDates", &IgnoreBirthDates},
        {XmlBoolean, u"ShowOnlyPayingMembers", &ShowOnlyPayingMembers},
        {XmlBoolean, u"IgnoreEvents", &IgnoreEvents},
        {XmlBoolean, u"IgnorePrefs", &IgnorePrefs},
        {XmlBoolean, u"IgnoreChiuvs", &IgnoreChiuvs},
        {XmlBoolean, u"IgnoreWomenEvents", &IgnoreWomenEvents},
        {XmlBoolean, u"UseParashaForBirthday", &UseParashaForBirthday},
        {XmlBoolean, u"EventsPrecedeShabbat", &EventsPrecedeShabbat},
        {XmlBoolean, u"ChiuvsPrecedeShabbat", &ChiuvsPrecedeShabbat},
        {XmlBoolean, u"ConsiderChiuvsBothShabbats", &ConsiderChiuvsBothShabbats},
        {XmlInt32, u"CountCohens", &CountCohens},
        {XmlInt32, u"CountLevis", &CountLevis},
        {XmlInt32, u"CountIsraelis", &CountIsraelis},
        {XmlInt32, u"CountPayingMembers", &CountPayingMembers},
        {XmlInt32, u"MaxMemberChildren", &MaxMemberChildren},
        {XmlInt32, u"MaxFutureEventsWeeks", &MaxFutureEventsWeeks},
    };
}
