/*
 * Binds the designed receipt layout to its XML keys, so that XmlRecord can read and write the
 * members by name. LabelSettings is bound as a nested record that handles its own items.
 */
#include "DesignedReceiptSettings.h"

const QString DesignedReceiptSettings::RowName = QStringLiteral("DesignedReceiptConfiguration");

const XmlFieldList* DesignedReceiptSettings::GetFieldList() const
{
    // Built once, on the first call, from a temporary object's bindings and then shared by all
    // instances.
    static const XmlFieldList fields = FieldListOf(DesignedReceiptSettings().Bindings());
    return &fields;
}

QString DesignedReceiptSettings::GetTypeName() const { return QStringLiteral("DesignedReceiptSettings"); }

std::vector<XmlBinding> DesignedReceiptSettings::Bindings()
{
    // The pointers lead into this object, so the bindings must not outlive it. Renaming a key cuts
    // it off from settings already saved.
    return {
        {XmlFloat, u"PageTop", &PageTop},
        {XmlFloat, u"PageBottom", &PageBottom},
        {XmlFloat, u"PageLeft", &PageLeft},
        {XmlFloat, u"PageRight", &PageRight},
        {XmlFloat, u"ReceiptWidth", &ReceiptWidth},
        {XmlFloat, u"ReceiptHeight", &ReceiptHeight},
        {XmlFloat, u"ReceiptTop", &ReceiptTop},
        {XmlFloat, u"ReceiptBottom", &ReceiptBottom},
        {XmlFloat, u"ReceiptRight", &ReceiptRight},
        {XmlFloat, u"ReceiptLeft", &ReceiptLeft},
        {XmlSerializable, u"LabelSettings", &LabelSettings},
        {XmlBoolean, u"ReceiptPrintOrderRTL", &ReceiptPrintOrderRTL},
        {XmlBoolean, u"PrintOriginalAndCopy", &PrintOriginalAndCopy},
        {XmlBoolean, u"PrintTwice", &PrintTwice},
        {XmlInt32, u"DateMode", &DateMode},
    };
}
