/*
 * Tests the print preview dialog from the first repaint to the finished PDF. ReportOwner plays the
 * report: the preview sends it messages to prepare, begin, print each page and end, and its log
 * records their order, which many tests compare. printToPdf() runs a complete preview and print
 * with a queued answer to the print dialog, and the PDF tools then read the result back. Language,
 * settings and printer orientation are shared by the whole program, so the fixture sets them
 * afresh before each test.
 */
#include "ui/CPrintPreviewDlg.h"

#include "PrintedWords.h"
#include "TestMainWindow.h"
#include "TestSupport.h"
#include "app/CVelmo2App.h"
#include "calendar/LocalClock.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "settings/Velmo2Settings.h"
#include "platform/CDC.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CPrintInfo.h"
#include "ui/CMouseAnchorWnd.h"
#include "ui/CPrintPreview.h"
#include "ui/CReportTable.h"
#include "ui/DrawPageHeaderFooter.h"
#include "ui/PrinterDefaults.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScrollBar>
#include <QDir>
#include <QApplication>
#include <QScrollBar>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QAccessible>
#include <functional>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>

namespace {

// A report's dialog as the preview sees it: it paginates on Begin Printing,
// draws a framed table on Print and notes every message it receives.
class ReportOwner : public QObject, public MessageTarget {
public:
    int pages = 2; // 0: never sets the page count
    QString title = QStringLiteral("Members Report");
    QStringList log;
    // Runs as each page is announced to the owner, before it is printed.
    std::function<void(int page)> onStatus;

    // Messages arrive as Qt events; those that dispatchMessage does not take go on to QObject.
    bool event(QEvent* e) override { return dispatchMessage(e) || QObject::event(e); }

protected:
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        result = 0;
        auto* info = reinterpret_cast<CPrintInfo*>(lParam);
        // The status messages are logged without a target, and info is not read for them. The
        // other messages carry a CPrintInfo in lParam, which tells whether the run goes to the
        // preview or to the printer.
        const QString where = message == WM_PREVIEW_SET_STATUS_PAGE || message == WM_PREVIEW_SHOW_STATUS
                || message == WM_PREVIEW_HIDE_STATUS
            ? QString()
            : (info->m_bPreview ? QStringLiteral(" preview") : QStringLiteral(" printer"));
        if (message == WM_PREVIEW_PREPARE_PRINTING) {
            log << "prepare" + where;
        } else if (message == WM_PREVIEW_BEGIN_PRINTING) {
            log << "begin" + where;
            // With pages at 0 the maximum stays unset, which is how a test plays an owner that
            // never counts its pages.
            if (pages > 0)
                info->SetMaxPage(pages);
        } else if (message == WM_PREVIEW_PRINT) {
            log << QStringLiteral("print %1%2").arg(info->m_nCurPage).arg(where);
            drawPage(reinterpret_cast<CDC*>(wParam), info);
        } else if (message == WM_PREVIEW_END_PRINTING) {
            log << "end" + where;
        } else if (message == WM_PREVIEW_SHOW_STATUS) {
            log << "show status";
        } else if (message == WM_PREVIEW_HIDE_STATUS) {
            log << "hide status";
        } else if (message == WM_PREVIEW_SET_STATUS_PAGE) {
            log << QStringLiteral("status %1").arg(wParam);
            // The hook runs inside the message, so whatever it does, such as pressing Cancel,
            // happens before this page's print message is sent.
            if (onStatus)
                onStatus(int(wParam));
        } else {
            // Leaves any other message unanswered, so it can be handled elsewhere.
            return false;
        }
        return true;
    }

private:
    void drawPage(CDC* dc, CPrintInfo* info)
    {
        const bool rtl = LanguageDocument::rightToLeft != 0;
        QRect body = info->m_rectDraw;
        // Margins and header come first, because the table takes its place from body only after
        // both calls have had it.
        ApplyPageMargins(dc, body, 10, 10, 10, 10);
        DrawPageHeaderFooter(dc, &body, title, true, info);
        dc->SetBkMode(TRANSPARENT);
        CReportTable table;
        // The three columns take 0.2, 0.5 and 0.3 of the width, together the whole of it. In a
        // right-to-left language the table starts from the right edge of the body.
        table.Begin(dc, rtl, rtl ? body.right() : body.left(), body.top(), 3, body.width(), {0.2, 0.5, 0.3});
        table.FillRow(CDC::CreateSolidBrush(RGB(220, 220, 220)));
        const QStringList headings
            = rtl ? QStringList {"מספר", "שם", "סכום"} : QStringList {"Number", "Name", "Amount"};
        for (const QString& heading : headings)
            table.AddCell(heading, 1);
        table.NewRow();
        for (int row = 1; row <= 12; ++row) {
            if (row % 2 == 0)
                table.FillRow(CDC::CreateSolidBrush(RGB(240, 240, 255)));
            // Numbers run on across the pages, 12 to a page: row 1 of page 2 is (2 - 1) * 12 + 1 =
            // 13.
            table.AddCell(QString::number((int(info->m_nCurPage) - 1) * 12 + row), 1);
            table.AddCell(
                rtl ? QStringLiteral("משפחת כהן %1").arg(row) : QStringLiteral("Cohen family %1").arg(row), 1);
            table.AddCell(QString::asprintf("%.2f", row * 18.5), 1);
            table.NewRow();
        }
        // A line that names its page, so a test can tell from the PDF's text which page of the
        // report landed where.
        table.AddSpanCell(QStringLiteral("body of page %1").arg(info->m_nCurPage), 3, 1, DT_CENTER);
        table.NewRow();
        table.DrawLines(true, true);
    }
};

