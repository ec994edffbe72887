/*
 * Drives the settings dialog and its pages on the test application's settings and database file.
 * The usual path is to change settings(), call open() so that the pages load from them, work the
 * controls, save with OK and read settings() again. Message boxes are answered ahead with
 * Dialog::answerNextModal, in the order in which they appear, so the answers are queued before the
 * button press that raises the boxes; pendingPreAnswers() then tells whether they were used up.
 * File and folder choosers are answered through ScopedSeam, and the tests that move or open files
 * check the disk as well as the settings.
 */
#include "AppFixture.h"
#include "DamagedDataFile.h"
#include "ScopedSeam.h"

#include "calendar/CivilDateFormat.h"
#include "app/DatabaseSchema.h"
#include "settings/Velmo2Settings.h"
#include "platform/MemorySecretStore.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/BrowseForFolder.h"
#include "ui/CDecimalSpinCtrl.h"
#include "shell/CSettingsMainDlg.h"
#include "platform/FormatC.h"
#include "shell/CSettingsPageDb.h"
#include "shell/FileChangeRefusal.h"
#include "shell/CSettingsPageEmail.h"
#include "shell/CSettingsPageGeneral.h"
#include "shell/CSettingsPageInterface.h"
#include "shell/CSettingsPageReports.h"
#include "shell/CSettingsPageVek.h"
#include "platform/widgets/CFontPreviewCombo.h"
#include "ui/ChooseFileToOpen.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

class CSettingsMainDlgTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        auto store = std::make_unique<MemorySecretStore>();
        // The raw pointer is taken before the store is moved into SecretStore, which owns it from
        // then on. It must not be used once another store is installed.
        secrets = store.get();
        SecretStore::Install(std::move(store));
    }
    void TearDown() override
    {
        // The dialog goes first, while the application, whose database it was given by address,
        // and the secret store still exist.
        dialog.reset();
        SecretStore::Install(nullptr);
        AppFixture::TearDown();
    }

    // Opens the dialog on the application's settings as they are now.
    CSettingsMainDlg& open(const QString& startPage = {})
    {
        // A second call replaces the earlier dialog, so references to the old dialog, its pages
        // and its controls must not be used after it. The start page has to be set before
        // Create().
        dialog = std::make_unique<CSettingsMainDlg>(nullptr, &app->database);
        dialog->m_strStartPage = startPage;
        dialog->Create();
        return *dialog;
    }
    void saveAndExit()
    {
        dialog->pressButton(IDOK);
        // A failed ASSERT leaves this helper and not the calling test, so the test's later checks
        // still run. A test that expects the save to be refused has to press IDOK itself.
        ASSERT_EQ(IDOK, dialog->endResult());
    }
    Velmo2Settings& settings() { return app->settings; }

    std::unique_ptr<CSettingsMainDlg> dialog;
    MemorySecretStore* secrets = nullptr;
};

TEST_F(CSettingsMainDlgTest, StartPageNamesAreComparedExactly)
{
    // Index 0 is the general page and also the answer for a name that is not known: "db" gives 2,
    // while "DB" differs in case and gives 0, as "other" and the empty name do.
    const struct {
        const char* name;
        int index;
    } cases[] = {{"", 0}, {"interface", 1}, {"db", 2}, {"DB", 0}, {"vek", 3}, {"email", 4}, {"reports", 5}, {"tax", 6},
        {"other", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.index, CSettingsMainDlg::StartPageIndex(QString::fromLatin1(c.name))) << c.name;
    }
    open(QStringLiteral("db"));
    EXPECT_EQ(CSettingsMainDlg::Database, dialog->shownPage());
    // isVisibleTo() asks whether the page would show once its dialog does; isVisible() would also
    // need the dialog itself to be on the screen.
    EXPECT_TRUE(dialog->databasePage()->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->generalPage()->isVisibleTo(dialog.get()));
}

