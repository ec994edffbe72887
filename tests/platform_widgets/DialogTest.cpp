/*
 * Tests a dialog base class through small forms built in code, whose controls sit on the dialog's
 * body and are found by a number kept in their ctrlId property. Create sets a form up without
 * blocking, so a test can press keys or buttons and then read whether and how the dialog ended.
 * DoModal is answered from a queue that belongs to the class and not to one dialog, so tests that
 * use it empty it first. Mirrored forms, timers and messages are each checked through the same
 * numbered interface.
 */
#include "platform/widgets/Dialog.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// A small form built in code: an edit, a check box, OK, Cancel and one more button.
class SampleDialog : public Dialog {
public:
    // The controls are children of body() and not of the dialog itself. Only Apply gets a handler
    // here; OK and Cancel end the dialog through the base class.
    explicit SampleDialog(bool rightToLeft = false) : Dialog(500, rightToLeft)
    {
        body()->resize(300, 200);
        add(new QLineEdit(body()), 1001);
        add(new QCheckBox(QStringLiteral("Check"), body()), 1002);
        add(new QPlainTextEdit(body()), 1003);
        add(new QLabel(QStringLiteral("Label"), body()), 1004);
        add(new QPushButton(QStringLiteral("OK"), body()), IDOK);
        add(new QPushButton(QStringLiteral("Cancel"), body()), IDCANCEL);
        add(new QPushButton(QStringLiteral("Apply"), body()), 1010);
        onCommand(1010, [this] { ++applied; });
    }
    void add(QWidget* w, int id) { w->setProperty("ctrlId", id); }

    int applied = 0;
    int initCalls = 0;
    QList<UINT> ticks;
    QString edited;

protected:
    // Puts "start" into the edit, so a test can tell whether later text really replaced it.
    bool OnInitDialog() override
    {
        ++initCalls;
        SetDlgItemText(1001, QStringLiteral("start"));
        return true;
    }
    void OnOK() override
    {
        // Keeps the edit's text before the base class ends the dialog, so it can be read after
        // DoModal. It stays empty when the dialog is cancelled.
        edited = GetDlgItemText(1001);
        Dialog::OnOK();
    }
    void OnTimer(UINT id) override { ticks << id; }
    // The base class keeps this text when a modal run is answered from the queue; lastShownText
    // then returns it.
    QString shownText() const override { return GetDlgItemText(1004); }
    // Names the edit that receives the text of a queued answer before OK is carried out.
    int preAnswerEditId() const override { return 1001; }
};

TEST(DialogControls, ItemsAreFoundByTheirFormIds)
{
    SampleDialog dlg;
    dlg.Create();
    EXPECT_EQ(1, dlg.initCalls);
    EXPECT_EQ(QStringLiteral("start"), dlg.GetDlgItemText(1001));
    dlg.SetDlgItemText(1004, QStringLiteral("shown"));
    EXPECT_EQ(QStringLiteral("shown"), dlg.GetDlgItemText(1004));
    dlg.SetDlgItemInt(1001, 42);
    EXPECT_EQ(42, dlg.GetDlgItemInt(1001));
    EXPECT_EQ(nullptr, dlg.item(9999));

    EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(1002));
    dlg.CheckDlgButton(1002, BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(1002));
    // The check box was made with two states, so the third has to come from this call.
    dlg.CheckDlgButton(1002, BST_INDETERMINATE);
    EXPECT_EQ(BST_INDETERMINATE, dlg.IsDlgButtonChecked(1002));

    dlg.EnableDlgItem(1010, false);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(1010));
    dlg.pressButton(1010); // a disabled button does nothing
    EXPECT_EQ(0, dlg.applied);
    dlg.EnableDlgItem(1010, true);
    dlg.pressButton(1010);
    EXPECT_EQ(1, dlg.applied);
    EXPECT_FALSE(dlg.isEnded());
}

