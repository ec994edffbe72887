// The header encoders and the message's bytes: encoded words, mailboxes,
// usable addresses, long subjects, the date and the base64 body.
#include "letters/MailHeaders.h"
#include "letters/MailMessage.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimeZone>

namespace {

TEST(MailHeaders, EncodedWordsAsTheHeaderTakesThem)
{
    struct Case {
        QString text;
        const char* word;
    };
    const Case cases[] = {
        {QStringLiteral("Shana Tova"), "=?UTF-8?Q?Shana_Tova?="},
        {QStringLiteral("a=b?"), "=?UTF-8?Q?a=3Db=3F?="},
        {QStringLiteral("x_y\tz"), "=?UTF-8?Q?x=5Fy=09z?="},
        {QStringLiteral("א"), "=?UTF-8?Q?=D7=90?="},
        {QStringLiteral("say \"hi\""), "=?UTF-8?Q?say_\"hi\"?="},
        {QStringLiteral(""), "=?UTF-8?Q??="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeHeaderWordA(c.text), QByteArray(c.word)) << c.word;
        EXPECT_EQ(EncodeHeaderWordW(c.text), QString::fromLatin1(c.word)) << c.word;
    }
    EXPECT_TRUE(EncodeHeaderWordA(QString()).isNull());
    EXPECT_TRUE(EncodeHeaderWordW(QString()).isNull());
}

TEST(MailHeaders, MailboxesQuoteOnlyPlainNamesThatNeedIt)
{
    const QString address = QStringLiteral("levi@example.org");
    const struct {
        QString name;
        const char* mailbox;
    } cases[] = {
        {QStringLiteral("Cohen Levi"), "Cohen Levi <levi@example.org>"},
        {QStringLiteral("Dan \"Dudu\" Levi"), "\"Dan \\\"Dudu\\\" Levi\" <levi@example.org>"},
        {QStringLiteral("back\\slash"), "\"back\\\\slash\" <levi@example.org>"},
        {QStringLiteral("Levi, Dan"), "\"Levi, Dan\" <levi@example.org>"},
        {QStringLiteral("=?UTF-8?Q?x?="), "=?UTF-8?Q?=3D=3FUTF-8=3FQ=3Fx=3F=3D?= <levi@example.org>"},
        {QStringLiteral("כהן"), "=?UTF-8?Q?=D7=9B=D7=94=D7=9F?= <levi@example.org>"},
        {QStringLiteral("Dan כהן, Jr."), "=?UTF-8?Q?Dan_=D7=9B=D7=94=D7=9F=2C_Jr=2E?= <levi@example.org>"},
        {QStringLiteral(""), "levi@example.org"},
        {QStringLiteral("  "), "levi@example.org"},
        {QString(), "levi@example.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMailAddress(address, c.name), QString::fromUtf8(c.mailbox)) << c.mailbox;
    EXPECT_TRUE(FormatMailAddress(QString(), QStringLiteral("Levi")).isNull());
}

// The sender's mailbox as mail readers take it: python's address parser
// finds no fault in the header and gives back the name and the address
// exactly, and so does a reader that joins encoded words by the mail rules
// (dropping the blanks between them).
TEST(MailHeaders, AMailReaderReadsEveryNameBackWithoutFault)
{
    const QString names[] = {QStringLiteral("משה כהן"), QStringLiteral("Cohen Levi"), QStringLiteral("Levi, Dan"),
        QStringLiteral("Dan \"Dudu\" Levi Jr."), QStringLiteral("כהן (Cohen) <Levi>, \"ש\""),
        QStringLiteral("=?UTF-8?Q?x?="),
        // Longer than one encoded word of 75 characters.
        QStringLiteral("הרב אברהם יצחק בן-דוד כהן הלוי, ירושלים"),
        QStringLiteral("מרדכי בן ציון רוזנברג-אופנהיימר, ציון"),
        QStringLiteral("אַבְרָהָם יְהוֹשֻׁעַ בֶּן-יְהוּדָה מוֹנְטֵיפִיוֹרִי, הַלֵּוִי מִצִּיּוֹן"),
        QStringLiteral("Rosenberg-Oppenheimer-Montefiore-Stern ציון Avraham Yehoshua")};
    for (const QString& name : names) {
        MailMessage m;
        m.fromAddress = QStringLiteral("office@shul.example");
        m.fromName = name;
        m.subject = QStringLiteral("Notice");
        QProcess python;
        python.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import email, email.policy, email.header, json, sys\n"
                               "raw = sys.stdin.buffer.read()\n"
                               "m = email.message_from_bytes(raw, policy=email.policy.default)\n"
                               "h = m['From']\n"
                               "plain = email.message_from_bytes(raw)['From']\n"
                               "print(json.dumps({'defects': [str(d) for d in list(h.defects) + list(m.defects)],\n"
                               "    'name': h.addresses[0].display_name, 'address': h.addresses[0].addr_spec,\n"
                               "    'words': str(email.header.make_header(email.header.decode_header(plain)))}))")});
        ASSERT_TRUE(python.waitForStarted()) << "python3 is needed to read the message back";
        const QByteArray bytes = m.toBytes();
        python.write(bytes);
        python.closeWriteChannel();
        ASSERT_TRUE(python.waitForFinished());
        const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        const QByteArray head = bytes.left(bytes.indexOf("\r\nSubject"));
        EXPECT_EQ(read.value("defects").toArray(), QJsonArray()) << head.toStdString();
        EXPECT_EQ(read.value("address").toString(), m.fromAddress) << head.toStdString();
        EXPECT_EQ(read.value("name").toString(), name) << head.toStdString();
        if (head.contains("=?")) // a plain name stands in its quotes for such a reader
            EXPECT_EQ(read.value("words").toString(), name + QStringLiteral(" <office@shul.example>"))
                << head.toStdString();
    }
}

