// Gives all men, all women or both their queue types at once, optionally
// leaving out the deceased, those who already take part in a queue and those
// younger than an age in Hebrew years. Works on the connection its opener
// holds open; ends with OK once members were given queues.
#pragma once

#include "members/OpenHelpTopic.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <optional>

namespace Ui {
class CQueueCollUpdateDlg;
}
namespace SQLite {
class Database;
}
class CChkListBox;
struct QueueAssignment;

class CQueueCollUpdateDlg : public CSKDialog {
    Q_OBJECT
public:
    CQueueCollUpdateDlg(QWidget* parent, SQLite::Database* database);
    ~CQueueCollUpdateDlg() override;

    enum Control : int {
        QueueList = 1588,
        UpdateMales = 1453,
        UpdateFemales = 1452,
        IgnoreDeceased = 1154,
        IgnoreQueued = 1156,
        OnlyAge = 1127,
        Age = 1012,
    };

    CChkListBox* queueList() const;
    // The assignment the controls describe now.
    QueueAssignment chosenAssignment() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // At least one of the two sex boxes stays ticked.
    void keepOneSex(int clicked, int other);

    std::unique_ptr<Ui::CQueueCollUpdateDlg> ui_;
    SQLite::Database* database_;
    std::optional<OpenHelpTopic> helpTopic_;
};
