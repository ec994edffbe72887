// The members index: every member not deleted in one table with his names,
// tribe, address, phones, dates, relatives, counts of aliyot and weekly
// reading; filtered by sex, marital state, death and queue, narrowed as the
// user types, opened in the member record, printed and exported.
#pragma once

#include "core/SQLiteTable.h"
#include "members/MemberListFilter.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CMembersIndexDlg;
}
class AutoOpenDatabase;
class CGridCtrl;
class CChkListBox;
class GridPrintout;

class CMembersIndexDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        SearchEdit = 1171,
        Male = 1353,
        Female = 1354,
        Married = 1357,
        Unmarried = 1358,
        HideDeceased = 1151,
        HebrewDates = 1356,
        QueueList = 1593,
        Grid = 1146,
        Update = 1449,
        Records = 1309,
        SortColumns = 1598,
        SortSpin = 1386,
        Help = 57670,
        Print = 1276,
        Export = 1110,
    };
    enum Timer : UINT { TextTimer = 1, FilterTimer = 2 };
    static constexpr int kRefilterDelayMs = 500;

    CMembersIndexDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CMembersIndexDlg() override;

    CGridCtrl* grid() const;
    CChkListBox* queueList() const;
    GridPrintout& printout() const { return *printout_; }
    const MemberListFilter& filter() const { return filter_; }
    int selectedRow() const { return selectedRow_; }

    // Reads the members anew (filters or a saved member changed them).
    void Query();
    // Lists the rows held in which every word of the text occurs.
    void Fill(const QString& text);
    void OnTimer(UINT id) override;
    void OnUpdate();
    void OnExport();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid();
    void fillQueueList();
    void showFilter();
    MemberFilterBoxes boxes() const;
    void showBoxes(const MemberFilterBoxes& boxes);
    void OnBoxClicked(MemberFilterBox box, int queueEntry = -1);
    void rememberBoxes();
    void OnFiltersDue();
    void OnSelectionChanged(int row);

    std::unique_ptr<Ui::CMembersIndexDlg> ui_;
    AutoOpenDatabase* database_;
    std::unique_ptr<GridPrintout> printout_;
    SQLite::TablePtr rows_;
    QStringList searchable_; // each held row's cells made searchable once
    QString appliedText_;
    QStringList tribes_;
    MemberListFilter filter_;
    bool hebrewDates_ = false;
    QList<qint64> queueTypeIds_;
    int selectedRow_ = -1;
    bool initialised_ = false;
};
