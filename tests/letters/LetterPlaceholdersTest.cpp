// Placeholders of letters: the values of each recipient, one pass over the
// text, values escaped for RTF and HTML, and balances read to the cent.
#include "AppFixture.h"

#include "letters/LetterPlaceholders.h"
#include "letters/LetterRecipient.h"
#include "ui/CRichTextBox.h"

namespace {

// Fills in the five name fields and leaves the rest of LetterRecipient at its defaults, so a test
// that needs a balance hands one to replaced() instead.
LetterRecipient recipient(const QString& prefix, const QString& first, const QString& middle, const QString& last,
    const QString& suffix)
{
    LetterRecipient r;
    r.prefix = prefix;
    r.firstName = first;
    r.middleName = middle;
    r.lastName = last;
    r.suffix = suffix;
    return r;
}

// Runs ReplacePlaceholders with two nested callbacks: the outer one asks PlaceholderValue for
// field n, the inner one supplies the balance when it is asked for. Counting the inner calls shows
// whether a text made the program look up a balance at all. The count is added to, not reset, so a
// counter used for two texts holds the sum.
QString replaced(const QString& text, const LetterRecipient* who, Money balance = Money(),
    PlaceholderTarget target = PlaceholderTarget::PlainText, int* balanceReads = nullptr)
{
    return ReplacePlaceholders(text, target, [&](int n) {
        return PlaceholderValue(n, who, [&] {
            if (balanceReads)
                ++*balanceReads;
            return balance;
        });
    });
}

class LetterPlaceholdersTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The expected texts below hold the words Debit and Credit, so the English file must be
        // loaded before a test runs.
        LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
    }
};