TEST(MailHeaders, OnlyAddressesThatCannotAddLinesOrRecipientsAreUsable)
{
    for (const char* good : {"levi@example.org", "first.last+tag@sub.example.co.il"})
        EXPECT_TRUE(IsUsableMailAddress(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "levi", "@example.org", "levi@", "a@b@c", "a b@c.org", "a@b.org\r\nDATA",
             "a@b.org\n", "<a@b.org>", "a@b.org,c@d.org", "\"a\"@b.org", "a\t@b.org"})
        EXPECT_FALSE(IsUsableMailAddress(QString::fromLatin1(bad))) << bad;
}

TEST(MailHeaders, ALongSubjectBecomesFoldedWordsOfAtMost75CharactersThatNeverSplitALetter)
{
    EXPECT_EQ(EncodeHeaderWords(QStringLiteral("Shana Tova")), QByteArray("=?UTF-8?Q?Shana_Tova?="));
    EXPECT_EQ(EncodeHeaderWords(QString()), QByteArray("=?UTF-8?Q??="));
    const QString subject = QString(200, QChar(0x05D0)) + QStringLiteral(" and some English words");
    const QList<QByteArray> words = EncodeHeaderWords(subject).split('\n');
    ASSERT_GT(words.size(), 1);
    QByteArray joined;
    for (QByteArray word : words) {
        word = word.trimmed();
        EXPECT_LE(word.size(), 75);
        ASSERT_TRUE(word.startsWith("=?UTF-8?Q?") && word.endsWith("?=")) << word.toStdString();
        const QByteArray inner = word.mid(10, word.size() - 12);
        EXPECT_FALSE(inner.startsWith("=90")) << "a letter was split between two words";
        joined += inner;
    }
    EXPECT_EQ(QByteArray::fromPercentEncoding(joined.replace('_', ' ').replace('=', '%')), subject.toUtf8());
}

TEST(MailMessage, TheBytesCarryNoBlindCopyAndABase64HtmlBodyInShortLines)
{
    MailMessage m;
    m.fromAddress = QStringLiteral("office@shul.example");
    m.fromName = QStringLiteral("Ahavat Zion");
    m.to = QStringList {QStringLiteral("office@shul.example")};
    m.toNames = QStringList {QStringLiteral("Ahavat Zion")};
    m.subject = QStringLiteral("Notice");
    m.html = QString(3000, QChar(0x05E9));
    const QByteArray bytes = m.toBytes();
    const qsizetype split = bytes.indexOf("\r\n\r\n");
    ASSERT_GT(split, 0);
    const QByteArray head = bytes.left(split);
    EXPECT_TRUE(head.contains("\r\nTo: Ahavat Zion <office@shul.example>"));
    EXPECT_TRUE(head.contains("\r\nContent-Type: text/html; charset=\"UTF-8\""));
    EXPECT_TRUE(head.contains("\r\nContent-Transfer-Encoding: base64"));
    EXPECT_TRUE(head.contains("\r\nMessage-ID: <"));
    EXPECT_TRUE(head.contains("@shul.example>"));
    EXPECT_FALSE(head.startsWith("Bcc:") || head.contains("\r\nBcc:"));
    QByteArray body = bytes.mid(split + 4);
    for (const QByteArray& line : body.split('\n'))
        EXPECT_LE(line.size(), 77);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(body.replace("\r\n", ""))), m.html);
}

// The Date header as a mail reader takes it: python's parser gives back the
// moment and its offset, or nothing when the header is not a date.
TEST(MailMessage, TheDateHeaderReadsBackWithItsOffsetEitherSideOfUtc)
{
    const struct {
        int offsetSeconds;
        const char* readBack;
    } cases[] = {
        {2 * 3600, "2026-12-14T17:52:04+02:00"},
        {-(3 * 3600 + 30 * 60), "2026-12-14T17:52:04-03:30"},
    };
    for (const auto& c : cases) {
        MailMessage m;
        m.fromAddress = QStringLiteral("office@shul.example");
        m.subject = QStringLiteral("Notice");
        m.date = QDateTime(QDate(2026, 12, 14), QTime(17, 52, 4), QTimeZone(c.offsetSeconds));
        QProcess python;
        python.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import email, email.utils, sys\n"
                               "m = email.message_from_bytes(sys.stdin.buffer.read())\n"
                               "print(email.utils.parsedate_to_datetime(m['Date']).isoformat())")});
        ASSERT_TRUE(python.waitForStarted()) << "python3 is needed to read the message back";
        python.write(m.toBytes());
        python.closeWriteChannel();
        ASSERT_TRUE(python.waitForFinished());
        EXPECT_EQ(python.readAllStandardOutput().trimmed(), QByteArray(c.readBack))
            << python.readAllStandardError().toStdString() << m.toBytes().left(200).toStdString();
    }
}

TEST(MailMessage, AMailboxTooLongForItsLineLosesItsName)
{
    const QByteArray field = MailAddressField("To", {QStringLiteral("levi@example.org")}, {QString(400, QChar(0x05D0))});
    EXPECT_EQ(field, QByteArray("To: levi@example.org\r\n"));
}

} // namespace
