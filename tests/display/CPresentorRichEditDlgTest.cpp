// The text item editor: the default format of an empty item, the format bar
// following the selection, the field references and what Cancel keeps.
#include "AppFixture.h"

#include "display/CPresentorRichEditDlg.h"
#include "platform/widgets/FooButton.h"
#include "ui/CRichTextBox.h"
#include "ui/CWndMenuST.h"
#include "ui/RichTextEditPane.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// Holds one dialog at a time. A test gets it through open(), acts on it, then reads the text box,
// the format bar or the end result.
class PresentorRichEditDlgTest : public AppFixture {
protected:
    void TearDown() override
    {
        // The dialog is destroyed first, while everything the base fixture set up still stands.
        editor.reset();
        AppFixture::TearDown();
    }
    // The text is set before Create, so the controls are built with it already in place. A second
    // call destroys the previous dialog, so a reference from an earlier call must not be used
    // again.
    CPresentorRichEditDlg& open(const QString& rtf = QString())
    {
        editor = std::make_unique<CPresentorRichEditDlg>();
        editor->text = rtf;
        editor->Create();
        QCoreApplication::processEvents();
        return *editor;
    }
    // The space ending the header closes the \f0 control word; without it, a body starting with a
    // letter or digit would be read as part of that word.
    static QString rtfOf(const char* body)
    {
        return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ") + QString::fromLatin1(body)
            + QStringLiteral("}");
    }
    std::unique_ptr<CPresentorRichEditDlg> editor;
};

TEST_F(PresentorRichEditDlgTest, AnEmptyItemStartsInArial12ReadingAsTheLanguageDoes)
{
    for (bool hebrew : {false, true}) {
        // The language stays switched for the rest of the test, so the left-to-right pass has to
        // come first.
        if (hebrew)
            useHebrew();
        CPresentorRichEditDlg& window = open();
        CRichTextBox* box = window.editor();
        EXPECT_EQ(box->currentCharFormat().fontPointSize(), 12.0);
        EXPECT_TRUE(box->currentCharFormat().fontFamilies().toStringList().contains(QStringLiteral("Arial")));
        EXPECT_EQ(box->textCursor().blockFormat().layoutDirection(), hebrew ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(window.GetDlgItemText(CPresentorRichEditDlg::SizeBox), QStringLiteral("12"));
    }
}

TEST_F(PresentorRichEditDlgTest, TheBarShowsAnUnlistedSizeAndAPartlyBoldSelection)
{
    // RTF gives sizes in half points, so \fs21 is 10.5 points. The space after \b only ends the
    // control word, which is why the text reads "halfbold".
    CPresentorRichEditDlg& window = open(rtfOf("\\viewkind4\\uc1\\pard\\fs21 half\\b bold\\b0"));
    CRichTextBox* box = window.editor();
    ASSERT_EQ(box->toPlainText(), QStringLiteral("halfbold"));
    box->selectAll();
    window.editorPane()->UpdateFormatButtons();
    EXPECT_EQ(box->textCursor().charFormat().fontPointSize(), 10.5);
    EXPECT_EQ(window.GetDlgItemText(CPresentorRichEditDlg::SizeBox), QStringLiteral("10.5"));
    auto* sizes = static_cast<QComboBox*>(window.item(CPresentorRichEditDlg::SizeBox));
    EXPECT_EQ(sizes->findText(QStringLiteral("10.5")), -1) << "not one of the list's entries";
    auto* bold = static_cast<FooButton*>(window.item(8003));
    EXPECT_TRUE(bold->isIndeterminate());
    // Positions 4 to 8 cover just "bold", so the mixed state must give way to a plain checked one.
    QTextCursor bolded = box->textCursor();
    bolded.setPosition(4);
    bolded.setPosition(8, QTextCursor::KeepAnchor);
    box->setTextCursor(bolded);
    window.editorPane()->UpdateFormatButtons();
    EXPECT_FALSE(bold->isIndeterminate());
    EXPECT_TRUE(bold->isChecked());
}

TEST_F(PresentorRichEditDlgTest, SunsetInsertsItsReferenceAtTheCaretEachTime)
{
    CPresentorRichEditDlg& window = open();
    window.editor()->setFocus();
    QString caption;
    // ShowFieldMenu returns only once the menu is closed, so the keys are queued beforehand and
    // run while it is open. A failed ASSERT in here leaves only the lambda, not the test.
    QTimer::singleShot(0, [&caption] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(CWndMenuST::isDressed(menu)) << "the program's menu look";
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right); // opens "Parameters"
        auto* fields = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(fields, nullptr);
        ASSERT_NE(fields, menu);
        // The index in the submenu is also the number in the reference: entry 4 has the command
        // kFirstFieldCommand + 4 and inserts "[4]".
        QAction* sunset = fields->actions().at(4);
        caption = sunset->text();
        // The limit of ten presses ends the loop even if the entry never becomes active.
        for (int i = 0; i < 10 && fields->activeAction() != sunset; ++i)
            QTest::keyClick(fields, Qt::Key_Down);
        QTest::keyClick(fields, Qt::Key_Return);
    });
    EXPECT_EQ(window.ShowFieldMenu(QPoint(5, 5)), int(CPresentorRichEditDlg::kFirstFieldCommand + 4));
    EXPECT_EQ(caption, QStringLiteral("Sunset"));
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[4]"));
    window.InsertFieldReference(CPresentorRichEditDlg::kFirstFieldCommand + 4);
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[4][4]"));
    window.editor()->undo();
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[4]")) << "each insertion is undoable";
    // Valid offsets run from 0 to 27, so these are the nearest commands on either side; both must
    // leave the text as it is.
    for (UINT outside : {CPresentorRichEditDlg::kFirstFieldCommand - 1, CPresentorRichEditDlg::kFirstFieldCommand + 28})
        window.InsertFieldReference(outside);
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[4]"));
    EXPECT_EQ(CPresentorRichEditDlg::FieldCaption(27), QStringLiteral("Events of Today"));
}