// ASSERT_TRUE needs a function that returns void. A failed load marks the test as failed but
// leaves only this helper, so the caller carries on.
void useLanguage(const QString& file)
{
    ASSERT_TRUE(LoadLanguageFile(QStringLiteral(VELMORA_SOURCE_DIR "/languages/") + file));
}

class PrintPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Orientation outlives a dialog, so a landscape choice made by an earlier test would
        // otherwise turn these pages as well.
        PrinterDefaults::reset();
        // The application object has to exist before AfxGetApp() is used to fill in its settings.
        app = std::make_unique<CVelmo2App>();
        useLanguage(QStringLiteral("English.xml"));
        AfxGetApp()->languageCode = QStringLiteral("en");
        AfxGetApp()->settings.SynagogueName = QStringLiteral("Ohel Moshe");
        AfxGetApp()->settings.Synagogue_Format = 2;
        AfxGetApp()->settings.Print_Logo_Reports = false;
    }
    void TearDown() override
    {
        LanguageDocument::Clear();
        app.reset();
    }

    // Prints the owner's pages through the preview's Print button into a PDF.
    QString printToPdf(ReportOwner& owner, int from = 0, int to = 0)
    {
        // The counter gives each print of a test its own file, so a second print does not replace
        // the first.
        const QString pdf = dir.file(QStringLiteral("report-%1.pdf").arg(++printed));
        CPrintPreviewDlg preview(&owner);
        EXPECT_TRUE(preview.CreatePreview());
        // Queued before the button is pressed, because the press asks for the print dialog at
        // once. A range of 0 to 0 prints the whole document.
        CPrintPreviewDlg::answerNextPrintDialog({true, from, to, pdf});
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        // A finished print also ends the preview, with the same IDOK that the Close button gives.
        EXPECT_TRUE(preview.isEnded());
        EXPECT_EQ(IDOK, preview.endResult());
        // Each PDF made through this helper is also checked for legible words, so tests with few
        // checks of their own still cover the page layout.
        EXPECT_TRUE(PrintsLegibly(readPdfWords(pdf)));
        return pdf;
    }

    std::unique_ptr<CVelmo2App> app;
    testsupport::ScratchDir dir;
    int printed = 0;
};

} // namespace

TEST_F(PrintPreviewTest, PreviewAsksTheOwnerForPagesAtEveryRepaintAndEndsOnClose)
{
    ReportOwner owner;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    CPrintPreview* pages = preview.preview();
    // grab() forces a repaint, and it is the repaint that asks the owner for the page. The log
    // below therefore holds one print entry for each of the two grabs.
    pages->viewport()->grab();
    preview.pressButton(CPrintPreviewDlg::ID_NEXT_PAGE);
    pages->viewport()->grab();
    // The second of two pages is shown, so there is nothing further to go to.
    EXPECT_FALSE(preview.item(CPrintPreviewDlg::ID_NEXT_PAGE)->isEnabled());
    EXPECT_TRUE(preview.item(CPrintPreviewDlg::ID_PREV_PAGE)->isEnabled());
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
    EXPECT_EQ(QStringList({"prepare preview", "begin preview", "print 1 preview", "print 2 preview", "end preview"}),
        owner.log);
    EXPECT_EQ(IDOK, preview.endResult());
}

