// Entering or editing one transfer between the congregation's accounts: its
// date in both calendars, the amount (a sum may be typed), the two accounts,
// a reference and a comment, offered from the comments typed before. "Add"
// saves and stays open for the next transfer; the pane is told of each one.
#pragma once

#include "bookkeeping/CBkEntryDialog.h"

#include <memory>

namespace Ui {
class CBkAddTransferDlg;
}
namespace SQLite {
class Database;
}
class CBkTransfersDlg;
class DateFieldPair;

class CBkAddTransferDlg : public CBkEntryDialog {
    Q_OBJECT
public:
    enum Control : int {
        CivilDateEdit = 1069,
        HebrewDateEdit = 1072,
        PickDate = 1205,
        Amount = 1022,
        Comment = 1062,
        SourceAccount = 1038,
        DestAccount = 1039,
        Reference = 1311,
        Add = 1002,
    };
    // The comments' history keeps those of transfers under this type.
    static constexpr int CommentType = 0;

    // The opener holds the connection open while the dialog runs.
    CBkAddTransferDlg(QWidget* parent, SQLite::Database* db);
    ~CBkAddTransferDlg() override;

    int mTransferId = 0; // the transfer to edit; 0 or less enters a new one
    QWidget* mNotifyWnd = nullptr;

    bool SaveTransfer();
    void OnAdd();
    void OnDeleteComment();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void LoadAccounts();
    void LoadComments();
    void loadEdited();

    std::unique_ptr<Ui::CBkAddTransferDlg> ui_;
    SQLite::Database* m_db;
    DateFieldPair* dates_ = nullptr;
};
