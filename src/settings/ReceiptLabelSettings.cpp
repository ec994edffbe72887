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

namespace {

// Where a label stands and how it is written (centimetres; font cell
// height in millimetres).
struct DefaultPlace {
    qint32 id;
    float left, top, width, height;
    float fontSize;
    bool bold;
    qint32 align; // 0 left, 1 centre
};

// The cell's rows from the top: the number and the stamp; the synagogue's
// title; its association and non-profit numbers; the receipt's title and
// number; the payer, the address (two lines, so that a long one wraps
// rather than shrinks); the amount beside the date; the comment;
// the payment lines, whose box is as wide as the cell so that a date, a
// cheque number and an amount of millions fit their columns; the greeting,
// the bottom line and the printing date. The custom labels share the
// bottom band, two to a row.
constexpr DefaultPlace kDefaultPlaces[] = {
    {3, 0.2f, 0.1f, 2.6f, 0.5f, 3.5f, false, 0},
    {2, 2.9f, 0.1f, 3.0f, 0.5f, 4.5f, true, 1},
    {1, 0.2f, 0.6f, 8.4f, 0.65f, 6.0f, true, 1},
    {11, 0.2f, 1.25f, 4.1f, 0.4f, 3.5f, false, 1},
    {12, 4.5f, 1.25f, 4.1f, 0.4f, 3.5f, false, 1},
    {15, 0.2f, 1.65f, 8.4f, 0.6f, 5.0f, true, 1},
    {4, 0.2f, 2.25f, 8.4f, 0.45f, 4.0f, false, 1},
    {9, 0.2f, 2.7f, 8.4f, 0.8f, 3.5f, false, 1},
    {5, 0.2f, 3.5f, 4.1f, 0.45f, 4.0f, true, 1},
    {6, 4.5f, 3.5f, 4.1f, 0.45f, 4.0f, false, 1},
    {8, 0.2f, 3.95f, 8.4f, 0.4f, 3.5f, false, 1},
    {10, 0.05f, 4.4f, 8.7f, 1.5f, 2.4f, false, 0},
    {13, 0.2f, 5.95f, 8.4f, 0.4f, 3.5f, false, 1},
    {14, 0.2f, 6.35f, 8.4f, 0.35f, 3.0f, false, 1},
    {7, 0.2f, 6.7f, 8.4f, 0.35f, 3.0f, false, 1},
};
constexpr qint32 kFirstCustomLabel = 1002;
constexpr qint32 kLastCustomLabel = 1011;
constexpr float kCustomBandTop = 7.15f;
constexpr float kCustomRowHeight = 0.3f;

// The face of the printed receipts.
const QString kReceiptFace = QStringLiteral("David CLM");

ReceiptLabelSettings placed(const DefaultPlace& place)
{
    ReceiptLabelSettings label;
    label.LabelLeft = place.left;
    label.LabelTop = place.top;
    label.LabelWidth = place.width;
    label.LabelHeight = place.height;
    label.FontFamily = kReceiptFace;
    label.FontSize = place.fontSize;
    label.FontBold = place.bold;
    label.TextAlign = place.align;
    return label;
}

} // namespace

ReceiptLabelSettings ReceiptLabelSettings::DefaultFor(qint32 id)
{
    for (const DefaultPlace& place : kDefaultPlaces)
        if (place.id == id)
            return placed(place);
    if (id < kFirstCustomLabel || id > kLastCustomLabel)
        return ReceiptLabelSettings();
    const int index = id - kFirstCustomLabel;
    const int column = index % 2;
    const int row = index / 2;
    return placed({id, column == 0 ? 0.2f : 4.5f, kCustomBandTop + float(row) * kCustomRowHeight, 4.1f,
        kCustomRowHeight, 3.0f, false, 1});
}
