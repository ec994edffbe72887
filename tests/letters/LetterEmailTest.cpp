// The letters window's e-mail run: one message per recipient or blind-copy
// batches, the HTML document of each message with its placeholders and
// statement, the reading direction, a body that cannot be read, and button
// 1340 sending through a real server on the loopback address.
#include "ScopedSeam.h"
#include "SmtpTestServer.h"
#include "StatementFixture.h"

#include "calendar/CivilDateFormat.h"
#include "letters/CEmailProgressDlg.h"
#include "letters/EmailLetterDocument.h"
#include "settings/Velmo2Settings.h"
#include "ui/CRichTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QTimer>

namespace {

// Two of the fixture's members get an address here: 7 is Levi Dan and 8 is Cohen Ruth. Adler Avi,
// whom the last test ticks too, has none.
class LetterEmailTest : public StatementFixture {
protected:
    void SetUp() override
    {
        // Must come first, since the lines below use the application object and the database.
        StatementFixture::SetUp();
        app->settings.EmailAccAddress = QStringLiteral("office@shul.example");
        app->settings.EmailAccDisplayName = QStringLiteral("Ahavat Zion");
        execute("UPDATE members SET email='levi@example.org' WHERE id=7");
        execute("UPDATE members SET email='cohen@example.org' WHERE id=8");
    }
    // Members 100 to 100 + count - 1, listed after the fixture's by name.
    void addMembers(int count)
    {
        // One transaction for all rows spares a commit for each of up to 250 inserts.
        execute("BEGIN TRANSACTION");
        for (int i = 0; i < count; ++i)
            execute(QStringLiteral("INSERT INTO members (id, fname, lname, email, sex, married, deleted, dead) "
                                   "VALUES (%1, 'M', 'Z%2', 'z%2@example.org', 0, 0, 0, 0)")
                        .arg(100 + i)
                        .arg(i, 4, 10, QLatin1Char('0')));
        execute("COMMIT TRANSACTION");
    }
    void write(const QString& subject, const QString& body)
    {
        dialog->subjectBox()->setEditText(subject);
        dialog->editor()->setPlainText(body);
    }
    struct Addressed {
        QStringList to, toNames, bcc, bccNames;
    };
    // Valid after PrepareEmail, for an index below GetMessageCount. Besides fetching, it checks
    // for every message that there are no carbon copies and that each address has its name.
    Addressed recipientsOf(int i)
    {
        Addressed a;
        QStringList cc, ccNames;
        dialog->GetRecipients(i, a.to, a.toNames, cc, ccNames, a.bcc, a.bccNames);
        EXPECT_TRUE(cc.isEmpty() && ccNames.isEmpty());
        EXPECT_EQ(a.to.size(), a.toNames.size());
        EXPECT_EQ(a.bcc.size(), a.bccNames.size());
        return a;
    }
    // GetMessage delivers subject and body together; this helper and the next each pass on one
    // half.
    QString bodyOf(int i)
    {
        QString subject, body;
        dialog->GetMessage(i, subject, body);
        return body;
    }
    QString subjectOf(int i)
    {
        QString subject, body;
        dialog->GetMessage(i, subject, body);
        return subject;
    }
};

TEST_F(LetterEmailTest, WithoutPlaceholdersTheTickedGoInBlindCopyBatchesToTheSendersOwnAddress)
{
    struct Case {
        int members;
        int maxAddresses;
        std::vector<int> batches; // blind copies per message; 0: the recipient is addressed directly
    };
    // 250 by 100 gives two full batches and a rest of 50. Zero or a negative limit means no limit,
    // so one batch holds all. 101 by 100 leaves a single person over, who is addressed directly
    // and not as a blind copy, just like a lone recipient.
    const Case cases[] = {
        {250, 100, {100, 100, 50}},
        {250, 0, {250}},
        {250, -3, {250}},
        {101, 100, {100, 0}},
        {1, 100, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.members << " by " << c.maxAddresses);
        // Removes the members of the previous round. The fixture's own have ids below 100 and
        // stay.
        execute("DELETE FROM members WHERE id >= 100");
        addMembers(c.members);
        app->settings.EmailMaxAddresses = c.maxAddresses;
        open();
        write(QStringLiteral("Notice"), QStringLiteral("Shul news"));
        tick({});
        // Ticks by first letter, which picks exactly the added members, as no name of the fixture
        // starts with Z.
        for (int i = 0; i < dialog->recipientList()->GetCount(); ++i)
            dialog->recipientList()->SetCheck(i, dialog->recipientList()->GetText(i).startsWith(u'Z'));
        ASSERT_TRUE(dialog->PrepareEmail());
        EXPECT_FALSE(dialog->emailPersonalised());
        ASSERT_EQ(dialog->GetMessageCount(), int(c.batches.size()));
        // Collects the addresses in message order, whichever field they were in, for the
        // comparison at the end.
        QStringList everyone;
        for (int i = 0; i < int(c.batches.size()); ++i) {
            const Addressed a = recipientsOf(i);
            if (c.batches[std::size_t(i)] == 0) {
                EXPECT_TRUE(a.bcc.isEmpty());
                ASSERT_EQ(a.to.size(), 1);
                everyone += a.to;
            } else {
                EXPECT_EQ(a.to, QStringList {"office@shul.example"});
                EXPECT_EQ(a.toNames, QStringList {"Ahavat Zion"});
                EXPECT_EQ(a.bcc.size(), c.batches[std::size_t(i)]);
                everyone += a.bcc;
            }
            EXPECT_EQ(subjectOf(i), QStringLiteral("Notice"));
            EXPECT_EQ(bodyOf(i), bodyOf(0)) << "one document serves every batch";
        }
        // Must hold before the loop indexes the list. The loop then shows that nobody is lost,
        // doubled or moved at a batch border: with batches of 100, entry 100 is the first of the
        // second message and must be z0100.
        ASSERT_EQ(everyone.size(), c.members);
        for (int k = 0; k < c.members; ++k)
            EXPECT_EQ(everyone[k], QStringLiteral("z%1@example.org").arg(k, 4, 10, QLatin1Char('0')));
    }
}

TEST_F(LetterEmailTest, NoTickedRecipientGivesNoMessageOrOneWithoutAddresses)
{
    open();
    // The placeholder asks for one message per ticked member, and none is ticked, so there are no
    // messages.
    write(QStringLiteral("Notice [2]"), QStringLiteral("Shul news"));
    ASSERT_TRUE(dialog->PrepareEmail());
    EXPECT_EQ(dialog->GetMessageCount(), 0);
    // Without a placeholder the same dialog gives one message with neither a recipient nor a blind
    // copy. Preparing again replaces the earlier result.
    write(QStringLiteral("Notice"), QStringLiteral("Shul news"));
    ASSERT_TRUE(dialog->PrepareEmail());
    ASSERT_EQ(dialog->GetMessageCount(), 1);
    const Addressed a = recipientsOf(0);
    EXPECT_TRUE(a.to.isEmpty() && a.bcc.isEmpty());
}

TEST_F(LetterEmailTest, APlaceholderInTheSubjectAloneGivesEachRecipientAMessageOfItsOwn)
{
    open();
    write(QStringLiteral("Shana Tova [2]"), QStringLiteral("Best wishes for the year"));
    // Ticked with Levi first, yet message 0 is Cohen's: messages follow the order of the list, not
    // the order of ticking.
    tick({"Levi Dan", "Cohen Ruth"});
    ASSERT_TRUE(dialog->PrepareEmail());
    EXPECT_TRUE(dialog->emailPersonalised());
    ASSERT_EQ(dialog->GetMessageCount(), 2);
    EXPECT_EQ(recipientsOf(0).to, QStringList {"cohen@example.org"});
    EXPECT_EQ(recipientsOf(0).toNames, QStringList {"Cohen Ruth"});
    EXPECT_TRUE(recipientsOf(0).bcc.isEmpty());
    EXPECT_EQ(recipientsOf(1).to, QStringList {"levi@example.org"});
    EXPECT_EQ(subjectOf(0), QStringLiteral("Shana Tova Ruth"));
    EXPECT_EQ(subjectOf(1), QStringLiteral("Shana Tova Dan"));
    // The placeholder is in the subject alone, so the bodies are equal even though the messages
    // are separate.
    EXPECT_EQ(bodyOf(0), bodyOf(1));
    EXPECT_TRUE(bodyOf(0).contains(QStringLiteral("Best wishes for the year")));
    EXPECT_FALSE(bodyOf(0).contains(QStringLiteral("<table")));
}

// A field left empty takes its joining word along in a mailed subject as in
// a printed one: "Shana Tova to [2]" for a member without a first name.
TEST_F(LetterEmailTest, AnEmptyFieldLeavesTheSubjectWithoutItsJoiningWord)
{
    execute("UPDATE members SET fname='' WHERE id=8");
    open();
    write(QStringLiteral("Shana Tova to [2]"), QStringLiteral("Best wishes for the year"));
    CChkListBox* list = dialog->recipientList();
    // Cohen's row is matched by its beginning, since its text has no first name any more. Levi is
    // matched in full.
    for (int i = 0; i < list->GetCount(); ++i)
        list->SetCheck(i, list->GetText(i).startsWith(QStringLiteral("Cohen")) || list->GetText(i) == "Levi Dan");
    ASSERT_TRUE(dialog->PrepareEmail());
    ASSERT_EQ(dialog->GetMessageCount(), 2);
    // Not just the empty value goes but also the word "to" and the space before it, while the
    // other recipient keeps both.
    EXPECT_EQ(subjectOf(0), QStringLiteral("Shana Tova"));
    EXPECT_EQ(subjectOf(1), QStringLiteral("Shana Tova to Dan"));
}

TEST_F(LetterEmailTest, TheDocumentWrapsTheBodyAndEscapesThePlaceholderValues)
{
    execute("UPDATE members SET fname='Dan <b>&' WHERE id=7");
    open();
    write(QStringLiteral("Notice"), QStringLiteral("Dear [2], welcome"));
    // The list shows the name as stored, markup characters included, so the row must be ticked
    // under that text.
    tick({"Levi Dan <b>&"});
    ASSERT_TRUE(dialog->PrepareEmail());
    ASSERT_EQ(dialog->GetMessageCount(), 1);
    const QString body = bodyOf(0);
    EXPECT_TRUE(body.startsWith(QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><html xmlns:v=\"urn:schemas-microsoft-com:vml\"")))
        << body.left(300).toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" "
                                             "content=\"text/html; charset=UTF-8\" />")));
    // The style text comes from the translation table, so the test looks it up instead of
    // repeating it.
    EXPECT_TRUE(body.contains(Translate(QStringLiteral("Letters"), QStringLiteral("CSS_SCRIPT_REPORT")) + "</head><body>"));
    EXPECT_TRUE(body.endsWith(QStringLiteral("</body></html>")));
    // The value is escaped when it is put in: the angle brackets and the ampersand reach the
    // reader as text. The check after the next one makes sure that the raw form is absent as well.
    EXPECT_TRUE(body.contains(QStringLiteral("Dear Dan &lt;b&gt;&amp;, welcome"))) << body.toStdString();
    EXPECT_FALSE(body.contains(QStringLiteral("<b>&")));
}

