// A list of entries with a tick box each; every entry carries a 64-bit value
// (a queue type's id, a fee's id) beside its text.
#pragma once

#include <QListWidget>

class CChkListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CChkListBox(QWidget* parent = nullptr);

    // Appends an entry, not ticked; returns its index.
    int AddString(const QString& text, qint64 data = 0);
    void ResetContent() { clear(); }
    int GetCount() const { return count(); }
    QString GetText(int index) const;
    qint64 GetItemData(int index) const;
    bool GetCheck(int index) const;
    // Ticking from the program sends no tick signal.
    void SetCheck(int index, bool checked);
    void ClearChecks();
    // The index of the entry whose data is the value; -1 when none.
    int FindData(qint64 data) const;

signals:
    // The user ticked or cleared the entry.
    void tickChanged(int index);

private:
    bool settingCheck_ = false;
};
