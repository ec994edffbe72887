/*
 * Lays out a month grid of day cells and refills it whenever the selection, today, the offered
 * range or the kind of month changes. Input arrives as keys, as messages the cells post and as a
 * clock timer; each path settles selected_ or todayCivil_ first and then calls FillMonth, which
 * reads both. FillMonth walks the Hebrew and the civil date side by side, rewrites only the cells
 * whose day changed, sets the marks, moves the focus frame and finally informs the window.
 * LayoutCells handles geometry alone. Neither does anything until the constructor has created the
 * cells.
 */
#include "calendar_window/CVEKCalendar.h"

#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/DayEvents.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/CalendarClock.h"
#include "calendar_window/CalendarGridAccessible.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTimerEvent>

#include <algorithm>

namespace {

// In October 1582 the day after the 4th is the 15th. FillMonth uses this pair to jump the gap in a
// civil month.
constexpr CivilDate kLastJulianDay {4, 10, 1582};
constexpr int kFirstGregorianDay = 15;

// Shabbatot whose reading is a holiday's own, so the grid names none.
bool shabbatWithoutReading(HebrewDate date)
{
    // Months count from Tishrei as 1. The 2nd and the 21st are left out because Rosh Hashanah does
    // not begin on a Friday or a Sunday, so neither day can be a Shabbat.
    if (date.month == 1)
        return date.day == 1 || date.day == 10 || (date.day >= 15 && date.day <= 20) || date.day == 22;
    // Nisan is the seventh month counted from Tishrei, and the eighth when a leap year has a
    // second Adar.
    const int nisan = IsHebrewLeapYear(date.year) ? 8 : 7;
    return date.month == nisan && date.day >= 15 && date.day <= 21;
}

int readingPlace()
{
    // Without an application object the place falls back to 0, the combined readings.
    const CVelmo2App* app = AfxGetApp();
    return app ? app->settings.Vek_Parsha_Mode : 0;
}

} // namespace

CVEKCalendar::CVEKCalendar(QWidget* parent) : QWidget(parent)
{
    InstallCalendarGridAccessibility();
    // The grid stands under no heading of its window: the name is its own.
    setAccessibleName(tr("Days of the month"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    const bool rightToLeft = LanguageDocument::rightToLeft == 1;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The grid is the Qt parent, so it deletes the cells; cells_ merely points at them.
            auto* child = new CVEKCalendarChild(this);
            child->setGridPosition(row, column);
            child->setHeader(row == 0);
            child->setRightToLeft(rightToLeft);
            child->setGeometry(0, 0, 1, 1);
            cells_[row * kColumns + column] = child;
        }
    }
    // Must come after the loop and before LayoutCells: both LayoutCells and FillMonth return while
    // this is false, because until then cells_ holds null pointers.
    created_ = true;
    LayoutCells();
    setToday(CalendarToday());
    if (selected_ != todayCivil_) {
        selected_ = NormalizeCivilDate(todayCivil_);
        FillMonth();
    }
    clock_.start(kClockIntervalMs, this);
}

CVEKCalendar::~CVEKCalendar()
{
    // balloon_ is a QPointer and turns null by itself when the tip is destroyed, so a tip that has
    // already gone is not deleted twice.
    if (balloon_)
        balloon_->deleteLater();
}

// Keeps the two forms of today in step. It does not refill, so the caller runs FillMonth
// afterwards to move the mark.
void CVEKCalendar::setToday(CivilDate date)
{
    todayCivil_ = date;
    todayHebrew_ = CivilToHebrew(date);
}

void CVEKCalendar::SetCivilDate(CivilDate date)
{
    // The date is compared as given, before it is normalised and clamped. A date beyond the range
    // therefore refills even if it clamps back to the selected day, whereas SetHebrewDate clamps
    // first and then returns.
    if (date == selected_)
        return;
    selected_ = withinRange(NormalizeCivilDate(date));
    FillMonth();
}