TEST(DialogControls, ANestedDialogKeepsItsOwnControls)
{
    SampleDialog outer;
    auto* page = new SampleDialog;
    // With Qt::Widget the page becomes part of the outer body instead of a window of its own, and
    // the body then owns and deletes it.
    page->setParent(outer.body(), Qt::Widget);
    outer.Create();
    page->Create();
    EXPECT_NE(outer.item(IDOK), page->item(IDOK));
    // The way up from the button is the page's body, then the page. Both forms use the same
    // numbers, so a search must not cross from one dialog into the other.
    EXPECT_EQ(page, page->item(IDOK)->parentWidget()->parentWidget());
    page->pressButton(1010);
    EXPECT_EQ(1, page->applied);
    EXPECT_EQ(0, outer.applied);
    page->item(1001)->setFocus();
    QTest::keyClick(page->item(1001), Qt::Key_Escape); // Esc in a page is the window's
    EXPECT_FALSE(page->isEnded());
    EXPECT_TRUE(outer.isEnded());
    EXPECT_EQ(IDCANCEL, outer.endResult());
    page->pressButton(IDOK); // the page's own OK ends only the page
    EXPECT_TRUE(page->isEnded());
}

TEST(DialogControls, RightToLeftPlacesFromTheRightEdge)
{
    SampleDialog dlg(true);
    dlg.MoveDlgItem(1004, QRect(5, 5, 50, 20));
    // The rectangle is given as in a left-to-right form. With a body 300 wide it lands at x = 245,
    // and GetDlgItemRect turns it back to 5.
    EXPECT_EQ(300 - 5 - 50, dlg.item(1004)->x());
    EXPECT_EQ(QRect(5, 5, 50, 20), dlg.GetDlgItemRect(1004));
    EXPECT_EQ(Qt::RightToLeft, dlg.layoutDirection());
}

// A form with fixed positions: a label on the body, and a group box holding
// an edit and a spin box at fixed points.
class PlacedFormDialog : public Dialog {
public:
    explicit PlacedFormDialog(bool rightToLeft) : Dialog(501, rightToLeft)
    {
        body()->resize(300, 200);
        auto* label = new QLabel(QStringLiteral("Label"), body());
        label->setGeometry(10, 10, 80, 20);
        label->setProperty("ctrlId", 1004);
        auto* group = new QGroupBox(QStringLiteral("Group"), body());
        group->setGeometry(20, 40, 200, 100);
        group->setProperty("ctrlId", 1005);
        auto* edit = new QLineEdit(group);
        edit->setGeometry(10, 20, 100, 22);
        edit->setProperty("ctrlId", 1001);
        auto* spin = new QSpinBox(group);
        spin->setGeometry(120, 20, 60, 22);
        spin->setProperty("ctrlId", 1006);
    }
};

TEST(DialogControls, RightToLeftMirrorsAFormPlacedAtFixedPoints)
{
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        PlacedFormDialog dlg(rightToLeft);
        // The spin box has an edit of its own inside. Its place is noted before Create, because
        // that is when the form is mirrored.
        QWidget* spinEdit = dlg.item(1006)->findChild<QLineEdit*>();
        ASSERT_NE(nullptr, spinEdit);
        const int spinEditX = spinEdit->x();
        dlg.Create();
        // A second mirroring would undo the first: the label would go from 210 back to 300 - 210 -
        // 80 = 10.
        dlg.Create(); // once only
        EXPECT_EQ(rightToLeft ? 300 - 10 - 80 : 10, dlg.item(1004)->x());
        EXPECT_EQ(rightToLeft ? 300 - 20 - 200 : 20, dlg.item(1005)->x());
        // Controls inside the group are mirrored within the group's width of 200, not the body's
        // 300, so the edit goes to 90.
        EXPECT_EQ(rightToLeft ? 200 - 10 - 100 : 10, dlg.item(1001)->x());
        EXPECT_EQ(rightToLeft ? 200 - 120 - 60 : 120, dlg.item(1006)->x());
        EXPECT_EQ(10, dlg.item(1004)->y());
        EXPECT_EQ(spinEditX, spinEdit->x()); // a spin box places its own parts
        // In client coordinates the controls stay where the form put them.
        EXPECT_EQ(QRect(10, 10, 80, 20), dlg.GetDlgItemRect(1004));
        EXPECT_EQ(QRect(120, 20, 60, 22), dlg.GetDlgItemRect(1006));
        dlg.MoveDlgItem(1001, QRect(5, 20, 100, 22));
        EXPECT_EQ(rightToLeft ? 200 - 5 - 100 : 5, dlg.item(1001)->x());
    }
}