TEST_F(LetterEmailTest, AnAttachedStatementGivesEachRecipientItsOwnTableAlignedAsTheInterfaceReads)
{
    // English has to come first, because nothing in the loop switches back from Hebrew.
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        open();
        write(QStringLiteral("Statement"), QStringLiteral("Your account"));
        // The attached statement alone makes the run personal: the text has no placeholder, but
        // each table belongs to one member.
        dialog->pressButton(CLetterMainDlg::AttachStatement);
        tick({"Levi Dan", "Cohen Ruth"});
        ASSERT_TRUE(dialog->PrepareEmail());
        EXPECT_TRUE(dialog->emailPersonalised());
        ASSERT_EQ(dialog->GetMessageCount(), 2);
        const QString cohen = bodyOf(0);
        const QString levi = bodyOf(1);
        // Alignment and direction sit on the block around the table and follow the interface
        // language, not the letter.
        const QString div = hebrew ? QStringLiteral("<div style=\"text-align:right;direction:rtl;\"><table")
                                   : QStringLiteral("<div style=\"text-align:left;direction:ltr;\"><table");
        EXPECT_TRUE(cohen.contains(div)) << cohen.toStdString();
        EXPECT_TRUE(cohen.contains(QStringLiteral("Seat")));
        // Pesach is an entry of Levi's account. Finding it here would mean that the tables were
        // mixed up.
        EXPECT_FALSE(cohen.contains(QStringLiteral("Pesach")));
        EXPECT_TRUE(levi.contains(QStringLiteral("Pesach")));
        EXPECT_TRUE(levi.contains(QStringLiteral("Cheques &amp; thanks")));
        EXPECT_TRUE(levi.endsWith(QStringLiteral("</table></div></body></html>"))) << levi.right(80).toStdString();
        // The direction of the whole document depends on the letter's own text, which is not
        // marked right to left here, so it must stay unset under the Hebrew interface too.
        EXPECT_FALSE(levi.contains(QStringLiteral("<html dir=\"rtl\"")))
            << "the interface's direction does not turn the letter";
    }
}

