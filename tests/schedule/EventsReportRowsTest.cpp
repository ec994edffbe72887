// The events and chiuvs report's content, built over a members file that the
// test writes: who is listed for which Shabbat, holiday or year, and how.
#include "EventsReportFixture.h"

#include "calendar/HebrewDateText.h"
#include "core/LanguageDocument.h"
#include "schedule/EventsReportRows.h"

#include <QStringList>

#include <functional>

namespace {

// The Shabbatot of the fixture.
const HebrewDate kMay9 = civil(9, 5, 2026); // week A: most of the rows
const HebrewDate kAfterSukkot = civil(11, 10, 2025); // Sukkot fell on the Tuesday before
const HebrewDate kJune13 = civil(13, 6, 2026); // a chiuv on the Shabbat before
const HebrewDate kJuly18 = civil(18, 7, 2026); // the ages by reading

// The kind's numeric value is the index into this string, so the letters must stay in the order of
// the kind enumeration: the expected lines below read B for a birthday, M for a bar or bat mitzva,
// A for an anniversary, C for a chiuv and P for a preference.
const char kinds[] = "BMACPV";

// One line per entry: the group's civil date, the kind, last and first name.
QStringList listing(const EventReport& report)
{
    QStringList lines;
    // The date printed is the group's, not the entry's own: a birthday on Monday 4 May 2026 is
    // printed under Shabbat 9 May. Both names go into one arg call, so a percent sign in the first
    // would not be taken for a place marker.
    for (const EventReportGroup& group : report.groups)
        for (const EventReportEntry& e : group.entries)
            lines << QStringLiteral("%1 %2 %3 %4").arg(stored(group.date)).arg(QChar(kinds[e.kind])).arg(e.lastName, e.firstName);
    return lines;
}

// Each test starts from the same seventeen members, and many expected lists depend on several of
// them at once. A new row dated near one of the fixture's Shabbatot, or sharing a reading with
// one, changes those lists and the counts in the year tests.
class EventsReportRowsTest : public EventsReportFixture {
protected:
    void SetUp() override
    {
        EventsReportFixture::SetUp();
        fillMembers();
    }