TEST_F(CSettingsMainDlgTest, GeneralPageLoadsAndSaves)
{
    // One round trip for each case: stored changes fresh settings before the dialog opens, typed
    // works the general page, and check looks at the settings after OK. A case with an empty typed
    // function shows what loading and saving alone do to a value.
    struct Case {
        const char* name;
        std::function<void(Velmo2Settings&)> stored;
        std::function<void(CSettingsPageGeneral&)> typed;
        std::function<void(const Velmo2Settings&)> check;
    };
    const Case cases[] = {
        {"an unknown currency loads as none and saves -1", [](Velmo2Settings& s) { s.CurrencyType = 7; },
            [](CSettingsPageGeneral&) {}, [](const Velmo2Settings& s) { EXPECT_EQ(-1, s.CurrencyType); }},
        {"a negative gift is stored as its size", [](Velmo2Settings&) {},
            [](CSettingsPageGeneral& p) { p.SetDlgItemText(1139, "-18"); },
            [](const Velmo2Settings& s) { EXPECT_EQ(QStringLiteral("18.00"), s.Gift_Amount.toString()); }},
        {"an unknown filter year checks the civil year", [](Velmo2Settings& s) { s.Filter_Default_Year = 5; },
            [](CSettingsPageGeneral&) {}, [](const Velmo2Settings& s) { EXPECT_EQ(1, s.Filter_Default_Year); }},
        {"the Hebrew year", [](Velmo2Settings& s) { s.Filter_Default_Year = 2; }, [](CSettingsPageGeneral&) {},
            [](const Velmo2Settings& s) { EXPECT_EQ(2, s.Filter_Default_Year); }},
        {"an unknown date format saves the first one", [](Velmo2Settings& s) { s.ShortCivilDateFormat = 99; },
            [](CSettingsPageGeneral&) {}, [](const Velmo2Settings& s) { EXPECT_EQ(0, s.ShortCivilDateFormat); }},
        {"a date format becomes the program's at once", [](Velmo2Settings& s) { s.ShortCivilDateFormat = 21; },
            [](CSettingsPageGeneral&) {},
            [](const Velmo2Settings& s) {
                EXPECT_EQ(21, s.ShortCivilDateFormat);
                // Saving has to reach the global format code as well as the settings, so that 21
                // holds without a restart.
                EXPECT_EQ(21, CivilDateFormatCode);
            }},
        {"the Adar rule and the reminder",
            [](Velmo2Settings& s) {
                // Both flags start as the opposite of what is expected after saving, so a page
                // that saved nothing would fail the case.
                s.MemorialsRecurInAdarA = true;
                s.FeesRemind = false;
            },
            [](CSettingsPageGeneral& p) {
                // Checking 1384 turns MemorialsRecurInAdarA off, while checking 1317 turns
                // FeesRemind on: the first control stands for the false value of its setting.
                p.CheckDlgButton(1384, BST_CHECKED);
                p.CheckDlgButton(1317, BST_CHECKED);
            },
            [](const Velmo2Settings& s) {
                EXPECT_FALSE(s.MemorialsRecurInAdarA);
                EXPECT_TRUE(s.FeesRemind);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults first, and then the case's own change; in the other order the
        // change would be lost, and without the reset a value saved by one case would reach the
        // next.
        settings() = Velmo2Settings();
        c.stored(settings());
        open();
        c.typed(*dialog->generalPage());
        saveAndExit();
        c.check(settings());
    }
    // The format code is a global that outlives the fixture, so it is set back for tests that run
    // later in the same process.
    CivilDateFormatCode = 0;
}

TEST_F(CSettingsMainDlgTest, GiftAmountShowsTwoDecimals)
{
    // The third decimal is there to show rounding: the field reads 12.35 and not 12.34, as cutting
    // the amount to two decimals would give.
    settings().Gift_Amount = Money::fromReal(12.345);
    open();
    EXPECT_EQ(QStringLiteral("12.35"), dialog->generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount));
}

// Typed on the general page, saved from another one: the gift amount is
// read whole, and one that is no amount brings its page back with a balloon
// at the field while the dialog stays open and nothing is saved.
TEST_F(CSettingsMainDlgTest, TheGiftAmountIsSavedWholeOrNotAtAll)
{
    useHebrew();
    // The field takes a sum as well as a number, so "18+18" is stored as 36.00, and a sign is
    // dropped, so "-18" becomes 18.00. "12abc" is refused whole and not read as 12. 1000000000 is
    // a proper amount that is too large and has a balloon of its own, while 1e308 is refused as no
    // amount at all.
    struct Case {
        const char* typed;
        const char* stored; // null: refused
        const char* refusal; // the balloon's key
    } const cases[] = {
        {"1,000.50", "1000.50", nullptr},
        {"-18", "18.00", nullptr},
        {"12.345", "12.35", nullptr},
        {"18+18", "36.00", nullptr},
        {"12abc", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1/0", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1e308", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1000000000", nullptr, "ERROR_AMOUNT_TOO_LARGE"},
    };
    for (const Case& c : cases) {
        const QString typed = testsupport::inUsersLocale(c.typed);
        SCOPED_TRACE(typed.toStdString());
        // 500 cents is the value a refused case must leave behind, which is why the check below
        // expects "5.00" where stored is null.
        settings().Gift_Amount = Money::fromCents(500);
        open();
        auto* field = qobject_cast<QLineEdit*>(dialog->generalPage()->item(CSettingsPageGeneral::GiftAmount));
        // With the loaded amount selected, the first key typed replaces it; otherwise the new text
        // would be joined to "5.00".
        field->selectAll();
        QTest::keyClicks(field, typed);
        qobject_cast<QListWidget*>(dialog->item(CSettingsMainDlg::PageList))->setCurrentRow(CSettingsMainDlg::Email);
        // Pressed directly and not through saveAndExit(), since in the refused cases the dialog
        // must stay open.
        dialog->pressButton(IDOK);
        EXPECT_EQ(dialog->isEnded(), c.stored != nullptr);
        EXPECT_EQ(settings().Gift_Amount.toString(), QString::fromLatin1(c.stored ? c.stored : "5.00"));
        QString balloon;
        // A balloon belongs to this case if its parent is the amount field. The text stays empty
        // where none is found, which is what an accepted amount expects. The balloon is closed
        // once read, before the next case opens its dialog.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<CBalloonHelp*>(widget); shown && shown->parentWidget() == field) {
                balloon = shown->content();
                shown->closeBalloon();
            }
        EXPECT_EQ(balloon, c.refusal ? Translate("Accounting", c.refusal) : QString());
        if (c.refusal) {
            EXPECT_EQ(dialog->shownPage(), CSettingsMainDlg::General);
            EXPECT_TRUE(field->isVisibleTo(dialog.get()));
        }
    }
}

TEST_F(CSettingsMainDlgTest, CancelLeavesTheSettingsAlone)
{
    // This has to be a copy: settings() returns a reference to the live settings, and a reference
    // kept here would compare them with themselves at the end.
    const Velmo2Settings before = settings();
    open();
    dialog->generalPage()->SetDlgItemText(CSettingsPageGeneral::GiftAmount, "99");
    // A second page is changed too, so that the comparison of the whole settings also catches a
    // page that writes its values before OK.
    dialog->emailPage()->SetDlgItemText(CSettingsPageEmail::Server, "smtp.example.org");
    dialog->pressButton(IDCANCEL);
    EXPECT_EQ(IDCANCEL, dialog->endResult());
    EXPECT_EQ(before, settings());
}

// A reader chooses a page with its row's action in the page list, which
// selects the row: the page shows, as a click on the row shows it.
TEST_F(CSettingsMainDlgTest, APagePressedByAReaderIsShown)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // Shown for real, as the checks below use isVisible(), which is false for a page in a
        // hidden dialog.
        open().show();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog->item(CSettingsMainDlg::PageList));
        ASSERT_NE(list, nullptr);
        // The list's accessible children are its rows, so the number of the page serves as the
        // child's index.
        QAccessibleInterface* row = list->child(CSettingsMainDlg::Reports);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->actionInterface(), nullptr);
        ASSERT_TRUE(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // The action changes the selection without a mouse event, so a page switch tied to clicks
        // alone would leave the general page showing.
        row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->reportsPage()->isVisible()) << (hebrew ? "Hebrew" : "English");
        EXPECT_FALSE(dialog->generalPage()->isVisible()) << (hebrew ? "Hebrew" : "English");
        // Closed before the next round changes the language, so that the Hebrew round builds a
        // dialog of its own and uses no accessible objects of this one.
        dialog.reset();
    }
}

