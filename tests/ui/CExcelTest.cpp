/*
 * Checks the files a CExcel writes, as spreadsheet XML or as CSV; a csv ending in either case
 * gives CSV. The tests add the styles first, then open the file, begin a worksheet, set column
 * widths, begin rows, write cells and close. Beginning a row or a worksheet ends the one before
 * it, so there are no calls for ending them. Most results are compared as bytes, which also fixes
 * the byte order mark, the line ends and the spacing.
 */
#include "ui/CExcel.h"

#include "TestSupport.h"
#include "platform/TextConversion.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using testsupport::fileBytes;

// Expected files are written here with "\n"; on disk every line ends in CR LF.
QByteArray onDisk(QByteArray text) { return text.replace("\n", "\r\n"); }

} // namespace

TEST(CExcel, WritesTheSpreadsheetByteForByte)
{
    testsupport::ScratchDir dir;
    const QString path = dir.file("book.xml");
    CExcel excel;
    // Sets all sixteen low flag bits at once. The expected style shows what comes of it: one
    // alignment in each direction, Right and Bottom, but five number formats one after the other.
    // Styles are numbered in the order added, here s21 and then s22.
    const int all = excel.AddColumnStyle(0xFFFF, QStringLiteral("12"));
    const int plain = excel.AddColumnStyle(CExcel::AlignLeft | CExcel::AlignTop | CExcel::NumberInteger, QString());
    ASSERT_TRUE(excel.Open(path));
    excel.BeginWorksheet(QStringLiteral("A & B"));
    // A width of 0 asks for automatic fitting; any other is written with two decimals, 40.5 as
    // 40.50.
    excel.AddColumnWidth(0);
    excel.AddColumnWidth(40.5f);
    excel.BeginRow(all, 15);
    // Covers the escapes in one cell: the apostrophe, the angle brackets, the quotes, and a line
    // break that must come out as character references.
    excel.WriteCell(QStringLiteral("it's <1>\r\n\"q\""));
    // The last argument decides the type: this 7 is written as a Number, the same text with false
    // below as a String.
    excel.WriteCell(QStringLiteral("7"), plain, true);
    excel.BeginRow();
    excel.WriteCell(QStringLiteral("7"), all, false);
    // In XML a number gets six decimals, 1.500000, while an integer is written bare.
    excel.WriteNumber(1.5, plain);
    excel.WriteInteger(-3);
    // Closes the open row, table and sheet before starting the next. With no rows there is no
    // Table element at all.
    excel.BeginWorksheet(QStringLiteral("Empty"));
    ASSERT_TRUE(excel.Close());

    // Line ends are written as \n here and turned into CR LF by onDisk. The number formats have no
    // line break between them, so the literal must not be tidied.
    const QByteArray expected = onDisk(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<?mso-application progid=\"Excel.Sheet\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
        " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
        " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
        " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
        " <Styles>\n"
        "  <Style ss:ID=\"Default\" ss:Name=\"Normal\">\n"
        "   <Alignment ss:Vertical=\"Bottom\"/>\n"
        "  </Style>\n"
        "  <Style ss:ID=\"s21\">\n"
        "   <Alignment ss:Horizontal=\"Right\" ss:Vertical=\"Bottom\" ss:WrapText=\"1\"/>\n"
        "  <NumberFormat ss:Format=\"Short Date\"/>  <NumberFormat ss:Format=\"Short Time\"/>"
        "  <NumberFormat ss:Format=\"Currency\"/>  <NumberFormat ss:Format=\"0\"/>  <NumberFormat ss:Format=\"0.00\"/>"
        "   <Borders>\n"
        "    <Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n"
        "    <Border ss:Position=\"Left\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n"
        "    <Border ss:Position=\"Right\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n"
        "    <Border ss:Position=\"Top\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n"
        "   </Borders>\n"
        "   <Font x:Family=\"Swiss\" ss:Size=\"12\" ss:Bold=\"1\" ss:Underline=\"Single\" ss:Italic=\"1\"/>\n"
        "  </Style>\n"
        "  <Style ss:ID=\"s22\">\n"
        "   <Alignment ss:Horizontal=\"Left\" ss:Vertical=\"Top\"/>\n"
        "  <NumberFormat ss:Format=\"0\"/>   <Font x:Family=\"Swiss\"/>\n"
        "  </Style>\n"
        " </Styles>\n"
        " <Worksheet ss:Name=\"A &amp; B\">\n"
        "  <Table ss:ExpandedColumnCount=\"2\">\n"
        "   <Column ss:AutoFitWidth=\"1\"/>\n"
        "   <Column ss:Width=\"40.50\"/>\n"
        "   <Row ss:StyleID=\"s21\" ss:Height=\"15.00\">\n"
        "    <Cell><Data ss:Type=\"String\">it&apos;s &lt;1&gt;&#xD;&#xA;&quot;q&quot;</Data></Cell>\n"
        "    <Cell ss:StyleID=\"s22\"><Data ss:Type=\"Number\">7</Data></Cell>\n"
        "   </Row>\n"
        "   <Row>\n"
        "    <Cell ss:StyleID=\"s21\"><Data ss:Type=\"String\">7</Data></Cell>\n"
        "    <Cell ss:StyleID=\"s22\"><Data ss:Type=\"Number\">1.500000</Data></Cell>\n"
        "    <Cell><Data ss:Type=\"Number\">-3</Data></Cell>\n"
        "   </Row>\n"
        "  </Table>\n"
        " </Worksheet>\n"
        " <Worksheet ss:Name=\"Empty\">\n"
        " </Worksheet>\n"
        "</Workbook>\n");
    EXPECT_EQ(expected, fileBytes(path));
}

