#include "ReceiptLabelSettings.h"

const XmlFieldList* ReceiptLabelSettings::GetFieldList() const
{
    static const XmlFieldList fields = FieldListOf(ReceiptLabelSettings().Bindings());
    return &fields;
}

QString ReceiptLabelSettings::GetTypeName() const { return QStringLiteral("ReceiptLabelSettings"); }

std::vector<XmlBinding> ReceiptLabelSettings::Bindings()
{
    return {
        {XmlBoolean, u"IsHidden", &IsHidden},
        {XmlString, u"CustomText", &CustomText},
        {XmlFloat, u"LabelWidth", &LabelWidth},
        {XmlFloat, u"LabelHeight", &LabelHeight},
        {XmlFloat, u"LabelLeft", &LabelLeft},
        {XmlFloat, u"LabelTop", &LabelTop},
        {XmlString, u"FontFamily", &FontFamily},
        {XmlFloat, u"FontSize", &FontSize},
        {XmlUInt32, u"FontColor", &FontColor},
        {XmlBoolean, u"FontBold", &FontBold},
        {XmlBoolean, u"FontUnderline", &FontUnderline},
        {XmlBoolean, u"FontItalic", &FontItalic},
        {XmlInt32, u"TextAlign", &TextAlign},
    };
}