TEST_F(CSettingsMainDlgTest, SwitchingPagesKeepsTypedValues)
{
    open();
    dialog->generalPage()->SetDlgItemText(CSettingsPageGeneral::GiftAmount, "36");
    auto* list = qobject_cast<QListWidget*>(dialog->item(CSettingsMainDlg::PageList));
    // Setting the row makes the list report a new current row, and the switch of page follows from
    // that. The general page is then hidden with "36" in its field, and that text must still be
    // there to be saved.
    list->setCurrentRow(CSettingsMainDlg::Email);
    EXPECT_EQ(CSettingsMainDlg::Email, dialog->shownPage());
    list->setCurrentRow(CSettingsMainDlg::General);
    saveAndExit();
    EXPECT_EQ(QStringLiteral("36.00"), settings().Gift_Amount.toString());
}

TEST_F(CSettingsMainDlgTest, InterfacePageTitleAndLanguage)
{
    // 9 matches none of the title choices. The page falls back to TitleAsItIs, which is saved as
    // 0, so a value that is not known does not survive a save.
    settings().Synagogue_Format = 9;
    settings().HideWomenFromLists = true;
    open();
    EXPECT_EQ(BST_CHECKED, dialog->interfacePage()->IsDlgButtonChecked(CSettingsPageInterface::TitleAsItIs));
    saveAndExit();
    EXPECT_EQ(0, settings().Synagogue_Format);
    // Not touched on the page, so it must come through loading and saving as it was.
    EXPECT_TRUE(settings().HideWomenFromLists);
    EXPECT_EQ(QStringLiteral("English.xml"), settings().LanguageFile);
    // The name of the language file is kept in two places, the settings and the profile, and
    // saving has to bring both to the same value.
    EXPECT_EQ(QStringLiteral("English.xml"), Profile::GetProfileString(QStringLiteral("LanguageFile")));
}

TEST_F(CSettingsMainDlgTest, CurrentLanguageByFileThenCodeThenFirst)
{
    const QList<LanguageInfo> records = {
        {"English", "English", "en", 0, "/x/Languages/English.xml"},
        {"Hebrew", "עברית", "he", 1, "/x/Languages/Hebrew.xml"},
    };
    // The file name decides first, whatever its case and folder: "HEBREW.XML" finds the second
    // record although the code says "en". With no such file the code decides, again in either
    // case, so "HE" finds the same record. If neither matches, the first record is taken, and -1
    // is left for an empty list.
    EXPECT_EQ(1, CSettingsPageInterface::CurrentLanguage(records, "HEBREW.XML", "en"));
    EXPECT_EQ(1, CSettingsPageInterface::CurrentLanguage(records, "Missing.xml", "HE"));
    EXPECT_EQ(0, CSettingsPageInterface::CurrentLanguage(records, "Missing.xml", "fr"));
    EXPECT_EQ(-1, CSettingsPageInterface::CurrentLanguage({}, "English.xml", "en"));
}

