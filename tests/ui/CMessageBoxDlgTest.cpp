/*
 * Tests the message box and the input box: which id each key or button answers with, how the box
 * is sized and laid out for its text, and what value comes back. Two ways of driving a box are
 * used. whenShown() lets the box run modally and acts on it from a timer, while
 * Dialog::answerNextModal() queues an answer in advance, for tests that only need the finished
 * layout or result. Either must be set up before Show is called, since Show returns only with the
 * answer.
 */
#include "ui/CInputBoxDlg.h"
#include "ui/CMessageBoxDlg.h"

#include "TypeAtEachPrompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Queued answers are static state of Dialog, so one left over from an earlier test would answer
// the first box of the next. Clearing them before each test keeps the tests independent of their
// order.
class BoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SkinTable::InstallDefaultSkins();
        Dialog::clearPreAnswers();
    }
};

// Runs the next modal box for real and does something to it once it shows.
void whenShown(std::function<void(QWidget*)> action)
{
    // The zero timer fires inside the modal loop that Show starts, when the box is already the
    // active modal widget. The action has to close the box, or Show does not return.
    QTimer::singleShot(0, [action] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, box);
        action(box);
    });
}

// The cast is unchecked, so the widget passed in must really be a Dialog.
QWidget* control(QWidget* box, int id) { return static_cast<Dialog*>(box)->item(id); }

TEST_F(BoxTest, EscAnswersNoInTheYesNoBoxAndCancelOtherwise)
{
    // A box with just Yes and No has no Cancel to stand for Escape, so it answers No; the Ok box
    // answers IDCANCEL although it offers no such button.
    struct {
        int style;
        int expected;
    } cases[] = {
        {CMessageBoxDlg::YesNo, IDNO},
        {CMessageBoxDlg::Ok, IDCANCEL},
        {CMessageBoxDlg::YesNoCancel, IDCANCEL},
    };
    for (const auto& c : cases) {
        CMessageBoxDlg box;
        whenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(c.expected, box.Show(QStringLiteral("Delete?"), QString(), c.style)) << c.style;
    }
}

TEST_F(BoxTest, ButtonsAnswerWithTheirIds)
{
    for (int id : {IDYES, IDNO, IDCANCEL}) {
        CMessageBoxDlg box;
        whenShown([id](QWidget* w) { QTest::mouseClick(control(w, id), Qt::LeftButton); });
        EXPECT_EQ(id, box.Show(QStringLiteral("Save?"), QString(), CMessageBoxDlg::YesNoCancel));
    }
    CMessageBoxDlg box;
    whenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(IDOK, box.Show(QStringLiteral("Done."), QString(), CMessageBoxDlg::Ok));
}

TEST_F(BoxTest, ShortMessageBoxIsAsWideAsItsButtons)
{
    // Each pair holds a style number and the number of buttons that style shows.
    struct {
        int style;
        int buttons;
    } cases[] = {{0, 2}, {1, 1}, {2, 3}};
    for (const auto& c : cases) {
        Dialog::answerNextModal(IDCANCEL);
        CMessageBoxDlg box;
        box.Show(QStringLiteral("Hi"), QStringLiteral("Title"), c.style);
        const QSize button = box.item(IDOK)->size();
        // Each button takes its width and 2 pixels more, and 28 are added once, with 84 as the
        // least width. With buttons 60 wide, three give 3 * 62 + 28 = 214; a single one 50 wide
        // would give 80 and is raised to 84.
        EXPECT_EQ(std::max(c.buttons * (button.width() + 2) + 28, 84), box.width()) << c.style;
        // The choice is 1 for a box with a caption; the next test gets 0 for one without.
        EXPECT_EQ(1, box.skinChoice());
        // a short text sits in the middle of the box
        const QRect text = box.GetDlgItemRect(4000);
        EXPECT_EQ(5, text.left());
        // The text area starts at 5 and is 10 narrower than the client area, which leaves 5 pixels
        // on either side.
        EXPECT_EQ(box.GetClientRect().width() - 10, text.width());
    }
}

