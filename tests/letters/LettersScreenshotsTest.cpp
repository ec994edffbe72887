// The letters window's colour palette, opened as a user opens it, and a
// printed letter with its account statement, rendered in both languages into
// VELMORA_SCREENSHOTS for a human look.
#include "AppFixture.h"
#include "StatementFixture.h"

#include "core/AutoOpenDatabase.h"
#include "platform/CDC.h"
#include "settings/Velmo2Settings.h"
#include "ui/CPrintInfo.h"
#include "ui/CRichTextBox.h"
#include "letters/CEmailProgressDlg.h"
#include "letters/CLetterMainDlg.h"
#include "platform/widgets/CColourPopup.h"
#include "ui/RichTextEditPane.h"

#include <QDir>

namespace {

// The parameter is the language: true for Hebrew, false for English. Each test of this class runs
// once with each.
class LettersScreenshots : public AppFixture, public testing::WithParamInterface<bool> { };

TEST_P(LettersScreenshots, OpenColourPalette)
{
    // The pictures are made on request: without the variable the test is reported as skipped, and
    // no window is opened.
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    if (GetParam())
        useHebrew();
    else
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
    // Declared before the window, so it is released after the window is gone: the window works on
    // the database handle taken in the next line.
    AutoOpenDatabase::AutoIncrement held(&app->database);
    CLetterMainDlg window(nullptr, app->database.GetDatabase());
    window.Create();
    window.editorPane()->OpenPalette(RichTextTool::TextColour);
    CColourPopup* popup = window.editorPane()->openPopup();
    // The popup is used right below, so the test has to stop here if the palette did not open.
    ASSERT_NE(popup, nullptr);
    // Lets the waiting layout and paint events run, so that the picture shows the finished
    // palette.
    QCoreApplication::processEvents();
    // The folder may not exist yet, and saving a picture does not create it.
    QDir().mkpath(folder);
    // The language goes into the file's name, or the second run would overwrite the picture of the
    // first.
    const QString language = GetParam() ? QStringLiteral("he") : QStringLiteral("en");
    EXPECT_TRUE(popup->grab().save(QDir(folder).filePath(QStringLiteral("LettersColourPalette-%1.png").arg(language))));
    // Closes the palette while its window still exists.
    popup->cancel();
}

// Names the two runs Hebrew and English in the test report, in place of bare numbers.
INSTANTIATE_TEST_SUITE_P(Languages, LettersScreenshots, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

// A mailing as the window shows it, its log unfolded: steps replayed by hand,
// as the worker would post them.
TEST_P(LettersScreenshots, EmailProgressWithItsLog)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    if (GetParam())
        useHebrew();
    else
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
    // The window gets null pointers and no mailing is started, so what it shows comes from the
    // calls below.
    CEmailProgressDlg window(nullptr, QStringLiteral("EmailProgress"), &app->settings, nullptr);
    window.Create();
    window.OnConnecting();
    window.OnConnected(0);
    // The address is put in before each OnSending, so the two letters are replayed one after the
    // other: address, sending, sent.
    window.SetDlgItemText(CEmailProgressDlg::CurrentEmail, QStringLiteral("levi@example.org"));
    window.OnSending();
    window.OnSent(0, 0);
    window.SetDlgItemText(CEmailProgressDlg::CurrentEmail, QStringLiteral("cohen@example.org"));
    window.OnSending();
    window.OnSent(30, 1);
    // Unfolds the log after the steps are in it, just before the window is shown and grabbed.
    window.pressButton(CEmailProgressDlg::Details);
    window.show();
    QCoreApplication::processEvents();
    QDir().mkpath(folder);
    const QString language = GetParam() ? QStringLiteral("he") : QStringLiteral("en");
    EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("EmailProgressLog-%1.png").arg(language))));
}

// Built on StatementFixture for its members and their accounts. Unlike the class above, its test
// calls useHebrew() for one run and loads no language file itself for the other.
class PrintedLetterScreenshots : public StatementFixture, public testing::WithParamInterface<bool> { };

TEST_P(PrintedLetterScreenshots, ALetterWithItsStatement)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    if (GetParam())
        useHebrew();
    // The letterhead and the signature are set before the window is opened and the page drawn, in
    // the language of the run.
    app->settings.SynagogueName = GetParam() ? QStringLiteral("אהבת ציון") : QStringLiteral("Ahavat Zion");
    app->settings.Receipt_Address
        = GetParam() ? QStringLiteral("רחוב הרצל 1, חיפה") : QStringLiteral("1 Herzl St., Haifa");
    app->settings.Receipt_Assoc = QStringLiteral("580012345");
    app->settings.Letter_Signature = GetParam() ? QStringLiteral("הגבאי") : QStringLiteral("The Gabbai");
    app->settings.Letter_Signature_Align = 1;
    CLetterMainDlg& window = open();
    window.subjectBox()->setEditText(GetParam() ? QStringLiteral("דמי חבר של [2]") : QStringLiteral("Dues of [2]"));
    window.editor()->setPlainText(GetParam() ? QStringLiteral("שלום [0],\nמצורף מצב החשבון שלך.")
                                             : QStringLiteral("Dear [0],\nYour account is attached."));
    window.pressButton(CLetterMainDlg::AttachStatement);
    tick({"Levi Dan"});

    // An A4 sheet at 150 dots per inch: 210 mm / 25.4 * 150 is 1240 dots and 297 mm gives 1754.
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.setDotsPerMeterX(5906); // 150 dots per inch
    page.setDotsPerMeterY(5906);
    // A new QImage holds undefined pixels, so the paper has to be painted first.
    page.fill(Qt::white);
    CPrintInfo info;
    info.m_rectDraw = page.rect();
    // The same order as in a print run: measure first, then draw, with the rectangle set again in
    // between.
    CDC measure(&page, CDC::Mode::MeasureOnly);
    window.OnBeginPrinting(&measure, &info);
    info.m_rectDraw = page.rect();
    {
        // The drawing context lives in this block alone, so it has finished with the image before
        // the image is saved.
        CDC dc(&page);
        // True means that the body, the statement and the signature all fitted on the page.
        EXPECT_TRUE(window.OnPrintPage(&dc, &info));
    }
    QDir().mkpath(folder);
    const QString language = GetParam() ? QStringLiteral("he") : QStringLiteral("en");
    EXPECT_TRUE(page.save(QDir(folder).filePath(QStringLiteral("PrintedLetter-%1.png").arg(language))));
}

INSTANTIATE_TEST_SUITE_P(Languages, PrintedLetterScreenshots, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
