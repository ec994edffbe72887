/*
 * Tests the helpers shared by list windows: parsing of stored dates, Hebrew month codes, combo
 * selection, remembered comments, window and column sizes, filter periods and help pages. The
 * plain ListHelpersTest cases need no application, while those on ListHelpersDbTest work with the
 * application object that AppFixture provides. Tests that use db() first create an AutoIncrement
 * guard on the application's database and hold it until they end. Stored sizes are checked by
 * saving and loading, or by writing a row directly where saving would not produce the wanted
 * value.
 */
#include "AppFixture.h"

#include "calendar/CalendarArithmetic.h"
#include "settings/Velmo2Settings.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/ListHelpers.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QUrl>

namespace {

TEST(ListHelpersTest, StoredDateTexts)
{
    EXPECT_EQ(ParseDashDate("2024-03-05"), CivilDate(5, 3, 2024));
    // The leading minus belongs to the year and is not taken as a separator.
    EXPECT_EQ(ParseDashDate("-0100-01-01"), CivilDate(1, 1, -100));
    EXPECT_EQ(ParseDashDate(""), CivilDate(0, 0, 0));
    EXPECT_EQ(ParseDashDate("17"), CivilDate(17, 0, 0)) << "without dashes the text is the day";
    EXPECT_EQ(ParseSlashDate("5/3/2024"), CivilDate(5, 3, 2024));
    EXPECT_EQ(ParseSlashDate("17"), CivilDate(17, 0, 0));
    // Cut to eight bits, 257 would turn into 1, a believable but wrong day; the expected result is
    // 0, with month and year kept.
    EXPECT_EQ(ParseSlashDate("257/3/2024"), CivilDate(0, 3, 2024)) << "a day too large for its field is no day";
}

TEST(ListHelpersTest, HebrewMonthCodes)
{
    // Hebrew months count from Tishri here, so month 7 is Adar II in a leap year and Nisan in a
    // common one. The code removes that shift: Nisan is 7 in both kinds of year, and Adar II gets
    // 30 for itself.
    int code = 0, day = 0;
    // 5784 is a leap year: Adar II and Nisan.
    GetHebrewMonthDayCode(code, day, HebrewToCivil(HebrewDate(14, 7, 5784)));
    EXPECT_EQ(code, 30);
    EXPECT_EQ(day, 14);
    GetHebrewMonthDayCode(code, day, HebrewToCivil(HebrewDate(15, 8, 5784)));
    EXPECT_EQ(code, 7);
    GetHebrewMonthDayCode(code, day, HebrewToCivil(HebrewDate(15, 7, 5785)));
    EXPECT_EQ(code, 7) << "Nisan is 7 in a common year too";
}

TEST(ListHelpersTest, ComboByData)
{
    QComboBox combo;
    combo.addItem("a", 5);
    combo.addItem("b", 0);
    combo.addItem("c", 9);
    // Starting on the last item makes the jump to index 0 visible. Data 0 belongs to "b" at index
    // 1, yet SelectComboByData treats 0 as "no choice" and takes the first item.
    combo.setCurrentIndex(2);
    SelectComboByData(&combo, 0);
    EXPECT_EQ(combo.currentIndex(), 0) << "0 selects the first item";
    SelectComboByData(&combo, 9);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Here 0 is looked up like other data and finds "b"; a value that is not in the list, such as
    // 77, leaves the selection alone.
    SelectComboByDataNoDefault(&combo, 0);
    EXPECT_EQ(combo.currentIndex(), 1);
    SelectComboByDataNoDefault(&combo, 77);
    EXPECT_EQ(combo.currentIndex(), 1);
}

class ListHelpersDbTest : public AppFixture {
protected:
    SQLite::Database* db() { return app->database.GetDatabase(); }
};

TEST_F(ListHelpersDbTest, CommentsAreRememberedOncePerType)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    // The result is true only when a new row is stored. The same text counts as new under another
    // type, and empty text is refused, which leaves two rows. The apostrophe must survive the SQL.
    EXPECT_TRUE(RememberComment(0, db(), "Moshe's gift"));
    EXPECT_FALSE(RememberComment(0, db(), "Moshe's gift"));
    EXPECT_TRUE(RememberComment(1, db(), "Moshe's gift"));
    EXPECT_FALSE(RememberComment(0, db(), ""));
    EXPECT_EQ(scalar("select count(*) from comments_history"), 2);
}

TEST_F(ListHelpersDbTest, WindowSizesAreLimitedToTheScreen)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    QDialog window;
    window.resize(300, 200);
    // A name with an apostrophe and a placeholder-like "%2" is stored as typed.
    for (const char* name : {"o'brien", "list %2"}) {
        SaveWindowSize(&window, name, db());
        QDialog other;
        LoadWindowSize(&other, name, db());
        EXPECT_EQ(other.size(), window.frameGeometry().size()) << name;
    }
    QDialog other;
    // Written directly, because no real window has this width. Each dimension is limited by
    // itself, so the width shrinks to the screen while the height stays 120.
    db()->Execute("REPLACE INTO wnd_sizes (name, width, height) VALUES('huge', 100000, 120)");
    LoadWindowSize(&other, "huge", db());
    EXPECT_LE(other.width(), other.screen()->geometry().width());
    EXPECT_EQ(other.height(), 120);
}

