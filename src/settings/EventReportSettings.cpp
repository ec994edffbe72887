/*
 * Connects the report's remembered options to XML keys through a table of type, key and member
 * address, which the XmlRecord base works from.
 */
#include "EventReportSettings.h"

const XmlFieldList* EventReportSettings::GetFieldList() const
{
    // The list is made once from a default object and serves every instance, so it must not depend
    // on option values.
    static const XmlFieldList fields = FieldListOf(EventReportSettings().Bindings());
    return &fields;
}

QString EventReportSettings::GetTypeName() const { return QStringLiteral("EventReportSettings"); }

std::vector<XmlBinding> EventReportSettings::Bindings()
{
    // Each type tag must match its member's C++ type, as with the 64-bit FilterByQueueType; a new
    // option needs a line here to be stored.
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
        {XmlBoolean, u"IncludeHolidays", &IncludeHolidays},
        {XmlBoolean, u"ShowEventDescription", &ShowEventDescription},
        {XmlInt64, u"FilterByQueueType", &FilterByQueueType},
    };
}
