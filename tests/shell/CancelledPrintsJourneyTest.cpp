// A print into a PDF file cancelled half-way, as the office cancels a long
// report: no file of some of the pages stands under the whole report's name,
// an earlier file of that name stays as it was, and the words say so. Every
// report goes through the one print run, so a table of reports of each kind
// (a list window's, a bookkeeping pane's, a report its own window draws) is met.
#include "Journey.h"

#include "BoxesAsMet.h"

#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/CalendarArithmetic.h"
#include "core/DirectionalIsolate.h"
#include "members/CMembersIndexDlg.h"
#include "members/PersonalDates.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CEventsReportDlg.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CTabST.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <functional>

namespace {

class CancelledPrintsJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        // A congregation whose lists and reports run over several pages (the
        // Hebrew year's events stand in four columns), in one transaction of
        // one connection.
        QString rows = QStringLiteral("BEGIN;");
        for (int id = 10; id < 410; ++id) {
            // A birthday on a day of each month of the year, as the members'
            // window stores it.
            const HebrewDate born(1 + id % 28, 1 + id % 12, 5740);
            const CivilDate civil = HebrewToCivil(born);
            const QString date = QStringLiteral("%1-%2-%3")
                                     .arg(civil.year)
                                     .arg(civil.month, 2, 10, QChar(u'0'))
                                     .arg(civil.day, 2, 10, QChar(u'0'));
            rows += QStringLiteral(
                "INSERT INTO members (id, fname, lname, sex, deleted, dead, birth) "
                "VALUES (%1, 'Moshe', 'Cohen %1', 0, 0, 0, '%2');"
                "INSERT INTO member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                "VALUES (%1, '%2', %3, '', NULL, %4, %5);"
                "INSERT INTO debts (member_id, amount, date, type, mark, comment) "
                "VALUES (%1, 180, '%6-01-10', 0, 0, 'Seat');")
                        .arg(id)
                        .arg(date)
                        .arg(PersonalDates::Birthday)
                        .arg(PersonalDates::EncodeRecurringMonth(born))
                        .arg(born.day)
                        .arg(QDate::currentDate().year()); // in the year the debts list shows
        }
        execute(rows + QStringLiteral("COMMIT;"));
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM debts WHERE comment='Seat'"), 400);
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM member_prefs WHERE pref=-1"), 400);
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

// A radio button pressed where a press checks it: its circle, on the side
// its direction puts it.
void clickCircle(Dialog& window, int id)
{
    auto* button = qobject_cast<QRadioButton*>(window.item(id));
    ASSERT_NE(button, nullptr);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QPoint circle = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, circle);
    ASSERT_TRUE(button->isChecked());
}

// Prints the preview's document into the file, pressing the progress's
// Cancel once the first page is printed; how many pages the run had.
int printCancelledAfterOnePage(CPrintPreviewDlg& preview, const QString& pdf)
{
    int pages = 0;
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        // While pages are printed, not while they are counted.
        if (!progress || progress->maximum() == 0 || progress->value() < 1 || progress->wasCanceled())
            return;
        pages = progress->maximum();
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    });
    cancel.start();
    CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
    preview.pressButton(CPrintPreviewDlg::ID_PRINT);
    return pages;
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
            [this](
                const std::function<void(Dialog&)>& inside) { openThrough(*main, CVelmo2Dlg::MembersIndex, inside); },
            CMembersIndexDlg::Print},
        {"the debts of the bookkeeping",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::BookKeeping,
                    [&](Dialog& window) { inside(*showTab(static_cast<CBookKeepingDlg&>(window), BkPaneDebts)); });
            },
            CBkDebtsDlg::Print},
        {"the events report of a year",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::Diary, [&](Dialog& diary) {
                    openThrough(diary, CDiaryDlg::EventsReport, [&](Dialog& report) {
                        // The members' birthdays of a whole year.
                        for (const int choice : {int(CEventsReportDlg::TypeEvents), int(CEventsReportDlg::HebrewYear)})
                            clickCircle(report, choice);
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
            bool previewed = false;
            QStringList told; // every box of the click, read and answered
            report.open([&](Dialog& window) {
                const auto printed = [&] {
                    previewed = StepsInModal<CPrintPreviewDlg>(
                        [&] { QTest::mouseClick(window.item(report.preview), Qt::LeftButton); },
                        [&](CPrintPreviewDlg& preview) { pages = printCancelledAfterOnePage(preview, pdf); });
                };
                for (const MetBox& box : meetBoxes(printed, [](const MetBox&) { return pressEnter; }))
                    told << box.text;
            });
            EXPECT_TRUE(previewed);
            ASSERT_GT(pages, 1) << "a report of several pages; told: " << told.join(" | ").toStdString();
            const char* key = earlier ? "PRINT_CANCELLED_FILE_KEPT" : "PRINT_CANCELLED_NO_FILE";
            EXPECT_EQ(told.join(" | ").toStdString(),
                Translate("PrintPreview", key).arg(IsolatedPath(QFileInfo(pdf).absoluteFilePath())).toStdString());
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
