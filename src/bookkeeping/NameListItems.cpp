/*
 * Adds, changes, finds and reads list items that pair a text with a number kept under
 * Qt::UserRole.
 */
#include "bookkeeping/NameListItems.h"

#include <QListWidget>

int AddNameItem(QListWidget* list, const QString& text, qint64 data)
{
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->addItem(item);
    return list->row(item);
}

void SetNameItem(QListWidget* list, int row, const QString& text, qint64 data)
{
    // A row outside the list has no item, and nothing is changed.
    if (QListWidgetItem* item = list->item(row)) {
        item->setText(text);
        item->setData(Qt::UserRole, data);
    }
}

qint64 NameItemData(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list->item(row);
    // 0 also stands for a missing row.
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

int FindNameItem(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int SelectedNameRow(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // The current item can be unselected, so being current is not enough.
    return item && item->isSelected() ? list->row(item) : -1;
}
