/*
 * Drives the synagogue details dialog through its buttons and checks what ends up in the
 * receipt_logo row and in the app's settings. The fixture writes pictures to a scratch directory,
 * stores one as the starting logo and opens the dialog on the app's database. After Cancel or OK
 * the tests read the row back and compare it byte for byte with the source file, so that file must
 * stay on disk until the comparison. Each open() replaces the dialog of the call before it.
 */
#include "AppFixture.h"
#include "ScopedSeam.h"

#include "core/PictureBlob.h"
#include "settings/Velmo2Settings.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "ui/ChooseFileToOpen.h"

#include <QBuffer>

namespace {

class CSynagogueDetailsDlgTest : public AppFixture {
protected:
    void TearDown() override
    {
        // The dialog was given a pointer to app->database, so it goes before the base fixture's
        // teardown runs; left to the destructor, it would go only afterwards.
        dialog.reset();
        AppFixture::TearDown();
    }

    QString pictureFile(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = pictures.file(name);
        // save() picks the format from the suffix, so stored.png and other.bmp differ in their
        // bytes as well as in size. ASSERT_TRUE can't be used here because the function returns a
        // value.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A file that can't be opened gives an empty array, so a missing picture shows up as a failed
    // comparison.
    QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An empty optional means no row, which the cleared-logo case has to tell apart from a row
    // with bytes. The guard is taken before GetDatabase() and spans the read.
    std::optional<QByteArray> storedLogo()
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        std::optional<QByteArray> blob;
        app->database.GetDatabase()->ReadBlob("SELECT value FROM settings WHERE name='receipt_logo'", blob);
        return blob;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on. REPLACE works whether or
    // not a former case removed the row.
    void storeLogo(const QString& path)
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SaveFileBlob(
            app->database.GetDatabase(), "REPLACE INTO settings (name, value) VALUES('receipt_logo', ?)", path));
    }
    CSynagogueDetailsDlg& open()
    {
        dialog = std::make_unique<CSynagogueDetailsDlg>(nullptr, &app->database);
        dialog->Create();
        return *dialog;
    }
    // The answer replaces the file picker for this one press only. open() must have run first.
    void chooseFile(const QString& path)
    {
        testsupport::ScopedSeam fileAnswer(ChooseFileToOpenAnswer, [path] { return path; });
        dialog->pressButton(CSynagogueDetailsDlg::LoadLogo);
    }

    testsupport::ScratchDir pictures;
    std::unique_ptr<CSynagogueDetailsDlg> dialog;
};

TEST_F(CSynagogueDetailsDlgTest, TheLogoRowFollowsWhatTheUserDid)
{
    const QString stored = pictureFile("stored.png", {40, 30});
    const QString other = pictureFile("other.bmp", {20, 20});
    const struct {
        const char* name;
        std::function<void()> act;
        int button;
        std::optional<QString> expected; // the file whose bytes the row holds; none: no row
    } cases[] = {
        {"OK without touching the logo", [] {}, IDOK, stored},
        {"a picture loaded, then Cancel", [&] { chooseFile(other); }, IDCANCEL, stored},
        {"cleared, then Cancel", [&] { dialog->pressButton(CSynagogueDetailsDlg::ClearLogo); }, IDCANCEL, stored},
        {"cleared, then a picture loaded",
            [&] {
                dialog->pressButton(CSynagogueDetailsDlg::ClearLogo);
                chooseFile(other);
            },
            IDOK, other},
        {"a picture loaded, then cleared",
            [&] {
                chooseFile(other);
                dialog->pressButton(CSynagogueDetailsDlg::ClearLogo);
            },
            IDOK, std::nullopt},
    };
    // Each case first puts the same logo back, since a former one may have replaced or removed it.
    // The actions run after open(), so dialog is this round's window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeLogo(stored);
        open();
        c.act();
        dialog->pressButton(c.button);
        const std::optional<QByteArray> row = storedLogo();
        // Stops the test before *row could be read from an empty optional. For the last case both
        // sides are false and the byte comparison is skipped.
        ASSERT_EQ(c.expected.has_value(), row.has_value());
        if (c.expected)
            EXPECT_EQ(fileBytes(*c.expected), *row);
    }
}

