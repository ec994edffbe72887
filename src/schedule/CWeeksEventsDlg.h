// The week's events: the schedule of one Shabbat or holiday (its prayer
// times, roles and extra events), the weekday schedule kept with it and the
// regular events, on three pages of a tab strip. The window steps from one
// Shabbat or holiday to the next, asks before it drops changes, saves and
// deletes the day's record, and prints the day's sheet for the notice board.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "schedule/WeekSheets.h"
#endif
#include "ui/CSKDialog.h"

#include <array>
#include <memory>

namespace Ui {
class CWeeksEventsDlg;
}
namespace SQLite {
class Database;
}
class CDC;
class CPrintPreviewDlg;
class CTabST;
class CWeeksEventsChild0;
class CWeeksEventsChild1;
class CWeeksEventsChild2;
class CWeeksEventsPage;
struct CPrintInfo;
struct WeekEventsRow;

class CWeeksEventsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        Tabs = 1409,
        Reading = 1256,
        DateText = 1073,
        PickDate = 1205,
        PrevDate = 1274,
        NextDate = 1250,
        Print = 1276,
        Help = 57670,
        Save = 1336,
        Delete = 1086,
        Exit = 2,
        Today = 1441,
    };

    // The connection stays open for the window's life and is not owned; null
    // leaves the window working on its fields only.
    CWeeksEventsDlg(QWidget* parent, SQLite::Database* database);
    ~CWeeksEventsDlg() override;

    // The day to open on (today when not set); stepping finds the day shown.
    void SetHebrewDate(HebrewDate date) { m_date = date; }
    HebrewDate shownDay() const { return m_date; }
    int holidayCode() const { return m_code; }
    bool isShabbat() const { return m_shabbat; }

    CTabST* tabs() const;
    CWeeksEventsChild0* shabbatPage() const { return m_child0.get(); }
    CWeeksEventsChild1* weekdayPage() const { return m_child1.get(); }
    CWeeksEventsChild2* regularPage() const { return m_child2.get(); }
    CPrintPreviewDlg* preview() const { return m_preview.get(); }

    // The commands, reachable for tests.
    void OnTabChanged(int index);
    void OnPrevDate();
    void OnNextDate();
    void OnPickDate();
    void OnToday();
    // True when the save committed.
    bool SaveWeek();
    void OnDelete();
    void OnExit();
    void OnPrint();
    // Creates the preview without running it (tests, screenshots).
    void CreatePreview();

    // What the pages show, as stored and as printed.
    WeekEventsRow currentRow() const;
    WeekSheetContent sheetContent() const;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter does not close the window
    // A pre-answered run reports the date it opened on.
    QString shownText() const override { return GetDlgItemText(DateText); }
    void OnCancel() override { OnExit(); }
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createPages();
    // The page inside the report margins, for the sheet to draw in.
    static void applyMargins(CDC* dc, CPrintInfo* info);
    BoxesLeftOut drawSheet(CDC* dc, const QRect& page) const;
    std::array<CWeeksEventsPage*, 3> pages() const;
    void ShowWeek();
    void LoadWeek();
    void ClearWeek();
    void LoadShabbatMinutes();
    void LoadRegularEvents();
    // Asks before the shown day's changes are dropped; false: stay.
    bool AskSaveWeek();
    bool AskSaveAll();
    bool confirmTimes();
    bool askSave(bool includeRegular);
    void clearChangedFlags(bool includeRegular);
    void moveTo(HebrewDate day);
    void setPictures();

    std::unique_ptr<Ui::CWeeksEventsDlg> ui_;
    SQLite::Database* m_database;
    HebrewDate m_date;
    int m_code = 0;
    bool m_shabbat = false;
    std::unique_ptr<CWeeksEventsChild0> m_child0;
    std::unique_ptr<CWeeksEventsChild1> m_child1;
    std::unique_ptr<CWeeksEventsChild2> m_child2;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
};
