// The lines of personal dates on a printed member card, read from the rows
// of member_prefs as the card's query gives them.
#include "MembersFixture.h"

#include "members/PreferenceLine.h"

namespace {

// Each case stores one member_prefs row, reads it back through a query and compares the text that
// FormatPreferenceLine makes of it. The helper line() does the whole round trip and empties the
// table each time, so the cases do not depend on one another or on their order.
class PreferenceLineTest : public MembersFixture {
protected:
    // The line of one row: pref, civil date, comment, Hebrew year (empty for a
    // recurring row), month and day.
    QString line(qint64 pref, const QString& date, const QString& comment, const QString& year, int month, int day)
    {
        run("delete from member_prefs");
        // Each arg call fills the lowest-numbered places still open, so the calls must keep the
        // order of the columns. The year stands unquoted so that an empty one becomes NULL; an
        // empty date or comment is stored as an empty string.
        run(QStringLiteral("insert into member_prefs (member_id, pref, date, comment, hebyear, hebmonth, hebday) "
                           "values(1, %1, '%2', '%3', %4, %5, %6)")
                .arg(pref)
                .arg(date, comment, year.isEmpty() ? QStringLiteral("NULL") : year)
                .arg(month)
                .arg(day));
        SQLite::Table row = db->QueryTable("select member_prefs.* from member_prefs");
        row.ResetRow();
        return FormatPreferenceLine(row);
    }
};

// Month 100 decides for Mevarchim whatever the pref is. Readings count down from -100, so -103 is
// the fourth, VaYera. The year decides how a month is read: 7 is Adar B in 5784 but Nisan in a row
// without a year, where 20 and 30 are the two Adars. The civil date is printed beside a Hebrew
// date only when there is a year, and alone when there is no Hebrew day.
TEST_F(PreferenceLineTest, TheDayAndTheCommentOfEachKindOfRow)
{
    const struct {
        const char* kind;
        qint64 pref;
        const char* date;
        const char* comment;
        const char* year;
        int month, day;
        QString line;
    } cases[] = {
        {"every Shabbat Mevarchim", 5, "", "Kiddush", "", 100, 0, "Shabbat Mevarchim, Kiddush"},
        {"Mevarchim wins over a reading", -103, "", "", "", 100, 0, "Shabbat Mevarchim"},
        {"a weekly reading", -103, "", "His bar mitzva reading", "", 0, 0, "VaYera, His bar mitzva reading"},
        {"a reading code beyond the table", -400, "", "note", "", 0, 0, "note"},
        {"a one-time leap-year Adar II is month 7", 0, "2024-03-24", "", "5784", 7, 14,
            "14th in Adar B, year 5784, 24/03/2024"},
        {"a one-time date without its civil date", 0, "", "Memorial", "5785", 1, 10,
            "10th in Tishrei, year 5785, Memorial"},
        {"recurring Adar I (code 20)", 0, "", "Memorial", "", 20, 7, "7th in Adar A, Memorial"},
        {"recurring Adar II (code 30)", 0, "", "", "", 30, 15, "15th in Adar B"},
        {"recurring Nisan", 0, "2020-04-09", "", "", 7, 15, "15th in Nisan"},
        {"recurring, the day in digits", 0, "", "Yahrzeit of father", "", 30, 22, "22nd in Adar B, Yahrzeit of father"},
        {"a day without a month", 0, "2024-05-01", "Lost month", "", 0, 3, "Lost month"},
        {"a civil date only", 0, "2024-05-01", "", "", 0, 0, "01/05/2024"},
        {"a comment only", 0, "", "Reads the Haftarah", "", 0, 0, "Reads the Haftarah"},
        {"nothing at all", 0, "", "", "", 0, 0, ""},
        {"separators at the ends", 0, "", " , note, ", "", 0, 0, "note"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.pref, c.date, c.comment, c.year, c.month, c.day), c.line) << c.kind;
}

TEST_F(PreferenceLineTest, HebrewTextsInAHebrewInterface)
{
    // The language is switched before the first call, because the text is built inside line().
    useHebrew();
    EXPECT_EQ(line(-100, "", "", "", 0, 0), QStringLiteral("בראשית"));
    EXPECT_EQ(line(0, "", "אזכרה", "", 20, 7), QStringLiteral("ז אדר א, אזכרה"));
    EXPECT_EQ(line(9, "", "", "", 100, 0), QStringLiteral("שבת מברכים"));
}

} // namespace
