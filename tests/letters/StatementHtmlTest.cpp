// The HTML tables of e-mailed letters: class words by row kind, styles from
// the language file joined by the separator rule, escaped cells, and a whole
// statement that reads as XML.
#include "StatementFixture.h"

#include "core/SQLiteDatabase.h"
#include "letters/HtmlReportFormat.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

using Format = CLetterMainDlg::HtmlReportFormat;

// Each test builds statements or bare tables over the rows of StatementFixture and compares the
// markup as text. useStyles swaps the language file, so that the expected styles are written in
// the test itself; rowClasses reduces a table to the classes of its rows.
class StatementHtmlTest : public StatementFixture {
protected:
    // A language file whose "Letters" section holds just these styles.
    void useStyles(const QList<std::pair<QString, QString>>& styles)
    {
        QString entries;
        // The value is escaped because it becomes XML text. The key goes in as it stands, so it
        // must hold no quotes or markup.
        for (const auto& [key, value] : styles)
            entries += QStringLiteral("<Entry key=\"%1\">%2</Entry>").arg(key, value.toHtmlEscaped());
        const QString path = data.file(QStringLiteral("Styles.xml"));
        QFile file(path);
        // A failed ASSERT here leaves just this helper; the calling test runs on with the language
        // loaded before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Language language=\"Test\" code=\"en\" "
                                  "direction=\"ltr\"><Section name=\"Letters\">%1</Section></Language>")
                       .arg(entries)
                       .toUtf8());
        // Closing flushes the buffered text, so LoadLanguageFile reads the whole file.
        file.close();
        ASSERT_TRUE(LoadLanguageFile(path));
    }
    static QStringList rowClasses(const QString& html)
    {
        QStringList classes;
        // Matches rows whose class is the first attribute, in document order. A row tag written
        // otherwise would be missing from the list.
        const QRegularExpression row(QStringLiteral("<tr class=\"([^\"]*)\""));
        for (auto it = row.globalMatch(html); it.hasNext();)
            classes << it.next().captured(1);
        return classes;
    }
};

TEST_F(StatementHtmlTest, RowsAreMarkedHeaderFirstThenAlternatingDataTheLastAndTheFooter)
{
    CLetterMainDlg& window = open();
    window.pressButton(CLetterMainDlg::AttachStatement);
    LetterRecipient levi = recipient(7);
    QString html;
    window.BuildStatementHtml(levi, html);
    // Levi's eight bookkeeping rows give seven data rows. Alternation starts with DataAlt, so the
    // seventh is DataAlt again and takes the extra word Last; the footer does not.
    EXPECT_EQ(rowClasses(html),
        QStringList(
            {"Header First", "DataAlt", "Data", "DataAlt", "Data", "DataAlt", "Data", "DataAlt Last", "Footer"}));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<table class=\"Report\" style=\"")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</tr></table>")));

    LetterRecipient cohen = recipient(8);
    QString one;
    window.BuildStatementHtml(cohen, one);
    // A single data row is the first and the last at once. It takes Last but not First, which
    // belongs to the heading.
    EXPECT_EQ(rowClasses(one), QStringList({"Header First", "DataAlt Last", "Footer"}));
    EXPECT_TRUE(one.contains(QRegularExpression(QStringLiteral("<td class=\"Warning\" style=\"[^\"]*\">50.00</td>"))))
        << one.toStdString();
    // A cell without marks still gets its class attribute, left empty.
    EXPECT_TRUE(
        one.contains(QRegularExpression(QStringLiteral("<td class=\"\" style=\"[^\"]*\">0.00</td></tr></table>"))));

    LetterRecipient adler = recipient(9);
    QString none;
    window.BuildStatementHtml(adler, none);
    EXPECT_EQ(rowClasses(none), QStringList({"Header First", "Footer"})) << "no rows: the heading and the balance";
    EXPECT_EQ(none.count(QStringLiteral(">0.00</td>")), 2);
}

TEST_F(StatementHtmlTest, CellTextsAreEscapedAndMarkedCellsNamed)
{
    CLetterMainDlg& window = open();
    LetterRecipient levi = recipient(7);
    QString html;
    window.BuildStatementHtml(levi, html);
    EXPECT_TRUE(html.contains(QStringLiteral(">Cheques &amp; thanks</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Refund &lt;late&gt;</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<late>")));
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<td class=\"Warning\" style=\"[^\"]*\">-20"))))
        << "the refund's credit";

    QString marks;
    {
        // The writer appends to the string it was given, and its destructor adds the closing tags.
        // The inner block ends its life before the string is examined.
        Format table(marks);
        table.AddCell(Format::Warning | Format::Good | Format::Bold, QStringLiteral("\"it's\""));
    }
    EXPECT_TRUE(marks.contains(QStringLiteral("<td class=\"Warning Good Bold\"")));
    // QString::toHtmlEscaped leaves an apostrophe alone, so &#39; takes more than a call to it.
    EXPECT_TRUE(marks.contains(QStringLiteral(">&quot;it&#39;s&quot;</td>")));
    EXPECT_TRUE(marks.endsWith(QStringLiteral("</tr></table>"))) << "the writer closes its table when it goes";
}

