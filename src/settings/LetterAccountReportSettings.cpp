/*
 * Maps the account statement options to XML keys for XmlRecord, splitting each date into three
 * number fields.
 */
#include "LetterAccountReportSettings.h"

const XmlFieldList* LetterAccountReportSettings::GetFieldList() const
{
    static const XmlFieldList fields = FieldListOf(LetterAccountReportSettings().Bindings());
    return &fields;
}

QString LetterAccountReportSettings::GetTypeName() const { return QStringLiteral("LetterAccountReportSettings"); }

std::vector<XmlBinding> LetterAccountReportSettings::Bindings()
{
    // A start date of 5 March 2024 is kept as 2024, 3 and 5 under three dotted keys; an unset date
    // is kept as zeros. The year is 32 bits wide, month and day 8 bits.
    return {
        {XmlBoolean, u"HasReport", &HasReport},
        {XmlBoolean, u"FilterDateFromEnabled", &FilterDateFromEnabled},
        {XmlBoolean, u"FilterDateToEnabled", &FilterDateToEnabled},
        {XmlInt32, u"FilterDateFrom.year", &FilterDateFrom.year},
        {XmlUInt8, u"FilterDateFrom.month", &FilterDateFrom.month},
        {XmlUInt8, u"FilterDateFrom.day", &FilterDateFrom.day},
        {XmlInt32, u"FilterDateTo.year", &FilterDateTo.year},
        {XmlUInt8, u"FilterDateTo.month", &FilterDateTo.month},
        {XmlUInt8, u"FilterDateTo.day", &FilterDateTo.day},
        {XmlBoolean, u"ShowSummarize", &ShowSummarize},
    };
}
