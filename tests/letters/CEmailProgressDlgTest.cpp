// The e-mail progress window offscreen: finished at once without messages,
// the cancel question, the texts of result codes, the log pane folding, and
// a mailing shown step by step from a real server on the loopback address.
#include "AppFixture.h"
#include "EmailFakes.h"
#include "SmtpTestServer.h"

#include "letters/CEmailProgressDlg.h"
#include "letters/SmtpResult.h"
#include "platform/FormatC.h"
#include "settings/Velmo2Settings.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

namespace {

// Runs the progress window without a screen, either by calling its result handlers directly or by
// letting it send scripted messages to an SMTP server on this machine. Each test opens the window
// through the fixture, which owns it, and then checks the status field, the log and the button's
// caption. Sending goes on beside the test, so a test has to keep the window's events running
// until the expected state shows. The cancel flag is shared beyond the window and is therefore put
// back to zero after each test.
class EmailProgressDlgTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        MySmtpClient::Timeout = std::chrono::seconds(60);
        app->settings.EmailAccSmtp = QStringLiteral("localhost");
        app->settings.EmailAccAddress = QStringLiteral("office@shul.example");
        app->settings.EmailAccDisplayName = QStringLiteral("Ahavat Zion");
    }
    void TearDown() override
    {
        // The window was given a pointer to app->settings, so it has to be gone before the base
        // class takes the program down. The flag is cleared after that, so that a Yes to the
        // cancel question in one test cannot reach the next.
        dialog.reset();
        EmailCancelFlag() = 0;
        AppFixture::TearDown();
    }
    CEmailProgressDlg& open(CEmailProgressDlgListener* listener)
    {
        // The new window is built before the assignment destroys the previous one, so for a moment
        // both exist. A reference from an earlier open() is dangling after this line.
        dialog = std::make_unique<CEmailProgressDlg>(nullptr, QStringLiteral("EmailProgress"), &app->settings, listener);
        dialog->Create();
        return *dialog;
    }
    static QString text(const char* key) { return Translate(QStringLiteral("EmailProgress"), QString::fromLatin1(key)); }
    // Runs the window's events until the condition holds (a minute at most).
    static bool waitUntil(const std::function<bool()>& condition)
    {
        QDeadlineTimer deadline(60000);
        // The condition is tested before the deadline, so a state reached in the last round still
        // counts. Each round gives the window up to 20 ms for its events and then sleeps 10 ms,
        // which leaves the processor to the sending side. A false result means time ran out, so
        // callers wrap it in ASSERT_TRUE.
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QTest::qSleep(10);
        }
        return true;
    }
    static std::vector<ScriptedMessage> messages(int count)
    {
        std::vector<ScriptedMessage> list;
        for (int i = 0; i < count; ++i)
            list.push_back({{QStringLiteral("m%1@example.org").arg(i)}, {QString()}, {}, {}, QStringLiteral("Notice"),
                QStringLiteral("<p>x</p>")});
        return list;
    }

    static QString summary(int sent, int of, int notSent, int leftOut)
    {
        // The UTF-8 copy is a temporary that lives until the end of the full expression, so the
        // pointer into it stays valid for the whole FormatC call.
        return FormatC(text("SUMMARY").toUtf8().constData(), sent, of, notSent, leftOut);
    }

    std::unique_ptr<CEmailProgressDlg> dialog;
};

TEST_F(EmailProgressDlgTest, WithoutMessagesTheWindowOpensFinishedAndClosesOnItsButton)
{
    ScriptedListener none({});
    // The casts give both entries one type; without them the compiler could not deduce the element
    // type of the list. No listener and a listener with no messages must behave alike.
    for (CEmailProgressDlgListener* listener : {static_cast<CEmailProgressDlgListener*>(nullptr),
             static_cast<CEmailProgressDlgListener*>(&none)}) {
        CEmailProgressDlg& window = open(listener);
        EXPECT_TRUE(window.isFinished());
        EXPECT_EQ(window.GetDlgItemText(IDCANCEL), QStringLiteral("OK"));
        EXPECT_EQ(window.logText(), QString());
        EXPECT_EQ(window.windowTitle(), text("WINDOW_TITLE"));
        window.pressButton(IDCANCEL);
        EXPECT_TRUE(window.isEnded());
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "nothing was asked";
    }
}

