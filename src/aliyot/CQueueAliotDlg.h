// The window "Aliot and Kibbudim Queue": the user picks the Shabbat or
// holiday and the queue type, adjusts the queue type's options (kept with
// it), asks for the members to call, reads them in a grid, takes rows out of
// it, prints them or exports them.
#pragma once

#include "aliyot/QueueSuggestion.h"
#include "aliyot/QueueTypeOptions.h"
// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "platform/widgets/GridCell.h"
#include "ui/CMenu.h"
#include "ui/CSKDialog.h"

#include <memory>
#include <vector>

namespace Ui {
class CQueueAliotDlg;
}
class AutoOpenDatabase;
class CGridCtrl;
class GridPrintout;
class ReadWatch;
class QComboBox;

class CQueueAliotDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        DateText = 1073,
        Calendar = 1205,
        ReadingName = 1256,
        Previous = 1274,
        Next = 1250,
        QueueCombo = 1589,
        QueueTypes = 1206,
        Cohens = 1059,
        Levis = 1179,
        Israelis = 1164,
        Members = 1224,
        Children = 1225,
        Weeks = 1642,
        IgnoreBirthdays = 1477,
        ParashaAsBirthday = 1480,
        IgnoreAnniversaries = 1155,
        IgnorePrefs = 1157,
        IgnoreChiuvs = 1153,
        IgnoreWomen = 1159,
        OnlyPaying = 1324,
        BothShabbats = 1325,
        EventsBefore = 1475,
        EventsAfter = 1476,
        ChiuvsBefore = 1478,
        ChiuvsAfter = 1479,
        Suggest = 1397,
        Print = 1321,
        Export = 1110,
        Grid = 1146,
        HebrewDates = 1356,
        SortEdit = 1598,
        SortSpin = 1386,
        Help = 57670,
    };
    enum Column : int {
        StatusColumn,
        MemberIdColumn,
        LastNameColumn,
        FirstNameColumn,
        MiddleNameColumn,
        FatherColumn,
        WeekdayColumn,
        ReasonColumn,
        LastDateColumn,
        YearCountColumn,
        MonthsCountColumn,
        SoonAgainColumn,
        PartnerColumn,
        PartnerFatherColumn,
        ColumnCount
    };
    // The command of the grid's context menu.
    static constexpr UINT DeleteRowCommand = 1;

    CQueueAliotDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CQueueAliotDlg() override;

    // Suggests anew when the date, the queue type or an option changed since
    // the last run, and shows the candidates.
    void OnSuggestMembers();
    HebrewDate selectedDate() const { return date_; }
    // Takes the date and moves it to the Shabbat or holiday it belongs to.
    void SetSelectedDate(HebrewDate date);
    qint64 currentQueueType() const { return currentId_; }
    const std::vector<QueueCandidate>& candidates() const { return candidates_; }
    CGridCtrl* grid() const;
    QComboBox* queueCombo() const;
    GridPrintout& printout() const { return *printout_; }
    // The last dates of two rows as stored, by character codes.
    int CompareCellText(const CGridCell* first, const CGridCell* second) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter does not close the window
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpGrid();
    void connectOptionControls();
    void ApplyDateRule();
    void OnPrevious();
    void OnNext();
    void OnCalendar();
    void OnQueueTypes();
    void OnQueueSelChange();
    void OnHebrewDates();
    void OnExport();
    bool OnGridRightClick(int row, const QPoint& screenPoint);

    // The queue types and their options.
    void LoadQueueTypes();
    void makeSelectedCurrent();
    void ApplyOptions();
    void SaveOptions();
    QueueSettings optionsOfControls() const;
    QueueTypeEntry* currentEntry();

    void SuggestMembers();
    void fillGrid();
    void suggestAndTell();
    void tellWhyNoneSuggested(const ReadWatch& read);
    QString lastDateText(const QString& stored) const;
    void setLastDateSort();

    std::unique_ptr<Ui::CQueueAliotDlg> ui_;
    AutoOpenDatabase* database_;
    std::unique_ptr<GridPrintout> printout_;
    CMenu contextMenu_;
    HebrewDate date_;
    std::vector<QueueTypeEntry> queueTypes_;
    qint64 currentId_ = 0;
    std::vector<QueueCandidate> candidates_;
    bool changed_ = true;
    bool optionsApplied_ = false;
    bool hebrewDates_ = false;
    bool initialised_ = false;
};