void CVEKCalendar::SetHebrewDate(HebrewDate date)
{
    const CivilDate civil = withinRange(HebrewToCivil(date));
    if (civil == selected_)
        return;
    selected_ = civil;
    FillMonth();
}

void CVEKCalendar::SetDayRange(CivilDate first, CivilDate last)
{
    // first must not lie after last: withinRange and the std::clamp in MoveSelection both rely on
    // that order.
    firstDay_ = first;
    lastDay_ = last;
    selected_ = withinRange(selected_);
    FillMonth();
}

CivilDate CVEKCalendar::withinRange(CivilDate date) const
{
    return date < firstDay_ ? firstDay_ : lastDay_ < date ? lastDay_ : date;
}

void CVEKCalendar::ToggleMonthMode()
{
    civilMonthMode_ = !civilMonthMode_;
    LayoutCells();
    FillMonth();
    // The setters in FillMonth repaint only what changed, so the cells that keep their values are
    // repainted here.
    for (CVEKCalendarChild* child : cells_)
        child->update();
}

void CVEKCalendar::LayoutCells()
{
    if (!created_)
        return;
    // Widths stay fractional and only the edges are cut to whole pixels. At a width of 100 the
    // left edges are 0, 14, 28, 42 and 57, so the spare pixels are spread over the columns.
    const double w = width() / 7.0;
    // The caption row gets about 65% of an even seventh, and the six week rows share the rest. A
    // height of 400 gives 57 * 0.65 = 37 for the captions and 363 / 6 = 60.5 for a week, so the
    // week rows start at 37, 97 and 158.
    const int h0 = int((height() / 7) * 0.65);
    const double h1 = (height() - h0) / 6.0;
    // Each edge is truncated once, so neighbouring cells meet without a gap.
    double y = 0;
    for (int row = 0; row < kRows; ++row) {
        const double next = y + (row == 0 ? h0 : h1);
        for (int column = 0; column < kColumns; ++column) {
            // column is the weekday, 0 for Sunday, and place is where it is drawn. Only the
            // geometry is mirrored; cells_ stays in weekday order in both modes.
            const int place = placeOfColumn(column);
            CVEKCalendarChild* child = cell(row, column);
            const int left = int(place * w);
            child->setGeometry(left, int(y), int((place + 1) * w) - left, int(next) - int(y));
            child->show();
        }
        y = next;
    }
    for (int column = 0; column < kColumns; ++column)
        cell(0, column)->SetText(WeekdayName(column), true);
}