TEST_F(LetterPlaceholdersTest, NamesOfARecipient)
{
    struct Case {
        LetterRecipient who;
        const char* text;
        const char* expected;
    };
    // [0] puts the first name before the last, [1] the last before the first, and [2] and [3] give
    // each alone. In the third case only the inner names change places: the prefix stays in front
    // and the suffix at the end.
    const Case cases[] = {
        {recipient("", "Dan", "", "Levi", ""), "[0]|[1]|[2]|[3]", "Dan Levi|Levi Dan|Dan|Levi"},
        // one pass over the doubled blanks leaves two where three empty names meet
        {recipient("", "Dan", "", "", "Jr"), "[0]", "Dan  Jr"},
        {recipient("Rabbi", "Dan", "Moshe", "Levi", "Jr"), "[0] / [1]", "Rabbi Dan Moshe Levi Jr / Rabbi Levi Dan Moshe Jr"},
        // the same placeholder twice, and text around it
        {recipient("", "Dan", "", "Levi", ""), "Dear [2], dear [2]!", "Dear Dan, dear Dan!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaced(QString::fromUtf8(c.text), &c.who), QString::fromUtf8(c.expected)) << c.text;
}

TEST_F(LetterPlaceholdersTest, BalancesAreReadToTheCent)
{
    struct Case {
        qint64 cents;
        const char* withSide;
        const char* signedText;
    };
    // [4] gives the amount without a sign and then the side in words, [5] gives the sign instead.
    // Zero has neither: no side and no plus.
    const Case cases[] = {
        {-1250, "12.50 Debit", "-12.50"},
        {1250, "12.50 Credit", "+12.50"},
        {0, "0.00", "0.00"},
    };
    const LetterRecipient who = recipient("", "Dan", "", "Levi", "");
    for (const Case& c : cases) {
        EXPECT_EQ(replaced(QStringLiteral("[4]"), &who, Money::fromCents(c.cents)), QString::fromUtf8(c.withSide));
        EXPECT_EQ(replaced(QStringLiteral("[5]"), &who, Money::fromCents(c.cents)), QString::fromUtf8(c.signedText));
    }
    // a float sum a hair below zero is no debt
    EXPECT_EQ(BalanceWithSide(Money::fromReal(0.1 + 0.2 - 0.3)), QStringLiteral("0.00"));
    // At two decimals -0.004 is zero, and the minus sign must go with the lost digits.
    EXPECT_EQ(SignedBalance(Money::fromReal(-0.004)), QStringLiteral("0.00"));
}

TEST_F(LetterPlaceholdersTest, TextsWithoutWholePlaceholdersStayAsTheyAre)
{
    const LetterRecipient who = recipient("", "Dan", "", "Levi", "");
    // A placeholder is a bracket, one digit from 0 to 5 and a bracket, with nothing between them:
    // 6 is out of range, x is no digit, a blank or an RTF control word before the 2 breaks it up.
    for (const char* text : {"No placeholders here", "[6] [x] [] [", "{\\rtf1 [{\\f1 2}]}", "[ 2]"}) {
        int reads = 0;
        EXPECT_FALSE(HasPlaceholders(QString::fromLatin1(text))) << text;
        EXPECT_EQ(replaced(QString::fromLatin1(text), &who, Money(), PlaceholderTarget::Rtf, &reads),
            QString::fromLatin1(text));
        EXPECT_EQ(reads, 0) << "no balance is read for " << text;
    }
    int reads = 0;
    replaced(QStringLiteral("[0] [3]"), &who, Money(), PlaceholderTarget::PlainText, &reads);
    EXPECT_EQ(reads, 0);
    // Three balance placeholders stand here but two different ones: the second [4] must not ask
    // again, so the counter goes from 0 to 2.
    replaced(QStringLiteral("[4] [5] [4]"), &who, Money(), PlaceholderTarget::PlainText, &reads);
    EXPECT_EQ(reads, 2) << "each balance placeholder asks once";
}

TEST_F(LetterPlaceholdersTest, WithoutARecipientEveryPlaceholderIsEmpty)
{
    // The letters around the placeholders show that nothing else is lost, and the balance fields
    // stay empty too although a Money is at hand.
    EXPECT_EQ(replaced(QStringLiteral("a[0]b[1]c[2]d[3]e[4]f[5]g"), nullptr), QStringLiteral("abcdefg"));
}

TEST_F(LetterPlaceholdersTest, AValueIsNeverReplacedAgain)
{
    // The names themselves look like placeholders. If the result were gone over again, the first
    // name would turn into "5.00 Debit" and show a balance the letter's text never asked for.
    const LetterRecipient who = recipient("", "[4]", "", "[0]", "");
    int reads = 0;
    EXPECT_EQ(replaced(QStringLiteral("[2] [3]"), &who, Money::fromCents(-500), PlaceholderTarget::PlainText, &reads),
        QStringLiteral("[4] [0]"));
    EXPECT_EQ(reads, 0) << "a first name that reads [4] reveals no balance";
}

TEST_F(LetterPlaceholdersTest, ValuesAreEscapedForTheirText)
{
    // Each name carries the characters that mean something in one format: a bare brace or
    // backslash would open, close or start a command in RTF, and <, & and quotes are markup in
    // HTML. Plain text takes the name as it is.
    const LetterRecipient who = recipient("", "Dan}{\\", "", "<Levi & \"Co\">", "");
    EXPECT_EQ(replaced(QStringLiteral("[2]"), &who, Money(), PlaceholderTarget::Rtf), QStringLiteral("Dan\\}\\{\\\\"));
    EXPECT_EQ(replaced(QStringLiteral("[3]"), &who, Money(), PlaceholderTarget::Html),
        QStringLiteral("&lt;Levi &amp; &quot;Co&quot;&gt;"));
    EXPECT_EQ(replaced(QStringLiteral("[3]"), &who, Money(), PlaceholderTarget::PlainText),
        QStringLiteral("<Levi & \"Co\">"));
}

TEST_F(LetterPlaceholdersTest, RtfWithNamesReadsBackInTheEditor)
{
    CRichTextBox source;
    source.setPlainText(QStringLiteral("Dear [0], shalom"));
    const QString rtf = source.GetRtf();
    // The editor's own RTF must keep [0] in one piece, or there would be nothing to replace in the
    // steps below.
    ASSERT_TRUE(HasPlaceholders(rtf));
    struct Case {
        LetterRecipient who;
        const char* expected;
    };
    // The first name would break the RTF if its braces went in bare; the second checks that
    // letters outside ASCII survive the way into RTF and back.
    const Case cases[] = {
        {recipient("", "Dan {the} \\first", "", "Levi", ""), "Dear Dan {the} \\first Levi, shalom"},
        {recipient("", "דן", "", "לוי", ""), "Dear דן לוי, shalom"},
    };
    for (const Case& c : cases) {
        CRichTextBox copy;
        ASSERT_TRUE(copy.SetRtf(replaced(rtf, &c.who, Money(), PlaceholderTarget::Rtf))) << c.expected;
        EXPECT_EQ(copy.toPlainText(), QString::fromUtf8(c.expected));
    }
}

TEST_F(LetterPlaceholdersTest, BalanceOfAMemberFromTheFile)
{
    execute("INSERT INTO members (id, fname, lname) VALUES (5, 'Dan', 'Levi'), (6, 'Sara', 'Cohen'), (7, 'Ada', 'Bar')");
    execute("INSERT INTO debts (member_id, amount) VALUES (5, 20), (5, 2.5), (7, 0.3)");
    // Member 5 has 10 in credits against 22.50 in debts, hence -1250 cents. Member 6 has no rows
    // and gets zero. Member 7 has 0.1 + 0.2 against 0.3, which floating point does not bring to
    // exactly zero, yet the cents must.
    execute("INSERT INTO credits (member_id, amount) VALUES (5, 10), (7, 0.1), (7, 0.2)");
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    SQLite::Database* db = app->database.GetDatabase();
    struct Case {
        qint64 id;
        qint64 cents;
    };
    for (const Case c : {Case {5, -1250}, Case {6, 0}, Case {7, 0}}) {
        LetterRecipient who;
        who.id = c.id;
        EXPECT_EQ(GetRecipientBalance(who, db).cents(), c.cents) << c.id;
        EXPECT_TRUE(who.balanceKnown);
    }
    // Member 5 stands at -1250 cents in the file, so a result of 42 can only come from the balance
    // already held in the recipient.
    LetterRecipient known;
    known.id = 5;
    known.balanceKnown = true;
    known.balance = Money::fromCents(42);
    EXPECT_EQ(GetRecipientBalance(known, db).cents(), 42) << "a known balance is not read again";
}

} // namespace