TEST_F(BoxTest, MessageBoxGrowsWithItsTextUpToAReadingWidth)
{
    const QString longLine = QStringLiteral("This line is wider than the three buttons of the box");
    // Two boxes are shown below and each Show uses up one queued answer, so two are needed.
    Dialog::answerNextModal(IDOK);
    Dialog::answerNextModal(IDOK);
    CMessageBoxDlg one;
    one.Show(longLine, QString(), CMessageBoxDlg::Ok);
    CMessageBoxDlg two;
    two.Show(longLine + QStringLiteral("\nand a second line"), QString(), CMessageBoxDlg::Ok);
    EXPECT_EQ(0, one.skinChoice());

    auto* label = static_cast<QLabel*>(one.item(4000));
    const QFontMetrics fm(label->font());
    EXPECT_GE(label->width(), fm.horizontalAdvance(longLine)); // never clipped
    const QMargins frame = one.frameWidths();
    EXPECT_EQ(frame.left() + label->width() + frame.right() + 10, one.width());
    EXPECT_EQ(one.width(), two.width());
    // The second line is shorter than the first, so the width stays and the height grows by
    // exactly one line spacing.
    EXPECT_EQ(fm.lineSpacing(), two.height() - one.height());
    EXPECT_EQ(QRect(5, 5, label->width(), label->height()), one.GetDlgItemRect(4000));
    // The 15 pixels are the gaps in the column of text and button; the first 5 of them lie above
    // the label, as its rectangle shows.
    EXPECT_EQ(frame.top() + one.item(IDOK)->height() + label->height() + frame.bottom() + 15, one.height());
}

TEST_F(BoxTest, ButtonsRunFromTheLeadingEdge)
{
    for (bool rtl : {false, true}) {
        Dialog::answerNextModal(IDCANCEL);
        CMessageBoxDlg box;
        box.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        box.Show(QStringLiteral("Question"), QString(), CMessageBoxDlg::YesNoCancel);
        const int yes = box.item(IDYES)->x();
        const int no = box.item(IDNO)->x();
        const int cancel = box.item(IDCANCEL)->x();
        // The expected order follows the direction the box really has after Show.
        if (box.isRightToLeft()) {
            EXPECT_GT(yes, no);
            EXPECT_GT(no, cancel);
        } else {
            EXPECT_LT(yes, no);
            EXPECT_LT(no, cancel);
        }
        // isVisibleTo() tells whether the button would show together with its box. isVisible()
        // would be false for each button by now, as the box itself is no longer on screen.
        EXPECT_FALSE(box.item(IDOK)->isVisibleTo(&box));
        EXPECT_TRUE(box.item(IDCANCEL)->isVisibleTo(&box));
        // centred: the gaps left and right of the row differ by at most the rounding
        const int left = std::min(yes, cancel);
        const int right = box.GetClientRect().width() - (std::max(yes, cancel) + box.item(IDYES)->width());
        EXPECT_LE(std::abs(left - right), 6);
    }
}

// A box of four actions (the start without the data file): each caption
// whole on its button, the buttons side by side inside the box, and each
// answering with its place; Escape chooses none.
TEST_F(BoxTest, FourChoicesStandWholeSideBySideAndAnswerWithTheirPlace)
{
    const QStringList captions = {QStringLiteral("Look for the file..."), QStringLiteral("Restore a backup..."),
        QStringLiteral("Make a new file"), QStringLiteral("Try again")};
    // The place in this list is the answer ShowChoices must give: IDYES is 0, IDNO 1, IDOK 2 and
    // IDRETRY 3.
    const int ids[] = {IDYES, IDNO, IDOK, IDRETRY};
    for (const bool rtl : {false, true}) {
        // pressed is both the action and the expected result: -1 stands for Escape, 0 to 3 for a
        // click on that button.
        for (int pressed = -1; pressed < 4; ++pressed) {
            SCOPED_TRACE(std::string(rtl ? "right to left, " : "left to right, ") + std::to_string(pressed));
            CMessageBoxDlg box;
            box.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
            whenShown([&](QWidget* w) {
                QList<QRect> places;
                for (int k = 0; k < 4; ++k) {
                    auto* button = static_cast<QAbstractButton*>(control(w, ids[k]));
                    // Mapped into the box's coordinates, so the places can be compared with each
                    // other and with the box's rectangle.
                    const QRect place(button->mapTo(w, QPoint(0, 0)), button->size());
                    EXPECT_TRUE(button->isVisible());
                    EXPECT_EQ(button->text(), captions[k]);
                    // A button narrower than its size hint would cut its caption.
                    EXPECT_GE(button->width(), button->sizeHint().width());
                    EXPECT_TRUE(w->rect().contains(place));
                    // Each button is compared with those before it, which covers all six pairs of
                    // the four.
                    for (const QRect& other : places)
                        EXPECT_FALSE(place.intersects(other)) << k;
                    places << place;
                }
                if (pressed < 0)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    QTest::mouseClick(control(w, ids[pressed]), Qt::LeftButton);
            });
            EXPECT_EQ(box.ShowChoices(QStringLiteral("The database file is not in its place."), captions), pressed);
        }
    }
}

