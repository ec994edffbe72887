/*
 * Keeps a tick box and a 64-bit value on each list item and reports ticks by index. Qt reports a
 * tick set by code just as it does one set by the user, so the code raises settingCheck_ around
 * its own changes and the itemChanged handler stays silent meanwhile.
 */
#include "ui/CChkListBox.h"

namespace {
constexpr int kItemDataRole = Qt::UserRole;
}

CChkListBox::CChkListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!settingCheck_)
            emit tickChanged(row(item));
    });
}

int CChkListBox::AddString(const QString& text, qint64 data)
{
    auto* entry = new QListWidgetItem(text);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    entry->setData(kItemDataRole, data);
    // The flag covers both setting the first check state and inserting the item, so a new entry
    // announces no tick.
    settingCheck_ = true;
    entry->setCheckState(Qt::Unchecked);
    addItem(entry);
    settingCheck_ = false;
    return count() - 1;
}

QString CChkListBox::GetText(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

qint64 CChkListBox::GetItemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    // An index outside the list gives 0, the same as an entry added without data.
    return entry ? entry->data(kItemDataRole).toLongLong() : 0;
}

bool CChkListBox::GetCheck(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void CChkListBox::SetCheck(int index, bool checked)
{
    // item() is null for an index outside the list, which is then ignored.
    if (QListWidgetItem* entry = item(index)) {
        settingCheck_ = true;
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        settingCheck_ = false;
    }
}

void CChkListBox::ClearChecks()
{
    for (int i = 0; i < count(); ++i)
        SetCheck(i, false);
}

int CChkListBox::FindData(qint64 data) const
{
    // With duplicate values the first entry wins.
    for (int i = 0; i < count(); ++i)
        if (GetItemData(i) == data)
            return i;
    return -1;
}
