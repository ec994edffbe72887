// The statement a letter carries, printed in both languages and read back
// from the PDF: every amount whole with its minus in front, the lines in date
// order, and the member's balance under its own caption.
#include "StatementFixture.h"

#include "../calendar_window/PrintedPages.h"

#include "calendar/CivilDateFormat.h"
#include "calendar/LocalClock.h"
#include "ui/CRichTextBox.h"

#include <QComboBox>

namespace {

// The text whole: no digit, point or minus glued to either end.
qsizetype wholeAt(const QString& page, const QString& text, qsizetype from = 0)
{
    return page.indexOf(
        QRegularExpression(QStringLiteral("(?<![\\d.,-])%1(?![\\d])").arg(QRegularExpression::escape(text))), from);
}

class MoneyOnPaper : public StatementFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        StatementFixture::SetUp();
        if (GetParam())
            useHebrew();
        // Adler (9) gets the four amounts; Shalev (10) lives at a Hebrew address.
        execute("INSERT INTO members (id, fname, lname, address, city, sex, married, deleted, dead) VALUES "
                "(10, 'משה', 'שלו', 'הרצל 12', 'חיפה', 0, 1, 0, 0)");
        execute("INSERT INTO debts (id, member_id, amount, comment, date) VALUES "
                "(20, 9, 0.01, 'a', '2026-01-05'), (21, 9, 9999999.99, 'b', '2026-03-07'), "
                "(22, 10, 1000, 'c', '2026-01-05')");
        execute("INSERT INTO credits (id, member_id, main_id, amount, comment, date, reference) VALUES "
                "(20, 9, 20, 1000, 'd', '2026-02-06', ''), (21, 9, 21, -20, 'e', '2026-04-08', ''), "
                "(22, 10, 22, 0.01, 'f', '2026-02-06', '')");
    }
};

TEST_P(MoneyOnPaper, TheLettersStatementPrintsEveryAmountWholeAndItsBalance)
{
    open();
    dialog->subjectBox()->setEditText(QStringLiteral("Statement"));
    dialog->editor()->setPlainText(QStringLiteral("Your account:"));
    dialog->pressButton(CLetterMainDlg::AttachStatement);
    tick({"Adler Avi", "שלו משה"});
    const QStringList pages
        = printed::printThrough(data.file("letters.pdf"), [&] { dialog->pressButton(CLetterMainDlg::Print); });
    ASSERT_EQ(pages.size(), 2);
    const QString& adler = pages[0];
    qsizetype at = 0;
    for (const char* amount : {"0.01", "1000.00", "9999999.99", "-20.00"}) {
        at = wholeAt(adler, amount, at);
        EXPECT_GE(at, 0) << amount << " whole and after the lines before it\n" << adler.toStdString();
    }
    // 1000 paid, 20 refunded, 10000000 owed: 9,999,020.00 to pay.
    EXPECT_GE(wholeAt(adler, "9999020.00"), 0) << adler.toStdString();
    EXPECT_TRUE(adler.contains(Translate("LetterAttachReport", "BALANCE_CAPTION"))) << adler.toStdString();
    EXPECT_FALSE(adler.contains(QRegularExpression("\\d\\.\\d\\d-"))) << "a minus behind a number";
    // The dates as every list shows them, not as they are stored.
    for (const CivilDate date : {CivilDate(5, 1, 2026), CivilDate(6, 2, 2026), CivilDate(7, 3, 2026), CivilDate(8, 4, 2026)})
        EXPECT_GE(wholeAt(adler, FormatCivilDate(date)), 0) << FormatCivilDate(date).toStdString() << "\n" << adler.toStdString();
    EXPECT_FALSE(adler.contains("2026-01-05")) << adler.toStdString();

    const QString& shalev = pages[1];
    EXPECT_GE(wholeAt(shalev, "1000.00"), 0) << shalev.toStdString();
    EXPECT_GE(wholeAt(shalev, "0.01"), 0) << shalev.toStdString();
    EXPECT_GE(wholeAt(shalev, "999.99"), 0) << "the balance\n" << shalev.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, MoneyOnPaper, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "Hebrew" : "English"; });

} // namespace
