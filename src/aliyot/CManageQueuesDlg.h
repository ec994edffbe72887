// The register of the honours recorded: every aliyah and kibbud of a period,
// of chosen kinds and of one member or all, with its donations' sum. From it
// honours are entered, changed and deleted, the queue positions recalculated,
// the donations totalled, and the list printed and exported.
#pragma once

#include "aliyot/MinyanList.h"
// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "members/IdNameItem.h"
#include "ui/CSKDialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Ui {
class CManageQueuesDlg;
}
namespace SQLite {
class Table;
}
class AutoOpenDatabase;
class CChkListBox;
class CGridCtrl;
class GridPrintout;
struct AliyotListFilter;

class CManageQueuesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        AllDates = 1119,
        FilterDates = 1120,
        FromDate = 1071,
        ToDate = 1074,
        PickFrom = 1207,
        PickTo = 1209,
        KindFilter = 1181,
        MemberIdEdit = 1221,
        SearchMember = 1195,
        LastName = 1185,
        FirstName = 1132,
        Add = 1002,
        Update = 1449,
        Delete = 1086,
        Recalculate = 1087,
        Print = 1276,
        Export = 1110,
        SumDonations = 1402,
        Help = 57670,
        Records = 1309,
        SortSpin = 1386,
        SortEdit = 1598,
        Grid = 1146,
    };
    enum Column : int {
        MemberIdColumn,
        LastNameColumn,
        FirstNameColumn,
        StatusColumn,
        CivilDateColumn,
        HebrewDateColumn,
        KindColumn,
        MinyanColumn,
        ReadingColumn,
        DonationColumn,
        CommentColumn,
    };

    // The period of the date filter: one for the whole run, set to the
    // default year at the first opening.
    struct Period {
        CivilDate from;
        CivilDate to;
        bool set = false;
    };
    static Period& period();

    CManageQueuesDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CManageQueuesDlg() override;

    // Shows the honour as the entry dialog saved it: rewrites the selected
    // row after an edit, else appends a row (whatever the filters).
    void RefreshAliaRow(qint64 aliaId, bool edit);
    void LoadAliot();

    CGridCtrl* grid() const;
    CChkListBox* kindFilter() const;
    GridPrintout& printout() const { return *printout_; }
    int selectedRow() const { return selectedRow_; }
    int memberFilter() const { return memberFilter_; }
    std::vector<IdNameItem>& kinds() { return kinds_; }

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnRecalculate();
    void OnSumDonations();
    void OnExport();

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter does not close the list
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid();
    void fillKindFilter();
    void OnKindTicked(int index);
    AliyotListFilter currentFilter() const;
    void fillRow(int row, const SQLite::Table& result);
    void showRecordCount();
    void takeDate(int editId);
    // Before the list is printed or exported: it shows the period its fields
    // show, read again when they moved it; false, after saying why at the
    // field, while they show none.
    bool listOfPeriodShown();
    void OnDateMode(bool filter);
    bool LookupMember(int id);
    void OnMemberIdDone();
    void OnSearchMember();
    void OnNameChoice(int ctrlId);
    void OnSelectionChanged(int row);
    void runEntry(qint64 aliaId, qint64 presetKind);
    QString printedTitle() const;
    void tell(const QString& section, const QString& key);

    std::unique_ptr<Ui::CManageQueuesDlg> ui_;
    AutoOpenDatabase* database_;
    std::unique_ptr<GridPrintout> printout_;
    std::vector<IdNameItem> kinds_;
    MinyanList minyanim_;
    QStringList statusTexts_;
    // The date cells of the rows filled so far, by stored date.
    struct DayCells {
        QString civil;
        QString hebrew;
        QString reading;
        qint64 value = 0;
    };
    QHash<QString, DayCells> dateCells_;
    int selectedRow_ = -1;
    int memberFilter_ = -1;
    bool initialised_ = false;
};
