// Every window that tells an empty result ("no member has a birthday this
// week", "nothing to print", "no member takes part in the queue"), met as the
// office meets it: a read that went through tells its "none"; a read that
// failed (another program holds the file, the file was taken away) says what
// was not done and why, and never that there is nothing.
#include "Journey.h"

#include "BoxesAsMet.h"
#include "FirstHallChooser.h"
#include "HeldDataFile.h"
#include "ScopedSeam.h"

#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "core/DirectionalIsolate.h"
#include "core/LockPatience.h"
#include "core/SectionTexts.h"
#include "members/CChargeFeesDlg.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CEventsReportDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "seating/CLoadMapDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "ui/CTabST.h"

#include <QComboBox>
#include <QLabel>

#include <functional>

namespace {

class EmptyResultsOfFailedReadsJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        file = app->databasePathOverride;
        main->UpdateTitle(file);
    }
    void TearDown() override
    {
        CVelmo2App::ShowMessageBox = [](QWidget*, const QString&, int) { return 1; };
        JourneyTest::TearDown();
    }

    // Clicks the button with the mouse, as the office does (the program then
    // knows the user acted), and gives every box it shows: read, then closed
    // with Enter.
    static QStringList boxesOfClick(Dialog& window, int button)
    {
        QStringList told;
        for (const MetBox& box : meetBoxes([&] { QTest::mouseClick(window.item(button), Qt::LeftButton); },
                 [](const MetBox&) { return pressEnter; }))
            told << box.text;
        return told;
    }

    QString file;
};

QString words(const char* section, const char* key) { return Translate(QLatin1String(section), QLatin1String(key)); }

// A window that tells an empty result: how it is reached, the click that
// reads and tells, and its words.
struct EmptyResultRoad {
    const char* what;
    // Opens the window through its real callers and runs `inside` in it.
    std::function<void(const std::function<void(Dialog&)>&)> open;
    // The click that reads: every text it told, in the order shown.
    std::function<QStringList(Dialog&)> click;
    // Told of a read that went through, on a fresh file.
    std::function<QString(Dialog&)> none;
    QString notDone; // what a failed read did not do, before why
};

std::function<QString(Dialog&)> fixed(const QString& none)
{
    return [none](Dialog&) { return none; };
}

INSTANTIATE_TEST_SUITE_P(Languages, EmptyResultsOfFailedReadsJourney,
    testing::Values(JourneyGround {true, false}, JourneyGround {false, false}), JourneyName);

} // namespace