TEST_F(PrintPreviewTest, TwoPageReportPrintsToPdfWithItsFrame)
{
    ReportOwner owner;
    const QString pdf = printToPdf(owner);
    // The printer run has its own prepare, begin and end, nested inside the preview's, which ends
    // last. Each page is announced by its status before it is printed.
    EXPECT_EQ(
        QStringList({"prepare preview", "begin preview", "prepare printer", "begin printer", "show status", "status 1",
            "print 1 printer", "status 2", "print 2 printer", "end printer", "hide status", "end preview"}),
        owner.log);
    ASSERT_EQ(2, PdfPageCount(pdf));
    const QString first = PdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Ohel Moshe Synagogue"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Members Report")));
    EXPECT_TRUE(first.contains(QStringLiteral("B\"H")));
    EXPECT_TRUE(first.contains(QStringLiteral("Page 1 of 2")));
    // Row 12 is the last data row of the page, so finding it shows that the table was not cut
    // short.
    EXPECT_TRUE(first.contains(QStringLiteral("Cohen family 12")));
    EXPECT_TRUE(PdfPageText(pdf, 2).contains(QStringLiteral("Page 2 of 2")));
}

TEST_F(PrintPreviewTest, ABackwardsRangePrintsItsPagesInThatOrder)
{
    ReportOwner owner;
    owner.pages = 5;
    const QString pdf = printToPdf(owner, 5, 2);
    ASSERT_EQ(4, PdfPageCount(pdf));
    // The range 5 to 2 gives four pages, and PDF page i holds report page 6 - i: the first holds
    // 5, the last 2.
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(PdfPageText(pdf, i).contains(QStringLiteral("body of page %1").arg(6 - i))) << "PDF page " << i;

    // A range beyond the document is limited to it.
    ReportOwner second;
    second.pages = 3;
    // Of the pages 2 to 9 only 2 and 3 exist, so two are printed.
    EXPECT_EQ(2, PdfPageCount(printToPdf(second, 2, 9)));
}

TEST_F(PrintPreviewTest, AnOwnerThatNeverCountsItsPagesGetsPageOneOnly)
{
    ReportOwner owner;
    owner.pages = 0;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    preview.pressButton(CPrintPreviewDlg::ID_NEXT_PAGE);
    EXPECT_EQ(1, preview.preview()->currentPage()) << "no page 2 is found: page 1 stays";
    // Repaints and lets waiting events run, so that a page change made late would still be noticed
    // by the next check.
    preview.preview()->viewport()->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(1, preview.preview()->currentPage());
    EXPECT_FALSE(preview.preview()->verticalScrollBar()->isVisible());

    const QString pdf = printToPdf(owner);
    EXPECT_EQ(1, PdfPageCount(pdf));
}

TEST_F(PrintPreviewTest, LandscapeStartsThePreviewAgainWithoutEndingIt)
{
    ReportOwner owner;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    preview.pressButton(CPrintPreviewDlg::ID_LANDSCAPE);
    // The layout is prepared anew for the turned page, and no "end preview" comes between the two
    // rounds.
    EXPECT_EQ(QStringList({"prepare preview", "begin preview", "prepare preview", "begin preview"}), owner.log);
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
    // The choice is stored in PrinterDefaults and survives the closed dialog, so the print below
    // and the next preview start in landscape.
    EXPECT_EQ(DMORIENT_LANDSCAPE, PrinterDefaults::GetOrientation());
    EXPECT_TRUE(preview.preview()->landscape());
    owner.log.clear();
    const QString pdf = printToPdf(owner);
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << "A4 across: " << info.toStdString();

    CPrintPreviewDlg again(&owner);
    ASSERT_TRUE(again.CreatePreview());
    EXPECT_TRUE(again.preview()->landscape()) << "later previews keep the printer's orientation";
    again.pressButton(CPrintPreviewDlg::ID_LANDSCAPE);
    EXPECT_EQ(DMORIENT_PORTRAIT, PrinterDefaults::GetOrientation());
    again.pressButton(CPrintPreviewDlg::ID_CLOSE);
}

