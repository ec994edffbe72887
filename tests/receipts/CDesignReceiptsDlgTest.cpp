// The receipt look options on a real data file: the settings it shows and
// writes back, the top spacing taken as typed, and the logo kept, replaced,
// removed, or left alone when a chosen file cannot be read or stored.
#include "../bookkeeping/BookkeepingFixture.h"
#include "ScopedSeam.h"

#include "TestMainWindow.h"
#include "core/PictureBlob.h"
#include "core/SettingsTable.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "platform/widgets/CColourPicker.h"
#include "platform/widgets/ColourPalette.h"
#include "ui/ChooseFileToOpen.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the receipt look options. The data file starts with a red logo stored, and a blue
// picture is ready to be chosen, so a stored colour tells which logo won. Tests open the dialog,
// press its buttons and compare the live settings, the data file and the logo handed to the main
// window.
class CDesignReceiptsDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        // The dialog passes the logo on to the main window when OK is taken, and the tests read it
        // back from there.
        app->setMainWindow(&mainWindow);
        red = picture(Qt::red, "red.png");
        blue = picture(Qt::blue, "blue.png");
        ASSERT_TRUE(SaveFileBlob(db(), "REPLACE INTO settings (name, value) VALUES('receipt_logo', ?)", red));
    }
    void TearDown() override
    {
        // The main window is a member of the fixture and dies with it, so the application must let
        // go of the pointer first.
        app->setMainWindow(nullptr);
        BookkeepingFixture::TearDown();
    }

public: // the table of logo steps reaches these
    QString picture(Qt::GlobalColor color, const QString& name)
    {
        // One plain colour, so a single pixel identifies the picture. PNG is lossless, so the
        // colour comes back exactly.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(color);
        const QString path = data.file(name);
        image.save(path);
        return path;
    }
    // Returns the dialog rather than storing it. Callers assign it to the member, which choose()
    // needs to find its button.
    std::unique_ptr<CDesignReceiptsDlg> open()
    {
        auto dialog = std::make_unique<CDesignReceiptsDlg>(nullptr, db());
        dialog->Create();
        return dialog;
    }
    // The colour of the stored logo; none when no logo is stored.
    std::optional<QColor> storedLogo()
    {
        const std::optional<QImage> logo = LoadImageBlob(db(), "SELECT value FROM settings WHERE name='receipt_logo'");
        if (!logo)
            return std::nullopt;
        return logo->pixelColor(0, 0);
    }
    void choose(const QString& path)
    {
        // The chooser's answer is replaced just for this call, so the button has to be pressed
        // while the local object is alive.
        testsupport::ScopedSeam answer(ChooseFileToOpenAnswer, [path] { return path; });
        dialog->pressButton(CDesignReceiptsDlg::LoadLogo);
    }

    TestMainWindow mainWindow;
    QString red;
    QString blue;
    std::unique_ptr<CDesignReceiptsDlg> dialog;
};

