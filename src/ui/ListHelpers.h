// Small helpers shared by many dialogs: stored date texts, dates shown in
// both calendars, combo boxes chosen by item data, window sizes and grid
// layouts kept in the database, report periods, remembered comments, the
// receipt logo and the debt type bound to an honour type.
#pragma once

#include "calendar/CalendarDate.h"
#include "calendar/LocalClock.h" // TodayCivilDate
#include "core/SQLiteTable.h"

#include <QString>

#include <functional>

class CACEdit;
class CEditDate;
class Dialog;
class CGridCtrl;
class CListBoxEx;
class QComboBox;
class QWidget;
namespace SQLite {
class Database;
}

// "2024-03-05" (a leading minus belongs to the year) and "5/3/2024".
CivilDate ParseDashDate(const QString& text);
CivilDate ParseSlashDate(const QString& text);
// The Hebrew month code (Nisan to Elul always 7 to 12; Adar I 20 and Adar II
// 30 in a leap year) and day of a civil date; returns the day.
int GetHebrewMonthDayCode(int& monthCode, int& day, CivilDate date);

// "March 5th 2024" / Hebrew "מרץ 5, 2024".
QString FormatCivilDateLong(CivilDate date);
// The Hebrew and civil texts of a date (Hebrew first in Hebrew); after sunset
// the Hebrew date of the next day.
QString FormatDualDate(bool afterSunset, QChar separator, CivilDate date);
// Weekday (1 Sunday .. 7 Saturday) and the short date of a Hebrew day.
QString FormatWeekdayDate(int weekday, HebrewDate date);

// The calendar's date picker lives above this layer; the program installs it
// at start-up. It opens on the date and returns true, with the day in `date`,
// when the user chose one.
inline std::function<bool(QWidget* parent, CivilDate& date)> DatePicker;
// Opens the date picker on the date; a chosen day goes into the dialog's edit
// of the id in the short date format and the edit takes the focus. A cancelled
// picker, or none installed, leaves the edit as it was.
void PickDateIntoEdit(Dialog* dialog, int id, CivilDate date);

// Selects the first item whose data equals the value; 0 selects the first item.
void SelectComboByData(QComboBox* combo, int value);
void SelectComboByDataNoDefault(QComboBox* combo, int value);

// The tribe's text: 1 Levi, 2 Cohen, anything else Israel.
QString GetTribeText(int tribe);

// Window sizes by name in wnd_sizes; a loaded size is limited to the screen.
void LoadWindowSize(QWidget* window, const QString& name, SQLite::Database* db);
void SaveWindowSize(QWidget* window, const QString& name, SQLite::Database* db);
// The size of an autocomplete edit's drop-down list by name in wnd_sizes; a
// list never opened (no size yet) stores nothing.
void LoadDropDownSize(CACEdit* edit, const QString& name, SQLite::Database* db);
void SaveDropDownSize(CACEdit* edit, const QString& name, SQLite::Database* db);
// Grid layouts by name in col_sizes, stored as "s<value>:<layout>".
void LoadColumnSizes(CGridCtrl* grid, const QString& name, SQLite::Database* db, int* value = nullptr);
void SaveColumnSizes(CGridCtrl* grid, const QString& name, SQLite::Database* db, int value);
// A list's column widths the same way; false when none are stored or they do
// not fit the list.
bool LoadColumnSizes(CListBoxEx* list, const QString& name, SQLite::Database* db);
void SaveColumnSizes(CListBoxEx* list, const QString& name, SQLite::Database* db);

HebrewDate TodayHebrewDate();
// The default report period: the civil year, or the Hebrew year when the
// setting Filter_Default_Year is 2.
CivilDate GetFilterYearStart();
CivilDate GetFilterYearEnd();

// Adds the text to the comment history of its type unless it is there; true
// when a row was added.
bool RememberComment(int type, SQLite::Database* db, const QString& text);
// Loads the main window's receipt logo once.
void LoadReceiptLogo(SQLite::Database* db);
// The debt type bound to an honour type; 0 when none.
qint64 GetDebtTypeForAliaType(SQLite::Database* db, qint64 aliaType);
// The date edit's separator and order from CivilDateFormatCode.
void ApplyDateFormat(CEditDate* edit);
int GetTableRowCount(const SQLite::Table* table);