TEST(DialogControls, AControlPlacedBeforeSetUpIsNotTurnedTwice)
{
    PlacedFormDialog dlg(true);
    // Already placed for right to left, at x = 180. If Create turned it again, it would end at 300
    // - 180 - 80 = 40.
    dlg.MoveDlgItem(1004, QRect(40, 10, 80, 20));
    dlg.Create();
    EXPECT_EQ(300 - 40 - 80, dlg.item(1004)->x());
    EXPECT_EQ(QRect(40, 10, 80, 20), dlg.GetDlgItemRect(1004));
}

// One key press and its outcome; a case ends the dialog, presses Apply or does neither.
struct KeyCase {
    const char* name;
    Qt::Key key;
    int focusId; // 0: the dialog's first edit keeps the focus
    bool defaultApply; // Apply is the default button
    int expectedEnd; // 0: the dialog stays open
    int expectedApplied;
};

class DialogKeys : public ::testing::TestWithParam<KeyCase> { };

TEST_P(DialogKeys, EnterAndEscFollowTheDialogRules)
{
    const KeyCase& c = GetParam();
    SampleDialog dlg;
    dlg.Create();
    if (c.defaultApply)
        static_cast<QPushButton*>(dlg.item(1010))->setDefault(true);
    QWidget* focus = dlg.item(c.focusId ? c.focusId : 1001);
    focus->setFocus();
    QTest::keyClick(focus, c.key);
    EXPECT_EQ(c.expectedEnd != 0, dlg.isEnded()) << c.name;
    // The end code is compared only where the dialog should have ended.
    if (c.expectedEnd)
        EXPECT_EQ(c.expectedEnd, dlg.endResult()) << c.name;
    EXPECT_EQ(c.expectedApplied, dlg.applied) << c.name;
}

// The order of precedence shows in the cases: a multi-line edit keeps Enter for itself, a focused
// button takes it before OK does, and from a plain edit it goes to the default button, or to OK
// where none was set.
INSTANTIATE_TEST_SUITE_P(Cases, DialogKeys,
    ::testing::Values(KeyCase {"Esc cancels", Qt::Key_Escape, 0, false, IDCANCEL, 0},
        KeyCase {"Enter in an edit is OK", Qt::Key_Return, 0, false, IDOK, 0},
        KeyCase {"keypad Enter is OK too", Qt::Key_Enter, 0, false, IDOK, 0},
        KeyCase {"Enter goes to the default button", Qt::Key_Return, 0, true, 0, 1},
        KeyCase {"Enter on a focused button presses it", Qt::Key_Return, 1010, false, 0, 1},
        KeyCase {"Enter on the focused Cancel cancels", Qt::Key_Return, IDCANCEL, false, IDCANCEL, 0},
        KeyCase {"Enter in a multi-line edit is a new line", Qt::Key_Return, 1003, false, 0, 0}));

