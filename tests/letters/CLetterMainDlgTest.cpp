// The letters window on a real data file: templates listed, loaded, saved and
// deleted by subject, the save prompt, the recipients' filters and ticks, the
// run's recipients, and the editor's size box, placeholder menu and colours.
#include "AppFixture.h"

#include "core/AutoOpenDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "letters/CLetterSignatureDlg.h"
#include "platform/widgets/CBalloonHelp.h"
#include "settings/Velmo2Settings.h"
#include "ui/CChkListBox.h"
#include "platform/widgets/CColourPopup.h"
#include "ui/CColourSplitButton.h"
#include "ui/CRichTextBox.h"
#include "rtf/RtfWriter.h"
#include "ui/RichTextEditPane.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// Works the letters window against a real database, calling its handlers and pressing its buttons
// as a user would, and then checks the editor, the lists and the stored rows. Rows are put in
// before the window is opened, since it fills its lists from them. Where a question is expected,
// its answer is queued beforehand. The fixture owns the window and holds the database for as long
// as the window may use it.
class LetterMainDlgTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        // Taken before open() hands GetDatabase() to the window, and released in TearDown only
        // after the window is gone.
        held.emplace(&app->database);
    }
    void TearDown() override
    {
        dialog.reset();
        held.reset();
        AppFixture::TearDown();
    }
    CLetterMainDlg& open()
    {
        // Opening again within a test gives a fresh window that knows only what was stored.
        // References from the earlier open() are then dangling, so such tests go on through
        // dialog.
        dialog = std::make_unique<CLetterMainDlg>(nullptr, app->database.GetDatabase());
        dialog->Create();
        return *dialog;
    }
    QStringList subjects() const
    {
        QStringList list;
        for (int i = 0; i < dialog->subjectBox()->count(); ++i)
            list << dialog->subjectBox()->itemText(i);
        return list;
    }
    void choose(const QString& subject)
    {
        // findText matches exactly and by case, so "Purim" and "purim" are different entries; an
        // unknown subject gives -1. The handler is then called by hand with the same index, as a
        // user's pick would do.
        const int index = dialog->subjectBox()->findText(subject);
        dialog->subjectBox()->setCurrentIndex(index);
        dialog->OnSubjectSelected(index);
    }
    void type(const QString& subject) { dialog->subjectBox()->setEditText(subject); }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < dialog->recipientList()->GetCount(); ++i)
            names << dialog->recipientList()->GetText(i);
        return names;
    }
    QString balloonText() const
    {
        const auto balloons = dialog->findChildren<CBalloonHelp*>();
        // Children are listed in the order they were added, so the last balloon is the newest.
        // Without one the text is empty.
        return balloons.isEmpty() ? QString() : balloons.last()->content();
    }

    std::optional<AutoOpenDatabase::AutoIncrement> held;
    std::unique_ptr<CLetterMainDlg> dialog;
};

TEST_F(LetterMainDlgTest, SubjectsWithApostrophesAreListedLoadedSavedAndDeleted)
{
    CLetterMainDlg& window = open();
    type(QStringLiteral("Rabbi's letter"));
    window.editor()->setPlainText(QStringLiteral("Shabbat shalom"));
    ASSERT_TRUE(window.SaveLetter());
    EXPECT_EQ(subjects(), QStringList {QStringLiteral("Rabbi's letter")});
    // The doubled apostrophe is SQL's way of writing one inside a quoted text; the stored subject
    // has a single one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM letters WHERE subject='Rabbi''s letter' AND plain=0"), 1);

    // A new window reads its list from the database, which shows that the subject was really
    // stored and not merely added to the box.
    open();
    EXPECT_EQ(subjects(), QStringList {QStringLiteral("Rabbi's letter")});
    choose(QStringLiteral("Rabbi's letter"));
    EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("Shabbat shalom"));
    EXPECT_FALSE(dialog->isModified());

    Dialog::answerNextModal(IDYES);
    dialog->OnDeleteLetter();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM letters"), 0);
    EXPECT_TRUE(subjects().isEmpty());
    EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("Shabbat shalom")) << "the editor keeps the text";
    EXPECT_TRUE(dialog->isModified());
    // After the deletion the text exists only in the editor, so closing has to ask, and Cancel has
    // to keep the window open.
    Dialog::answerNextModal(IDCANCEL);
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded()) << "closing asks to save the deleted letter";
    EXPECT_EQ(Dialog::lastShownText(), Translate(QStringLiteral("Global"), QStringLiteral("SAVE_PROMPT")));
}

