// The list of obligations and personal preferences: every personal date but
// the birthdays and anniversaries that the member record keeps, of all
// members or of one. Rows are added, changed and removed through the
// preference dialog; the list prints and exports.
#pragma once

#include "members/IdNameItem.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class CMemberPreferencesDlg;
}
namespace SQLite {
class Table;
}
class AutoOpenDatabase;
struct PreferenceColumns;
class CGridCtrl;
class GridPrintout;

class CMemberPreferencesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Add = 1002,
        Update = 1449,
        Remove = 1086,
        Grid = 1146,
        Help = 57670,
        Print = 1276,
        Export = 1110,
    };
    enum Column : int {
        MemberIdColumn,
        LastNameColumn,
        FirstNameColumn,
        CivilDateColumn,
        HebrewDateColumn,
        KindColumn,
        CommentColumn,
        OneTimeColumn,
    };

    CMemberPreferencesDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CMemberPreferencesDlg() override;

    // Above 0: only this member's rows, and the member Add presets.
    int memberFilter = 0;

    CGridCtrl* grid() const;
    GridPrintout& printout() const { return *printout_; }
    int selectedRow() const { return selectedRow_; }

    void LoadRows();
    // Shows the row as it is now: in the grid row given, else appended.
    void RefreshRow(int id, int gridRow);
    void OnAdd();
    void OnUpdate();
    void OnRemove();
    void OnExport();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid();
    void fillRow(int row, const SQLite::Table& result, const PreferenceColumns& columns);
    void OnSelectionChanged(int row);

    std::unique_ptr<Ui::CMemberPreferencesDlg> ui_;
    AutoOpenDatabase* database_;
    std::unique_ptr<GridPrintout> printout_;
    std::vector<IdNameItem> kinds_;
    int selectedRow_ = 0;
    bool initialised_ = false;
};