TEST_F(CSettingsMainDlgTest, CalendarPageLocationsAndClocks)
{
    // User locations are stored as 80 plus their id, so 85 asks for id 5. With no such location
    // the list falls back to its first row, and saving then writes 0.
    settings().Vek.iTimeZone = 85; // a user location that does not exist
    // 2 is a choice of hours, but the flag on the next line is off and wins: the page shows 1078,
    // its choice for no daylight saving.
    settings().Vek.iDaylightSaving = 2;
    settings().Vek.bDaylightSaving = 0;
    settings().Vek_Parsha_Mode = 1;
    open();
    CSettingsPageVek& page = *dialog->vekPage();
    auto* combo = qobject_cast<QComboBox*>(page.item(CSettingsPageVek::Location));
    EXPECT_EQ(0, combo->currentIndex());
    EXPECT_EQ(BST_CHECKED, page.IsDlgButtonChecked(1078)); // saving off: the hours are not shown
    // 1080 stores the choice 2 and turns the flag on with it. The two fields are written together,
    // as the second half shows too, where 1078 sets both to 0.
    page.CheckDlgButton(1080, BST_CHECKED);
    saveAndExit();
    EXPECT_EQ(0, settings().Vek.iTimeZone);
    EXPECT_EQ(2, settings().Vek.iDaylightSaving);
    EXPECT_EQ(1, settings().Vek.bDaylightSaving);
    // Nothing on the page changed the mode, so the value set at the start has to come back from
    // the controls.
    EXPECT_EQ(1, settings().Vek_Parsha_Mode);

    open();
    dialog->vekPage()->CheckDlgButton(1078, BST_CHECKED);
    saveAndExit();
    EXPECT_EQ(0, settings().Vek.iDaylightSaving);
    EXPECT_EQ(0, settings().Vek.bDaylightSaving);
}

TEST_F(CSettingsMainDlgTest, CalendarPageStoresAUserLocationAsEightyPlusItsId)
{
    // The page is made without the dialog so that the test can hand it a location. The order
    // matters: SetUserLocations() comes before Create(), so that the list has the location among
    // its rows, and LoadFromSettings() needs the controls that Create() makes.
    CSettingsPageVek page(&app->database, &settings());
    VekLocation location;
    location.id = 12;
    location.name_eng = QStringLiteral("Modiin");
    page.SetUserLocations({location});
    page.Create();
    page.LoadFromSettings();
    auto* combo = qobject_cast<QComboBox*>(page.item(CSettingsPageVek::Location));
    // 80 built-in places come first, so the one user location is row 80. What is saved is 80 plus
    // its id, 80 + 12 = 92, and not its row, so the stored value does not depend on the order of
    // the user locations.
    ASSERT_EQ(81, combo->count());
    combo->setCurrentIndex(80);
    page.SaveToSettings();
    EXPECT_EQ(92, settings().Vek.iTimeZone);
    // Below 80 the stored value is the row itself, so 3 selects row 3.
    settings().Vek.iTimeZone = 3;
    page.LoadFromSettings();
    EXPECT_EQ(3, combo->currentIndex());
}

TEST_F(CSettingsMainDlgTest, CalendarPageShowsAUserLocationNameAsTyped)
{
    CSettingsPageVek page(&app->database, &settings());
    VekLocation location;
    location.id = 3;
    // The name holds a place marker of QString::arg on purpose. Were the label filled by one arg()
    // call after another, the second would also replace the %2 inside the name and give "Zone 30
    // north (30)".
    location.name_eng = QStringLiteral("Zone %2 north");
    location.candle_dif = 30;
    page.SetUserLocations({location});
    page.Create();
    auto* combo = qobject_cast<QComboBox*>(page.item(CSettingsPageVek::Location));
    EXPECT_EQ(QStringLiteral("Zone %2 north (30)"), combo->itemText(combo->count() - 1));
}