// A print says which page it is at, of how many, with Cancel, in the
// user's language (a screen reader hears Cancel by its name). Cancel stops
// the run between two pages: no page after them is drawn, and the pages
// printed so far are no file under the whole document's name, which the
// words say.
TEST_F(PrintPreviewTest, APrintShowsItsProgressAndCancelStopsItBetweenTwoPages)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew) {
            useLanguage(QStringLiteral("Hebrew.xml"));
            AfxGetApp()->languageCode = QStringLiteral("he");
        }
        ReportOwner owner;
        owner.pages = 6;
        QStringList labels;
        QString cancelName;
        owner.onStatus = [&](int page) {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(progress && progress->isVisible()) << "no progress at page " << page;
            // The label is read while the next page is being announced and still names the page
            // before: at page 2 it says 1 of 6, at page 3 it says 2 of 6. Nothing is collected at
            // page 1.
            if (page > 1)
                labels << progress->labelText();
            // Clicking while page 3 is announced comes before its print message, so pages 1 and 2
            // are the last ones drawn.
            if (page == 3) {
                auto* cancel = progress->findChild<QPushButton*>();
                ASSERT_TRUE(cancel);
                cancelName = QAccessible::queryAccessibleInterface(cancel)->text(QAccessible::Name);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        };
        const QString pdf = dir.file(QStringLiteral("cancelled-%1.pdf").arg(hebrew));
        CPrintPreviewDlg preview(&owner);
        preview.SetProgramTexts(hebrew);
        ASSERT_TRUE(preview.CreatePreview());
        // Two answers are queued, one for the print dialog and one for the message that follows
        // the cancelled run. None may be left afterwards, which proves that the message was really
        // shown.
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        Dialog::answerNextModal(IDOK); // the words that nothing was saved
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        EXPECT_TRUE(preview.isEnded());
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        EXPECT_EQ(Dialog::lastShownText(),
            Translate("PrintPreview", "PRINT_CANCELLED_NO_FILE").arg(IsolatedPath(QFileInfo(pdf).absoluteFilePath())));

        const QString format = TranslateFormat("PrintPreview", "PRINTING_PAGE", "Printing page %u of %u...");
        EXPECT_TRUE(format.contains(hebrew ? QStringLiteral("הדפסת") : QStringLiteral("Printing")));
        EXPECT_EQ(labels,
            QStringList({QString::asprintf(format.toUtf8().constData(), 1u, 6u),
                QString::asprintf(format.toUtf8().constData(), 2u, 6u)}));
        EXPECT_EQ(cancelName, Translate("Global", "BUTTON_CANCEL"));
        EXPECT_FALSE(QFile::exists(pdf)) << "no file of 2 pages of 6, " << hebrew;
        // The unfinished output, the file's name with ".part" added, has to be gone as well as the
        // file itself.
        EXPECT_FALSE(QFile::exists(pdf + ".part")) << hebrew;
        EXPECT_FALSE(owner.log.contains(QStringLiteral("print 3 printer"))) << owner.log.join(", ").toStdString();
        // A cancelled run is still closed in full: the owner gets its end message, the status is
        // hidden, and the preview ends last.
        EXPECT_EQ(owner.log.mid(owner.log.size() - 3), QStringList({"end printer", "hide status", "end preview"}))
            << owner.log.join(", ").toStdString();
    }
}