TEST_F(StatementHtmlTest, StylesAreJoinedByOneSeparatorPastBlanksAndComments)
{
    // The values differ in how they end: without a semicolon, with one, and with a semicolon that
    // stands only inside a CSS comment.
    useStyles({{"CSS_TABLE_TD", "color:red"}, {"CSS_TABLE_TR_LAST_TD", "font-weight:bold"},
        {"CSS_TABLE_TR_DATA", "background:white;"}, {"CSS_TABLE_WARNING", "color:blue /* a note; here */"}});
    QString html;
    {
        Format table(html);
        // Both flags are set before the first cell, since the row's opening tag stands ahead of
        // its cells and carries their words: Last, but no First.
        table.lastRow = true;
        table.firstRow = false;
        table.AddCell(0, QStringLiteral("x"));
        table.AddCell(Format::Warning, QStringLiteral("y"));
    }
    EXPECT_TRUE(html.contains(QStringLiteral("<tr class=\"Data Last\" style=\"background:white;\">")));
    // The cell rule comes first, then the rule for cells of the last row. color:red has no
    // semicolon, so one is put between them and none after the end.
    EXPECT_TRUE(html.contains(QStringLiteral("style=\"color:red;font-weight:bold\">x</td>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("style=\"color:red;font-weight:bold;color:blue /* a note; here */\">y")));

    struct Case {
        const char* written;
        const char* fragment;
        const char* expected;
    } cases[] = {
        {"style=\"", "a:1", "style=\"a:1"},
        {"style=\"a:1;", "b:2", "style=\"a:1;b:2"},
        {"style=\"a:1  ", "b:2", "style=\"a:1  ;b:2"},
        {"style=\"a:1 /* c; */ ", "b:2", "style=\"a:1 /* c; */ ;b:2"},
        {"style=\"a:1; /* c */", "b:2", "style=\"a:1; /* c */b:2"},
        {"", "a:1", "a:1"},
    };
    for (const Case& c : cases) {
        QString out = QString::fromUtf8(c.written);
        // The temporary writer is destroyed at the end of this statement. The exact comparison
        // below also shows that a writer without cells adds no closing tags.
        Format(out).AppendStyle(QString::fromUtf8(c.fragment));
        EXPECT_EQ(out, QString::fromUtf8(c.expected)) << c.written;
    }
}

TEST_F(StatementHtmlTest, MissingStyleKeysGiveEmptyStylesAndTheSameClasses)
{
    useStyles({});
    CLetterMainDlg& window = open();
    LetterRecipient cohen = recipient(8);
    QString html;
    window.BuildStatementHtml(cohen, html);
    EXPECT_TRUE(
        html.startsWith(QStringLiteral("<table class=\"Report\" style=\"\"><tr class=\"Header First\" style=\"\">")));
    // Equal counts mean that no style attribute holds text.
    EXPECT_EQ(html.count(QStringLiteral("style=\"\"")), html.count(QStringLiteral("style=")));
    EXPECT_EQ(rowClasses(html), QStringList({"Header First", "DataAlt Last", "Footer"}));
}

TEST_F(StatementHtmlTest, AWholeStatementReadsAsXml)
{
    for (bool hebrew : {false, true}) {
        // Hebrew comes second because nothing in the loop switches back to English.
        if (hebrew)
            useHebrew();
        CLetterMainDlg& window = open();
        window.pressButton(CLetterMainDlg::AttachStatement);
        LetterRecipient levi = recipient(7);
        QString html;
        window.BuildStatementHtml(levi, html);
        // The reader reports unclosed tags, bare ampersands and entities that XML does not define,
        // such as &nbsp;.
        QXmlStreamReader xml(html);
        QStringList elements;
        QString tableStyle;
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            elements << xml.name().toString();
            if (elements.size() == 1)
                tableStyle = xml.attributes().value("style").toString();
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << html.toStdString();
        EXPECT_EQ(elements.value(0), "table");
        EXPECT_EQ(elements.count("tr"), 9);
        // The heading has 8 cells, seven data rows have 8 each less the one missing, and the
        // footer has 3: 8 + 56 - 1 + 3 = 66.
        EXPECT_EQ(elements.count("td"), 8 + 7 * 8 - 1 + 3) << "the unreadable date's row has seven cells";
        // Comparing with the flag checks both ways: the direction is there in Hebrew and absent in
        // English.
        EXPECT_EQ(tableStyle.contains("direction:rtl"), hebrew);
    }
}

} // namespace
