// The labels of a designed receipt layout by label id, in ascending id order.
// Stored as a collection: one item per label, each the label id and the label.
#pragma once

#include "ReceiptLabelSettings.h"

#include "core/IXmlSerializable.h"

#include <map>

class ReceiptLabelList : public IXmlSerializable {
public:
    using Map = std::map<qint32, ReceiptLabelSettings>;

    // The label of an id; a missing id gets its default label
    // (ReceiptLabelSettings::DefaultFor), which then belongs to the layout.
    ReceiptLabelSettings& operator[](qint32 id);
    // The label of an id as it prints, without adding a missing one.
    ReceiptLabelSettings LabelOf(qint32 id) const;
    // Adds the label unless the id is present already (the first one read wins).
    bool Add(qint32 id, const ReceiptLabelSettings& label);
    const Map& Labels() const { return m_labels; }

    ReceiptLabelList() = default;
    ReceiptLabelList(const ReceiptLabelList& other) : m_labels(other.m_labels) { }
    ReceiptLabelList& operator=(const ReceiptLabelList& other);
    bool operator==(const ReceiptLabelList& other) const { return m_labels == other.m_labels; }

    bool IsCollection() const override { return true; }
    quint32 GetCollectionSize() const override { return quint32(m_labels.size()); }
    void ClearCollection() override;
    void RewindCollection() override;
    const XmlFieldList* GetFieldList() const override;
    int SetValue(const QString& key, int type, const XmlValue& value) override;
    int GetValue(const QString& key, int type, XmlValue& out) override;
    QString GetTypeName() const override;

private:
    Map m_labels;
    Map::iterator m_cursor = m_labels.end(); // the next label to write
};