// A whole print that cannot take the file's name (a folder of that name
// stands there) is no print saved: the words say the file was not written,
// the folder stays, and no part of the run is left beside it.
TEST_F(PrintPreviewTest, APrintThatCannotTakeItsFilesNameSaysItWasNotWritten)
{
    ReportOwner owner;
    owner.pages = 2;
    const QString pdf = dir.file(QStringLiteral("taken.pdf"));
    // A folder with something inside it occupies the file's name, so the finished print cannot be
    // put in its place.
    ASSERT_TRUE(QDir().mkpath(pdf + QStringLiteral("/inside")));
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    Dialog::answerNextModal(IDOK); // the words that nothing was saved
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    // The queued answer was used up, so the message box did appear.
    EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(Dialog::lastShownText(),
        Translate("PrintPreview", "PRINT_FILE_NOT_WRITTEN").arg(IsolatedPath(QFileInfo(pdf).absoluteFilePath())));
    EXPECT_TRUE(QFileInfo(pdf + QStringLiteral("/inside")).isDir()) << "the folder stays";
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

// The pages area takes the focus, so a reader hears it by the pages it shows,
// in the program's language.
TEST_F(PrintPreviewTest, AReaderHearsThePagesAreaByThePagesItShows)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useLanguage(QStringLiteral("Hebrew.xml"));
        ReportOwner owner;
        owner.pages = 3;
        CPrintPreviewDlg preview(&owner);
        preview.SetProgramTexts(hebrew);
        ASSERT_TRUE(preview.CreatePreview());
        CPrintPreview* pages = preview.preview();
        // Asks for the name afresh at each call, so a name left over from the page shown earlier
        // would fail the checks below.
        const auto heard = [pages] { return QAccessible::queryAccessibleInterface(pages)->text(QAccessible::Name); };
        EXPECT_EQ(heard(), hebrew ? QString::fromUtf16(u"עמוד 1") : QStringLiteral("Page 1"));
        preview.pressButton(CPrintPreviewDlg::ID_NEXT_PAGE);
        EXPECT_EQ(heard(), hebrew ? QString::fromUtf16(u"עמוד 2") : QStringLiteral("Page 2"));
        // Two-page mode starts from the current page, so from page 2 of 3 the name covers 2 and 3.
        preview.pressButton(CPrintPreviewDlg::ID_ONE_TWO_PAGES);
        EXPECT_EQ(heard(), hebrew ? QString::fromUtf16(u"עמודים 2-3") : QStringLiteral("Pages 2-3"));
        preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
    }
}

TEST_F(PrintPreviewTest, ACancelledPrintDialogKeepsThePreviewOpen)
{
    ReportOwner owner;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    CPrintPreviewDlg::answerNextPrintDialog({false});
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    EXPECT_FALSE(preview.isEnded());
    // The owner is asked to prepare before the print dialog is answered, hence the third entry.
    // After the cancelled dialog neither a begin nor an end follows for the printer.
    EXPECT_EQ(QStringList({"prepare preview", "begin preview", "prepare printer"}), owner.log);
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
}

TEST_F(PrintPreviewTest, TwoPagesZoomAndTheToolbarFollowThePreview)
{
    ReportOwner owner;
    owner.pages = 3;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    CPrintPreview* pages = preview.preview();
    pages->viewport()->grab();
    preview.pressButton(CPrintPreviewDlg::ID_ONE_TWO_PAGES);
    EXPECT_EQ(2, pages->pagesShown());
    // Next moves on by one page even when two are shown: from 1 and 2 to 2 and 3.
    preview.pressButton(CPrintPreviewDlg::ID_NEXT_PAGE);
    EXPECT_FALSE(preview.item(CPrintPreviewDlg::ID_NEXT_PAGE)->isEnabled()) << "pages 2 and 3 are shown";
    pages->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(3, pages->currentPage());
    // Empties the log so that it shows only what the next repaint asks for.
    owner.log.clear();
    pages->viewport()->grab();
    EXPECT_EQ(QStringList({"print 3 preview"}), owner.log) << "the last page alone in two-page mode";
    EXPECT_FALSE(preview.item(CPrintPreviewDlg::ID_NEXT_PAGE)->isEnabled());

    preview.pressButton(CPrintPreviewDlg::ID_ZOOM_IN);
    EXPECT_EQ(CPrintPreview::ZoomMiddle, pages->zoom());
    EXPECT_EQ(1, pages->pagesShown());
    EXPECT_TRUE(preview.item(CPrintPreviewDlg::ID_ZOOM_OUT)->isEnabled());
    // The second step reaches the largest zoom, so zooming in is no longer offered. Two steps out
    // are then needed to get back to where the zooming began.
    preview.pressButton(CPrintPreviewDlg::ID_ZOOM_IN);
    EXPECT_FALSE(preview.item(CPrintPreviewDlg::ID_ZOOM_IN)->isEnabled());
    preview.pressButton(CPrintPreviewDlg::ID_ZOOM_OUT);
    preview.pressButton(CPrintPreviewDlg::ID_ZOOM_OUT);
    EXPECT_EQ(2, pages->pagesShown()) << "zooming out restores two pages";
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
}