// A window where Enter moves on: Enter on a button other than those it names
// goes on to the next control and presses nothing, also on the buttons of a
// row made after the window opened, which Qt would have press themselves;
// Space presses them.
TEST(DialogKeys, EnterMovesOnOverEveryButtonButTheNamedOnesRowsMadeLaterIncluded)
{
    SampleDialog dlg;
    dlg.moveOnWithEnter({IDOK, IDCANCEL});
    dlg.Create();
    QApplication::setActiveWindow(&dlg);
    // Made after Create, so setting up the dialog cannot have prepared these buttons; the rule has
    // to hold for them at the time of the key press.
    auto* row = new QWidget(dlg.body());
    auto* add = new QPushButton(QStringLiteral("+"), row);
    auto* flagged = new QPushButton(QStringLiteral("*"), row);
    flagged->setDefault(true); // drawn as the default button, as a form may have it
    row->show();
    int rowPresses = 0;
    for (QPushButton* button : {add, flagged})
        QObject::connect(button, &QPushButton::clicked, [&rowPresses] { ++rowPresses; });
    // The cases run in turn on one dialog, so the one that ends it stands last.
    const struct {
        const char* name;
        QWidget* at;
        Qt::Key key;
        int applied;
        int rowPresses;
        int ended;
    } cases[] = {
        {"Enter on the window's own button", dlg.item(1010), Qt::Key_Return, 0, 0, 0},
        {"keypad Enter on it", dlg.item(1010), Qt::Key_Enter, 0, 0, 0},
        {"Enter on a row's button", add, Qt::Key_Return, 0, 0, 0},
        {"Enter on a row's default button", flagged, Qt::Key_Return, 0, 0, 0},
        {"Space on the window's button", dlg.item(1010), Qt::Key_Space, 1, 0, 0},
        {"Space on a row's button", add, Qt::Key_Space, 0, 1, 0},
        {"Enter in the edit", dlg.item(1001), Qt::Key_Return, 0, 0, 0},
        {"Enter on Cancel", dlg.item(IDCANCEL), Qt::Key_Return, 0, 0, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters start again in each round, so the table gives the presses of a single key.
        dlg.applied = 0;
        rowPresses = 0;
        c.at->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.at);
        EXPECT_FALSE(add->isDefault()) << "a focused button is not drawn as the default";
        QTest::keyClick(c.at, c.key);
        EXPECT_EQ(dlg.applied, c.applied);
        EXPECT_EQ(rowPresses, c.rowPresses);
        EXPECT_EQ(dlg.isEnded() ? dlg.endResult() : 0, c.ended);
        // Compares two truths: the focus has left the control exactly when the key was not Space.
        if (!c.ended)
            EXPECT_EQ(QApplication::focusWidget() != c.at, c.key != Qt::Key_Space) << "Enter moves on, Space stays";
    }
}

TEST(DialogModal, PreAnswersAreTakenInOrderWithTheirText)
{
    // The queue outlives each dialog, so answers left by an earlier test would be taken first.
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK, QStringLiteral("typed"));
    Dialog::answerNextModal(IDCANCEL);
    {
        SampleDialog dlg;
        dlg.SetDlgItemText(1004, QStringLiteral("Question one"));
        EXPECT_EQ(IDOK, dlg.DoModal());
        // OnInitDialog had set "start", so the answer's text must be filled in after that and
        // before OnOK reads the edit.
        EXPECT_EQ(QStringLiteral("typed"), dlg.edited); // OnOK ran with the answer's text
        EXPECT_EQ(QStringLiteral("Question one"), Dialog::lastShownText());
    }
    {
        SampleDialog dlg;
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        // Cancel does not pass through OnOK, so nothing was stored.
        EXPECT_TRUE(dlg.edited.isEmpty());
    }
    EXPECT_EQ(0, Dialog::pendingPreAnswers());
}

TEST(DialogModal, AnAnswerWithoutAButtonEndsWithItsCode)
{
    Dialog::clearPreAnswers();
    // The form has no button with this number, so there is nothing to press and the code itself
    // ends the dialog.
    Dialog::answerNextModal(IDNO);
    SampleDialog dlg;
    EXPECT_EQ(IDNO, dlg.DoModal());
}

