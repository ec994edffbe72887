// The receipt layout the user designs (layout 3): page margins, the receipt
// cell and the spaces around it (centimetres), the order of cells across the
// page, the copies, the dates, and the labels. Stored in the settings row
// "DesignedReceiptConfiguration".
#pragma once

#include "ReceiptLabelList.h"

#include "core/XmlRecord.h"

class DesignedReceiptSettings : public XmlRecord {
public:
    float PageTop = 1.0f;
    float PageBottom = 1.0f;
    float PageLeft = 1.0f;
    float PageRight = 1.0f;
    float ReceiptWidth = 8.8f;
    float ReceiptHeight = 8.8f;
    float ReceiptTop = 0.35f;
    float ReceiptBottom = 0.0f;
    float ReceiptRight = 0.0f;
    float ReceiptLeft = 0.5f;
    ReceiptLabelList LabelSettings;
    bool ReceiptPrintOrderRTL = false;
    bool PrintOriginalAndCopy = true;
    bool PrintTwice = false; // wins over PrintOriginalAndCopy
    qint32 DateMode = 0; // 1 Hebrew only, 2 civil only, any other value both

    static const QString RowName; // "DesignedReceiptConfiguration"

    bool operator==(const DesignedReceiptSettings&) const = default;

    const XmlFieldList* GetFieldList() const override;
    QString GetTypeName() const override;

protected:
    std::vector<XmlBinding> Bindings() override;
};