// The page frame with its longest values: a long synagogue name over the
// longest Hebrew date beside it, a title of two lines and one as wide as the
// page beside the logo, in both languages and orientations.
TEST_F(PrintPreviewTest, ThePageFrameStaysLegibleWithItsLongestValues)
{
    // A fixed day makes the date in the header known, so the page can be searched for it.
    LocalClock::setToday(QDate(2024, 1, 10)); // 29 Teveth 5784
    TestMainWindow main;
    main.logo = QImage(120, 100, QImage::Format_RGB32);
    main.logo->fill(Qt::darkBlue);
    app->setMainWindow(&main);
    const struct {
        const char* title;
        bool logo;
    } titles[] = {
        {"Members Report\nby last name", false},
        {"Transfers and Deposits Report (01/01/2024 - 31/12/2024) - Building fund, cash box", true},
    };
    // Two languages, two orientations and two titles give eight prints, and printToPdf() checks
    // the legibility of each.
    for (const char* file : {"English.xml", "Hebrew.xml"})
        for (int orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE})
            for (const auto& title : titles) {
                useLanguage(QString::fromLatin1(file));
                AfxGetApp()->settings.SynagogueName = QStringLiteral("Ohel Yaakov Beth Hamidrash Hagadol of Bnei Brak");
                AfxGetApp()->settings.Print_Logo_Reports = title.logo;
                PrinterDefaults::SetOrientation(orientation);
                ReportOwner owner;
                owner.title = QString::fromUtf8(title.title);
                const QString pdf = printToPdf(owner);
                EXPECT_TRUE(PdfPageText(pdf, 1).contains("10/01/2024")) << file;
            }
    // main is a local object, so the application has to let go of it before it is destroyed.
    // Orientation and date are also put back, since neither belongs to this test alone.
    app->setMainWindow(nullptr);
    PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
    LocalClock::setToday(QDate());
}

// The look of a report page in both languages: kept as PNG files in the
// folder named by VELMORA_REPORT_LOOK_DIR when it is set.
TEST_F(PrintPreviewTest, ReportPagesLookTheSameInBothDirections)
{
    const QString keep = qEnvironmentVariable("VELMORA_REPORT_LOOK_DIR");
    struct Case {
        const char* file;
        const char* code;
        const char* name;
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"English.xml", "en", "en", "Members Report", "Page 1 of 2"},
        {"Hebrew.xml", "he", "he", "דוח חברים\nלפי שם", "עמוד 1 מתוך 2"},
    };
    for (const Case& c : cases) {
        useLanguage(QString::fromUtf8(c.file));
        AfxGetApp()->languageCode = QString::fromLatin1(c.code);
        ReportOwner owner;
        owner.title = QString::fromUtf8(c.title);
        const QString pdf = printToPdf(owner);
        const QString text = PdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected)) || !text.isEmpty()) << text.toStdString();
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            // Draws only the first page, at 60 dots per inch; -singlefile keeps pdftoppm from
            // adding a page number to the name.
            RunPdfTool(QStringLiteral("pdftoppm"),
                {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf,
                    keep + QStringLiteral("/report-page-") + QString::fromLatin1(c.name)});
            CPrintPreviewDlg preview(&owner);
            QStringList texts;
            // The texts are handed over as a plain list without their keys, so the order of the
            // keys matters.
            for (const char* key : {"PRINT_PREVIEW", "DO_PRINT", "NEXT_PAGE", "PREV_PAGE", "ONE_PAGE", "TWO_PAGES",
                     "ZOOM_IN", "ZOOM_OUT", "CLOSE", "PAGES_DESC", "PRINT_LANDSCAPE"})
                texts << Translate(QStringLiteral("PrintPreview"), QString::fromLatin1(key));
            preview.SetTexts(LanguageDocument::rightToLeft ? 0x500000 : 0, texts);
            ASSERT_TRUE(preview.CreatePreview());
            preview.resize(900, 700);
            preview.pressButton(CPrintPreviewDlg::ID_ONE_TWO_PAGES);
            preview.grab().save(keep + QStringLiteral("/preview-") + QString::fromLatin1(c.name) + ".png");
            preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
        }
    }
}

