// The queue types: added, renamed and deleted in place, each with the aliyah
// kinds whose honours move its order. Every change is written at once;
// deleting a type also removes its positions, memberships and kind bindings.
// Works on the connection its opener holds open.
#pragma once

#include "members/IdNameItem.h"
#include "members/OpenHelpTopic.h"
#include "ui/CSKDialog.h"

#include <QList>
#include <QMap>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class CQueueTypesDlg;
}
namespace SQLite {
class Database;
}
class CChkListBox;
class QListWidget;

class CQueueTypesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { NameEdit = 1246, QueueList = 1180, KindList = 1590, Add = 1002, Update = 1449, Delete = 1086 };

    CQueueTypesDlg(QWidget* parent, SQLite::Database* database);
    ~CQueueTypesDlg() override;

    QListWidget* queueList() const;
    CChkListBox* kindList() const;
    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // A name typed and not added is asked about before the window closes.
    void OnCancel() override;
    bool OnInitDialog() override;

private:
    void loadQueueTypes();
    void OnSelChange();
    void OnKindTicked();
    qint64 selectedId() const;

    std::unique_ptr<Ui::CQueueTypesDlg> ui_;
    SQLite::Database* database_;
    std::vector<IdNameItem> queueTypes_; // in the order the table gave them
    QMap<qint64, QList<qint64>> boundKinds_; // queue type id -> kind codes
    std::optional<OpenHelpTopic> helpTopic_;
};
