/*
 * Turns the report appearance into what a device and the settings XML need: font sizes in points
 * become whole device units, and Bindings pairs the XML keys with their members. GetFieldList
 * derives its list from those same pairs, so a new setting reaches the XML by one entry there.
 */
#include "ReportSettings.h"

// A point is 1/72 inch, and the cast drops the fraction: 10 points at 600 dots per inch give 83,
// not 83.33.
int ReportSettings::HeaderFontHeight(int dotsPerInch) const { return int(HeaderFontSize * dotsPerInch / 72); }

int ReportSettings::LineFontHeight(int dotsPerInch) const { return int(LineFontSize * dotsPerInch / 72); }

const XmlFieldList* ReportSettings::GetFieldList() const
{
    // Built once, on the first call, from a temporary object, then shared by all instances.
    static const XmlFieldList fields = FieldListOf(ReportSettings().Bindings());
    return &fields;
}

QString ReportSettings::GetTypeName() const { return QStringLiteral("ReportSettings"); }

std::vector<XmlBinding> ReportSettings::Bindings()
{
    return {
        {XmlBoolean, u"HasSettings", &HasSettings},
        {XmlString, u"HeaderFontFace", &HeaderFontFace},
        {XmlFloat, u"HeaderFontSize", &HeaderFontSize},
        {XmlBoolean, u"HeaderFontBold", &HeaderFontBold},
        {XmlBoolean, u"HeaderFontItalic", &HeaderFontItalic},
        {XmlBoolean, u"HeaderFontUnderline", &HeaderFontUnderline},
        {XmlUInt32, u"HeaderFontColor", &HeaderFontColor},
        {XmlUInt32, u"HeaderBgColor", &HeaderBgColor},
        {XmlString, u"LineFontFace", &LineFontFace},
        {XmlFloat, u"LineFontSize", &LineFontSize},
        {XmlBoolean, u"LineFontBold", &LineFontBold},
        {XmlBoolean, u"LineFontItalic", &LineFontItalic},
        {XmlBoolean, u"LineFontUnderline", &LineFontUnderline},
        {XmlUInt32, u"LineFontColor", &LineFontColor},
        {XmlUInt32, u"LineBgColor", &LineBgColor},
        {XmlUInt32, u"AltLineFontColor", &AltLineFontColor},
        {XmlUInt32, u"AltLineBgColor", &AltLineBgColor},
        {XmlFloat, u"PageMarginLeft", &PageMarginLeft},
        {XmlFloat, u"PageMarginTop", &PageMarginTop},
        {XmlFloat, u"PageMarginRight", &PageMarginRight},
        {XmlFloat, u"PageMarginBottom", &PageMarginBottom},
        {XmlBoolean, u"HideSoftwareWebsiteUrl", &HideSoftwareWebsiteUrl},
    };
}