TEST_F(EmailProgressDlgTest, ResultCodesShowErrorAndTheSendersTextInStatusAndLog)
{
    CEmailProgressDlg& window = open(nullptr);
    struct Case {
        WPARAM code;
        const char* shown;
    };
    // Code 0 is the success text without the "Error: " prefix. Code 200 has no text of its own and
    // falls back to one that names the number.
    const Case cases[] = {
        {0, "Connected to the mail server"},
        {2, "Error: The connection failed."},
        {145, "Error: The mail server does not support a secure connection (STARTTLS)."},
        {99, "Error: Operation failed."},
        {30, "Error: The server refused the message or one of its addresses."},
        {200, "Error: an unknown fault (code 200)."},
    };
    // Status holds only the latest text while the log keeps them all, so the expected log grows by
    // one line for each code.
    QString log;
    for (const Case& c : cases) {
        window.OnConnected(c.code);
        EXPECT_EQ(window.GetDlgItemText(CEmailProgressDlg::Status), QString::fromUtf8(c.shown));
        log += QString::fromUtf8(c.shown) + u'\n';
    }
    EXPECT_EQ(window.logText(), log);
}

TEST_F(EmailProgressDlgTest, ResultCodesReachAHebrewUserInHebrew)
{
    useHebrew();
    CEmailProgressDlg& window = open(nullptr);
    const std::pair<WPARAM, QString> cases[] = {
        {30, QStringLiteral("שגיאה: שרת הדואר דחה את ההודעה או אחת מכתובותיה.")},
        {99, QStringLiteral("שגיאה: הפעולה נכשלה.")},
        {200, QStringLiteral("שגיאה: תקלה לא מוכרת (קוד 200).")},
    };
    for (const auto& [code, shown] : cases) {
        window.OnSent(code, 0);
        EXPECT_EQ(window.GetDlgItemText(CEmailProgressDlg::Status), shown);
    }
}

// Where the log's first line ends, as a share of the log's width.
double firstLineEnd(CEmailProgressDlg& window)
{
    auto* log = window.findChild<QPlainTextEdit*>();
    // The log starts folded, so it is opened first, and the events are run so that its lines are
    // laid out before they are measured.
    window.pressButton(CEmailProgressDlg::Details);
    QCoreApplication::processEvents();
    const QTextBlock block = log->document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    // A short left-aligned line ends well before the edge, a right-aligned one close to it. In a
    // viewport 400 pixels wide, a line ending at 380 gives 0.95, above the 0.8 the test divides
    // at.
    return (line.naturalTextRect().right()) / log->viewport()->width();
}

TEST_F(EmailProgressDlgTest, LogLinesStandAtTheSideTheReaderStartsFrom)
{
    // English has to come first, because nothing in the loop switches back from Hebrew.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CEmailProgressDlg& window = open(nullptr);
        window.OnConnected(2); // "Error: " and the server's text
        window.show();
        if (hebrew)
            EXPECT_GT(firstLineEnd(window), 0.8) << "right-aligned in Hebrew";
        else
            EXPECT_LT(firstLineEnd(window), 0.8) << "left-aligned in English";
    }
}

TEST_F(EmailProgressDlgTest, ShowingAndHidingTheLogTwiceGivesTheFirstSizeAgain)
{
    CEmailProgressDlg& window = open(nullptr);
    window.show();
    QCoreApplication::processEvents();
    const QSize first = window.size();
    QWidget* log = window.item(CEmailProgressDlg::Log);
    EXPECT_FALSE(log->isVisible());
    // The second round catches a size that creeps, such as a few pixels left behind by each
    // unfolding.
    for (int round = 0; round < 2; ++round) {
        window.pressButton(CEmailProgressDlg::Details);
        QCoreApplication::processEvents();
        EXPECT_TRUE(log->isVisible());
        EXPECT_GT(window.height(), first.height());
        // QRect::bottom() is the last row inside the rectangle, so a button directly below the log
        // passes: a log with top 100 and height 50 has its bottom at 149, the button its top at
        // 150.
        EXPECT_GE(window.item(IDCANCEL)->geometry().top(), log->geometry().bottom());
        window.pressButton(CEmailProgressDlg::Details);
        QCoreApplication::processEvents();
        EXPECT_FALSE(log->isVisible());
        EXPECT_EQ(window.size(), first);
    }
}

TEST_F(EmailProgressDlgTest, ARefusedConnectionEndsWithTheErrorAndNoMoreLines)
{
    int closedPort = 0;
    {
        // The server lives only in this block. What remains is a port number that was valid a
        // moment ago and on which nobody should be listening any more.
        SmtpTestServer gone;
        closedPort = gone.port();
    }
    app->settings.EmailAccSmtpPort = closedPort;
    ScriptedListener listener(messages(2));
    CEmailProgressDlg& window = open(&listener);
    ASSERT_TRUE(waitUntil([&] { return window.isFinished(); }));
    // The log stops at the error: neither the closing lines nor a summary follow, although two
    // messages were waiting.
    EXPECT_EQ(window.logText(), text("CONNECTING") + QStringLiteral("\nError: The connection failed.\n"));
    EXPECT_EQ(window.GetDlgItemText(IDCANCEL), QStringLiteral("OK"));
}