// A table of every window that tells an empty result, each read twice: with
// the file free, its "none"; with the file held by another program, what was
// not done and that the file is held, once, and no "none" among what it says.
TEST_P(EmptyResultsOfFailedReadsJourney, EveryEmptyResultOfAHeldFileIsToldAsNotRead)
{
    const testsupport::ScopedSeam patience(SQLite::Database::BusyTimeoutMs, 300);
    const QString heldReason = words("Global", "REFUSED_FILE_HELD_READING");
    const auto throughDiary = [this](int button) {
        return [this, button](const std::function<void(Dialog&)>& inside) {
            openThrough(*main, CVelmo2Dlg::Diary, [&](Dialog& diary) {
                if (button == 0)
                    inside(diary);
                else
                    openThrough(diary, button, inside);
            });
        };
    };
    const EmptyResultRoad roads[] = {
        {"the greeting cards of the diary", throughDiary(0),
            [](Dialog& diary) { return boxesOfClick(diary, CDiaryDlg::GreetingCards); },
            fixed(words("Diary", "NO_GREETING_CARDS")), words("Diary", "CARDS_NOT_PRINTED")},
        {"the events report's print", throughDiary(CDiaryDlg::EventsReport),
            [](Dialog& report) { return boxesOfClick(report, CEventsReportDlg::Print); },
            fixed(words("Diary", "NO_EVENTS_TO_PRINT")), words("Diary", "REPORT_NOT_MADE")},
        {"the queue's suggestion",
            [this](const std::function<void(Dialog&)>& inside) { openThrough(*main, CVelmo2Dlg::QueueAliot, inside); },
            [](Dialog& queue) {
                // Another queue chosen: the suggestion is read anew.
                QComboBox* queues = static_cast<CQueueAliotDlg&>(queue).queueCombo();
                queues->setCurrentIndex((queues->currentIndex() + 1) % queues->count());
                return boxesOfClick(queue, CQueueAliotDlg::Suggest);
            },
            [](Dialog& queue) {
                const QString name = static_cast<CQueueAliotDlg&>(queue).queueCombo()->currentText();
                return words("Queues", "NO_MEMBERS_IN_QUEUE").arg(IsolateLines(name));
            },
            words("Queues", "NONE_SUGGESTED")},
        {"the charge of the member fees",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
                    auto& bookkeeping = static_cast<CBookKeepingDlg&>(window);
                    openThrough(*showTab(bookkeeping, BkPaneDebts), CBkDebtsDlg::MemberFees, inside);
                });
            },
            [](Dialog& charging) { return boxesOfClick(charging, CChargeFeesDlg::ChargeAll); },
            fixed(words("Accounting", "NO_FEES_DEFINED")), words("Accounting", "NOBODY_CHARGED")},
        {"the last charge of the member fees",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::BookKeeping,
                    [&](Dialog& window) { inside(*showTab(static_cast<CBookKeepingDlg&>(window), BkPaneDebts)); });
            },
            [](Dialog& debts) {
                // The charging window says, as it opens, when fees were last
                // charged; a window that does not open says why in a box.
                QStringList told;
                StepsInModal<CChargeFeesDlg>(
                    [&] {
                        for (const MetBox& box :
                            meetBoxes([&] { QTest::mouseClick(debts.item(CBkDebtsDlg::MemberFees), Qt::LeftButton); },
                                [](const MetBox&) { return pressEnter; }))
                            told << box.text;
                    },
                    [&told](CChargeFeesDlg& charging) {
                        told << charging.GetDlgItemText(CChargeFeesDlg::LastCharge);
                        charging.pressButton(IDCANCEL);
                    });
                return told;
            },
            fixed(words("Accounting", "NO_FEE_CHARGES")), settingsText("WINDOW_NOT_OPENED")},
        {"the list of saved halls",
            [this](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::SeatsMapping, [&](Dialog& editor) {
                    closeFirstHallChooser();
                    inside(editor);
                });
            },
            [](Dialog& editor) {
                // The chooser's words stand in it, where its list would be;
                // a chooser that does not open says why in a box.
                QStringList told;
                StepsInModal<CLoadMapDlg>(
                    [&] {
                        for (const MetBox& box : meetBoxes([&] { editor.dispatchCommand(CSeatsMappingDlg::LoadTool); },
                                 [](const MetBox&) { return pressEnter; }))
                            told << box.text;
                    },
                    [&told](CLoadMapDlg& chooser) {
                        if (chooser.emptyHint()->isVisible())
                            told << chooser.emptyHint()->text();
                        chooser.pressButton(IDCANCEL);
                    });
                return told;
            },
            fixed(words("SeatMapping", "NO_HALLS_SAVED")), settingsText("WINDOW_NOT_OPENED")},
    };
    for (const EmptyResultRoad& road : roads) {
        SCOPED_TRACE(road.what);
        road.open([&](Dialog& window) {
            SQLite::RenewLockPatience();
            const QStringList read = road.click(window);
            const QString none = road.none(window);
            EXPECT_EQ(read, QStringList {none}) << "the file free, the read went through";

            HeldDataFile held(file);
            ASSERT_TRUE(held.ok()) << "the other program took the file";
            SQLite::RenewLockPatience(); // a new click
            const QStringList told = road.click(window);
            held.release();
            SQLite::RenewLockPatience();
            EXPECT_EQ(told, QStringList {road.notDone + u' ' + heldReason}) << "told once, by its cause";
            EXPECT_FALSE(told.contains(road.none(window))) << "no \"none\" of a read that failed";
        });
    }
}

// The file taken away while the diary is open: the program says the file is
// gone as the greeting cards look for it, and the cards say they were not
// printed, and why; no "no member has a birthday this week" follows.
TEST_P(EmptyResultsOfFailedReadsJourney, TheGreetingCardsOfAFileTakenAwayAreToldAsNotRead)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QString gone = words("Global", "DB_FILE_GONE").arg(IsolatedPath(QFileInfo(file).canonicalFilePath()));
    testsupport::ScratchDir elsewhere;
    openThrough(*main, CVelmo2Dlg::Diary, [&](Dialog& diary) {
        ASSERT_TRUE(QFile::rename(file, elsewhere.file("Velmora2.dat")));
        const QStringList told = boxesOfClick(diary, CDiaryDlg::GreetingCards);
        const QStringList again = boxesOfClick(diary, CDiaryDlg::GreetingCards);
        ASSERT_TRUE(QFile::rename(elsewhere.file("Velmora2.dat"), file));
        const QString notPrinted = words("Diary", "CARDS_NOT_PRINTED") + u' '
            + words("Global", "REFUSED_FILE_GONE_READING").arg(IsolatedPath(path));
        EXPECT_EQ(told, QStringList({gone, notPrinted}));
        EXPECT_EQ(again, QStringList {notPrinted}) << "told at the second click too, by the cards alone";
        // Put back, the cards are read again.
        EXPECT_EQ(boxesOfClick(diary, CDiaryDlg::GreetingCards), QStringList({words("Diary", "NO_GREETING_CARDS")}));
    });
}