    void fillMembers()
    {
        // These dates surround Shabbat 9 May: Sunday 3 to Wednesday 6 May lie in the week before
        // it, Sunday 10 and Friday 15 May in the week after. Which side counts for the Shabbat
        // depends on the precede options.
        const HebrewDate sunBefore = civil(3, 5, 2026), monday = civil(4, 5, 2026), tuesday = civil(5, 5, 2026),
                         wednesday = civil(6, 5, 2026), sunAfter = civil(10, 5, 2026), friday = civil(15, 5, 2026);
        member(1, "Dan", "Levi", 0, "birth='" + bornYearsBefore(sunBefore, 40) + "'");
        personal(1, PersonalDates::Birthday, sunBefore);
        // Falls on the day after the Shabbat, so Eli is listed under 9 May only when events follow
        // their Shabbat.
        member(2, "Eli", "Cohen", 0);
        personal(2, PersonalDates::Birthday, sunAfter);
        // A woman with two rows: ignoring women drops her birthday but keeps her chiuv. The spaces
        // around and inside the comment check that only the outer ones are trimmed.
        member(3, "Sara", "Levi", 1);
        personal(3, PersonalDates::Birthday, monday);
        personal(3, PersonalDates::Obligation, tuesday, "  her  father   ");
        // Gad and Hur have rows inside the week, yet appear in no expected list: a deleted or dead
        // member must stay out.
        member(4, "Gad", "Deleted", 0, "deleted=1");
        personal(4, PersonalDates::Birthday, monday);
        member(5, "Hur", "Dead", 0, "dead=1");
        personal(5, PersonalDates::Obligation, monday);
        // Two couples: the wife's row first, then the husband's first.
        member(6, "Avi", "Mizrahi", 0, "married=1, partner_id=7, wedding='" + bornYearsBefore(wednesday, 25) + "'");
        member(7, "Rina", "Mizrahi-Tal", 1, "married=1, partner_id=6, wedding='" + bornYearsBefore(wednesday, 25) + "'");
        member(8, "Yosef", "Peretz", 0, "married=1, partner_id=9");
        member(9, "Lea", "Peretz", 1, "married=1, partner_id=8");
        // The order of these four inserts matters. The wife's row comes first for the Mizrahis and
        // the husband's for the Peretzes, and the differing comments show which row a merged entry
        // kept.
        personal(7, PersonalDates::WeddingAnniversary, wednesday, "from Rina");
        personal(6, PersonalDates::WeddingAnniversary, wednesday, "from Avi");
        personal(8, PersonalDates::WeddingAnniversary, wednesday, "from Yosef");
        personal(9, PersonalDates::WeddingAnniversary, wednesday, "from Lea");
        // Members of the Shabbat's reading.
        const int may9 = readingOf(kMay9);
        // Boaz and Tamar have no personal date, so only the reading can find them, at 13 * 365 =
        // 4745 and 12 * 365 = 4380 days old.
        member(10, "Boaz", "Katz", 0, QStringLiteral("parasha_id=%1, birth='%2'").arg(may9).arg(bornDaysBefore(kMay9, 13 * 365)));
        member(11, "Tamar", "Katz", 1, QStringLiteral("parasha_id=%1, birth='%2'").arg(may9).arg(bornDaysBefore(kMay9, 12 * 365)));
        // Ari can be found both ways, by his birthday row and by his reading, but must be listed
        // once. The readingAsBirthday option decides which way is used.
        member(12, "Ari", "Gold", 0, QStringLiteral("parasha_id=%1, birth='%2'").arg(may9).arg(bornYearsBefore(monday, 40)));
        personal(12, PersonalDates::Birthday, monday);
        member(13, "Asher", "Levi", 0);
        personal(13, PersonalDates::Obligation, sunBefore);
        // The mitzva date equals the birthday row's date, which turns the entry from B into M.
        member(14, "Gil", "Adler", 0, "mitzva='" + stored(tuesday) + "'");
        personal(14, PersonalDates::Birthday, tuesday);
        member(15, "Noa", "Friday", 0);
        // Friday 15 May is the last weekday before the next Shabbat, so it tests the far end of
        // the week that follows 9 May. The preference below is a separate entry on the Shabbat
        // itself.
        personal(15, PersonalDates::Birthday, friday);
        personal(15, PersonalDates::ReadingPreference(may9), kMay9);
        // After Sukkot, and around 13 June.
        member(16, "Ron", "Shaked", 0);
        personal(16, PersonalDates::Birthday, civil(6, 10, 2025));
        member(17, "Meir", "Stern", 0);
        personal(17, PersonalDates::Obligation, civil(6, 6, 2026));
        // Paying members and queue 5.
        run("insert into fees_members (fee_id, member_id) values(1, 1)");
        // One queue member is found through personal dates (3) and the other through the reading
        // (10), so a filter missing from either query would show.
        run("insert into members_queue_type (member_id, queue_type_id) values(3, 5), (10, 5)");
    }

