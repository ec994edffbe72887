// A print into a PDF file cancelled half-way, as the office cancels a long
// report: no file of some of the pages stands under the whole report's name,
// an earlier file of that name stays as it was, and the words say so. Every
// report goes through the one print run, so a table of reports of each kind
// (a list window's, a report drawn by its own window, cards) is met.
#include "Journey.h"

#include "BoxesAsMet.h"

#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/DirectionalIsolate.h"
#include "members/CMembersIndexDlg.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CEventsReportDlg.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CTabST.h"

#include <QProgressDialog>
#include <QPushButton>

#include <functional>

namespace {

class CancelledPrintsJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        // A congregation whose lists and reports run over several pages.
        execute("BEGIN");
        for (int id = 10; id < 170; ++id) {
            execute(QStringLiteral("INSERT INTO members (id, fname, lname, deleted, dead, birth) "
                                   "VALUES (%1, 'Moshe', 'Cohen %1', 0, 0, '1980-%2-%3')")
                        .arg(id)
                        .arg(1 + id % 12, 2, 10, QChar(u'0'))
                        .arg(1 + id % 28, 2, 10, QChar(u'0')));
            execute(QStringLiteral("INSERT INTO debts (member_id, amount, date, type, mark, comment) "
                                   "VALUES (%1, 180, '2025-01-10', 0, 0, 'Seat')")
                        .arg(id));
        }
        execute("COMMIT");
    }
    void TearDown() override
    {
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        JourneyTest::TearDown();
    }
};

// A report and the click that opens its print preview.
struct PrintedReport {
    const char* what;
    // Opens the report's window through its real callers; `preview` is the
    // click there that opens the print preview.
    std::function<void(const std::function<void(Dialog&)>& inside)> open;
    int preview;
};

// Prints the preview's document into the file, pressing the progress's
// Cancel once the first page is printed; the boxes shown after.
QStringList printCancelledAfterOnePage(CPrintPreviewDlg& preview, const QString& pdf, int* pagesBeforeCancel)
{
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // While pages are printed, not while they are counted.
        if (!progress || progress->maximum() == 0 || progress->value() < 1 || progress->wasCanceled())
            return;
        *pagesBeforeCancel = progress->maximum();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    cancel.start();
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    QStringList told;
    for (const MetBox& box :
        meetBoxes([&] { preview.pressButton(CPrintPreviewDlg::ID_PRINT); }, [](const MetBox&) { return pressEnter; }))
        told << box.text;
    return told;
}

INSTANTIATE_TEST_SUITE_P(Languages, CancelledPrintsJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, true}), JourneyName);

} // namespace

// Each report, printed into a new file and into the name of a file printed
// before, cancelled after its first page: no file, or the earlier one
// byte for byte, and no part of the run left beside it.
TEST_P(CancelledPrintsJourney, ACancelledPrintOfEveryReportLeavesNoCutFile)
{
    const PrintedReport reports[] = {
        {"the members index",
            [this](const std::function<void(Dialog&)>& inside) { openThrough(*main, CVelmo2Dlg::MembersIndex, inside); },
            CMembersIndexDlg::Print},
        {"the debts of the bookkeeping",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
                    inside(*showTab(static_cast<CBookKeepingDlg&>(window), BkPaneDebts));
                });
            },
            CBkDebtsDlg::Print},
        {"the events report of a year",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::Diary, [&](Dialog& diary) {
                    openThrough(diary, CDiaryDlg::EventsReport, [&](Dialog& report) {
                        QTest::mouseClick(report.item(CEventsReportDlg::HebrewYear), Qt::LeftButton);
                        inside(report);
                    });
                });
            },
            CEventsReportDlg::Print},
    };
    testsupport::ScratchDir folder;
    int run = 0;
    for (const PrintedReport& report : reports) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(report.what) + (earlier ? ", over an earlier file" : ", a new file"));
            const QString pdf = folder.file(QStringLiteral("report %1.pdf").arg(++run));
            const QByteArray earlierBytes("%PDF-1.4 the report printed last week");
            if (earlier) {
                QFile before(pdf);
                ASSERT_TRUE(before.open(QIODevice::WriteOnly));
                before.write(earlierBytes);
            }
            int pages = 0;
            QStringList told;
            report.open([&](Dialog& window) {
                const bool previewed = StepsInModal<CPrintPreviewDlg>(
                    [&] { QTest::mouseClick(window.item(report.preview), Qt::LeftButton); },
                    [&](CPrintPreviewDlg& preview) { told = printCancelledAfterOnePage(preview, pdf, &pages); });
                EXPECT_TRUE(previewed);
            });
            ASSERT_GT(pages, 1) << "a report of several pages";
            const QString key = earlier ? "PRINT_CANCELLED_FILE_KEPT" : "PRINT_CANCELLED_NO_FILE";
            EXPECT_EQ(told,
                QStringList {Translate("PrintPreview", key).arg(IsolatedPath(QFileInfo(pdf).absoluteFilePath()))});
            if (earlier) {
                QFile after(pdf);
                ASSERT_TRUE(after.open(QIODevice::ReadOnly));
                EXPECT_EQ(after.readAll(), earlierBytes) << "the earlier file stays whole";
            } else {
                EXPECT_FALSE(QFile::exists(pdf)) << "no file of one page under the whole report's name";
            }
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), earlier ? 1 : 0)
                << QDir(folder.path()).entryList(QDir::Files).join(", ").toStdString();
            QFile::remove(pdf);
        }
    }
}
