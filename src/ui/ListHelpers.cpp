/*
 * Helpers shared by windows: dates turned into text, sizes and column layouts kept in the
 * database, and small lookups and writes. Layout loading reads through firstRow, whose missing
 * result leaves the control as it is; layout saving first asks layoutCanBeKept. Window and
 * drop-down sizes share the table wnd_sizes, grids and list boxes share col_sizes, so a name must
 * be unique across both users of its table. The language code decides the order and wording of the
 * date texts.
 */
#include "ui/ListHelpers.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "app/CVelmo2App.h"
#include "calendar/CivilDateFormat.h"
#include "core/LanguageDocument.h"
#include "core/PictureBlob.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "app/UpgradeRunner.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/Dialog.h"
#include "platform/LeadingNumber.h"
#include "ui/CACEdit.h"
#include "ui/CListBoxEx.h"
#include "ui/CEditDate.h"
#include "ui/WindowFit.h"
#include "app/IMainWindow.h"

#include <QComboBox>
#include <QScreen>

namespace {

bool hebrew() { return LanguageDocument::code == u"he"; }

bool isOpen(SQLite::Database* db) { return SQLite::Database::IsOpen(db); }

// Sizes and column widths are the program's own housekeeping, written as a
// window closes: on a file that takes no change they are dropped without a
// word: a refusal told then would have the user wonder which entry was lost.
bool layoutCanBeKept(SQLite::Database* db)
{
    // Without an application object only the database's own state decides.
    const CVelmo2App* app = AfxGetApp();
    return isOpen(db) && !db->IsReadOnly() && !(app && app->writeRefusal() != CVelmo2App::WriteRefusal::None);
}

// The first row's values as text, in column order. A closed database and an empty result both give
// nullopt, so callers can tell "no row" from a row holding empty text.
std::optional<QStringList> firstRow(SQLite::Database* db, const QString& sql)
{
    if (!isOpen(db))
        return std::nullopt;
    SQLite::Table table = db->QueryTable(sql);
    if (!table.ResetRow())
        return std::nullopt;
    QStringList row;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        row << table.Value(c);
    return row;
}

} // namespace

CivilDate ParseDashDate(const QString& text) { return ParseStoredDashDate(text); }

CivilDate ParseSlashDate(const QString& text) { return ParseDaySlashDate(text); }

// The code and the day come back through the references; the day is also the return value.
int GetHebrewMonthDayCode(int& monthCode, int& day, CivilDate date)
{
    HebrewMonthDayCode(date, monthCode, day);
    return day;
}

QString FormatCivilDateLong(CivilDate date)
{
    // Month names are indexed from 0, and the clamp keeps a bad month inside the array: 0 gives
    // the first name, 13 the twelfth.
    const int month = std::clamp<int>(date.month, 1, 12) - 1;
    if (hebrew())
        return QStringLiteral("%1 %2, %3")
            .arg(QString::fromUtf16(VekHebrewLocale().CivilMonthNames()[month]))
            .arg(date.day)
            .arg(date.year);
    return QStringLiteral("%1 %2 %3")
        .arg(
            QString::fromUtf16(VekEnglishLocale().CivilMonthNames()[month]), VekEnglishLocale().NumberText(date.day, 0))
        .arg(date.year);
}

QString FormatDualDate(bool afterSunset, QChar separator, CivilDate date)
{
    // The Hebrew day begins at sunset, so after it the Hebrew date is that of the next civil day,
    // while the civil part keeps the given date.
    const QString heb = FormatHebrewDate(CivilToHebrew(afterSunset ? NextCivilDay(date) : date));
    const QString civ = FormatCivilDate(date);
    return hebrew() ? heb + separator + civ : civ + separator + heb;
}

QString FormatWeekdayDate(int weekday, HebrewDate date)
{
    // Weekdays count from 1 to 7; the clamp turns 0 into the first name and 9 into the last. The
    // weekday is not checked against the date, so the caller must pass a matching pair.
    const int day = std::clamp(weekday, 1, 7) - 1;
    if (hebrew()) {
        const VekLocaleBase& locale = VekHebrewLocale();
        // A leap year has thirteen months and its own list of names. The clamp follows the year's
        // length, so month 13 of a common year prints the twelfth name.
        const auto names = IsHebrewLeapYear(date.year) ? locale.HebrewLeapMonthNames() : locale.HebrewMonthNames();
        const int month = std::clamp<int>(date.month, 1, IsHebrewLeapYear(date.year) ? 13 : 12) - 1;
        return QStringLiteral("%1, %2 %3")
            .arg(QString::fromUtf16(locale.DayNames()[day]), HebrewNumeral(date.day), QString::fromUtf16(names[month]));
    }
    // Outside Hebrew the day and month are the civil ones, padded to two digits: 5 March prints as
    // 05/03 after the weekday.
    const CivilDate civil = HebrewToCivil(date);
    return QStringLiteral("%1, %2/%3")
        .arg(QString::fromUtf16(VekEnglishLocale().DayNames()[day]))
        .arg(civil.day, 2, 10, QLatin1Char('0'))
        .arg(civil.month, 2, 10, QLatin1Char('0'));
}

