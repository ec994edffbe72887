// The perpetual Hebrew calendar: a window with a menu bar, the selected day's
// Hebrew and civil date in fields with arrow buttons, and two tabs, the month
// grid and the day's events and times of day. It works on a copy of the
// calendar settings and writes the copy back when it closes.
//
// The same window is the date picker of every dialog: construct it with the
// picker flag, preset a day, run it; IDOK means the user chose a day of the
// grid (a double-click, Enter on the grid or a screen reader's press), which
// GetCivilDate/GetHebrewDate then give. Enter in the date fields chooses no
// day (in a year field it goes to the year typed); Esc, Close and the close
// box give IDCANCEL and the caller keeps its value.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "calendar_window/TypedDates.h"
#endif
#include "calendar/VekLocation.h"
#include "settings/Velmo2Settings.h"
#include "ui/CSKDialog.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class CVEKDlg;
}
class CDC;
class CMenuBarST;
class CPrintPreviewDlg;
class CalendarTimetables;
struct CPrintInfo;
class CTabST;
class CVEKCalendar;
class CVEKTimesEventsDlg;
class QComboBox;
class QLineEdit;

class CVEKDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        MenuBar = 6034,
        HebrewDay = 6027,
        HebrewDaySpin = 6010,
        HebrewMonth = 6028,
        HebrewYear = 6029,
        HebrewYearSpin = 6011,
        HebrewDecadeSpin = 6012,
        CivilDay = 6005,
        CivilDaySpin = 6008,
        CivilMonth = 6006,
        CivilYear = 6007,
        CivilYearSpin = 6009,
        CivilDecadeSpin = 6013,
        Tabs = 6004,
        Grid = 6000,
    };

    CVEKDlg(QWidget* parent, BYTE pickerFlag);
    ~CVEKDlg() override;

    // The window as the hall-display designer opens it: shaded menus.
    static int OpenShaded(QWidget* parent);

    // Before the window opens the date waits and is applied at the end of opening.
    void SetCivilDate(CivilDate date);
    void SetHebrewDate(HebrewDate date);
    CivilDate GetCivilDate() const;
    HebrewDate GetHebrewDate() const;

    BYTE m_bShaded = 0; // set by the caller before opening

    bool isPicker() const { return picker_; }
    VekSettings& vekSettings() { return settings_; }
    const VekLocation& currentLocation() const { return location_; }
    CVEKCalendar* grid() const;
    CMenuBarST* menuBar() const;
    CTabST* tabs() const;
    CVEKTimesEventsDlg* timesEventsPane() const { return pane_; }
    QString eventsText() const;
    QString timesText() const;
    QComboBox* combo(int id) const;
    QLineEdit* edit(int id) const;

    // The user locations that the main window keeps for the process; the
    // program installs the lookup at start-up (null: none).
    static inline std::function<QList<VekLocation>*()> UserLocations;
    // The program's about box, which lives above the calendar.
    static inline std::function<void(QWidget* parent)> ShowAbout;

    // Handlers, reachable for tests.
    LRESULT OnDateChanged(WPARAM wParam, LPARAM lParam);
    void OnSpinDelta(int id, int delta);
    void OnTypedField(int id);
    void OnFieldLeft(int id);
    void OnMonthSelected(int id);
    void OnMonthTyped(int id);
    void OnMonthLeft(int id);
    void OnTabChanged(int index);
    // The timetable of a Reports command, shown in the window's print preview.
    void OnTimetable(UINT command);
    void OnTimeZone();
    void OnMonthlyReport();
    CPrintPreviewDlg* printPreview() const { return preview_.get(); }
    CalendarTimetables& timetables() { return *timetables_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // a day is chosen on the grid, which takes Enter itself
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindControls();
    void bindMenu();
    void initMenuBar();
    void initTabs();
    void fillMonthLists(int hebrewYear);
    void renewTimesText();
    void renewEventsText();
    void renewMonthKindCaption();
    void renewDaylightSaving();
    void lookUpLocation();
    void moveTo(CivilDate civil);
    GoToRequest readField(int id) const;
    static bool isYearField(int id) { return id == HebrewYear || id == CivilYear; }
    static MonthList monthList(int id);
    // The calendar to the day or year a go-to field asks for.
    void goTo(int id, int value);
    void refuseField(int id);
    // The part of the day shown that a go-to field holds.
    int shownValue(int id) const;
    // The go-to fields from the day shown: every one, or those whose text
    // does not already say their part.
    void showFields(bool rewriteAll);
    void moveByKey(int id, bool up);
    void goToday();
    void toggleMonthKind();
    void setDaylightSaving(bool on, int hours);
    void openHalachicSettings();
    void writeBack();
    void createPreview();
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // The selection, place and settings of this moment, for the timetables.
    void fillTimetableInputs();
    void OnPrintPage(CDC* dc, CPrintInfo* info);

    std::unique_ptr<Ui::CVEKDlg> ui_;
    CVEKTimesEventsDlg* pane_ = nullptr;
    bool picker_ = false;
    bool updating_ = false;
    bool opened_ = false;
    bool closed_ = false;
    bool pendingDate_ = false;
    CivilDate pending_;
    // The day shown before a month's name was begun in a month list.
    std::optional<CivilDate> dayBeforeMonthTyped_;
    VekSettings settings_;
    VekLocation location_;
    int lastHebrewYearFilled_ = -1;
    std::unique_ptr<CalendarTimetables> timetables_;
    std::unique_ptr<CPrintPreviewDlg> preview_;
};
