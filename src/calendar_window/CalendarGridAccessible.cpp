/*
 * Describes the month grid and its cells to assistive technology through Qt's accessibility
 * interfaces. A factory picks the interface by widget class, and each interface reads its state
 * from the live widget when asked, keeping no copy. Presses are passed on to the grid's own
 * handlers, so they take the same path as its other input. The spoken name of a day is put
 * together from its weekday, Hebrew date and civil date.
 */
#include "calendar_window/CalendarGridAccessible.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar_window/CVEKCalendar.h"
#include "calendar_window/CVEKCalendarChild.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace {

// One cell: a weekday's caption over its column, or a day of the month. The
// cells left blank around the month are not read.
class CalendarCellAccessible : public QAccessibleWidget {
public:
    explicit CalendarCellAccessible(CVEKCalendarChild* cell) : QAccessibleWidget(cell) { }

    QAccessible::Role role() const override
    {
        return cell()->isHeader() ? QAccessible::ColumnHeader : QAccessible::ListItem;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (cell()->isHeader())
            return cell()->text();
        // Only the name is replaced; a blank cell gets an empty one, and other kinds of text come
        // from the base class.
        return isDay() ? CalendarDayWords(cell()->civilDate()) : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Leaves before the day's flags are set, so a blank cell is never offered as selectable or
        // focusable.
        if (cell()->isInactive()) {
            s.invisible = true;
            return s;
        }
        if (cell()->isHeader())
            return s;
        s.selectable = true;
        // Selection is compared by date with the grid's selected day, so it needs no flag in the
        // cell.
        s.selected = grid() && grid()->selectedDay() == cell()->civilDate();
        s.focusable = true;
        s.focused = cell()->hasFocusMark();
        return s;
    }

    QStringList actionNames() const override { return isDay() ? QStringList {pressAction()} : QStringList(); }

    void doAction(const QString& name) override
    {
        // Headers and blank cells ignore the press, as does a cell whose parent is not the
        // calendar grid.
        if (name == pressAction() && isDay() && grid())
            grid()->OnChildDoubleClicked(cell());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because the constructor takes only a CVEKCalendarChild.
    CVEKCalendarChild* cell() const { return static_cast<CVEKCalendarChild*>(widget()); }
    CVEKCalendar* grid() const { return qobject_cast<CVEKCalendar*>(cell()->parentWidget()); }
    bool isDay() const { return !cell()->isHeader() && !cell()->isInactive(); }
};

// The grid: its value is the selected day, its focused child that day's cell.
class CalendarGridAccessible : public QAccessibleWidget {
public:
    explicit CalendarGridAccessible(CVEKCalendar* grid) : QAccessibleWidget(grid, QAccessible::List) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return CalendarDayWords(grid()->selectedDay());
        return QAccessibleWidget::text(t);
    }

    QAccessibleInterface* focusChild() const override
    {
        // Keyboard focus sits on the grid widget itself, so the selected cell is reported as
        // focused only while the grid has it.
        CVEKCalendarChild* focused = widget()->hasFocus() ? grid()->selectedCell() : nullptr;
        return focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString& name) override
    {
        // Only the press is handled here; the base class's actions, listed beside it in
        // actionNames, still go to the base.
        if (name == pressAction())
            grid()->ChooseSelectedDay();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    CVEKCalendar* grid() const { return static_cast<CVEKCalendar*>(widget()); }
};

// Qt asks this for any object that needs an interface; null leaves other classes to the remaining
// factories.
QAccessibleInterface* calendarGridInterface(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<CVEKCalendar*>(object))
        return new CalendarGridAccessible(grid);
    if (auto* cell = qobject_cast<CVEKCalendarChild*>(object))
        return new CalendarCellAccessible(cell);
    return nullptr;
}

} // namespace

namespace {

// A Hebrew numeral as written for a reader: a geresh after a lone letter,
// gershayim before the last of several, the thousands kept apart ("א'",
// "ט"ו", "ה'תשפ"ז"); the field shows it bare.
QString withGershayim(const QString& numeral)
{
    // With no apostrophe lastIndexOf gives -1, so the thousands part is empty. In "ה'תשפז" it is
    // found at 1, the first two characters are set aside, and the mark goes before the last
    // letter: "ה'תשפ"ז".
    const qsizetype thousands = numeral.lastIndexOf(u'\'') + 1;
    QString letters = numeral.mid(thousands);
    if (letters.size() == 1)
        letters += u'\'';
    else if (letters.size() > 1)
        letters.insert(letters.size() - 1, u'"');
    return numeral.left(thousands) + letters;
}

// "א' בטבת ה'תשפ"ז", as the civil date beside it is said "11 בדצמבר 2026".
QString hebrewDateSaid(HebrewDate date)
{
    if (!CalendarTextsInHebrew())
        return FormatHebrewDate(date);
    // The prefix letter is joined to the month's name without a space, as Hebrew writes it.
    return withGershayim(HebrewNumeral(date.day)) + QStringLiteral(" \u05D1")
        + HebrewMonthName(date.year, date.month, false) + u' ' + withGershayim(HebrewNumeral(date.year));
}

} // namespace

void InstallCalendarGridAccessibility()
{
    // The static's initialiser runs once, so later grids can call this without installing the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(calendarGridInterface);
        return true;
    }();
    (void)installed;
}

QString CalendarDayWords(CivilDate day)
{
    // CivilWeekday counts from 1 while WeekdayName takes an index from 0.
    const QString weekday = CVEKCalendar::WeekdayName(CivilWeekday(day) - 1);
    // The month is clamped before it indexes the table: June, month 6, reads entry 5, and a month
    // of 0 reads the first entry.
    const QString month = QString::fromUtf16(
        VekLocale(!CalendarTextsInHebrew()).CivilMonthNames()[std::clamp(int(day.month), 1, 12) - 1]);
    const QString civil = CVEKCalendar::tr("%1 %2 %3", "day, month's name, year")
                              .arg(QString::number(day.day), month, QString::number(day.year));
    return CVEKCalendar::tr("%1, %2, %3", "weekday, Hebrew date, civil date")
        .arg(weekday, hebrewDateSaid(CivilToHebrew(day)), civil);
}