TEST_F(LetterMainDlgTest, SavingUnderASubjectAddsOrReplacesItsRow)
{
    execute("INSERT INTO letters (subject, body) VALUES ('Purim', 'x'), ('purim', 'y')");
    CLetterMainDlg& window = open();
    EXPECT_EQ(subjects().size(), 2) << "subjects differing in case are two letters";
    choose(QStringLiteral("Purim"));
    type(QStringLiteral("Pesach"));
    ASSERT_TRUE(window.SaveLetter());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM letters"), 3) << "a new subject adds a row, the loaded one stays";

    // Clearing the index makes the box forget the letter loaded before and also empties its edit
    // field, so the subject has to be typed afterwards. The save then has only the typed text to
    // find its row by.
    window.subjectBox()->setCurrentIndex(-1);
    type(QStringLiteral("Pesach"));
    ASSERT_TRUE(window.SaveLetter());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM letters"), 3);
    EXPECT_EQ(subjects().count(QStringLiteral("Pesach")), 1) << "the same subject replaces its row and is listed once";

    window.subjectBox()->setCurrentIndex(-1);
    type(QStringLiteral("purim"));
    ASSERT_TRUE(window.SaveLetter());
    // Still three rows: Purim, purim and Pesach. Saving purim replaced its own row and left the
    // one differing in case alone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM letters"), 3);
    EXPECT_EQ(subjects().filter(QStringLiteral("purim"), Qt::CaseInsensitive), QStringList {QStringLiteral("purim")})
        << "until the window opens again the box shows only the subject just saved";
}

TEST_F(LetterMainDlgTest, APlainLetterLoadsAsTextAndSavesAsRtf)
{
    execute("INSERT INTO letters (subject, body, plain, report_settings_account_balance) "
            "VALUES ('Old', '{not rtf} [2]', 1, '')");
    CLetterMainDlg& window = open();
    choose(QStringLiteral("Old"));
    // The braces and the placeholder appear as they were stored, because plain = 1 keeps the body
    // from being read as RTF.
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("{not rtf} [2]"));
    EXPECT_FALSE(window.statementOptions().HasReport);
    EXPECT_TRUE(window.statementOptions().ShowSummarize) << "an empty options text loads the defaults";
    ASSERT_TRUE(window.SaveLetter());
    EXPECT_EQ(scalar("SELECT plain FROM letters WHERE subject='Old'"), 0);
    // The doubled backslash is C++ escaping; the pattern looks for a body beginning with {\rtf1.
    // Saving thus turns the plain letter into a rich one and sets plain to 0.
    EXPECT_EQ(scalar("SELECT body LIKE '{\\rtf1%' FROM letters WHERE subject='Old'"), 1);
    EXPECT_EQ(scalar("SELECT report_settings_account_balance LIKE '%<LetterAccountReportSettings%' FROM letters"), 1);
}