TEST_F(EmailProgressDlgTest, NoToTheCancelQuestionGoesOnAndYesStopsAfterTheMessageBeingSent)
{
    // The delay after the first message holds the second one open long enough to ask the cancel
    // question twice while it is being sent.
    SmtpTestServer server({"--delay-after", "1", "--delay", "600"});
    app->settings.EmailAccSmtpPort = server.port();
    ScriptedListener listener(messages(3));
    CEmailProgressDlg& window = open(&listener);
    EXPECT_FALSE(window.isFinished());
    EXPECT_EQ(window.GetDlgItemText(IDCANCEL), QStringLiteral("Cancel"));
    ASSERT_FALSE(server.waitFor("delaying").isEmpty());
    // The server's report does not mean the window has caught up, since its log changes only as
    // events run. Two SENDING lines mean that m1 is under way.
    ASSERT_TRUE(waitUntil([&] { return window.logText().count(text("SENDING")) == 2; }));
    EXPECT_EQ(window.GetDlgItemText(CEmailProgressDlg::CurrentEmail), QStringLiteral("m1@example.org"));

    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isEnded()) << "Enter does nothing while the worker runs";
    // The answer is queued before the button is pressed, because the question is modal and would
    // otherwise wait for a user.
    Dialog::answerNextModal(IDNO);
    window.pressButton(IDCANCEL);
    EXPECT_EQ(Dialog::lastShownText(), text("PROMPT_CANCEL"));
    EXPECT_FALSE(window.isCancelled());
    EXPECT_EQ(EmailCancelFlag().load(), 0);
    EXPECT_FALSE(window.isEnded());

    Dialog::answerNextModal(IDYES);
    window.pressButton(IDCANCEL);
    EXPECT_TRUE(window.isCancelled());
    EXPECT_FALSE(window.isEnded()) << "the window stays until the worker has finished";
    ASSERT_TRUE(waitUntil([&] { return window.isFinished(); }));
    const QStringList lines = window.logText().split(u'\n', Qt::SkipEmptyParts);
    // m0 was sent. m1 was in progress and is logged as cancelled, and m2 gets no line at all
    // because it was never started. Both count as not sent, hence summary(1, 3, 2, 0).
    EXPECT_EQ(lines, (QStringList {text("CONNECTING"), text("CONNECTED"), text("SENDING") + " m0@example.org",
                         text("SENT"), text("LOG_SENT_TO") + " m0@example.org", text("SENDING") + " m1@example.org",
                         "Error: The operation was cancelled.", text("LOG_NOT_SENT_TO") + " m1@example.org",
                         text("CLOSING"), text("CLOSED"), summary(1, 3, 2, 0)}));
    EXPECT_EQ(listener.done, 2);
    EXPECT_EQ(window.GetDlgItemText(IDCANCEL), QStringLiteral("OK"));
    window.pressButton(IDCANCEL);
    EXPECT_TRUE(window.isEnded());
}

TEST_F(EmailProgressDlgTest, TheWindowEndsWithHowManyWereSentAndLeftOut)
{
    SmtpTestServer server;
    app->settings.EmailAccSmtpPort = server.port();
    std::vector<ScriptedMessage> list = messages(3);
    // One bad address does not stop a message that also has a good one: m1 still goes out and the
    // bad address counts as left out. With the unusable address of the third message that makes 2
    // sent of 3, 1 not sent and 2 left out.
    list[1].to = QStringList {QStringLiteral("no address"), QStringLiteral("m1@example.org")};
    list[1].toNames = QStringList {QString(), QString()};
    list[2].to = QStringList {QStringLiteral("nobody@")}; // nothing usable: not sent
    ScriptedListener listener(list);
    CEmailProgressDlg& window = open(&listener);
    ASSERT_TRUE(waitUntil([&] { return window.isFinished(); }));
    // If the SUMMARY text were missing, both sides of the next comparison could be empty and agree
    // without proving anything.
    EXPECT_FALSE(text("SUMMARY").isEmpty());
    EXPECT_EQ(window.GetDlgItemText(CEmailProgressDlg::Status), summary(2, 3, 1, 2));
    EXPECT_TRUE(window.logText().endsWith(text("CLOSED") + u'\n' + summary(2, 3, 1, 2) + u'\n'))
        << window.logText().toStdString();
}

} // namespace