// The e-mailed statement writes its dates as the member statement and every
// list do, in the user's short format; a text that is no date stays as stored.
TEST_F(LetterEmailTest, TheMailedStatementShowsDatesInTheUsersFormat)
{
    // All three texts stand for 2026-01-10, written day first, month first and year first. Day and
    // month differ, so a swap would be noticed.
    const struct {
        int code;
        const char* date;
    } formats[] = {{0, "10/01/2026"}, {10, "01/10/2026"}, {20, "2026/01/10"}};
    for (const bool hebrew : {false, true})
        for (const auto& format : formats) {
            SCOPED_TRACE(QStringLiteral("%1, format %2").arg(hebrew ? "Hebrew" : "English").arg(format.code).toStdString());
            if (hebrew)
                useHebrew();
            // Has to be in place before the letter is prepared and last until the end of the
            // round, so it needs a named object and not a temporary.
            const testsupport::ScopedSeam dateFormat(CivilDateFormatCode, format.code);
            open();
            write(QStringLiteral("Statement"), QStringLiteral("Your account"));
            dialog->pressButton(CLetterMainDlg::AttachStatement);
            tick({"Levi Dan"});
            ASSERT_TRUE(dialog->PrepareEmail());
            ASSERT_EQ(dialog->GetMessageCount(), 1);
            const QString levi = bodyOf(0);
            // The bracket in front and the closing tag behind require the date to fill its cell
            // alone.
            EXPECT_TRUE(levi.contains(QStringLiteral(">%1</td>").arg(format.date))) << levi.toStdString();
            EXPECT_FALSE(levi.contains(QStringLiteral("2026-01-10"))) << "no date as stored";
            EXPECT_TRUE(levi.contains(QStringLiteral(">someday</td>"))) << "a text that is no date as it is";
        }
}