TEST_F(CSettingsMainDlgTest, EmailPageTrimsAllButThePassword)
{
    const struct {
        const char* port;
        // Text that gives no usable port stores 25. The "x" case comes after 587 on purpose: each
        // round opens on what the last one saved, so it shows that the fallback is 25 and not the
        // port stored before.
        int stored;
    } ports[] = {{"0", 25}, {"", 25}, {"587", 587}, {"x", 25}};
    for (const auto& port : ports) {
        open();
        CSettingsPageEmail& page = *dialog->emailPage();
        page.SetDlgItemText(CSettingsPageEmail::Address, " office@example.org  ");
        // Spaces can be part of a password, so both ends have to be kept, while the address loses
        // its spaces.
        page.SetDlgItemText(CSettingsPageEmail::Password, "  pass word ");
        page.SetDlgItemText(CSettingsPageEmail::Port, port.port);
        saveAndExit();
        EXPECT_EQ(port.stored, settings().EmailAccSmtpPort) << port.port;
        EXPECT_EQ(QStringLiteral("office@example.org"), settings().EmailAccAddress);
        EXPECT_EQ(QStringLiteral("  pass word "), settings().EmailAccPwd);
    }
    // The password is kept in the secret store too, under its own key, with its spaces unchanged.
    EXPECT_EQ(QStringLiteral("  pass word "), secrets->Secrets().value(Velmo2Settings::EmailPasswordSecret));
}

TEST_F(CSettingsMainDlgTest, WithoutASecretStoreTheUserIsTold)
{
    // This replaces the store installed by SetUp(), so the fixture's secrets pointer must not be
    // used in this test.
    SecretStore::Install(std::make_unique<MemorySecretStore>(false));
    open();
    dialog->emailPage()->SetDlgItemText(CSettingsPageEmail::Password, "secret");
    // Queued before saving, because the box comes up while OK is being handled. The count of 0
    // below shows that it did appear, and saveAndExit() that the dialog still closes with IDOK.
    Dialog::answerNextModal(IDOK);
    saveAndExit();
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    EXPECT_FALSE(Dialog::lastShownText().isEmpty());
}

TEST_F(CSettingsMainDlgTest, ReportsPageSpinsAndColours)
{
    // A size with a half shows that the field keeps decimals. The size and the colours belong to
    // different settings, so a page that mixed up its controls would show it here.
    settings().DefaultReportSettings.HeaderFontSize = 10.5f;
    settings().DefaultReportSettings.LineBgColor = RGB(1, 2, 3);
    settings().DefaultReportSettings.HeaderFontFace = QStringLiteral("Tahoma"); // stored by an older installation
    open();
    CSettingsPageReports& page = *dialog->reportsPage();
    EXPECT_EQ(QStringLiteral("10.5"), page.GetDlgItemText(1559));
    EXPECT_EQ(RGB(1, 2, 3), page.ButtonColor(CSettingsPageReports::LineBackground));
    // 1565 is the size of the lines and 1559, read above, that of the header. The header's colour
    // is changed as well, while the line background is left alone and must still be RGB(1, 2, 3)
    // after saving.
    page.SetDlgItemText(1565, "200");
    page.SetButtonColor(CSettingsPageReports::HeaderColor, RGB(200, 0, 0));
    page.CheckDlgButton(CSettingsPageReports::HideWebsite, BST_CHECKED);
    saveAndExit();
    const ReportSettings& r = settings().DefaultReportSettings;
    EXPECT_FLOAT_EQ(200.0f, r.LineFontSize);
    EXPECT_EQ(RGB(200, 0, 0), r.HeaderFontColor);
    EXPECT_EQ(RGB(1, 2, 3), r.LineBgColor);
    EXPECT_TRUE(r.HideSoftwareWebsiteUrl);
    // A margin that nobody touched, which must not drift on its way through the control and back.
    EXPECT_FLOAT_EQ(4.0f, r.PageMarginLeft);
    EXPECT_EQ(QStringLiteral("Tahoma"), r.HeaderFontFace); // kept even where the font is substituted
}

TEST_F(CSettingsMainDlgTest, TheReportsPageNamesTheInstalledFaceReportsPrintInByDefault)
{
    // No face is stored by this test, so both lists have to come up with the default one.
    // QFontInfo describes the font Qt really uses, which is why it can tell a substitute from the
    // face asked for.
    open();
    CSettingsPageReports& page = *dialog->reportsPage();
    for (int id : {int(CSettingsPageReports::HeaderFont), int(CSettingsPageReports::LineFont)}) {
        auto* combo = qobject_cast<CFontPreviewCombo*>(page.item(id));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetSelectedFontName(), QLatin1String(kDefaultReportFace)) << "selected, so installed";
        EXPECT_TRUE(QFontInfo(QFont(combo->GetSelectedFontName())).exactMatch()) << "no other face stands in";
    }
}

TEST_F(CSettingsMainDlgTest, NextReceiptNumberOnlyMovesForward)
{
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    // An explicit id also raises SQLite's AUTOINCREMENT sequence, so the last number is now 250
    // and 251 is the lowest that can be set.
    ASSERT_EQ(0, db->Execute("INSERT INTO receipts (id) VALUES(250)"));
    EXPECT_FALSE(CSettingsPageDb::SetNextReceiptNumber(db, 100));
    // The sequence holds the number before the next one, so setting a number means storing one
    // less. The smallest int has no int below it, and it must be refused like other numbers that
    // are too low.
    EXPECT_FALSE(CSettingsPageDb::SetNextReceiptNumber(db, std::numeric_limits<int>::min()));
    EXPECT_TRUE(CSettingsPageDb::SetNextReceiptNumber(db, 251));
    EXPECT_TRUE(CSettingsPageDb::SetNextReceiptNumber(db, 1000));
    // Inserted without an id, so SQLite takes the number from the sequence. The count below shows
    // that the jump to 1000 left no rows in the gap.
    ASSERT_EQ(0, db->Execute("INSERT INTO receipts (amount) VALUES(1)"));
    EXPECT_EQ(1000, db->GetLastInsertRowId());
    EXPECT_EQ(0, scalar("SELECT count(*) FROM receipts WHERE id BETWEEN 251 AND 999"));
}

