// The list boxes of the bookkeeping lookups: texts that carry a 64-bit id
// or code as their item data.
#pragma once

#include <QString>

class QListWidget;

// Appends the item (a sorted list puts it in its place); returns its row.
int AddNameItem(QListWidget* list, const QString& text, qint64 data);
void SetNameItem(QListWidget* list, int row, const QString& text, qint64 data);
qint64 NameItemData(const QListWidget* list, int row);
// The row of the first item whose whole text equals the text, letter case
// ignored; -1 when none does.
int FindNameItem(const QListWidget* list, const QString& text);
// The selected row, or -1.
int SelectedNameRow(const QListWidget* list);