TEST_F(ListHelpersDbTest, AStoredSizeBelowTheWindowsLeastIsIgnored)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    // Both stored numbers are below the minimum of 700 × 400. Clamping them would give 700 × 400;
    // expecting 900 × 600 shows that the stored size is skipped entirely.
    db()->Execute("REPLACE INTO wnd_sizes (name, width, height) VALUES('bookkeeping', 136, 98)");
    QDialog window;
    window.setMinimumSize(700, 400);
    window.resize(900, 600);
    LoadWindowSize(&window, "bookkeeping", db());
    EXPECT_EQ(window.size(), QSize(900, 600)) << "the size it opened with";
    db()->Execute("REPLACE INTO wnd_sizes (name, width, height) VALUES('bookkeeping', 800, 450)");
    LoadWindowSize(&window, "bookkeeping", db());
    EXPECT_EQ(window.size(), QSize(800, 450));
}

TEST_F(ListHelpersDbTest, GridLayoutsKeepTheirValue)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    CGridCtrl grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(2);
    // The extra value is stored in front of the layout, so 12 makes the sizes text begin with
    // "s12:".
    SaveColumnSizes(&grid, "members_index", db(), 12);
    CGridCtrl other;
    other.SetColumnCount(3);
    other.SetRowCount(2);
    int value = 0;
    LoadColumnSizes(&other, "members_index", db(), &value);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(scalar("select count(*) from col_sizes where sizes like 's12:%'"), 1);

    // GetLayout() alone has no such prefix. value is reset to 0 first, so the 1 expected
    // afterwards must come from the load.
    db()->Execute(QStringLiteral("REPLACE INTO col_sizes (name, sizes) VALUES('older', '%1')").arg(grid.GetLayout()));
    value = 0;
    LoadColumnSizes(&other, "older", db(), &value);
    EXPECT_EQ(value, 1) << "a layout without the value keeps 1";
    LoadColumnSizes(&other, "missing", db(), &value);
    EXPECT_EQ(value, 1);
}

TEST_F(ListHelpersDbTest, DebtTypeOfAnHonourAndTribeTexts)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    db()->Execute("insert into alia_to_debt (alia_type, debt_type) values (14, 7)");
    EXPECT_EQ(GetDebtTypeForAliaType(db(), 14), 7);
    // No row exists for 15, and a null database is accepted too; both give 0.
    EXPECT_EQ(GetDebtTypeForAliaType(db(), 15), 0);
    EXPECT_EQ(GetDebtTypeForAliaType(nullptr, 14), 0);
    EXPECT_EQ(GetTribeText(1), "Levi");
    EXPECT_EQ(GetTribeText(2), "Cohen");
    EXPECT_EQ(GetTribeText(0), "Israel");
}

TEST_F(ListHelpersDbTest, FilterPeriods)
{
    // Setting 1 means the civil year and 2 the Hebrew year, each taken around today's date.
    app->settings.Filter_Default_Year = 1;
    EXPECT_EQ(GetFilterYearStart(), CivilDate(1, 1, TodayCivilDate().year));
    EXPECT_EQ(GetFilterYearEnd(), CivilDate(31, 12, TodayCivilDate().year));
    app->settings.Filter_Default_Year = 2;
    const HebrewDate start = CivilToHebrew(GetFilterYearStart());
    const HebrewDate end = CivilToHebrew(GetFilterYearEnd());
    EXPECT_EQ(start.day, 1);
    EXPECT_EQ(start.month, 1);
    EXPECT_EQ(end.day, 29);
    // Elul, the last month, has 29 days and is number 13 in a leap year, 12 otherwise.
    EXPECT_EQ(end.month, IsHebrewLeapYear(end.year) ? 13 : 12);
    EXPECT_EQ(start.year, end.year);
}

TEST_F(ListHelpersDbTest, HelpPagesOpenByFullPathInTheLanguageFolder)
{
    app->helpFile = "Hebrew";
    EXPECT_EQ(app->HelpPagePath("Backups.htm"), program.file("Help/Hebrew/Backups.htm"));
    app->helpFile = "English";
    // An empty topic falls back to Main.htm in the language's folder.
    EXPECT_EQ(app->HelpPagePath(QString()), program.file("Help/English/Main.htm"));
}

TEST_F(ListHelpersDbTest, HelpThatCannotBeShownSaysWhereThePageIs)
{
    app->helpFile = "English";
    QDir().mkpath(program.file("Help/English"));
    QFile page(program.file("Help/English/Backups.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // An empty file is enough, since only the page's existence matters.
    page.close();
    struct Case {
        const char* topic;
        bool browser;
        bool told;
    };
    // A message is due when the browser fails or the page is missing. In the last case the browser
    // would succeed, but it must not be called at all.
    const Case cases[] = {{"Backups.htm", true, false}, {"Backups.htm", false, true}, {"Missing.htm", true, true}};
    for (const Case& c : cases) {
        QStringList opened, told;
        // The hooks replace the real browser and message box and write into this pass's lists by
        // reference, so each case starts with empty ones.
        CVelmo2App::OpenUrl = [&](const QUrl& url) {
            opened << url.toLocalFile();
            return c.browser;
        };
        CVelmo2App::ShowMessageBox = [&](QWidget*, const QString& text, int) {
            told << text;
            return 1;
        };
        app->helpTopic = QString::fromLatin1(c.topic);
        app->OnHelp();
        const QString path = app->HelpPagePath(app->helpTopic);
        EXPECT_EQ(opened, c.topic == QLatin1String("Missing.htm") ? QStringList() : QStringList {path}) << c.topic;
        // ASSERT stops the test here on a wrong count, so told[0] below is read only when it
        // exists.
        ASSERT_EQ(told.size(), c.told ? 1 : 0) << c.topic;
        if (c.told) {
            EXPECT_TRUE(told[0].endsWith(QDir::toNativeSeparators(path))) << told[0].toStdString();
        }
    }
    CVelmo2App::OpenUrl = nullptr;
}

} // namespace