TEST(DialogModal, OtherModalWindowsShareTheQueue)
{
    Dialog::clearPreAnswers();
    Dialog::answerNextModal(IDOK, QStringLiteral("/tmp/export.csv"));
    Dialog::PreAnswer answer;
    // Shows how a window that is not a Dialog takes an answer: it passes what it would show, which
    // is kept for lastShownText. With the queue empty, the call gives false.
    ASSERT_TRUE(Dialog::takePreAnswer(answer, QStringLiteral("Save as"), QStringLiteral("Export")));
    EXPECT_EQ(IDOK, answer.code);
    EXPECT_EQ(QStringLiteral("/tmp/export.csv"), answer.text);
    EXPECT_EQ(QStringLiteral("Save as"), Dialog::lastShownText());
    EXPECT_FALSE(Dialog::takePreAnswer(answer));
}

TEST(DialogModal, CloseBoxCancels)
{
    SampleDialog dlg;
    dlg.Create();
    dlg.close();
    EXPECT_TRUE(dlg.isEnded());
    EXPECT_EQ(IDCANCEL, dlg.endResult());
}

TEST(DialogTimers, TimersFireByIdUntilKilled)
{
    SampleDialog dlg;
    dlg.Create();
    dlg.SetTimer(1, 10);
    dlg.SetTimer(3, 15);
    EXPECT_TRUE(dlg.isTimerRunning(1));
    QTRY_VERIFY_WITH_TIMEOUT(dlg.ticks.count(1) >= 2 && dlg.ticks.contains(3), 2000);
    dlg.KillTimer(1);
    EXPECT_FALSE(dlg.isTimerRunning(1));
    // Counted after KillTimer. The wait of 60 ms covers several periods of 10 ms, so a timer still
    // running would show.
    const auto ones = dlg.ticks.count(1);
    QTest::qWait(60);
    EXPECT_EQ(ones, dlg.ticks.count(1));
    EXPECT_GT(dlg.ticks.count(3), 1);
    // The new period of 100 seconds replaces the 15 ms one; had the old timer kept running, it
    // would tick within the 40 ms wait.
    dlg.SetTimer(3, 100000); // setting a running id restarts it
    const auto threes = dlg.ticks.count(3);
    QTest::qWait(40);
    EXPECT_EQ(threes, dlg.ticks.count(3));
}

TEST(DialogMessages, SentMessagesReachTheirHandler)
{
    SampleDialog dlg;
    WPARAM seenW = 0;
    LPARAM seenL = 0;
    dlg.onMessage(0x8001, [&](WPARAM w, LPARAM l) -> LRESULT {
        seenW = w;
        seenL = l;
        return 7;
    });
    // The sender gets the handler's result at once, and the negative second parameter arrives with
    // its sign. A message without a handler gives 0.
    EXPECT_EQ(7, dlg.SendMessage(0x8001, 3, -4));
    EXPECT_EQ(3u, seenW);
    EXPECT_EQ(-4, seenL);
    EXPECT_EQ(0, dlg.SendMessage(0x8002, 1, 1));
}

TEST(DialogMessages, PostedMessagesArriveThroughTheEventLoop)
{
    SampleDialog dlg;
    const UINT message = RegisterWindowMessage(QStringLiteral("DialogTest Posted"));
    QList<WPARAM> seen;
    dlg.onMessage(message, [&](WPARAM w, LPARAM) -> LRESULT {
        seen << w;
        return 0;
    });
    EXPECT_TRUE(dlg.PostMessage(message, 5));
    // The free function and the member must feed the same queue, since 5 and 6 are expected in the
    // order they were posted.
    EXPECT_TRUE(::PostMessage(&dlg, message, 6));
    // Posting only queues the message; the handler runs once the wait below turns the event loop.
    EXPECT_TRUE(seen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(seen, (QList<WPARAM> {5, 6}), 2000);
}

} // namespace