void SelectComboByData(QComboBox* combo, int value)
{
    // Zero selects the first entry whatever its data is, even if a later entry carries 0.
    if (combo && value == 0 && combo->count() > 0) {
        combo->setCurrentIndex(0);
        return;
    }
    SelectComboByDataNoDefault(combo, value);
}

void SelectComboByDataNoDefault(QComboBox* combo, int value)
{
    if (!combo)
        return;
    // The first match wins, and without a match the selection stays. An entry without numeric data
    // reads as 0, so it matches a value of 0.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

QString GetTribeText(int tribe)
{
    // Any value other than 1 and 2, including 0, counts as ISRAEL.
    const QString key = tribe == 1 ? QStringLiteral("LEVI")
        : tribe == 2               ? QStringLiteral("COHEN")
                                   : QStringLiteral("ISRAEL");
    return Translate(QStringLiteral("Velmo2"), key);
}

void LoadWindowSize(QWidget* window, const QString& name, SQLite::Database* db)
{
    const auto row
        = firstRow(db, QStringLiteral("SELECT width, height FROM wnd_sizes WHERE name='%1'").arg(SqlQuote(name)));
    if (!window || !row)
        return;
    const QSize stored(LeadingInteger(row->value(0)), LeadingInteger(row->value(1)));
    // A size too small to show the window's contents (stored before the
    // window knew its least) is no choice of the user's: the window keeps the
    // size it opened with.
    if (stored.width() < window->minimumWidth() || stored.height() < window->minimumHeight())
        return;
    // where it stands is the window's own choice when it shows: centred on
    // its parent, wholly on the screen
    window->resize(stored.boundedTo(FreeScreenArea(window).size()));
}

void SaveWindowSize(QWidget* window, const QString& name, SQLite::Database* db)
{
    if (!window || !layoutCanBeKept(db))
        return;
    const QSize size = window->frameGeometry().size();
    db->Execute(QStringLiteral("REPLACE INTO wnd_sizes (name, width, height) VALUES('%1', %2, %3)")
                    .arg(SqlQuote(name), QString::number(size.width()), QString::number(size.height())));
}

void LoadDropDownSize(CACEdit* edit, const QString& name, SQLite::Database* db)
{
    if (!edit)
        return;
    const auto row = firstRow(db, QStringLiteral("SELECT width, height FROM wnd_sizes WHERE name='%1'").arg(SqlQuote(name)));
    if (row)
        edit->setDropDownSize(QSize(row->value(0).toInt(), row->value(1).toInt()));
}

void SaveDropDownSize(CACEdit* edit, const QString& name, SQLite::Database* db)
{
    if (!edit || !layoutCanBeKept(db))
        return;
    const QSize size = edit->dropDownSize();
    // A size with a zero side is not written, so the size stored earlier survives.
    if (size.width() == 0 || size.height() == 0)
        return;
    db->Execute(QStringLiteral("REPLACE INTO wnd_sizes (name, width, height) VALUES('%1', %2, %3)")
                    .arg(SqlQuote(name), QString::number(size.width()), QString::number(size.height())));
}

namespace {
// The layout stored under the name, without its "s<value>:" prefix.
std::optional<QString> storedColumnLayout(SQLite::Database* db, const QString& name, int* value)
{
    // A stored "s3:abc" gives the value 3 and the layout "abc". Text without the leading s is
    // returned whole and leaves the value untouched, so the caller must set a default first. With
    // an s but no colon the text is also returned whole.
    const auto row = firstRow(db, QStringLiteral("SELECT sizes FROM col_sizes WHERE name='%1'").arg(SqlQuote(name)));
    if (!row)
        return std::nullopt;
    QString layout = row->value(0);
    if (layout.startsWith(u's')) {
        const qsizetype colon = layout.indexOf(u':');
        if (value) {
            QString number = colon < 0 ? QString() : layout.left(colon);
            while (number.startsWith(u's'))
                number.remove(0, 1);
            *value = LeadingInteger(number);
        }
        layout = colon < 0 ? layout : layout.mid(colon + 1);
    }
    return layout;
}

// Writes the form that storedColumnLayout takes apart: the value 3 and the layout "abc" become
// "s3:abc".
void storeColumnLayout(SQLite::Database* db, const QString& name, int value, const QString& layout)
{
    const QString text = QStringLiteral("s%1:%2").arg(value).arg(layout);
    db->Execute(
        QStringLiteral("REPLACE INTO col_sizes (name, sizes) VALUES('%1', '%2')").arg(SqlQuote(name), SqlQuote(text)));
}
} // namespace

void LoadColumnSizes(CGridCtrl* grid, const QString& name, SQLite::Database* db, int* value)
{
    if (!grid)
        return;
    // Set before reading, so that 1 remains when there is no stored row or its text has no prefix.
    if (value)
        *value = 1;
    if (const auto layout = storedColumnLayout(db, name, value))
        grid->SetLayout(*layout);
}

void SaveColumnSizes(CGridCtrl* grid, const QString& name, SQLite::Database* db, int value)
{
    if (grid && layoutCanBeKept(db))
        storeColumnLayout(db, name, value, grid->GetLayout());
}

bool LoadColumnSizes(CListBoxEx* list, const QString& name, SQLite::Database* db)
{
    // True only when a layout was found and SetLayout accepted it, so the caller can tell whether
    // its own column widths still apply.
    const auto layout = list ? storedColumnLayout(db, name, nullptr) : std::nullopt;
    return layout && list->SetLayout(*layout);
}

void SaveColumnSizes(CListBoxEx* list, const QString& name, SQLite::Database* db)
{
    // List boxes keep no value of their own; the 0 only fills the prefix, and loading them passes
    // no pointer for it.
    if (list && layoutCanBeKept(db))
        storeColumnLayout(db, name, 0, list->GetLayout());
}

void PickDateIntoEdit(Dialog* dialog, int id, CivilDate date)
{
    // When the picker returns false, the field's text and the focus stay as they were.
    if (!dialog || !DatePicker || !DatePicker(dialog, date))
        return;
    dialog->SetDlgItemText(id, FormatCivilDate(date));
    if (QWidget* edit = dialog->item(id))
        edit->setFocus();
}

HebrewDate TodayHebrewDate() { return CivilToHebrew(TodayCivilDate()); }

// The first day of the current year as a civil date. The setting 2 counts by the Hebrew year, any
// other value by the civil one; the application object must exist, since its settings are read
// unchecked.
CivilDate GetFilterYearStart()
{
    if (AfxGetApp()->settings.Filter_Default_Year == 2)
        return HebrewToCivil(HebrewDate(1, 1, TodayHebrewDate().year));
    return CivilDate(1, 1, TodayCivilDate().year);
}

CivilDate GetFilterYearEnd()
{
    // The Hebrew year ends with Elul, which always has 29 days; it is month 13 in a leap year and
    // 12 otherwise.
    if (AfxGetApp()->settings.Filter_Default_Year == 2) {
        const int year = TodayHebrewDate().year;
        return HebrewToCivil(HebrewDate(29, IsHebrewLeapYear(year) ? 13 : 12, year));
    }
    return CivilDate(31, 12, TodayCivilDate().year);
}

// True only when a new row was written; empty text, a closed database, a text already kept and a
// failed insert all give false. The same text may be kept once under each type.
bool RememberComment(int type, SQLite::Database* db, const QString& text)
{
    if (text.isEmpty() || !isOpen(db))
        return false;
    const QString quoted = SqlQuote(text);
    if (firstRow(
            db, QStringLiteral("select id from comments_history where text='%1' and type=%2").arg(quoted).arg(type)))
        return false;
    return db->Execute(
               QStringLiteral("insert into comments_history (text, type) values('%1', %2)").arg(quoted).arg(type))
        == 0;
}

void LoadReceiptLogo(SQLite::Database* db)
{
    IMainWindow* window = AfxGetApp() ? AfxGetApp()->mainWindow() : nullptr;
    // A logo already held is not read again, so a changed receipt_logo setting shows only after
    // the held one is cleared.
    if (!window || window->receiptLogo())
        return;
    window->receiptLogo() = LoadImageBlob(db, QStringLiteral("SELECT value FROM settings WHERE name='receipt_logo'"));
}

qint64 GetDebtTypeForAliaType(SQLite::Database* db, qint64 aliaType)
{
    const auto row
        = firstRow(db, QStringLiteral("select debt_type from alia_to_debt where alia_type=%1").arg(aliaType));
    // Zero stands for an alia type with no debt type assigned, and for a closed database.
    return row ? row->value(0).toLongLong() : 0;
}

void ApplyDateFormat(CEditDate* edit)
{
    if (!edit)
        return;
    // The units digit picks the separator, 0 for a slash and 1 for a dash, and the tens digit is
    // SetLayout's second argument: 21 gives a dash and 2. Codes not listed, such as 12, fall back
    // to a slash and 0.
    switch (CivilDateFormatCode) {
    case 1:
        edit->SetLayout(u'-', 0);
        break;
    case 10:
        edit->SetLayout(u'/', 1);
        break;
    case 11:
        edit->SetLayout(u'-', 1);
        break;
    case 20:
        edit->SetLayout(u'/', 2);
        break;
    case 21:
        edit->SetLayout(u'-', 2);
        break;
    default:
        edit->SetLayout(u'/', 0);
        break;
    }
}

// A null table counts as having no rows.
int GetTableRowCount(const SQLite::Table* table) { return table ? table->GetRowCount() : 0; }
