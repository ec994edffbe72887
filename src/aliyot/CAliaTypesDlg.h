// The user's own kinds of aliyah or kibbud, added, renamed and deleted in
// place, and the queues an honour of any kind moves. Every change is written
// at once; the built-in kinds keep their names but their queues can change.
#pragma once

#include "members/IdNameItem.h"
#include "ui/CSKDialog.h"

#include <QMap>

#include <memory>
#include <vector>

namespace Ui {
class CAliaTypesDlg;
}
namespace SQLite {
class Database;
}
class CChkListBox;
class QListWidget;

class CAliaTypesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { NameEdit = 1246, KindList = 1180, QueueList = 1588, Add = 1002, Update = 1449, Delete = 1086 };

    // The connection is the caller's, held open while the dialog runs.
    CAliaTypesDlg(QWidget* parent, SQLite::Database* database);
    ~CAliaTypesDlg() override;

    // The caller's list of kinds, edited in place; set before the dialog runs.
    std::vector<IdNameItem>* aliaTypes = nullptr;

    QListWidget* kindList() const;
    CChkListBox* queueList() const;
    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // A name typed and not added is asked about before the window closes.
    void OnCancel() override;
    bool OnInitDialog() override;

private:
    void OnSelChange();
    void OnQueueTicked();
    qint64 selectedCode() const;
    void loadQueues();

    std::unique_ptr<Ui::CAliaTypesDlg> ui_;
    SQLite::Database* database_;
    std::vector<IdNameItem> queueTypes_;
    QMap<qint64, QList<qint64>> bindings_;
};