    EventReport build(HebrewDate day, const std::function<void(EventReportRequest&)>& change = {})
    {
        EventReportRequest r;
        r.reportDate = day;
        r.place = 1;
        // The default argument and the cases written as {} give an empty function, and calling one
        // would throw.
        if (change)
            change(r);
        return BuildReport(db, r);
    }
    // Matches the last name alone and gives the first entry in report order, so it suits names
    // such as Katz, where Boaz precedes Tamar, but not the several Levis. The pointer leads into
    // the report, which must outlive it; null means no match.
    const EventReportEntry* find(const EventReport& report, const QString& lastName)
    {
        for (const EventReportGroup& group : report.groups)
            for (const EventReportEntry& e : group.entries)
                if (e.lastName == lastName)
                    return &e;
        return nullptr;
    }
};

TEST_F(EventsReportRowsTest, OneShabbatListsItsWeekByTheRulesOfTheOptions)
{
    const QString d = stored(kMay9);
    // The expected lines are in report order, which follows the events' own dates through the
    // week. In the second case the chiuvs of 3 and 5 May stay, because eventsPrecedeShabbat moves
    // birthdays and anniversaries only.
    const struct {
        const char* label;
        std::function<void(EventReportRequest&)> change;
        QStringList expected;
    } cases[] = {
        {"events before their Shabbat, women ignored", {},
            {d + " C Levi Asher", d + " B Levi Dan", d + " B Gold Ari", d + " M Adler Gil", d + " C Levi Sara",
                d + " A Mizrahi Avi", d + " A Peretz Yosef", d + " M Katz Boaz", d + " P Friday Noa"}},
        {"events after their Shabbat", [](EventReportRequest& r) { r.eventsPrecedeShabbat = false; },
            {d + " C Levi Asher", d + " C Levi Sara", d + " M Katz Boaz", d + " P Friday Noa", d + " B Cohen Eli",
                d + " B Friday Noa"}},
        {"women too: couples merged, either row first",
            [](EventReportRequest& r) { r.ignoreWomen = false; },
            {d + " C Levi Asher", d + " B Levi Dan", d + " B Gold Ari", d + " B Levi Sara", d + " M Adler Gil",
                d + " C Levi Sara", d + " A Mizrahi Avi and Rina", d + " A Peretz Yosef and Lea", d + " M Katz Boaz",
                d + " P Friday Noa", d + " M Katz Tamar"}},
        {"reading as birthday", [](EventReportRequest& r) { r.readingAsBirthday = true; },
            {d + " C Levi Asher", d + " B Levi Dan", d + " M Adler Gil", d + " C Levi Sara", d + " A Mizrahi Avi",
                d + " A Peretz Yosef", d + " B Gold Ari", d + " M Katz Boaz", d + " P Friday Noa"}},
        {"birthdays ignored: the reading finds the bar mitzva alone",
            [](EventReportRequest& r) {
                // Ari's reading would give a birthday, so he goes, and so does Gil, whose mitzva
                // entry rests on a birthday row. Boaz stays.
                r.ignoreBirthdays = true;
                r.readingAsBirthday = true;
            },
            {d + " C Levi Asher", d + " C Levi Sara", d + " A Mizrahi Avi", d + " A Peretz Yosef",
                d + " M Katz Boaz", d + " P Friday Noa"}},
        {"a queue in both queries",
            [](EventReportRequest& r) {
                // Women are let in so that Sara's birthday shows beside her chiuv.
                r.queueFilter = 5;
                r.ignoreWomen = false;
            },
            {d + " B Levi Sara", d + " C Levi Sara", d + " M Katz Boaz"}},
        {"paying members", [](EventReportRequest& r) { r.onlyPaying = true; }, {d + " B Levi Dan"}},
        {"chiuvs only", [](EventReportRequest& r) {
                // With these three set, the bar mitzva found by the reading is left out too.
                r.ignoreBirthdays = r.ignoreAnniversaries = r.ignorePrefs = true; },
            {d + " C Levi Asher", d + " C Levi Sara"}},
    };
    for (const auto& c : cases) {
        const EventReport report = build(kMay9, c.change);
        EXPECT_EQ(listing(report).join('\n').toStdString(), c.expected.join('\n').toStdString()) << c.label;
        // A report for one Shabbat counts no heading: its line count is the number of entries.
        EXPECT_EQ(report.lineCount, c.expected.size()) << c.label;
    }
}

TEST_F(EventsReportRowsTest, EntriesCarryAgesCommentsAndTheCouplesLaterRow)
{
    const EventReport report = build(kMay9, [](EventReportRequest& r) { r.ignoreWomen = false; });
    // Searched by hand because Sara has both a birthday and a chiuv, and shares her last name with
    // Dan and Asher.
    const EventReportEntry* sara = nullptr;
    for (const EventReportEntry& e : report.groups[0].entries)
        if (e.firstName == "Sara" && e.kind == EventChiuv)
            sara = &e;
    ASSERT_TRUE(sara);
    EXPECT_EQ(sara->comment, "her  father");
    EXPECT_EQ(find(report, "Gold")->age, 40);
    EXPECT_EQ(find(report, "Mizrahi")->yearsMarried, 25);
    // The comment comes from the row read later, Avi's here and Lea's for the Peretzes, while the
    // member id is the husband's in both.
    EXPECT_EQ(find(report, "Mizrahi")->comment, "from Avi");
    EXPECT_EQ(find(report, "Mizrahi")->memberId, 6);
    EXPECT_EQ(find(report, "Peretz")->comment, "from Lea");
    EXPECT_EQ(find(report, "Peretz")->memberId, 8);
    EXPECT_EQ(find(report, "Katz")->comment,
        Translate("Queues", "MITZVA") + ", " + FormatHebrewDayMonth(AddHebrewDays(kMay9, -13 * 365)));

    // Found by reading, Ari's entry is dated on the Shabbat, while its comment still gives the day
    // and month of his birth. His birthday on 4 May is only five days old, so his age stays 39,
    // against 40 in the report above.
    const EventReport asBirthday = build(kMay9, [](EventReportRequest& r) { r.readingAsBirthday = true; });
    const EventReportEntry* ari = find(asBirthday, "Gold");
    ASSERT_TRUE(ari);
    EXPECT_EQ(ari->date, kMay9);
    EXPECT_EQ(ari->comment,
        Translate("Queues", "BIRTHDAY") + ", " + FormatHebrewDayMonth(AddHebrewYears(civil(4, 5, 2026), -40)));
    // By reading, a birthday counts once a month has passed since it by the day after the week.
    EXPECT_EQ(ari->age, 39);
}

TEST_F(EventsReportRowsTest, AHolidayBeforeTheShabbatLeavesTheShabbatAloneWithItsWholeWeek)
{
    // Ron's birthday is Monday 6 October, the day before Sukkot. Even with holidays included, it
    // must land under Shabbat 11 October, with no separate holiday group.
    const EventReport report = build(kAfterSukkot, [](EventReportRequest& r) { r.includeHolidays = true; });
    EXPECT_EQ(listing(report), QStringList {stored(kAfterSukkot) + " B Shaked Ron"});
}

TEST_F(EventsReportRowsTest, AChiuvOnAShabbatBelongsToBothShabbatotWhenAsked)
{
    const QString june6 = stored(civil(6, 6, 2026)), june13 = stored(kJune13);
    auto chiuvs = [](bool both, bool oneShabbat) {
        // The inner lambda captures by value because it is used after the outer one has returned
        // and its parameters are gone.
        return [both, oneShabbat](EventReportRequest& r) {
            r.ignoreBirthdays = r.ignoreAnniversaries = r.ignorePrefs = true;
            r.considerBothShabbats = both;
            r.oneShabbat = oneShabbat;
        };
    };
    // The chiuv on 6 June belongs to that Shabbat, so 13 June lists it only when both Shabbatot
    // are considered.
    EXPECT_EQ(listing(build(kJune13, chiuvs(false, true))), QStringList());
    EXPECT_EQ(listing(build(kJune13, chiuvs(true, true))), QStringList {june13 + " C Stern Meir"});

    QStringList stern;
    // The year also holds the chiuvs of Asher and Sara, so the lines are narrowed to Stern.
    for (const QString& line : listing(build(kJune13, chiuvs(true, false))))
        if (line.contains("Stern"))
            stern << line;
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(stern, (QStringList {june6 + " C Stern Meir", june13 + " C Stern Meir"}));
}

// A year's personal dates are read once for the whole year, a Shabbat's
// for its own days: each Shabbat of the year lists exactly what its own
// report lists, entry by entry.
TEST_F(EventsReportRowsTest, EachShabbatOfAYearListsWhatItsOwnReportLists)
{
    // Covers the entry's date, comment, ages and member id as well, so two entries that look alike
    // in listing but differ in detail are told apart.
    auto whole = [](const EventReport& report) {
        QStringList lines;
        for (const EventReportGroup& group : report.groups)
            for (const EventReportEntry& e : group.entries)
                lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                             .arg(stored(group.date), stored(e.date))
                             .arg(e.memberId)
                             .arg(e.lastName, e.firstName, e.comment)
                             .arg(int(e.female))
                             .arg(int(e.kind))
                             .arg(e.age)
                             .arg(e.yearsMarried);
        return lines;
    };
    for (bool precede : {true, false}) {
        auto options = [precede](bool oneShabbat) {
            return [precede, oneShabbat](EventReportRequest& r) {
                r.oneShabbat = oneShabbat;
                r.eventsPrecedeShabbat = r.chiuvsPrecedeShabbat = precede;
                r.considerBothShabbats = true;
                r.readingAsBirthday = true;
                r.ignoreWomen = false;
            };
        };
        const EventReport year = build(kMay9, options(false));
        // Without a minimum here and on the entries below, a nearly empty year would pass the
        // comparison loop unnoticed.
        ASSERT_GE(year.groups.size(), 4u);
        int entries = 0;
        for (const EventReportGroup& group : year.groups) {
            // Wrapping the group in a report of its own sends both sides through the same
            // flattening. The line counts are not compared, since a year also counts headings.
            EventReport alone;
            alone.groups.push_back(group);
            EXPECT_EQ(whole(alone), whole(build(group.date, options(true)))) << stored(group.date).toStdString();
            entries += int(group.entries.size());
        }
        EXPECT_GT(entries, 12) << precede;
    }
}

TEST_F(EventsReportRowsTest, YearModesCountAHeadingPerGroupSharedByBothPasses)
{
    for (bool civilYear : {false, true}) {
        const EventReport report = build(kMay9, [civilYear](EventReportRequest& r) {
            r.oneShabbat = false;
            r.civilYear = civilYear;
        });
        int entries = 0;
        for (const EventReportGroup& group : report.groups) {
            entries += int(group.entries.size());
            EXPECT_TRUE(IsHebrewShabbat(group.date));
        }
        // Unlike a single Shabbat, a year adds one line per group for its heading.
        EXPECT_EQ(report.lineCount, entries + int(report.groups.size())) << civilYear;
        EXPECT_TRUE(std::is_sorted(report.groups.begin(), report.groups.end(),
            [](const EventReportGroup& a, const EventReportGroup& b) { return a.date < b.date; }));
        const QStringList lines = listing(report);
        // Nine is also the number of entries in the first case of the one-Shabbat test, which uses
        // the same default options.
        EXPECT_EQ(lines.filter(stored(kMay9)).size(), 9) << civilYear;
        // Ron's birthday in Tishrei comes once in either year.
        EXPECT_EQ(lines.filter("Shaked").size(), 1) << civilYear;
    }
}

TEST_F(EventsReportRowsTest, TheReadingFindsBarAndBatMitzvaAgesBetweenBoundsThatAreLeftOut)
{
    const int code = readingOf(kJuly18);
    // If the two Shabbatot shared a reading, Boaz, Tamar and Ari would turn up here as well.
    ASSERT_NE(code, readingOf(kMay9));
    // The listed ages lie within 72 days of 13 * 365 = 4745 for boys (4673 to 4817) and of 12 *
    // 365 = 4380 for girls (4308 to 4452). One day further out on either side is left out.
    const struct {
        int sex;
        int days;
        bool listed;
    } cases[] = {{0, 4672, false}, {0, 4673, true}, {0, 4817, true}, {0, 4818, false}, {1, 4307, false},
        {1, 4308, true}, {1, 4452, true}, {1, 4453, false}};
    // Starts clear of the fixture's ids, 1 to 17.
    int id = 100;
    QStringList expected;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("%1d%2").arg(c.sex ? "girl" : "boy").arg(c.days);
        member(id++, name, "Age", c.sex,
            QStringLiteral("parasha_id=%1, birth='%2'").arg(code).arg(bornDaysBefore(kJuly18, c.days)));
        if (c.listed)
            expected << stored(kJuly18) + " M Age " + name;
    }
    // Both lists are sorted because this test checks who is found, not the order within the
    // Shabbat.
    expected.sort();
    QStringList found = listing(build(kJuly18, [](EventReportRequest& r) { r.ignoreWomen = false; }));
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST_F(EventsReportRowsTest, TheConditionTextJoinsTheClausesOfThePass)
{
    EventReportRequest request;
    EventCollectPass pass;
    pass.includeChiuvs = pass.includeAnniversaries = pass.includeBirthdays = pass.includePrefs = true;
    pass.ignoreWomen = true;
    // The text is compared exactly, spaces included. Ignoring women adds the sex test to
    // anniversaries (-2) and birthdays (-1) only, which is why Sara's chiuv is still listed in the
    // default report.
    EXPECT_EQ(EventConditionText(pass, request).toStdString(),
        "(+pref = 0 OR (+pref = -2 AND members.married=1 AND members.sex=0) OR ((+pref = -1)AND members.sex=0) OR "
        "(+pref <= -100)) ");
    pass = {};
    // When the reading stands in for the birthday, birthday rows are kept only for members without
    // a reading; otherwise someone like Ari would be listed twice.
    pass.includeBirthdays = pass.readingAsBirthday = true;
    request.onlyPaying = true;
    // Larger than a 32-bit integer can hold (2147483647), so an id cut short on its way into the
    // text would show.
    request.queueFilter = 5000000000LL;
    EXPECT_EQ(EventConditionText(pass, request).toStdString(),
        "(((members.parasha_id IS NULL and +pref = -1))) "
        " AND members.id in (SELECT member_id FROM fees_members) "
        " AND members.id in (SELECT member_id FROM members_queue_type WHERE queue_type_id = 5000000000) ");
}

TEST_F(EventsReportRowsTest, RangesAndDayWindowsStopAtTheCalendarsEnds)
{
    EventReportRequest r;
    r.reportDate = kLastHebrewDate;
    r.includeHolidays = true;
    // A range or window that would run past the calendar is cut at its first or last date, so no
    // date outside it is produced.
    EXPECT_EQ(EventReportRange(r, false).last, kLastHebrewDate);
    EXPECT_EQ(EventDayWindow(kLastHebrewDate, false, true).last, kLastHebrewDate);
    EXPECT_EQ(EventDayWindow(kFirstHebrewDate, true, true).first, kFirstHebrewDate);
    r.oneShabbat = false;
    EXPECT_EQ(EventReportRange(r, true).last, kLastHebrewDate);
    for (const EventReportGroup& group : BuildReport(db, r).groups)
        EXPECT_EQ(group.date.year, kLastHebrewYear);
    // Without a database the report comes back with no groups.
    EXPECT_TRUE(BuildReport(nullptr, r).groups.empty());
}

} // namespace