TEST_F(LetterEmailTest, ARichTextMarkedRightToLeftMarksTheDocument)
{
    // The control word rtldoc marks a whole rich text as right to left. The test calls the two
    // functions directly: the first reports the mark, and the second turns it into the dir
    // attribute when told to.
    const std::optional<EmailBody> rtl = ConvertLetterBody(
        QStringLiteral("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}\\viewkind4\\rtldoc shalom\\par}"));
    ASSERT_TRUE(rtl);
    EXPECT_TRUE(rtl->rightToLeft);
    EXPECT_TRUE(rtl->html.contains(QStringLiteral("shalom"))) << rtl->html.toStdString();
    EXPECT_TRUE(EmailDocumentHead(true).contains(QStringLiteral("<html dir=\"rtl\" xmlns:v=")));
    EXPECT_FALSE(EmailDocumentHead(false).contains(QStringLiteral("dir=")));
}

TEST_F(LetterEmailTest, ABodyThatIsNotReadableRichTextIsRefused)
{
    // Plain text, a group that is not closed, a group without the rich text header and an empty
    // text all give an empty optional. The last line is the counter-check that a minimal valid
    // text is accepted.
    for (const char* body : {"plain words", "{\\rtf1 {unclosed", "{\\pict nothing}", ""})
        EXPECT_FALSE(ConvertLetterBody(QString::fromLatin1(body))) << body;
    EXPECT_TRUE(ConvertLetterBody(QStringLiteral("{\\rtf1\\ansi hello}")));
}

TEST_F(LetterEmailTest, WithoutAMailServerTheButtonSaysSoAndOpensNothing)
{
    app->settings.EmailAccSmtp.clear();
    open();
    write(QStringLiteral("Notice"), QStringLiteral("Shul news"));
    tick({"Levi Dan"});
    // Queued before the button is pressed, because the message box is modal and would otherwise
    // hold up the test.
    Dialog::answerNextModal(IDOK);
    dialog->pressButton(CLetterMainDlg::Email);
    EXPECT_EQ(Dialog::lastShownText(), Translate(QStringLiteral("Letters"), QStringLiteral("EMAIL_NO_SERVER")));
    // The server check comes before PrepareEmail, so a refusal leaves no messages behind.
    EXPECT_EQ(dialog->GetMessageCount(), 0) << "nothing was prepared";
}