TEST_F(CSettingsMainDlgTest, RenumberingThatCannotTakeEffectIsReported)
{
    execute("INSERT INTO receipts (id) VALUES(250)");
    open(QStringLiteral("db"));
    // Two boxes are expected: the number prompt, answered with 100, and then the message about the
    // outcome. 100 lies below the last receipt, so the sequence must stay at 250.
    Dialog::answerNextModal(IDOK, QStringLiteral("100"));
    Dialog::answerNextModal(IDOK);
    dialog->databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    EXPECT_EQ(250, scalar("SELECT seq FROM sqlite_sequence WHERE name='receipts'"));
}

TEST_F(CSettingsMainDlgTest, RenumberingOffersTheNextNumberAndSaysWhatItSet)
{
    useHebrew();
    execute("INSERT INTO receipts (id) VALUES(1)");
    open(QStringLiteral("db"));
    // An answer without text leaves the prompt's own number in place. After receipt 1 that is 2,
    // the number the message has to name.
    Dialog::answerNextModal(IDOK); // the number offered, as it stands
    Dialog::answerNextModal(IDOK);
    dialog->databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    // The expected message is built from the same translated pattern the program uses, so the
    // check does not depend on the wording in one language.
    EXPECT_EQ(
        Dialog::lastShownText(), FormatC(Translate("Settings", "RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), 2));

    Dialog::answerNextModal(IDOK, QStringLiteral("40"));
    Dialog::answerNextModal(IDOK);
    dialog->databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
    EXPECT_EQ(
        Dialog::lastShownText(), FormatC(Translate("Settings", "RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), 40));
    // SQLite gives the next row seq + 1, so the next receipt gets 40 when 39 is stored.
    EXPECT_EQ(39, scalar("SELECT seq FROM sqlite_sequence WHERE name='receipts'"));
}

// Where the table's sequence and its index on the number are damaged, the
// numbers are read from the receipts' own rows and the payments: the number
// offered comes after the last one handed out, and none below it is taken.
TEST_F(CSettingsMainDlgTest, RenumberingReadsTheLastNumberPastADamagedIndex)
{
    useHebrew();
    // The last number handed out is 10005, so 10006 is the one to offer, and 10003, typed in the
    // first case, is already taken.
    for (int id = 10001; id <= 10005; ++id)
        execute(QStringLiteral("INSERT INTO receipts (id, amount) VALUES(%1, 18)").arg(id));
    // Damaged before the dialog opens. The second name is that of an index SQLite makes by itself
    // for a key or unique column of the table, so a quick lookup of the highest number cannot be
    // relied on here.
    for (const char* part : {"sqlite_sequence", "sqlite_autoindex_receipts_1"})
        testsupport::DamageLastPageOf(app->databasePathOverride, part);
    open(QStringLiteral("db"));
    // The refused number comes first, so the second case also shows that the refusal changed
    // nothing: 10006 is still offered.
    const struct {
        const char* typed; // empty: the number offered, as it stands
        QString said;
    } cases[] = {
        {"10003", Translate("Settings", "RECEIPTS_NUMBERING_NOT_CHANGED")},
        {"", FormatC(Translate("Settings", "RECEIPTS_NUMBERING_CHANGED").toUtf8().constData(), 10006)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (*c.typed)
            Dialog::answerNextModal(IDOK, QString::fromLatin1(c.typed));
        else
            Dialog::answerNextModal(IDOK);
        Dialog::answerNextModal(IDOK);
        dialog->databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
        EXPECT_EQ(0, Dialog::pendingPreAnswers());
        EXPECT_EQ(Dialog::lastShownText(), c.said);
    }
}

// No place that keeps the numbers can be read: no number is offered or set,
// and the words say what could not be read, not that nothing more will be
// saved (the page check may not have told the damage yet).
// Refused, no number asked; the words say the numbers could not be read,
// as the page check may not yet have found the damage.
TEST_F(CSettingsMainDlgTest, RenumberingAFileWhoseNumbersCannotBeReadIsRefusedAsDamage)
{
    useHebrew();
    for (int id = 10001; id <= 10005; ++id) {
        execute(QStringLiteral("INSERT INTO receipts (id, amount) VALUES(%1, 18)").arg(id));
        // Each number is also put on a payment, since payments are another place from which the
        // last number can be recovered.
        execute(QStringLiteral("INSERT INTO credits (member_id, amount, receipt_id) VALUES(0, 18, %1)").arg(id));
    }
    const QString file = app->databasePathOverride;
    // The test above damages the first and third of these and still finds the numbers in the
    // receipts' rows and the payments. Here those two are damaged as well, so nothing is left to
    // read from.
    for (const char* part : {"sqlite_sequence", "receipts", "sqlite_autoindex_receipts_1", "credits"})
        testsupport::DamageLastPageOf(file, part);
    open(QStringLiteral("db"));
    // This answers the refusal. The second answer carries a number for a prompt that must not
    // come, so one answer left over is the expected result.
    Dialog::answerNextModal(IDOK);
    Dialog::answerNextModal(IDOK, QStringLiteral("20000")); // taken only by a number box
    dialog->databasePage()->pressButton(CSettingsPageDb::ResetReceiptNumbering);
    EXPECT_EQ(1, Dialog::pendingPreAnswers()) << "no number asked";
    EXPECT_EQ(
        Dialog::lastShownText(), RefusalText("NUMBERING_NOT_CHANGED", Translate("Settings", "RECEIPT_NUMBERS_UNREAD")));
    // The unused answer has to be dropped, or it would answer a box in a later test.
    Dialog::clearPreAnswers();
}

TEST_F(CSettingsMainDlgTest, MovingAFileNeverLeavesTwoCopies)
{
    testsupport::ScratchDir scratch;
    const QString from = scratch.file("a.dat");
    const QString to = scratch.file("b.dat");
    QFile file(from);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data");
    // Closed before the move, so that the data is written out and no open handle holds the file.
    file.close();
    EXPECT_TRUE(CSettingsPageDb::MoveDatabaseFile(from, to));
    EXPECT_FALSE(QFile::exists(from));
    EXPECT_TRUE(QFile::exists(to));

    // With no source the move must fail and leave nothing at the target, neither the file nor one
    // with ".part" added to its name.
    EXPECT_FALSE(CSettingsPageDb::MoveDatabaseFile(scratch.file("missing.dat"), scratch.file("c.dat")));
    EXPECT_FALSE(QFile::exists(scratch.file("c.dat")));
    EXPECT_FALSE(QFile::exists(scratch.file("c.dat.part")));
}

TEST_F(CSettingsMainDlgTest, OpeningAnotherFileShowsItsSettings)
{
    testsupport::ScratchDir other;
    const QString otherPath = other.file("Other.dat");
    {
        // The inner block ends this connection before the settings page opens the same file.
        SQLite::Database db;
        ASSERT_EQ(0, db.Open(otherPath));
        CreateDatabaseTables(&db);
        db.Execute("replace into settings (name, value) values ('dbver', 52)");
        Velmo2Settings stored;
        // 50.00 differs from the 18.00 set in the running program below, so the field tells which
        // file the settings came from.
        stored.Gift_Amount = Money::fromCents(5000);
        stored.LanguageFile = "English.xml";
        stored.LanguageCode = "en";
        ASSERT_TRUE(SaveSerializable("Velmo2Settings", &db, &stored));
    }
    settings().Gift_Amount = Money::fromCents(1800);
    open(QStringLiteral("db"));
    // The lambda reads otherPath by reference, so the path has to outlive the seam; it does, being
    // declared first.
    testsupport::ScopedSeam fileAnswer(ChooseFileToOpenAnswer, [&] { return otherPath; });
    dialog->databasePage()->pressButton(CSettingsPageDb::OpenExternal);
    EXPECT_EQ(otherPath, app->databasePathOverride);
    // The other pages are loaded again at once, without OK. The save that follows must write back
    // 50.00 and not the 18.00 with which the dialog was opened.
    EXPECT_EQ(QStringLiteral("50.00"), dialog->generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount));
    saveAndExit();
    EXPECT_EQ(QStringLiteral("50.00"), settings().Gift_Amount.toString());
}

TEST_F(CSettingsMainDlgTest, MovingTheDatabaseFolder)
{
    // The default place, so that the page moves the file the program uses.
    app->CloseSession();
    const QString oldPath = GetDatabasePath();
    // The caller owns what OpenDatabase() returns. Opening creates the file at the default place,
    // and deleting the object at once leaves no connection of the test on it before the move.
    delete app->OpenDatabase();
    ASSERT_TRUE(QFile::exists(oldPath));
    testsupport::ScratchDir target;
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(target.path()); });
    // Changed in memory and not saved by the test, so the 77.00 checked after the move shows that
    // current values are not lost when the file changes its place.
    settings().Gift_Amount = Money::fromCents(7700);

    open(QStringLiteral("db"));
    Dialog::answerNextModal(IDYES);
    dialog->databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
    const QString newPath = target.file("Velmora2.dat");
    EXPECT_TRUE(QFile::exists(newPath));
    EXPECT_FALSE(QFile::exists(oldPath));
    // cleanPath() on both sides, so that a doubled separator or a dot in one of the paths does not
    // count as a difference.
    EXPECT_EQ(QDir::cleanPath(newPath), QDir::cleanPath(GetDatabasePath()));
    EXPECT_EQ(QStringLiteral("77.00"), dialog->generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount));

    // The same folder again asks nothing, and says that nothing changed.
    Dialog::answerNextModal(IDOK);
    dialog->databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    // The pattern has a place for a value. The part before its first % is compared, so the test
    // need not know how the folder is written out.
    EXPECT_TRUE(Dialog::lastShownText().startsWith(Translate("Settings", "FOLDER_ALREADY_IN_USE").section(u'%', 0, 0)));
    EXPECT_EQ(QDir::cleanPath(newPath), QDir::cleanPath(GetDatabasePath()));
    // The move recorded the folder in the machine profile; it is emptied here so that the recorded
    // place does not outlast the test.
    Profile::WriteMachineString(QStringLiteral("Database Folder"), QString());
}

// Started on a file of its own (as from the command line), the program moves
// that file, never the default one it does not use.
TEST_F(CSettingsMainDlgTest, MovingTheDatabaseFolderMovesTheFileInUse)
{
    const QString opened = app->databasePathOverride;
    const QString defaultFile = program.file("Velmora2.dat");
    {
        QFile other(defaultFile);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("the default file");
    }
    // GetDatabasePath() does not follow databasePathOverride, so at this point it names a file the
    // program has not opened. A move that used this path would take the wrong file.
    ASSERT_EQ(QDir::cleanPath(GetDatabasePath()), QDir::cleanPath(defaultFile));
    testsupport::ScratchDir target;
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(target.path()); });
    settings().Gift_Amount = Money::fromCents(7700);

    open(QStringLiteral("db"));
    Dialog::answerNextModal(IDYES);
    dialog->databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    const QString newPath = target.file("Velmora2.dat");
    EXPECT_TRUE(QFile::exists(newPath));
    EXPECT_FALSE(QFile::exists(opened)) << "the file in use was moved";
    QFile other(defaultFile);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    // The content is compared because a default file that had been overwritten would still exist.
    EXPECT_EQ(other.readAll(), QByteArray("the default file")) << "the default file stays as it was";
    EXPECT_EQ(QDir::cleanPath(newPath), QDir::cleanPath(GetDatabasePath()));
    EXPECT_EQ(QStringLiteral("77.00"), dialog->generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount));
    Profile::WriteMachineString(QStringLiteral("Database Folder"), QString());
}