TEST_F(CDesignReceiptsDlgTest, OpeningAndConfirmingWritesTheSameSettingsTrimmed)
{
    // A reference to the live settings: the checks after OK see what the dialog wrote back. The
    // copy taken below keeps the earlier values for comparison.
    Velmo2Settings& s = app->settings;
    s.Receipt_DesignMode = 2;
    s.Receipt_DateFormat = 1;
    s.Receipt_CommentLabel = 1;
    s.Receipt_2Copies = true;
    s.Receipt_NoBorder = true;
    s.Receipt_PreSuf = false;
    s.Receipt_Address = "  12 Herzl St.  ";
    s.Receipt_AssocLabel = "   ";
    s.Receipt_Greeting = "   ";
    s.Receipt_BkColor = RGB(10, 20, 30);
    s.Receipt_PageTopSpacing = 1.5;
    const Velmo2Settings before = s;
    dialog = open();
    EXPECT_EQ(dialog->GetDlgItemText(1651), "1.5");
    dialog->pressButton(IDOK);
    EXPECT_EQ(s.Receipt_DesignMode, 2);
    EXPECT_EQ(s.Receipt_DateFormat, 1);
    EXPECT_EQ(s.Receipt_CommentLabel, 1);
    EXPECT_TRUE(s.Receipt_2Copies);
    EXPECT_TRUE(s.Receipt_NoBorder);
    EXPECT_FALSE(s.Receipt_PreSuf);
    // This option was not set above, so it is compared with the copy to show that OK does not
    // disturb it.
    EXPECT_EQ(s.Receipt_PrintedDateBottom, before.Receipt_PrintedDateBottom);
    EXPECT_EQ(s.Receipt_Address, "12 Herzl St.");
    EXPECT_EQ(s.Receipt_Greeting, "") << "spaces alone are no text";
    // The label differs from the address and the greeting: spaces in it are kept, not trimmed
    // away.
    EXPECT_EQ(s.Receipt_AssocLabel, "   ") << "the label is kept as typed";
    EXPECT_EQ(s.Receipt_BkColor, RGB(10, 20, 30));
    EXPECT_EQ(s.Receipt_PageTopSpacing, 1.5);
    EXPECT_EQ(storedLogo(), QColor(Qt::red)) << "the stored logo is kept";
    ASSERT_TRUE(mainWindow.logo.has_value());
    EXPECT_EQ(mainWindow.logo->pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(CDesignReceiptsDlgTest, TheChoicesAreTakenOnlyOnOkButTheSpacingAtOnce)
{
    dialog = open();
    // The button is unticked by hand because ticking another from code does not clear it. The
    // design mode is the distance from 1525, so 1527 gives 2 and 1528 gives 3.
    dialog->CheckDlgButton(1525, BST_UNCHECKED);
    dialog->CheckDlgButton(1526, BST_CHECKED);
    dialog->SetDlgItemText(1145, "Shana tova");
    // Setting the line edit's text sends its change signal, as typing would, and the spacing is
    // stored on that signal. This is why 2.5 survives the Cancel below while the mode and greeting
    // do not.
    qobject_cast<QLineEdit*>(dialog->item(1651))->setText("2.5");
    dialog->pressButton(IDCANCEL);
    EXPECT_EQ(app->settings.Receipt_DesignMode, 0);
    EXPECT_EQ(app->settings.Receipt_Greeting, "");
    EXPECT_EQ(app->settings.Receipt_PageTopSpacing, 2.5);

    dialog = open();
    dialog->CheckDlgButton(1525, BST_UNCHECKED);
    dialog->CheckDlgButton(1528, BST_CHECKED);
    dialog->pressButton(IDOK);
    EXPECT_EQ(app->settings.Receipt_DesignMode, 3);
}

// What OK takes is in the data file when the window closes, not only once
// the bookkeeping window it came from does; a write the file refuses is
// told, and the window stays open with the choices made and nothing taken.
TEST_F(CDesignReceiptsDlgTest, WhatOkTakesIsInTheFileWhenTheWindowCloses)
{
    // Reads the settings into a new object from the data file, so the check cannot be satisfied by
    // the copy in memory.
    const auto stored = [&] {
        Velmo2Settings inFile;
        EXPECT_TRUE(LoadSerializable("Velmo2Settings", db(), &inFile));
        return inFile;
    };
    dialog = open();
    dialog->CheckDlgButton(1525, BST_UNCHECKED);
    dialog->CheckDlgButton(1527, BST_CHECKED);
    dialog->SetDlgItemText(1145, "Shana tova");
    dialog->pressButton(IDOK);
    EXPECT_TRUE(dialog->isEnded());
    EXPECT_EQ(stored().Receipt_DesignMode, 2);
    EXPECT_EQ(stored().Receipt_Greeting, "Shana tova");

    const Velmo2Settings before = app->settings;
    // A temporary trigger belongs to the connection and is not written into the data file. It
    // aborts inserts into the settings table, while reads go on working for stored().
    execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    dialog = open();
    dialog->SetDlgItemText(1145, "Chag sameach");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    // The queued answer has been used up, which shows that a message box really appeared.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "told";
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(dialog->GetDlgItemText(1145), "Chag sameach");
    EXPECT_EQ(stored().Receipt_Greeting, "Shana tova");
    // The whole settings object is compared, so a choice copied into memory before the failed
    // write would be caught.
    EXPECT_TRUE(app->settings == before) << "nothing taken that the file does not hold";
}

// "Default" in the back colour's palette is the white the strip receipt is
// printed on, and both palette buttons carry a text in the user's language.
TEST_F(CDesignReceiptsDlgTest, TheBackColoursDefaultIsWhiteAndItsEntriesAreNamed)
{
    // English comes first because the switch to Hebrew is not undone within the loop.
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // Starts from a dark blue, so white at the end can come only from the palette's default
        // entry.
        app->settings.Receipt_BkColor = RGB(0, 0, 128);
        dialog = open();
        auto* picker = dialog->findChild<CColourPicker*>(QStringLiteral("backColorPicker"));
        ASSERT_NE(picker, nullptr);
        picker->ShowPopup();
        // The popup is used through its pointer right below, so the test has to stop here if it
        // was not created.
        ASSERT_NE(picker->popup(), nullptr);
        QStringList texts;
        for (const QPushButton* button : picker->popup()->findChildren<QPushButton*>())
            texts << button->text();
        for (const char* key : {"COLORPICKER_TEXT1", "COLORPICKER_TEXT2"}) {
            const QString text = Translate(QStringLiteral("Misc"), QLatin1String(key));
            EXPECT_FALSE(text.isEmpty()) << key;
            EXPECT_TRUE(texts.contains(text)) << key << ": " << texts.join(u'|').toStdString();
        }
        // Picks the automatic colour as the default button would. What gets stored must be real
        // white, not the marker value.
        picker->popup()->choose(kAutomaticColour);
        dialog->pressButton(IDOK);
        EXPECT_EQ(app->settings.Receipt_BkColor, RGB(255, 255, 255));
    }
}

TEST_F(CDesignReceiptsDlgTest, TheLogoIsKeptReplacedOrRemovedOnOk)
{
    // A table of button steps and the logo expected after OK; an empty optional means no logo may
    // remain. The steps receive the fixture as an argument because the lambdas capture nothing.
    struct Case {
        const char* name;
        std::function<void(CDesignReceiptsDlgTest&)> steps;
        std::optional<QColor> stored;
    } cases[] = {
        {"kept", [](CDesignReceiptsDlgTest&) {}, QColor(Qt::red)},
        {"replaced", [](CDesignReceiptsDlgTest& t) { t.choose(t.blue); }, QColor(Qt::blue)},
        {"removed", [](CDesignReceiptsDlgTest& t) { t.dialog->pressButton(CDesignReceiptsDlg::RemoveLogo); },
            std::nullopt},
        {"chosen then removed",
            [](CDesignReceiptsDlgTest& t) {
                t.choose(t.blue);
                t.dialog->pressButton(CDesignReceiptsDlg::RemoveLogo);
            },
            std::nullopt},
        {"removed then chosen",
            [](CDesignReceiptsDlgTest& t) {
                t.dialog->pressButton(CDesignReceiptsDlg::RemoveLogo);
                t.choose(t.blue);
            },
            QColor(Qt::blue)},
    };
    for (const Case& c : cases) {
        // Puts the red logo back for each case, since the one before may have replaced or deleted
        // it.
        ASSERT_TRUE(SaveFileBlob(db(), "REPLACE INTO settings (name, value) VALUES('receipt_logo', ?)", red));
        dialog = open();
        // Nothing is stored during the steps. The last one decides: choosing after removing stores
        // blue, and removing after choosing leaves none.
        c.steps(*this);
        dialog->pressButton(IDOK);
        EXPECT_EQ(storedLogo(), c.stored) << c.name;
        EXPECT_EQ(mainWindow.logo.has_value(), c.stored.has_value()) << c.name << ": the receipts print the new logo";
    }
}

TEST_F(CDesignReceiptsDlgTest, AnUnreadablePictureLeavesTheDecisionAndIsTold)
{
    const QString broken = data.file("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closed before the dialog reads it, so the bytes are on disk and the failure comes from the
    // content rather than from an empty file.
    file.close();

    dialog = open();
    Dialog::answerNextModal(IDOK);
    choose(broken);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "LOGO_NOT_READ"));
    // A picture that cannot be read counts as no choice at all, so OK must neither replace nor
    // delete the stored logo.
    EXPECT_TRUE(dialog->keepsLogo());
    dialog->pressButton(IDOK);
    EXPECT_EQ(storedLogo(), QColor(Qt::red)) << "the stored logo is not deleted";

    dialog = open();
    choose(blue);
    // Queued after the blue picture was chosen, so that the answer is there for the message about
    // the broken one.
    Dialog::answerNextModal(IDOK);
    choose(broken);
    dialog->pressButton(IDOK);
    EXPECT_EQ(storedLogo(), QColor(Qt::blue)) << "the picture chosen before stays chosen";
}

TEST_F(CDesignReceiptsDlgTest, AFailedStoreIsToldAndTheStoredLogoStays)
{
    dialog = open();
    choose(blue);
    // Set up after the dialog is open, so that just the store on OK meets it. Aborting undoes the
    // whole statement, which is why a REPLACE that fails does not lose the old row.
    execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_EQ(storedLogo(), QColor(Qt::red));

    dialog = open();
    dialog->pressButton(CDesignReceiptsDlg::RemoveLogo);
    // An insert trigger does not fire on a DELETE, so removing the logo needs a trigger of its own
    // to fail.
    execute("CREATE TEMP TRIGGER keep BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(IDOK);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Global", "SAVE_FAILED"));
    EXPECT_EQ(storedLogo(), QColor(Qt::red));
}

} // namespace