// A name only highlighted in the list is not ticked: with no one ticked the
// button says so and opens no sending window, in both languages.
TEST_F(LetterEmailTest, WithNoRecipientTickedTheButtonSaysSoAndOpensNothing)
{
    // A server name is set so that the button gets past the missing-server message and reaches the
    // check for recipients. No server needs to run for that.
    app->settings.EmailAccSmtp = QStringLiteral("localhost");
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        open();
        write(QStringLiteral("Notice"), QStringLiteral("Shul news"));
        tick({});
        CChkListBox* list = dialog->recipientList();
        // Makes Levi the current row without ticking him. The assertion after the loop confirms
        // that the row was found, as otherwise the test would prove nothing about highlighting.
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetText(i) == QStringLiteral("Levi Dan"))
                list->setCurrentRow(i);
        ASSERT_GE(list->currentRow(), 0);
        // The sending window, were it opened, would take this answer first.
        Dialog::answerNextModal(IDOK);
        dialog->pressButton(CLetterMainDlg::Email);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0);
        // Drops an answer that was left unused, so that it cannot be taken by a dialog of the next
        // round.
        Dialog::clearPreAnswers();
        EXPECT_EQ(Dialog::lastShownText(), Translate(QStringLiteral("Letters"), QStringLiteral("EMAIL_NO_RECIPIENT")));
        // Two empty texts would also compare equal, so the message itself must exist in both
        // languages.
        EXPECT_FALSE(Translate(QStringLiteral("Letters"), QStringLiteral("EMAIL_NO_RECIPIENT")).isEmpty());
        EXPECT_EQ(dialog->GetMessageCount(), 0) << "nothing was prepared";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<CEmailProgressDlg*>(w), nullptr) << "no sending window";
    }
}

TEST_F(LetterEmailTest, TheEmailButtonSendsEveryTickedMemberALetterAndTheLogSaysWhoGotIt)
{
    SmtpTestServer server;
    app->settings.EmailAccSmtp = QStringLiteral("localhost");
    app->settings.EmailAccSmtpPort = server.port();
    open();
    EXPECT_TRUE(dialog->IsDlgItemEnabled(CLetterMainDlg::Email));
    write(QStringLiteral("Dues of [2]"), QStringLiteral("Dear [0], your balance is [4]."));
    tick({"Levi Dan", "Cohen Ruth", "Adler Avi"});

    QString log;
    // Pressing the button returns only after the sending window is closed, so the test cannot act
    // in between. The timer fires in that window's event loop, looks for it every 50 milliseconds
    // and closes it once the run is finished.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<CEmailProgressDlg*>(w);
            // Checking isEnded as well keeps a later tick from pressing the button on a window
            // that has already ended.
            if (progress && progress->isFinished() && !progress->isEnded()) {
                // Copied out before the window is closed, as it need not exist after pressButton
                // returns.
                log = progress->logText();
                progress->pressButton(IDCANCEL);
            }
        }
    });
    watcher.start(50);
    dialog->pressButton(CLetterMainDlg::Email);
    watcher.stop();

    // The server sees Cohen before Levi, in list order. Adler precedes both but has no address, so
    // his message is skipped and the first data event is Cohen's.
    const QJsonObject cohen = server.waitFor("data");
    const QJsonObject levi = server.waitFor("data");
    ASSERT_FALSE(levi.isEmpty()) << log.toStdString();
    EXPECT_EQ(cohen.value("rcpt").toArray().first().toString(), "cohen@example.org");
    EXPECT_EQ(cohen.value("subject").toString(), "Dues of Ruth");
    // Here the first placeholder gives first name and surname, and the other gives the balance
    // with its side.
    EXPECT_TRUE(cohen.value("body").toString().contains("Dear Ruth Cohen, your balance is 50.00 Debit."))
        << cohen.value("body").toString().toStdString();
    EXPECT_EQ(levi.value("subject").toString(), "Dues of Dan");
    EXPECT_FALSE(server.waitFor("quit").isEmpty());
    EXPECT_EQ(server.count("connect"), 1);
    EXPECT_TRUE(log.contains("Sent to: cohen@example.org")) << log.toStdString();
    EXPECT_TRUE(log.contains("Sent to: levi@example.org")) << log.toStdString();
    // The window names who got no letter and why. The empty address shows as bare brackets, and
    // the message it leaves without recipients gets a line of its own.
    EXPECT_TRUE(log.contains("Left out, not a usable e-mail address: Adler Avi <>")) << log.toStdString();
    EXPECT_TRUE(log.contains("A message without recipients was skipped")) << log.toStdString();
}

} // namespace