QString CVEKCalendar::WeekdayName(int column)
{
    static const char* const dayKeys[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    return Translate(QStringLiteral("Vek"), QLatin1String(dayKeys[std::clamp(column, 0, kColumns - 1)]));
}

QString CVEKCalendar::eventTextOf(int column, CivilDate civil, HebrewDate hebrew, bool english, int place) const
{
    QStringList pieces;
    // Column 6 is Saturday, the one column that names a reading.
    if (column == 6 && !shabbatWithoutReading(hebrew)) {
        if (const char16_t* reading = ParashaNameOfHebrewDate(hebrew, english, place); reading && *reading)
            pieces.append(QString::fromUtf16(reading));
    }
    pieces.append(GetDayEventTexts(english, place, civil).texts);
    // The cell splits its event text at this same separator to give each event its own line.
    return pieces.join(QStringLiteral("\r\n"));
}

void CVEKCalendar::FillMonth()
{
    if (!created_)
        return;
    HebrewDate selectedHebrew = CivilToHebrew(selected_);
    const bool english = !CalendarTextsInHebrew();
    const int place = readingPlace();

    int lastDay = 0;
    CivilDate civil;
    HebrewDate hebrew;
    int weekday = 1;
    if (!civilMonthMode_) {
        lastDay = HebrewMonthLength(selectedHebrew.year, selectedHebrew.month);
        hebrew = HebrewDate(1, selectedHebrew.month, selectedHebrew.year);
        civil = HebrewToCivil(hebrew);
        // Gives 1 for Sunday to 7 for Saturday, so weekday - 1 is the column of the first day.
        weekday = HebrewDayNumber(hebrew) % 7 + 1;
    } else {
        // The calendar begins and ends partway through a month. In those two months the days run
        // from kFirstCivilDate or up to kLastCivilDate instead of over the full month.
        const bool lastMonth = selected_.year == kLastCivilYear && selected_.month == 12;
        const bool firstMonth = selected_.year == kFirstCivilYear && selected_.month == 10;
        lastDay = lastMonth ? kLastCivilDate.day : CivilMonthLength(selected_.year, selected_.month);
        civil = CivilDate(firstMonth ? kFirstCivilDate.day : 1, selected_.month, selected_.year);
        hebrew = CivilToHebrew(civil);
        weekday = CivilWeekday(civil);
    }
    const int selectedDayNumber = civilMonthMode_ ? selected_.day : selectedHebrew.day;

    // The cells before the first day are blanked here, since the main loop starts at the first
    // day's cell.
    for (int column = 0; column < weekday - 1; ++column) {
        cell(1, column)->SetText(QString(), true);
        leaveBlank(cell(1, column));
    }
    // Captions are reset before the loop, which then raises the one above today and the one above
    // the selected day.
    for (int column = 0; column < kColumns; ++column)
        cell(0, column)->SetState(CVEKCalendarChild::Normal);

    int dayNumber = civilMonthMode_ ? civil.day : hebrew.day;
    // A month starting on Tuesday has weekday 3 and begins at index 9, row 1, column 2. Even 31
    // days starting on Saturday end at index 43 of 48.
    for (int index = kColumns + weekday - 1; index < kRows * kColumns; ++index) {
        CVEKCalendarChild* child = cells_[index];
        const int column = child->column();
        if (dayNumber > lastDay) {
            // The cell keeps its old state, date and texts. Code that reads them has to ask
            // isInactive() first, as rowWithState and selectedCell do.
            leaveBlank(child);
            continue;
        }
        CVEKCalendarChild* header = cell(0, column);
        // A day outside the range is blanked, but both dates still advance below so that the
        // following cells stay aligned.
        if (!offers(civil)) {
            leaveBlank(child);
            child->SetState(CVEKCalendarChild::Normal);
        } else {
            // A cell that already shows this day keeps its texts, so moving the selection within a
            // month changes states only and looks up no events. The isInactive() test is needed
            // because a blanked cell still holds its former date.
            if (child->civilDate() != civil || child->isInactive()) {
                child->SetText(QStringLiteral("%1\t%2").arg(HebrewNumeral(hebrew.day)).arg(civil.day), true);
                child->SetCivilDate(civil);
                child->SetInactive(false);
                child->SetMarked(IsMarkedDay(hebrew));
                child->SetEventText(eventTextOf(column, civil, hebrew, english, place));
                tellNameChanged(child);
            }
            // Today is tested first, so a selected today carries the state Today and no cell is in
            // the state Selected. OnChildClicked allows for this.
            if (civil == todayCivil_) {
                child->SetState(CVEKCalendarChild::Today);
                header->SetState(CVEKCalendarChild::Today);
            } else if (dayNumber == selectedDayNumber) {
                child->SetState(CVEKCalendarChild::Selected);
                // Today wins in the caption too: with both days in one column, a caption already
                // set to Today is not lowered to Selected.
                if (header->state() == CVEKCalendarChild::Normal)
                    header->SetState(CVEKCalendarChild::Selected);
            } else {
                child->SetState(CVEKCalendarChild::Normal);
            }
        }

        if (!civilMonthMode_) {
            ++dayNumber;
            // The dates stop at the month's last day, so no day number past its end is stored.
            if (dayNumber <= lastDay) {
                hebrew.day = std::uint8_t(dayNumber);
                civil = NextCivilDay(civil);
            }
        } else {
            // After 4 October 1582 the number jumps to 15 while the Hebrew date moves on by one
            // day, so that month fills 31 - 10 = 21 cells.
            dayNumber = civil == kLastJulianDay ? kFirstGregorianDay : dayNumber + 1;
            if (dayNumber <= lastDay) {
                civil.day = std::uint8_t(dayNumber);
                hebrew = NextHebrewDay(hebrew);
            }
        }
    }

    // Runs after the loop because selectedCell finds the day by the dates just written to the
    // cells.
    showFocusedDay();
    // Sent rather than posted, because lParam points at a local variable of this call. A handler
    // that triggers a refill re-enters FillMonth before this call returns.
    if (QWidget* owner = window(); owner != this)
        ::SendMessage(owner, WM_VEK_DATE_CHANGED, WPARAM(&selected_), LPARAM(&selectedHebrew));
}

// A screen reader keeps the name it once read of a cell: a cell that now
// stands for another day, or for none, says so, before the focus comes to it.
void CVEKCalendar::tellNameChanged(CVEKCalendarChild* cell)
{
    QAccessibleEvent event(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void CVEKCalendar::leaveBlank(CVEKCalendarChild* cell)
{
    // A cell that is already blank is not announced again.
    if (cell->isInactive())
        return;
    cell->SetInactive(true);
    tellNameChanged(cell);
}

CVEKCalendarChild* CVEKCalendar::selectedCell() const
{
    for (int index = kColumns; index < kRows * kColumns; ++index)
        if (!cells_[index]->isInactive() && cells_[index]->civilDate() == selected_)
            return cells_[index];
    return nullptr;
}

void CVEKCalendar::showFocusedDay()
{
    // Without the focus this is null, which matches no cell, so the loop clears every frame.
    CVEKCalendarChild* focused = hasFocus() ? selectedCell() : nullptr;
    for (CVEKCalendarChild* child : cells_)
        child->SetFocusMark(child == focused);
    if (focused) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void CVEKCalendar::MoveSelection(int days)
{
    // A step past the range stops at its edge: three days before lastDay_, the Down arrow's 7 days
    // land on lastDay_. At the edge itself nothing changes and no refill follows.
    const int target
        = std::clamp(CivilDayNumber(selected_) + days, CivilDayNumber(firstDay_), CivilDayNumber(lastDay_));
    const CivilDate day = CivilDateOfDayNumber(target);
    if (day == selected_)
        return;
    selected_ = day;
    FillMonth();
}

void CVEKCalendar::MoveSelectionByMonth(bool forward, bool hebrewMonths)
{
    CivilDate day;
    if (hebrewMonths) {
        const HebrewDate hebrew = CivilToHebrew(selected_);
        day = HebrewToCivil(forward ? NextHebrewMonth(hebrew) : PrevHebrewMonth(hebrew));
    } else {
        day = forward ? NextCivilMonth(selected_) : PrevCivilMonth(selected_);
    }
    day = withinRange(day);
    if (day == selected_)
        return;
    selected_ = day;
    FillMonth();
}

void CVEKCalendar::ChooseSelectedDay()
{
    // Posted, so the window handles the choice from its message queue after the current key or
    // mouse handling has returned.
    if (QWidget* owner = window(); owner != this)
        ::PostMessage(owner, WM_VEK_DBLCLICKED, 0, 0);
}

void CVEKCalendar::CheckClock()
{
    const CivilDate today = CalendarToday();
    if (today == todayCivil_)
        return;
    setToday(today);
    FillMonth();
}

int CVEKCalendar::rowWithState(int state) const
{
    for (int row = 1; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (!cell(row, column)->isInactive() && cell(row, column)->state() == state)
                return row;
    return -1;
}

CVEKCalendarChild* CVEKCalendar::cellOf(WPARAM wParam) const
{
    // wParam is only compared with the grid's own cells and never used as a pointer itself. An
    // unknown value gives null, which the handlers accept.
    for (CVEKCalendarChild* child : cells_)
        if (WPARAM(child) == wParam)
            return child;
    return nullptr;
}

void CVEKCalendar::OnChildClicked(CVEKCalendarChild* clicked)
{
    if (!clicked || clicked->isInactive())
        return;
    CVEKCalendarChild* candidate = clicked;
    // A click on a caption selects that weekday in the selected week: with the selection in row 3,
    // the Friday caption leads to cell(3, 5). If today is the selected day, its row is found
    // through the state Today.
    if (clicked->isHeader()) {
        int row = rowWithState(CVEKCalendarChild::Selected);
        if (row < 0)
            row = rowWithState(CVEKCalendarChild::Today);
        if (row < 0)
            return;
        candidate = cell(row, clicked->column());
    }
    // The date is compared as well as the state, because a selected today is not in the state
    // Selected.
    if (candidate->isInactive() || candidate->state() == CVEKCalendarChild::Selected
        || candidate->civilDate() == selected_)
        return;
    selected_ = candidate->civilDate();
    FillMonth();
}

void CVEKCalendar::OnChildDoubleClicked(CVEKCalendarChild* clicked)
{
    // Selecting comes first, so the window finds the new day when it handles the choice. On a day
    // already selected this call changes nothing, and the choice is still posted.
    OnChildClicked(clicked);
    ChooseSelectedDay();
}

void CVEKCalendar::OnChildHover(CVEKCalendarChild* hovered)
{
    // Captions never receive an event text, so they open no balloon.
    if (!hovered || hovered->isInactive() || hovered->eventText().isEmpty())
        return;
    if (balloon_)
        balloon_->closeBalloon();
    const unsigned options = hovered->isRightToLeft() ? kBalloonOptionsRtl : kBalloonOptionsLtr;
    balloon_ = CBalloonHelp::LaunchBalloon(
        hovered->text(), hovered->eventText(), QPoint(hovered->width() / 2, 5), 0, options, hovered, QString(), 5000);
}

bool CVEKCalendar::event(QEvent* event) { return dispatchMessage(event) || QWidget::event(event); }

bool CVEKCalendar::OnWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    if (message == WM_VEK_CHILD_CLICKED)
        OnChildClicked(cellOf(wParam));
    else if (message == WM_VEK_CHILD_DBLCLICKED)
        OnChildDoubleClicked(cellOf(wParam));
    else if (message == WM_VEK_CHILD_HOVER)
        OnChildHover(cellOf(wParam));
    else
        return false;
    return true;
}

void CVEKCalendar::keyPressEvent(QKeyEvent* event)
{
    // Qt sets KeypadModifier for keys of the numeric pad, so it is masked out; otherwise the pad's
    // Enter would be refused. Combinations with Shift, Ctrl or Alt go to the base class.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // In a Hebrew month Sunday stands at the right, so Left moves one day on; in a civil month
        // it moves one day back.
        MoveSelection(daysToTheLeft());
        break;
    case Qt::Key_Right:
        MoveSelection(-daysToTheLeft());
        break;
    case Qt::Key_Up:
        MoveSelection(-kColumns);
        break;
    case Qt::Key_Down:
        MoveSelection(kColumns);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        MoveSelectionByMonth(event->key() == Qt::Key_PageDown, !civilMonthMode_);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChooseSelectedDay();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CVEKCalendar::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // showFocusedDay asks hasFocus() itself, so the same call draws the frame here and removes it
    // in focusOutEvent.
    showFocusedDay();
}

void CVEKCalendar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    showFocusedDay();
}

void CVEKCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutCells();
}

void CVEKCalendar::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == clock_.timerId())
        CheckClock();
    else
        QWidget::timerEvent(event);
}