// One line of two million characters took the editor minutes to lay out, and
// a word of a million characters in a rich letter more than a minute.
TEST_F(LetterMainDlgTest, ALetterWithAnEndlessLineOpensInShortLinesAndSaysSo)
{
    const QString endless(2'000'000, u'x');
    const QString word(300'000, u'x');
    const auto wordsOfFive = [](qsizetype length) {
        QString words(length, u'x');
        // Blanks go to positions 5, 11, 17 and so on, leaving words of five letters. For 9,000
        // characters that makes 1,500 words, each followed by a blank.
        for (qsizetype i = 5; i < length; i += 6)
            words[i] = u' ';
        return words;
    };
    const QString paragraph = wordsOfFive(300'000);
    const QString ordinary = wordsOfFive(9'000); // long for a letter, yet nothing to break
    // As the window saves a letter: in bold, 14 points.
    const auto rich = [](const QString& text) {
        QTextDocument letter;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(14);
        QTextCursor(&letter).insertText(text, bold);
        return RtfConversionTools::RtfWriter::Write(letter);
    };
    // Two limits show in the cases. A run without blanks is cut into pieces of at most 1,000
    // characters and loses nothing. Text with blanks is broken only at a blank, which the break
    // replaces, and its lines may reach 10,000. The ordinary letter of 9,000 stays below that and
    // is not touched.
    struct Case {
        const char* subject;
        QString body;
        int plain;
        const char* notice;
        QString text; // what the editor shows, its breaks aside; empty: only a start of it
        qsizetype longestLine;
        const char* cutGivesWay; // what a break stands in for: nothing, or the blank it replaced
    } const cases[] = {
        {"Ordinary", rich(ordinary), 0, "", ordinary, 9000, ""},
        // The reader refuses a font table that names one font twice.
        {"Unreadable", "{\\rtf1{\\fonttbl{\\f0 A;}{\\f0 B;}}" + endless + "}", 0, "LETTER_BODY_UNREADABLE", {}, 1000, ""},
        {"Plain", endless, 1, "LETTER_LINES_BROKEN", endless, 1000, ""},
        {"Rich word", rich(word), 0, "LETTER_LINES_BROKEN", word, 1000, ""},
        {"Rich paragraph", rich(paragraph), 0, "LETTER_LINES_BROKEN", paragraph, 10000, " "},
    };
    // Subject and body are filled in by one arg call, so a body is not searched for %2. The second
    // call does search the finished text, body included, which works as long as no body contains a
    // percent sign with a digit.
    for (const Case& c : cases)
        execute(QStringLiteral("INSERT INTO letters (subject, body, plain) VALUES ('%1', '%2', %3)")
                    .arg(QLatin1String(c.subject), c.body)
                    .arg(c.plain));
    CLetterMainDlg& window = open();
    // The ordinary letter comes first, while no balloon exists yet; later on balloonText() could
    // still find one from the letter before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        choose(QString::fromLatin1(c.subject));
        const QString shown = window.editor()->toPlainText();
        const QStringList lines = shown.split(u'\n');
        // split() returns at least one piece even for an empty text, so the result of max_element
        // can be dereferenced.
        EXPECT_LE(std::max_element(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
            return a.size() < b.size();
        })->size(), c.longestLine);
        // Joining the lines with whatever each break replaced has to give the original text back,
        // character for character. For the unreadable letter only the length is checked: under
        // 25,000 of its two million characters may appear.
        if (!c.text.isEmpty())
            EXPECT_EQ(lines.join(QLatin1String(c.cutGivesWay)), c.text) << "broken, not cut";
        else
            EXPECT_LT(shown.size(), 25000) << "the start of what could not be read";
        EXPECT_EQ(balloonText(), Translate("Letters", c.notice));
        if (!c.plain && !c.text.isEmpty()) {
            // The last block lies behind all the breaks, so bold and 14 points there show that the
            // format was carried across them.
            const QTextCharFormat lastLine = QTextCursor(window.editor()->document()->lastBlock()).charFormat();
            EXPECT_EQ(lastLine.fontWeight(), QFont::Bold) << "formats kept";
            EXPECT_EQ(lastLine.fontPointSize(), 14);
        }
    }
}

TEST_F(LetterMainDlgTest, CancelAtTheSavePromptKeepsTheLetter)
{
    execute("INSERT INTO letters (subject, body, plain) VALUES ('A', 'first', 1), ('B', 'second', 1)");
    CLetterMainDlg& window = open();
    choose(QStringLiteral("A"));
    window.editor()->setPlainText(QStringLiteral("first, changed"));
    Dialog::answerNextModal(IDCANCEL);
    // choose() has already moved the box to B when the question comes, so after Cancel the window
    // must set it back to A as well as keep the changed text.
    choose(QStringLiteral("B"));
    EXPECT_EQ(window.subjectBox()->currentText(), QStringLiteral("A"));
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("first, changed"));

    // Cancel left the letter modified, so the same choice asks again. This time No drops the
    // change and loads B.
    Dialog::answerNextModal(IDNO);
    choose(QStringLiteral("B"));
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("second"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM letters WHERE body='first'"), 1) << "No stores nothing";
}

TEST_F(LetterMainDlgTest, SavingWithoutSubjectOrConnectionShowsWhy)
{
    CLetterMainDlg& window = open();
    window.editor()->setPlainText(QStringLiteral("text"));
    EXPECT_FALSE(window.SaveLetter());
    EXPECT_EQ(balloonText(), Translate(QStringLiteral("Letters"), QStringLiteral("REQUIRE_SUBJECT")));
    EXPECT_TRUE(window.isModified());

    // No subject has been typed yet, so the save chosen at the prompt fails. If New went on
    // regardless, the text would be lost.
    Dialog::answerNextModal(IDYES); // save at the prompt, which fails: New does not go on
    window.OnNewLetter();
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("text"));

    // With the table gone, the save fails in the database even though a subject is given. The
    // letter has to stay modified so that the text can still be saved.
    execute("DROP TABLE letters");
    type(QStringLiteral("Subject"));
    EXPECT_FALSE(window.SaveLetter());
    EXPECT_EQ(balloonText(), Translate(QStringLiteral("Letters"), QStringLiteral("LETTER_SAVE_ERROR")));
    EXPECT_TRUE(window.isModified());
}