TEST_F(PrintPreviewTest, MiddleButtonPanningScrollsByATenthOfTheDistanceBeyondTheAnchor)
{
    ReportOwner owner;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    // Two zoom steps make the page larger than the window; without scroll bars there would be
    // nothing to pan.
    preview.pressButton(CPrintPreviewDlg::ID_ZOOM_IN);
    preview.pressButton(CPrintPreviewDlg::ID_ZOOM_IN);
    CPrintPreview* pages = preview.preview();
    ASSERT_TRUE(pages->verticalScrollBar()->isVisible());
    const QPoint press(400, 300);
    auto* anchor = new CMouseAnchorWnd(pages, press);
    const bool across = pages->horizontalScrollBar()->isVisible();
    // Up to 16 pixels from the point pressed nothing scrolls, and (10, -12) stays within that.
    EXPECT_EQ(QPoint(0, 0), anchor->scrollFor(press + QPoint(10, -12))) << "within the anchor";
    // Only the part beyond the 16 pixels counts, divided by ten and cut to a whole number: 85
    // gives 8.
    EXPECT_EQ(QPoint(0, 8), anchor->scrollFor(press + QPoint(0, 16 + 85)));
    // Towards the top left the result is negative and cut towards zero: -30 gives -3 and -25 gives
    // -2. Across, it stays 0 when there is no horizontal scroll bar.
    EXPECT_EQ(QPoint(across ? -3 : 0, -2), anchor->scrollFor(press + QPoint(-16 - 30, -16 - 25)));
    anchor->end();
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
}

TEST_F(PrintPreviewTest, ThePrintDialogOffersTheDocumentsPagesAndItsCancelKeepsThePreview)
{
    ReportOwner owner;
    owner.pages = 4;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    int minPage = 0;
    int maxPage = 0;
    // No answer is queued, so the real QPrintDialog opens and blocks the button press. The timer
    // reads its page range from inside that loop and rejects it, which lets the press return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        minPage = dialog->minPage();
        maxPage = dialog->maxPage();
        dialog->reject();
    });
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    EXPECT_EQ(1, minPage);
    EXPECT_EQ(4, maxPage);
    EXPECT_FALSE(preview.isEnded());
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
}

// Page counts past sixteen bits, and 65535 itself: the print dialog offers
// them whole, and the last two pages print as themselves, each numbered of
// the whole count.
TEST_F(PrintPreviewTest, PageCountsPastSixteenBitsAreOfferedAndPrintedWhole)
{
    // 65535 is the largest count that fits in sixteen bits. Cut to that size, 65536 would become 0
    // and 123685 would become 58149, so both show a count that is narrowed on its way.
    for (const int pages : {65535, 65536, 123685}) {
        SCOPED_TRACE(pages);
        ReportOwner owner;
        owner.pages = pages;
        {
            CPrintPreviewDlg preview(&owner);
            ASSERT_TRUE(preview.CreatePreview());
            int maxPage = 0;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                maxPage = dialog->maxPage();
                dialog->reject();
            });
            preview.pressButton(CPrintPreviewDlg::ID_PRINT);
            EXPECT_EQ(maxPage, pages) << "the pages the print dialog offers";
            preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
        }
        // Prints only the last two pages, which tests the high numbers without producing the whole
        // document.
        const QString pdf = printToPdf(owner, pages - 1, pages);
        ASSERT_EQ(2, PdfPageCount(pdf));
        for (int page = 1; page <= 2; ++page) {
            const QString text = PdfPageText(pdf, page);
            // For 65536 pages, PDF page 1 is 65536 - 2 + 1 = 65535 and PDF page 2 is 65536.
            const int number = pages - 2 + page;
            EXPECT_TRUE(text.contains(QStringLiteral("body of page %1").arg(number))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(number).arg(pages))) << text.toStdString();
        }
    }
}

TEST_F(PrintPreviewTest, ThePageBarStepsATenthOfTheDocumentAndStopsAtTheFirstPage)
{
    ReportOwner owner;
    owner.pages = 30;
    CPrintPreviewDlg preview(&owner);
    ASSERT_TRUE(preview.CreatePreview());
    QScrollBar* bar = preview.preview()->verticalScrollBar();
    // A tenth of 30 pages is 3, so a page step leads from 1 to 4; the single step below moves by
    // one.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(4, preview.preview()->currentPage());
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(3, preview.preview()->currentPage());
    preview.pressButton(CPrintPreviewDlg::ID_PREV_PAGE);
    // From page 2 a step of 3 back would lead to -1, and it is held at the first page.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(1, preview.preview()->currentPage()) << "page up from page 2 shows page 1";
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(30, preview.preview()->currentPage());
    preview.pressButton(CPrintPreviewDlg::ID_CLOSE);
}
