// One label of the designed receipt layout: its box inside the receipt cell
// (centimetres), its font (size in millimetres), colour, alignment and whether
// it is drawn.
#pragma once

#include "core/XmlRecord.h"

#include "platform/WinTypes.h"

class ReceiptLabelSettings : public XmlRecord {
public:
    bool IsHidden = false;
    QString CustomText; // printed by the custom labels 1002 to 1011 only
    float LabelWidth = 5.0f;
    float LabelHeight = 2.0f;
    float LabelTop = 1.0f;
    float LabelLeft = 1.0f;
    QString FontFamily = QStringLiteral("Tahoma");
    float FontSize = 6.0f;
    COLORREF FontColor = RGB(0, 0, 0);
    bool FontBold = false;
    bool FontUnderline = false;
    bool FontItalic = false;
    qint32 TextAlign = 0; // 1 centre, 2 right, any other value left

    bool operator==(const ReceiptLabelSettings&) const = default;

    // The label a layout without it prints: each label in a place of its own
    // on the default 8.8 x 8.8 cm cell, arranged top to bottom as the built-in
    // receipts arrange them, in the receipts' face and sizes that fit their
    // boxes, so that a first design shows a whole receipt.
    static ReceiptLabelSettings DefaultFor(qint32 id);

    const XmlFieldList* GetFieldList() const override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;
};