TEST(CExcel, WritesCsvWithTheSheetNameLineAndATrailingCommaAfterEveryField)
{
    testsupport::ScratchDir dir;
    struct Case {
        const char* name;
        bool utf8;
        QByteArray start;
    };
    const Case cases[] = {
        {"list.csv", true, "\xEF\xBB\xBF"},
        {"LIST.CSV", true, "\xEF\xBB\xBF"},
        {"ansi.csv", false, ""},
    };
    for (const Case& c : cases) {
        // The ansi.csv case needs a code page with Hebrew letters; this one turns the word below
        // into the four bytes F9 EC E5 ED.
        SetAnsiCodePage(CodePage::Windows1255);
        CExcel excel;
        // Set before Open, since the choice also decides whether the file starts with a byte order
        // mark.
        excel.Utf8 = c.utf8;
        excel.AddColumnStyle(CExcel::NumberDecimal, QString());
        ASSERT_TRUE(excel.Open(dir.file(c.name)));
        EXPECT_FALSE(excel.IsXml());
        excel.BeginWorksheet(QStringLiteral("Sheet"));
        excel.BeginRow(0);
        // In CSV a line break inside a field becomes a space and each quote is doubled, which
        // keeps a row on one line.
        excel.WriteCell(QStringLiteral("two\nlines \"quoted\""));
        excel.WriteNumber(2.25, 0);
        excel.WriteInteger(12);
        excel.BeginRow();
        excel.WriteCell(QStringLiteral("שלום"));
        // Ends the open row and leaves an empty line before the new sheet's name.
        excel.BeginWorksheet(QStringLiteral("Second"));
        ASSERT_TRUE(excel.Close());
        // Comes after Close, so the whole file is written under one code page and later tests do
        // not inherit Windows-1255.
        SetAnsiCodePage(CodePage::Windows1252);

        // The same word takes eight bytes in UTF-8 and four in Windows-1255.
        const QByteArray hebrew
            = c.utf8 ? QByteArray("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D") : QByteArray("\xF9\xEC\xE5\xED");
        const QByteArray expected = c.start
            + onDisk("\"Sheet\",\n\n\"two lines \"\"quoted\"\"\",2.25,12,\n\"" + hebrew + "\",\n\n\"Second\",\n\n");
        EXPECT_EQ(expected, fileBytes(dir.file(c.name))) << c.name;
    }
}

TEST(CExcel, SheetWithoutRowsHasNoTableAndNothingIsWrittenWithoutAFile)
{
    testsupport::ScratchDir dir;
    // Never opened: the writing calls do nothing, and Close reports failure because there is no
    // file.
    CExcel closed;
    closed.BeginRow();
    closed.WriteCell(QStringLiteral("ignored"));
    EXPECT_FALSE(closed.Close());

    CExcel excel;
    ASSERT_TRUE(excel.Open(dir.file("empty.xml")));
    excel.BeginWorksheet(QStringLiteral("Velmora2"));
    // A width alone does not start a table; without a row it leaves no trace in the file.
    excel.AddColumnWidth(0);
    ASSERT_TRUE(excel.Close());
    const QByteArray text = fileBytes(dir.file("empty.xml"));
    EXPECT_TRUE(text.endsWith(onDisk(" </Styles>\n <Worksheet ss:Name=\"Velmora2\">\n </Worksheet>\n</Workbook>\n")));
}

TEST(CExcel, AFileThatCannotBeCreatedIsReportedAndAnOldFileSurvivesAFailedRun)
{
    testsupport::ScratchDir dir;
    CExcel excel;
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(excel.Open(dir.file("no such folder/list.xml")));
    EXPECT_FALSE(excel.IsOpen());

    // Written under a temporary name: the old file stays until Close succeeds.
    const QString path = dir.file("kept.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    auto replacing = std::make_unique<CExcel>();
    ASSERT_TRUE(replacing->Open(path));
    replacing->WriteCell(QStringLiteral("new"));
    EXPECT_EQ(QByteArray("old"), fileBytes(path));
    ASSERT_TRUE(replacing->Close());
    // Only searched for, because a CSV field is surrounded by quotes and a comma.
    EXPECT_TRUE(fileBytes(path).contains("new"));
}

TEST(CExcel, ControlCharactersThatXmlCannotHoldAreLeftOut)
{
    // Below the space character XML 1.0 allows only tab, line feed and carriage return. So \x01
    // and \x1f disappear, the tab stays and the line feed becomes a reference. The literal is
    // split after \x01 because b is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(QStringLiteral("ab\tc&#xA;d"),
        CExcel::Escape(QStringLiteral("a\x01"
                                      "b\tc\nd\x1f"),
            true));
    EXPECT_EQ(QStringLiteral("a\x01"
                             "b"),
        CExcel::Escape(QStringLiteral("a\x01"
                                      "b"),
            false))
        << "CSV keeps the text";
}