TEST_F(LetterMainDlgTest, RecipientsFollowTheFilters)
{
    // Zed's sex 7 and married 9 are neither 0 nor 1, yet he is listed as long as both boxes of
    // each pair are ticked. Cohen's address has no domain, which matters for the e-mail filter at
    // the end.
    execute("INSERT INTO members (id, fname, lname, sex, married, email, deleted, dead) VALUES "
            "(1, 'Dan', 'Levi', 0, 1, 'dan@example.org', 0, 0), (2, 'Sara', 'Cohen', 1, 0, 'sara@', 0, 0), "
            "(3, 'Ada', 'Adler', 1, 1, '', 0, 0), (4, 'Gone', 'Deleted', 0, 0, '', 1, 0), "
            "(5, 'Late', 'Dead', 0, 0, '', 0, 1), (6, 'Odd', 'Zed', 7, 9, 'z@z.z', 0, 0)");
    CLetterMainDlg& window = open();
    EXPECT_EQ(listed(), (QStringList {"Adler Ada", "Cohen Sara", "Levi Dan", "Zed Odd"}))
        << "sorted by last and first name, without the guest, deleted or dead members";

    struct Case {
        int untick;
        QStringList expected;
    };
    const Case cases[] = {
        {CLetterMainDlg::Male, {"Adler Ada", "Cohen Sara"}},
        {CLetterMainDlg::Married, {"Cohen Sara"}},
    };
    // The cases build on each other: Male is still off when Married is unticked, so only Cohen, an
    // unmarried woman, is left. Row 0 is ticked before each change so that there is a tick to
    // clear.
    for (const Case& c : cases) {
        window.recipientList()->SetCheck(0, true);
        window.CheckDlgButton(c.untick, BST_UNCHECKED);
        window.dispatchCommand(c.untick);
        EXPECT_EQ(listed(), c.expected);
        for (int i = 0; i < window.recipientList()->GetCount(); ++i)
            EXPECT_FALSE(window.recipientList()->GetCheck(i)) << "a filter change clears the ticks";
    }
    // Turning Female off as well brings Male back. Married is still off from the loop, so Levi, a
    // married man, stays hidden and the list is empty.
    window.CheckDlgButton(CLetterMainDlg::Female, BST_UNCHECKED);
    window.dispatchCommand(CLetterMainDlg::Female);
    EXPECT_TRUE(window.IsDlgButtonChecked(CLetterMainDlg::Male)) << "a pair is never both off";
    EXPECT_EQ(listed(), QStringList {});

    // Removing the filters first brings everyone back, so the last check depends on the e-mail box
    // alone. Adler has no address and Cohen's is incomplete, which leaves Levi and Zed.
    window.dispatchCommand(CLetterMainDlg::RemoveFilter);
    window.CheckDlgButton(CLetterMainDlg::EmailOnly, BST_CHECKED);
    window.dispatchCommand(CLetterMainDlg::EmailOnly);
    EXPECT_EQ(listed(), (QStringList {"Levi Dan", "Zed Odd"}));
}