TEST_F(BoxTest, PreAnswerSeamReportsTheMessage)
{
    Dialog::answerNextModal(IDYES);
    CMessageBoxDlg box;
    EXPECT_EQ(IDYES, box.Show(QStringLiteral("Really delete the record?"), QString(), CMessageBoxDlg::YesNo));
    EXPECT_EQ(QStringLiteral("Really delete the record?"), Dialog::lastShownText());
}

TEST_F(BoxTest, InputBoxKeepsTheInitialValueOnCancel)
{
    CInputBoxDlg box;
    whenShown([](QWidget* w) {
        // 4001 is the edit field of the input box and 4000 the label with its prompt.
        auto* edit = static_cast<QLineEdit*>(control(w, 4001));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("changed"));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(IDCANCEL, box.Show(QStringLiteral("Number:"), QString(), QStringLiteral("100")));
    // The typed text is dropped on Cancel; value still holds what Show was given.
    EXPECT_EQ(QStringLiteral("100"), box.value);
}

TEST_F(BoxTest, InputBoxReturnsTheEditedTextOnOk)
{
    CInputBoxDlg box;
    whenShown([](QWidget* w) {
        auto* edit = static_cast<QLineEdit*>(control(w, 4001));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("250"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(IDOK, box.Show(QStringLiteral("Number:"), QStringLiteral("Numbering"), QStringLiteral("100")));
    EXPECT_EQ(QStringLiteral("250"), box.value);
    EXPECT_EQ(1, box.skinChoice());
}

TEST_F(BoxTest, PasswordInputIsMaskedAndReturnedInClear)
{
    CInputBoxDlg box;
    box.password = true;
    // Starts at the opposite of the expected mode, so the check passes only if the field was
    // really read.
    QLineEdit::EchoMode mode = QLineEdit::Normal;
    whenShown([&mode](QWidget* w) {
        auto* edit = static_cast<QLineEdit*>(control(w, 4001));
        mode = edit->echoMode();
        QTest::keyClicks(edit, QStringLiteral("s3cret"));
        QTest::mouseClick(control(w, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(IDOK, box.Show(QStringLiteral("Password:"), QString(), QString()));
    EXPECT_EQ(QLineEdit::Password, mode);
    EXPECT_EQ(QStringLiteral("s3cret"), box.value);
}

// One box asked again after a wrong answer draws the new words and an empty
// field: the first answer must not stay behind, nor the first prompt.
TEST_F(BoxTest, AnInputBoxShownAgainDrawsItsNewPromptAndTheNewValue)
{
    CInputBoxDlg box;
    box.password = true;
    const QString again = QStringLiteral("The password typed is not correct, and this prompt is long enough to be wrapped "
                                         "over two lines of the box. Please type the password again:");
    // typeAtEachPrompt enters one answer for each box and reports the prompt and the field's
    // content as they were shown. The empty second content proves that "wrong" was not carried
    // over into the next round.
    QList<ShownPrompt> shown = typeAtEachPrompt({QStringLiteral("wrong"), QStringLiteral("right")}, [&] {
        EXPECT_EQ(IDOK, box.Show(QStringLiteral("Password:"), QString(), QString()));
        EXPECT_EQ(IDOK, box.Show(again, QString(), QString()));
    });
    EXPECT_EQ(shown, (QList<ShownPrompt> {{"Password:", ""}, {again, ""}}));
    EXPECT_EQ(QStringLiteral("right"), box.value);
    EXPECT_GT(box.item(4000)->height(), box.item(4001)->height()) << "sized for the longer prompt";

    // With no answers to type, only what was shown matters, so the result of Show is not looked
    // at.
    shown = typeAtEachPrompt({}, [&] { box.Show(QStringLiteral("Number:"), QString(), QStringLiteral("100")); });
    EXPECT_EQ(shown, (QList<ShownPrompt> {{"Number:", "100"}}));
}

TEST_F(BoxTest, InputBoxIsSizedByThePromptButNeverCutsItsButtons)
{
    Dialog::answerNextModal(IDCANCEL);
    CInputBoxDlg narrow;
    // An empty prompt asks for the narrowest box, and both buttons must still lie inside the
    // client area.
    narrow.Show(QString(), QString(), QString());
    const QRect client = narrow.GetClientRect();
    EXPECT_LE(narrow.GetDlgItemRect(IDCANCEL).right(), client.right());
    EXPECT_GE(narrow.GetDlgItemRect(IDOK).left(), 0);

    const QString prompt = QStringLiteral("Enter the first number of the receipts that this database will issue:");
    // The second argument stands in for the typed text, and it comes back through value as if it
    // had been entered.
    Dialog::answerNextModal(IDOK, QStringLiteral("17"));
    CInputBoxDlg wide;
    EXPECT_EQ(IDOK, wide.Show(prompt, QString(), QString()));
    EXPECT_EQ(QStringLiteral("17"), wide.value);
    const QMargins frame = wide.frameWidths();
    EXPECT_EQ(frame.left() + wide.item(4000)->width() + frame.right() + 10, wide.width());
    // The field sits 10 pixels below the height of the prompt: 5 above the prompt and 5 between
    // the two.
    EXPECT_EQ(QRect(5, wide.item(4000)->height() + 10, wide.GetClientRect().width() - 10, wide.item(4001)->height()),
        wide.GetDlgItemRect(4001));
}

TEST_F(BoxTest, ALongMessageWrapsBetweenWordsAtAReadingWidth)
{
    QString paragraph;
    for (int i = 0; i < 12; ++i)
        paragraph += QStringLiteral("Restoring replaces the data in use. ");
    Dialog::answerNextModal(IDOK);
    CMessageBoxDlg box;
    box.Show(paragraph.trimmed(), QString(), CMessageBoxDlg::Ok);
    auto* label = static_cast<QLabel*>(box.item(4000));
    const QFontMetrics fm(label->font());
    // The limit is 60 average characters and 60 pixels more: with an average of 7 pixels the box
    // may be 480 wide.
    EXPECT_LE(box.width(), fm.averageCharWidth() * 60 + 60);
    EXPECT_GT(label->text().count(u'\n'), 2);
    // Joining the lines with spaces gives back the paragraph, so each break replaced a single
    // space. The reported text below must stay unwrapped.
    EXPECT_EQ(label->text().split(u'\n').join(u' '), paragraph.trimmed()); // nothing lost, broken between words
    EXPECT_EQ(Dialog::lastShownText(), paragraph.trimmed());
}

TEST_F(BoxTest, ADestructiveQuestionAnswersNoOnEnter)
{
    for (const bool defaultNo : {false, true}) {
        CMessageBoxDlg box;
        // Set before Show: Enter then answers No, where the same box otherwise answers Yes.
        box.defaultNo = defaultNo;
        whenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(defaultNo ? IDNO : IDYES, box.Show(QStringLiteral("Delete the backup?"), QString(), CMessageBoxDlg::YesNo));
    }
}

TEST_F(BoxTest, ABoxWithoutCaptionStillNamesTheProgramToTheTaskBar)
{
    Dialog::answerNextModal(IDOK);
    CMessageBoxDlg box;
    box.Show(QStringLiteral("Saved."), QString(), CMessageBoxDlg::Ok);
    // The title is filled in although the caption passed is empty; it is kept out of the drawn
    // caption bar instead.
    EXPECT_FALSE(box.windowTitle().isEmpty());
    EXPECT_TRUE(box.captionTextHidden());
}

} // namespace

namespace {

// The English boxes' button reads as an English box's does: "OK", not "Ok".
TEST_F(BoxTest, TheEnglishBoxesOkButtonReadsOK)
{
    // Reads the caption from the button while the box is on screen, so it is the text the user
    // sees that is checked.
    const auto okText = [](QWidget* w) { return qobject_cast<QAbstractButton*>(control(w, IDOK))->text(); };
    QString shown;
    CMessageBoxDlg message;
    whenShown([&](QWidget* w) {
        shown = okText(w);
        QTest::keyClick(w, Qt::Key_Return);
    });
    message.Show(QStringLiteral("Done."), QString(), CMessageBoxDlg::Ok);
    EXPECT_EQ(shown, QStringLiteral("OK")) << "the message box";
    CInputBoxDlg input;
    whenShown([&](QWidget* w) {
        shown = okText(w);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    input.Show(QStringLiteral("Number:"), QString(), QStringLiteral("100"));
    EXPECT_EQ(shown, QStringLiteral("OK")) << "the input box";
}

} // namespace
