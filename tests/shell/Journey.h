// The road a user takes: the program's main window on a fresh data file or
// on one with data, in English or in Hebrew as the program loads it, each
// window opened through its real caller (a button, a tab) at the size it
// opens with, and looked at as a person would: does it fit a laptop's screen,
// is it at least what its contents need, does every control it shows have a
// size. Suites named "...Journey" run on this ground.
#pragma once

#include "AppFixture.h"
#include "StepsInModal.h"

#include "app/DatabaseMove.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/CBkIssueReceiptDlg.h"
#include "receipts/CBkReceiptsDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSettingsPageDb.h"
#include "shell/CVelmo2Dlg.h"
#include "shell/InterruptedRestore.h"
#include "shell/NewFileForMissing.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CTabST.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

struct JourneyGround {
    bool hebrew;
    bool withData;
};

inline std::string JourneyName(const testing::TestParamInfo<JourneyGround>& info)
{
    return std::string(info.param.hebrew ? "Hebrew" : "English") + (info.param.withData ? "WithData" : "FreshFile");
}

inline const JourneyGround everyJourneyGround[] = {{false, false}, {false, true}, {true, false}, {true, true}};

// A 1366 x 768 laptop screen less its panel: what every window must fit.
inline constexpr QSize laptopScreen(1366, 728);