TEST_F(PresentorRichEditDlgTest, OkGivesTheEditedTextAndCancelKeepsTheOldOne)
{
    const QString original = rtfOf("Shabbat shalom");
    // Each pass opens a new dialog on the same original and makes the same edit, so only the
    // button differs.
    for (int button : {int(IDCANCEL), int(CPresentorRichEditDlg::OkButton)}) {
        CPresentorRichEditDlg& window = open(original);
        window.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window.editor(), QStringLiteral("!"));
        QTest::keyClick(window.editor(), Qt::Key_Tab);
        EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("Shabbat shalom!\t")) << "Tab is typed, not a move";
        window.pressButton(button);
        ASSERT_TRUE(window.isEnded());
        if (button == IDCANCEL) {
            EXPECT_EQ(window.endResult(), IDCANCEL);
            EXPECT_EQ(window.text, original);
        } else {
            EXPECT_EQ(window.endResult(), IDOK);
            // The RTF written back need not match the input markup, so it is loaded into another
            // box and compared as plain text.
            CRichTextBox check;
            check.SetRtf(window.text);
            EXPECT_EQ(check.toPlainText(), QStringLiteral("Shabbat shalom!\t"));
        }
    }
}

TEST_F(PresentorRichEditDlgTest, TheCloseBoxDoesNothingAndEscapeCancels)
{
    CPresentorRichEditDlg& window = open(rtfOf("text"));
    window.close();
    EXPECT_FALSE(window.isEnded());
    EXPECT_TRUE(window.isVisible());
    // The key goes to the text box, not the dialog, so Escape has to work while the user is
    // typing.
    QTest::keyClick(window.editor(), Qt::Key_Escape);
    EXPECT_TRUE(window.isEnded());
    EXPECT_EQ(window.endResult(), IDCANCEL);
}

} // namespace