TEST_F(LetterMainDlgTest, ARunTakesTheTickedMembersInListOrder)
{
    execute("INSERT INTO members (id, fname, lname, prefix, email) VALUES (1, 'Dan', 'Levi', 'Mr', 'd@x.org'), "
            "(2, 'Sara', 'Cohen', '', 's@x.org'), (3, 'Ada', 'Adler', '', '')");
    execute("INSERT INTO debts (member_id, amount) VALUES (1, 12.5)");
    CLetterMainDlg& window = open();
    CChkListBox* list = window.recipientList();
    // The rows are sorted Adler, Cohen, Levi and are ticked here from the bottom up, so the order
    // of the recipients below can come only from the list.
    list->SetCheck(2, true); // Levi Dan
    list->SetCheck(0, true); // Adler Ada
    type(QStringLiteral("Dear [2]"));
    window.editor()->setPlainText(QStringLiteral("Your balance: [5]"));
    window.CollectRecipients();
    ASSERT_EQ(window.recipients().size(), 2u);
    EXPECT_EQ(window.recipients()[0].lastName, QStringLiteral("Adler"));
    EXPECT_EQ(window.recipients()[1].displayName, QStringLiteral("Mr Levi Dan"));
    EXPECT_EQ(window.recipients()[1].email, QStringLiteral("d@x.org"));
    EXPECT_TRUE(window.subjectHasPlaceholders());
    EXPECT_TRUE(window.bodyHasPlaceholders());

    QString text = QStringLiteral("[2]: [5]");
    // The first argument counts the recipients from 0, so 1 is Levi. [2] gives his first name and
    // [5] his balance, where the debt of 12.5 appears as -12.50.
    window.ReplacePlaceholders(1, text, PlaceholderTarget::PlainText);
    EXPECT_EQ(text, QStringLiteral("Dan: -12.50"));
    text = QStringLiteral("[2]: [5]");
    window.ReplacePlaceholders(2, text, PlaceholderTarget::PlainText);
    EXPECT_EQ(text, QStringLiteral(": ")) << "a page past the last recipient has no values";
    // CollectRecipients alone does not read balances. Levi's was read when his [5] was filled in;
    // Adler's page was never filled in, so his is still unknown.
    EXPECT_FALSE(window.recipients()[0].balanceKnown) << "no balance was read for a text without it";
}

TEST_F(LetterMainDlgTest, TypedSizeOfTenAndAHalfPointsGivesTwoHundredTenTwips)
{
    CLetterMainDlg& window = open();
    window.editor()->setPlainText(QStringLiteral("text"));
    window.editor()->selectAll();
    QComboBox* size = window.editorPane()->sizeBox();
    size->lineEdit()->setFocus();
    size->setEditText(QStringLiteral("10.5"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    CHARFORMAT2 format;
    window.editor()->GetSelectionCharFormat(format);
    // yHeight is in twips, twenty to a point: 10.5 × 20 = 210. PointsText goes the other way, 240
    // / 20 = 12.
    EXPECT_EQ(format.yHeight, 210);
    EXPECT_FALSE(window.isEnded()) << "Enter in the size box does not close the window";
    // Reads the size back from the selection into the box, which shows that the half point
    // survives the round trip.
    window.UpdateFormatButtons();
    EXPECT_EQ(size->currentText(), QStringLiteral("10.5"));
    EXPECT_EQ(RichTextEditPane::PointsText(240), QStringLiteral("12"));
}

TEST_F(LetterMainDlgTest, TheSixthMenuItemInsertsFiveInBothLanguages)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CLetterMainDlg& window = open();
        window.editor()->setFocus();
        QString shown;
        // ShowPlaceholderMenu does not return until the menu closes, so the keys have to come from
        // inside its event loop. The timer fires there, and shown is still alive because the call
        // below is waiting.
        QTimer::singleShot(0, [&shown] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            shown = menu->actions().at(5)->text();
            // The first Down only reaches the first item, so six presses land on the sixth, index
            // 5. Items count from 0, which is why its text is MENU_ITEM_5 and it inserts [5].
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        EXPECT_EQ(window.ShowPlaceholderMenu(QPoint(5, 5)), 30173);
        EXPECT_EQ(shown, Translate(QStringLiteral("Letters"), QStringLiteral("MENU_ITEM_5")));
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("[5]"));
        window.editor()->undo();
        EXPECT_EQ(window.editor()->toPlainText(), QString()) << "the insertion is undoable";
    }
}