class JourneyTest : public AppFixture, public testing::WithParamInterface<JourneyGround> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // what the program installs at start-up for the windows reached below
        InstallReceiptsPane();
        InstallIssueReceiptDialog();
        if (GetParam().hebrew)
            useHebrew();
        else
            LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        if (GetParam().withData)
            fillWithData();
        main = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(main.get());
        main->Create();
    }
    void TearDown() override
    {
        main->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        main.reset();
        MakeReceiptsPane = nullptr;
        PrintReceiptThroughPane = nullptr;
        AppFixture::TearDown();
    }

    // A synagogue's first months: members, an account, debts and payments.
    void fillWithData()
    {
        execute(
            "INSERT INTO members (id, fname, lname, idnum, deleted, dead) VALUES (1, 'Moshe', 'Cohen', '111', 0, 0), "
            "(2, 'Dan', 'Levi', '222', 0, 0)");
        execute("INSERT INTO bank_accounts (id, name, init_amount) VALUES (4, 'Building fund', 2500)");
        const QString year = QString::number(QDate::currentDate().year());
        execute(QStringLiteral("INSERT INTO debts (member_id, amount, date, type, mark, comment) VALUES "
                               "(1, 500, '%1-01-10', 1, 0, 'Yearly fee'), (2, 180, '%1-01-11', 0, 0, '')")
                    .arg(year));
        execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, date) VALUES "
                               "(1, 1, 2, 180, -1, '%1-01-12')")
                    .arg(year));
    }

    // The member a journey's entries are for: the guest on a fresh file.
    int payer() const { return GetParam().withData ? 1 : 0; }

    // Presses the caller's button and, once the window it opens modally is
    // up, runs `inside` on it; a window left open is then closed with Back.
    static void openThrough(Dialog& caller, int buttonId, const std::function<void(Dialog&)>& inside)
    {
        const bool reached = StepsInModal<Dialog>([&] { caller.pressButton(buttonId); }, [&](Dialog& window) {
            QCoreApplication::processEvents();
            inside(window);
            if (!window.isEnded())
                window.pressButton(IDCANCEL);
        });
        EXPECT_TRUE(reached) << "button " << buttonId << " opened no window";
    }

    // The program's own box for the notices of the open sequence, as the
    // program installs it.
    static void useTheProgramsBoxes()
    {
        CVelmo2App::ShowMessageBox = [](QWidget* parent, const QString& text, int style) -> int {
            if (style == CVelmo2App::YesNoDefaultNo)
                return CMessageBoxDlg::AskBeforeLoss(parent, text) ? IDYES : IDNO;
            return CMessageBoxDlg(parent).Show(text, QString(), style);
        };
    }

    // The program started again as the start-up loop starts it: on the file
    // given on the command line, or (empty) on the one its profile names.
    // `whileClosed` runs between the two runs, when no copy has the file.
    void startProgramAgain(const QString& commandLineFile, const std::function<void()>& whileClosed = {})
    {
        main->EndDialog(IDCANCEL);
        app->setMainWindow(nullptr);
        main.reset();
        app->CloseSession();
        if (whileClosed)
            whileClosed();
        FinishInterruptedMove();
        app->commandLineFile = commandLineFile;
        app->databasePathOverride = commandLineFile;
        delete app->OpenDatabase();
        FinishInterruptedNewFile();
        FinishInterruptedRestore();
        main = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(main.get());
        main->Create();
        main->UpdateTitle(app->databasePathOverride); // as the start-up loop names it
    }

    // The database page of the settings, opened through the main window's
    // settings command; `inside` presses its buttons.
    void onDatabasePage(const std::function<void(CSettingsPageDb&)>& inside)
    {
        openThrough(*main, CVelmo2Dlg::Settings, [&](Dialog& window) {
            auto* settingsWindow = qobject_cast<CSettingsMainDlg*>(&window);
            ASSERT_NE(settingsWindow, nullptr);
            inside(*settingsWindow->databasePage());
            Dialog::clearPreAnswers();
        });
    }

    // Presses the main window's button; whether a window opened (it is
    // closed again at once).
    bool opens(int button)
    {
        bool opened = false;
        // Its own timer: one left waiting by a press that opened nothing must
        // not close the next window. It watches until a window is up, as what
        // the press runs first (a file opened again) may turn the event loop.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* window = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                opened = true;
                closer.stop();
                window->pressButton(IDCANCEL);
            }
        });
        closer.start(0);
        main->pressButton(button);
        return opened;
    }

    // What a person sees of a window as it opened: it lies wholly on the
    // laptop's screen, it is at least what its contents need, and every
    // control it shows has a size and is seen whole, neither past the
    // screen's edge nor cut by a frame that scrolls.
    static void expectWhole(QWidget& window, const char* what)
    {
        SCOPED_TRACE(what);
        const QRect screen = window.screen()->availableGeometry();
        ASSERT_LE(screen.width(), laptopScreen.width());
        ASSERT_LE(screen.height(), laptopScreen.height());
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << "the window at " << text(window.frameGeometry()) << " on a screen of " << text(screen);
        if (window.layout()) {
            const QSize least = window.layout()->minimumSize();
            EXPECT_GE(window.width(), least.width());
            EXPECT_GE(window.height(), least.height());
        }
        expectControlsSized(window);
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (shown(control)) {
                const QRect seen = seenOnScreen(*control);
                if (seen.size() != control->size())
                    ADD_FAILURE() << name(*control) << " is cut to " << text(seen);
                else
                    EXPECT_TRUE(screen.contains(seen)) << name(*control) << " at " << text(seen);
            }
        }
    }
    static void expectControlsSized(QWidget& area)
    {
        for (QWidget* control : area.findChildren<QWidget*>()) {
            if (shown(control))
                EXPECT_FALSE(control->size().isEmpty()) << name(*control);
        }
    }
    static bool shown(const QWidget* control)
    {
        return control->isVisible() && !control->isWindow() && control->property("ctrlId").isValid();
    }
    static std::string name(const QWidget& control)
    {
        return std::string(control.metaObject()->className()) + " " + control.objectName().toStdString() + " "
            + std::to_string(control.property("ctrlId").toInt());
    }
    static std::string text(const QRect& r)
    {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+"
            + std::to_string(r.y());
    }
    // The part of the control a person sees, in screen coordinates: what
    // every frame around it up to its window leaves of it.
    static QRect seenOnScreen(const QWidget& control)
    {
        QRect seen(control.mapToGlobal(QPoint(0, 0)), control.size());
        for (const QWidget* frame = control.parentWidget(); frame; frame = frame->parentWidget()) {
            seen &= QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
            if (frame->isWindow())
                break;
        }
        return seen;
    }

    // A tab of the bookkeeping window, clicked as the user clicks it.
    static CBkBaseDialog* showTab(CBookKeepingDlg& bookkeeping, BkPane pane)
    {
        CTabST* tabs = bookkeeping.tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
        return bookkeeping.pane(pane);
    }

    // Types into an edit and leaves it, as a user does.
    static void type(Dialog& window, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(window.item(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }

    // The row of a grid whose column holds the text, or -1.
    static int rowWith(CGridCtrl* grid, int column, const QString& text)
    {
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            if (grid->GetItemText(row, column) == text)
                return row;
        return -1;
    }
    // Whether a cell holds the amount, however the list writes it ("36",
    // "36.0", "36.00" or "+36.00").
    static bool gridShowsAmount(CGridCtrl* grid, double amount)
    {
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            for (int column = 0; column < grid->GetColumnCount(); ++column) {
                bool isNumber = false;
                const double value = grid->GetItemText(row, column).toDouble(&isNumber);
                if (isNumber && qFuzzyCompare(value, amount))
                    return true;
            }
        return false;
    }

    std::unique_ptr<CVelmo2Dlg> main;
};