TEST_F(CSettingsMainDlgTest, AFolderThatCannotBeRecordedKeepsTheMovedFileInUse)
{
    app->CloseSession();
    const QString oldPath = GetDatabasePath();
    delete app->OpenDatabase();
    testsupport::ScratchDir target;
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(target.path()); });
    // A profile folder below a plain file can never be written.
    QFile blocker(profile.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Profile::setLocations(profile.file("blocker") + "/user", {profile.path() + "/system"});
    settings().Gift_Amount = Money::fromCents(6100);

    open(QStringLiteral("db"));
    Dialog::answerNextModal(IDYES);
    // The first answer agrees to the move; this one closes the message that the folder could not
    // be recorded.
    Dialog::answerNextModal(IDOK);
    dialog->databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    const QString newPath = target.file("Velmora2.dat");
    EXPECT_TRUE(QFile::exists(newPath));
    EXPECT_FALSE(QFile::exists(oldPath));
    // The file has already been moved when recording fails, so the profile cannot lead to it. The
    // override has to, and the program goes on with the file at its new place.
    EXPECT_EQ(QDir::cleanPath(newPath), QDir::cleanPath(app->databasePathOverride));
    EXPECT_EQ(QStringLiteral("61.00"), dialog->generalPage()->GetDlgItemText(CSettingsPageGeneral::GiftAmount));
}

TEST_F(CSettingsMainDlgTest, AFailedMoveKeepsTheFileAndSaysSo)
{
    app->CloseSession();
    const QString oldPath = GetDatabasePath();
    delete app->OpenDatabase();
    testsupport::ScratchDir target;
    // The target folder already holds a file of the name the database would get. Its own text
    // shows below that it was neither replaced nor written to.
    QFile blocker(target.file("Velmora2.dat"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("someone else's file");
    blocker.close();
    testsupport::ScopedSeam folderAnswer(BrowseForFolderAnswer, [&] { return std::optional<QString>(target.path()); });

    open(QStringLiteral("db"));
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    dialog->databasePage()->pressButton(CSettingsPageDb::ChangeFolder);
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    EXPECT_TRUE(QFile::exists(oldPath));
    // After a failed move the old folder must still be the recorded one, or the next start would
    // look in the wrong place.
    EXPECT_EQ(QDir::cleanPath(oldPath), QDir::cleanPath(GetDatabasePath()));
    blocker.open(QIODevice::ReadOnly);
    EXPECT_EQ(QByteArray("someone else's file"), blocker.readAll());
}

} // namespace
