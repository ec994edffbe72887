// The member picker every part of the program uses to have one member chosen:
// lists the members that are not deleted, narrows the list as the user types
// (every word somewhere in the row), can keep to men or women, and returns
// the chosen member's id. "Add" enters a new member on the spot.
#pragma once

#include "core/SQLiteTable.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CSearchMemberDlg;
}
class AutoOpenDatabase;
class CListBoxEx;

class CSearchMemberDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        SearchEdit = 1171,
        ShowAll = 1352,
        ShowMen = 1353,
        ShowWomen = 1354,
        MemberList = 1183,
        Add = 1002,
    };
    enum Timer : UINT { TextTimer = 1, SexTimer = 2 };
    static constexpr int kRefilterDelayMs = 500;

    CSearchMemberDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CSearchMemberDlg() override;

    // Set by the caller before the dialog runs.
    bool refuseGuest = false;
    int sexFilter = -1; // -1 everyone, 0 men, 1 women; the guest is always listed
    int excludedId = -1; // never listed; -1 excludes nobody
    QString searchText;
    // The answer, read after IDOK.
    int chosenId = -1;

    CListBoxEx* memberList() const;
    // The query of the listed members for the limits.
    static QString MembersQuery(int sexFilter, int excludedId);
    // The cells of the rows in which every word of the text occurs somewhere,
    // in their order; every row for an empty text.
    static QList<QStringList> MatchingRows(SQLite::Table& rows, const QString& text);

    void OnTimer(UINT id) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // A pre-answer's text is typed into the search and narrows the list at
    // once, so that the answer chooses the first member it lists.
    void applyPreAnswer(const PreAnswer& answer) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMembers();
    void FillList(const QString& text);
    void OnAdd();
    void ShareColumns();
    void KeepColumnWidths();

    std::unique_ptr<Ui::CSearchMemberDlg> ui_;
    AutoOpenDatabase* database_;
    QString appliedText_;
    SQLite::TablePtr members_;
    bool ownWidths_ = false; // the user's, stored or dragged, and kept
};
