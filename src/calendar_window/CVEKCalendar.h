// The month grid of the perpetual calendar: a row of weekday captions over six
// week rows of day cells, showing either the Hebrew month of the selected day
// (Sunday at the right) or its civil month (Sunday at the left). It keeps the
// selected day and today, marks both, lets the mouse select a day, shows a
// day's texts in a balloon tip, and re-reads the clock every minute so that
// today moves at midnight. It takes the focus: the arrow keys move the
// selected day as the cells stand on the screen, a week up or down, and
// Page Up and Page Down a month back or on, in the kind of month shown.
//
// Every refill ends by sending "VEK Calendar Date Changed" to the window
// (wParam: the selected CivilDate, lParam: its HebrewDate, both valid during
// the call only). A day is chosen by a double-click on its cell, by Enter or
// by a screen reader's press: each posts "VEK Calendar Double-Clicked".
#pragma once

// moc cannot read the C++20 library headers behind the date type; it needs
// nothing of it.
#ifndef Q_MOC_RUN
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarDate.h"
#endif
#include "calendar_window/CVEKCalendarChild.h"
#include "platform/WindowMessages.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>

#include <array>

class CVEKCalendar : public QWidget, public MessageTarget {
    Q_OBJECT
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 7;
    static constexpr int kClockTimer = 0;
    static constexpr int kClockIntervalMs = 60000;
    // Balloon options of a right-to-left and of a left-to-right interface.
    static constexpr unsigned kBalloonOptionsRtl = 0x458100;
    static constexpr unsigned kBalloonOptionsLtr = 0x218100;

    explicit CVEKCalendar(QWidget* parent = nullptr);
    ~CVEKCalendar() override;

    // Moves the selection when the date differs from it (normalised) and refills.
    void SetCivilDate(CivilDate date);
    // The same with the civil day of the Hebrew date, taken as it is.
    void SetHebrewDate(HebrewDate date);

    // The days the grid offers, the whole calendar unless narrowed: the
    // selection stays within them, and a day outside shows as no day.
    void SetDayRange(CivilDate first, CivilDate last);
    CivilDate firstDay() const { return firstDay_; }
    CivilDate lastDay() const { return lastDay_; }
    bool offers(CivilDate date) const { return !(date < firstDay_) && !(lastDay_ < date); }

    // Direct access for the window, which refills or relays out itself.
    CivilDate selectedDay() const { return selected_; }
    void setSelectedDay(CivilDate date) { selected_ = withinRange(date); }
    CivilDate todayCivil() const { return todayCivil_; }
    HebrewDate todayHebrew() const { return todayHebrew_; }
    void setToday(CivilDate date);
    bool isCivilMonthMode() const { return civilMonthMode_; }
    // Switches between the Hebrew and the civil month, lays the cells out
    // again, refills and repaints every cell.
    void ToggleMonthMode();

    void LayoutCells();
    void FillMonth();

    // The clock's minute: when the local date has changed, today moves and
    // the grid refills; the selection stays.
    void CheckClock();
    bool isClockRunning() const { return clock_.isActive(); }

    CVEKCalendarChild* cell(int row, int column) const { return cells_[row * kColumns + column]; }
    // The balloon tip shown for the last hover, while it is open.
    CBalloonHelp* balloon() const { return balloon_; }

    // The caption of a weekday's column, from 0 for Sunday.
    static QString WeekdayName(int column);
    // The cell of the selected day, null while the month shows none.
    CVEKCalendarChild* selectedCell() const;
    // The selection moves by days (negative: back) and the grid refills.
    void MoveSelection(int days);
    // The selection moves to the same day of the next or the previous month,
    // Hebrew or civil (the last day of a shorter month), and the grid refills.
    void MoveSelectionByMonth(bool forward, bool hebrewMonths);
    // Tells the window that the user chose the selected day.
    void ChooseSelectedDay();

    // The handlers of the cells' messages.
    void OnChildClicked(CVEKCalendarChild* cell);
    void OnChildDoubleClicked(CVEKCalendarChild* cell);
    void OnChildHover(CVEKCalendarChild* cell);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Where a weekday's column stands from the left: Sunday at the right in
    // a Hebrew month, at the left in a civil one.
    int placeOfColumn(int column) const { return civilMonthMode_ ? column : kColumns - 1 - column; }
    // The days the Left arrow moves: what the cell drawn at the left holds.
    int daysToTheLeft() const { return placeOfColumn(1) < placeOfColumn(0) ? 1 : -1; }
    // The focused day's frame, and the reader told which day has the focus.
    void showFocusedDay();
    static void tellNameChanged(CVEKCalendarChild* cell);
    // The cell holds no day of the month shown.
    static void leaveBlank(CVEKCalendarChild* cell);
    // The offered day nearest to the date.
    CivilDate withinRange(CivilDate date) const;
    int rowWithState(int state) const;
    CVEKCalendarChild* cellOf(WPARAM wParam) const;
    QString eventTextOf(int column, CivilDate civil, HebrewDate hebrew, bool english, int place) const;

    std::array<CVEKCalendarChild*, kRows * kColumns> cells_ {};
    CivilDate selected_;
    CivilDate firstDay_ = kFirstCivilDate;
    CivilDate lastDay_ = kLastCivilDate;
    HebrewDate todayHebrew_;
    CivilDate todayCivil_;
    bool created_ = false;
    bool civilMonthMode_ = false;
    QBasicTimer clock_;
    QPointer<CBalloonHelp> balloon_;
};