TEST_F(CSynagogueDetailsDlgTest, AnUnreadablePictureKeepsTheStoredLogoAndSaysSo)
{
    const QString stored = pictureFile("stored.png", {40, 30});
    storeLogo(stored);
    const QString broken = pictures.file("broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the text to disk before the dialog tries to read it as a picture.
    file.close();

    open();
    Dialog::answerNextModal(IDOK);
    chooseFile(broken);
    // Zero means the queued OK was used up, so a message did appear while loading.
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
    EXPECT_FALSE(dialog->previewImage().isNull());
    dialog->pressButton(IDOK);
    ASSERT_TRUE(storedLogo().has_value());
    EXPECT_EQ(fileBytes(stored), *storedLogo());
}

TEST_F(CSynagogueDetailsDlgTest, AChosenFileThatIsGoneByOkIsReportedAndTheStoredLogoStays)
{
    const QString stored = pictureFile("stored.png", {40, 30});
    storeLogo(stored);
    const QString chosen = pictureFile("chosen.png", {20, 20});
    open();
    chooseFile(chosen);
    // The file is readable when chosen and gone when OK needs it, so the failure falls into the
    // saving step. It must not hold back the address or keep the dialog open.
    ASSERT_TRUE(QFile::remove(chosen));
    Dialog::answerNextModal(IDOK);
    dialog->SetDlgItemText(CSynagogueDetailsDlg::Address, QStringLiteral("1 Main Street"));
    dialog->pressButton(IDOK);
    EXPECT_EQ(0, Dialog::pendingPreAnswers()) << "the user is told";
    EXPECT_TRUE(dialog->isEnded());
    ASSERT_TRUE(storedLogo().has_value());
    EXPECT_EQ(fileBytes(stored), *storedLogo());
    EXPECT_EQ(QStringLiteral("1 Main Street"), app->settings.Receipt_Address);
}

TEST_F(CSynagogueDetailsDlgTest, ThePreviewFitsTheBoxTheRowKeepsTheFile)
{
    const QString wide = pictureFile("wide.png", {440, 200});
    open();
    chooseFile(wide);
    // 440x200 is scaled by a quarter to 110x50, keeping its shape, while the 60x40 picture below
    // is not enlarged. Only the preview shrinks; the row gets the whole file.
    EXPECT_EQ(QSize(110, 50), dialog->previewImage().size());
    dialog->pressButton(IDOK);
    EXPECT_EQ(fileBytes(wide), storedLogo().value_or(QByteArray()));

    const QString small = pictureFile("small.png", {60, 40});
    open();
    chooseFile(small);
    EXPECT_EQ(QSize(60, 40), dialog->previewImage().size());
}

TEST_F(CSynagogueDetailsDlgTest, TextsAreTrimmedAndFlagsStored)
{
    // Set before open(), because the dialog fills its boxes from the settings as it is created.
    app->settings.Print_Logo_Letters = true;
    open();
    EXPECT_EQ(BST_CHECKED, dialog->IsDlgButtonChecked(CSynagogueDetailsDlg::PrintLogoLetters));
    dialog->SetDlgItemText(CSynagogueDetailsDlg::Address, "  1 Main St.  ");
    dialog->SetDlgItemText(CSynagogueDetailsDlg::AssociationNumber, " 580000000\t");
    dialog->CheckDlgButton(CSynagogueDetailsDlg::PrintLogoReports, BST_CHECKED);
    dialog->CheckDlgButton(CSynagogueDetailsDlg::PrintLogoLetters, BST_UNCHECKED);
    dialog->pressButton(IDOK);
    EXPECT_EQ(QStringLiteral("1 Main St."), app->settings.Receipt_Address);
    EXPECT_EQ(QStringLiteral("580000000"), app->settings.Receipt_Assoc);
    EXPECT_TRUE(app->settings.Print_Logo_Reports);
    EXPECT_FALSE(app->settings.Print_Logo_Letters);
}

TEST_F(CSynagogueDetailsDlgTest, ScreenshotsInBothDirections)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    // Makes pictures for a person to look at, so it runs only when a folder is named.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    QDir().mkpath(folder);
    storeLogo(pictureFile("logo.png", {160, 90}));
    for (const QString language : {QStringLiteral("en"), QStringLiteral("he")}) {
        if (language == u"he")
            useHebrew();
        else
            LoadLanguageFile(program.file("Languages/English.xml"));
        // The language is loaded first so that the window is built with its texts and direction.
        open();
        QApplication::processEvents();
        EXPECT_TRUE(
            dialog->grab().save(QDir(folder).filePath(QStringLiteral("synagogue-details-%1.png").arg(language))));
        dialog->EndDialog(IDCANCEL);
    }
}

} // namespace