TEST_F(LetterMainDlgTest, APreviewedColourIsTakenBackOnCancel)
{
    CLetterMainDlg& window = open();
    window.editor()->setPlainText(QStringLiteral("text"));
    window.editor()->selectAll();
    RichTextEditPane* pane = window.editorPane();
    CColourSplitButton* button = pane->colourButton(RichTextTool::TextColour);
    // Gives the button a known colour that differs from the previewed one, so that a preview left
    // standing after cancel would be noticed.
    button->SetColour(RGB(0, 0, 255));
    pane->OpenPalette(RichTextTool::TextColour);
    ASSERT_NE(pane->openPopup(), nullptr);
    const std::vector<COLORREF>& palette = pane->openPopup()->colours();
    // Has to be an ASSERT, since front() and back() must not be called on an empty list.
    ASSERT_EQ(palette.size(), 140u);
    EXPECT_EQ(palette.front(), RGB(0, 0, 0));
    EXPECT_EQ(palette.back(), RGB(255, 255, 255));
    pane->openPopup()->highlight(RGB(255, 0, 0));
    CHARFORMAT2 format;
    window.editor()->GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0)) << "the colour under the pointer shows at once";
    pane->openPopup()->cancel();
    window.editor()->GetSelectionCharFormat(format);
    // Cancelling puts the selection back to the button's colour; the preview had changed the text
    // but not the button.
    EXPECT_EQ(format.crTextColor, RGB(0, 0, 255));
    EXPECT_EQ(button->colour(), RGB(0, 0, 255));

    // The first palette ended with cancel(), so a new one is opened. Unlike highlight(), choose()
    // changes the button along with the text.
    pane->OpenPalette(RichTextTool::TextColour);
    pane->openPopup()->choose(RGB(0, 128, 0));
    EXPECT_EQ(button->colour(), RGB(0, 128, 0));
    window.editor()->GetSelectionCharFormat(format);
    EXPECT_EQ(format.crTextColor, RGB(0, 128, 0));
}

TEST_F(LetterMainDlgTest, TabInTheEditorIsACharacter)
{
    CLetterMainDlg& window = open();
    // In a dialog Tab normally moves the focus to the next control; here the editor has to take
    // the key itself.
    window.editor()->setFocus();
    QTest::keyClick(window.editor(), Qt::Key_Tab);
    EXPECT_EQ(window.editor()->toPlainText(), QStringLiteral("\t"));
}

TEST_F(LetterMainDlgTest, TheSignatureIsKeptInTheSettings)
{
    // The settings are filled before Create(), which reads them into the controls. The dialog is
    // given no settings of its own and works on the program's.
    app->settings.Letter_Signature = QStringLiteral("The office");
    app->settings.Letter_Signature_Align = 2;
    CLetterSignatureDlg signature(nullptr);
    signature.Create();
    EXPECT_EQ(signature.GetDlgItemText(CLetterSignatureDlg::Signature), QStringLiteral("The office"));
    EXPECT_TRUE(signature.IsDlgButtonChecked(CLetterSignatureDlg::RightAligned));
    signature.SetDlgItemText(CLetterSignatureDlg::Signature, QStringLiteral("The\tgabbai"));
    // The alignment is stored as a number: 2 ticked the right-aligned button above, and centred is
    // expected back as 1 once OK has written the settings.
    signature.CheckDlgButton(CLetterSignatureDlg::CenterAligned, BST_CHECKED);
    signature.pressButton(IDOK);
    EXPECT_EQ(app->settings.Letter_Signature, QStringLiteral("The\tgabbai"));
    EXPECT_EQ(app->settings.Letter_Signature_Align, 1);
}

} // namespace
