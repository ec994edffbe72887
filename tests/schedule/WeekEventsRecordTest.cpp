// The stored week's events on a real database file.
#include "ScheduleFixture.h"

#include "app/DatabaseUpgrade.h"
#include "schedule/WeekEventsRecord.h"

namespace {

// Writes one day's week row, regular events and Shabbat offsets through a single save, then reads
// them back through the loaders and through raw SQL, so a fault shared by writer and reader still
// shows. The day's row is keyed by its date, while the regular events and the offsets live as name
// and value rows in the settings table and belong to no day. Other tests take the offsets' text
// form alone, a save refused halfway, and a table lacking the later columns, which is loaded as it
// is and saved only after the upgrade.
class WeekEventsRecordTest : public ScheduleFixture {
protected:
    const CivilDate day {9, 5, 2026};

    static WeekEventsRow everyColumnFilled()
    {
        WeekEventsRow row;
        const QStringList& columns = WeekEventsRow::columns();
        // Each value carries its own column's name, so two columns swapped on the way would not
        // compare equal. The apostrophes, one inside and one at the end, would break an SQL
        // literal that did not escape them.
        for (int i = 0; i < columns.size(); ++i)
            row.setValue(i, QStringLiteral("Ba'al %1 '").arg(columns[i]));
        return row;
    }
    // The default offsets are eight untouched edits, the same text FormatShabbatMinutes gives for
    // an empty list.
    WeekSaveResult save(const WeekEventsRow& row, const RegularEvents& regular = {},
        const QString& minutes = QStringLiteral("-+,-+,-+,-+,-+,-+,-+,-+,"))
    {
        return SaveWeekRecord(db, day, row, regular, minutes);
    }
};

TEST_F(WeekEventsRecordTest, EveryColumnRoundTripsWithItsApostrophes)
{
    ASSERT_EQ(WeekEventsRow::columns().size(), WeekEventsRow::ValueCount);
    const WeekEventsRow written = everyColumnFilled();
    ASSERT_TRUE(save(written).committed);

    WeekEventsRow read;
    ASSERT_TRUE(LoadWeekRow(db, day, read));
    EXPECT_EQ(read.values(), written.values());
    // Read by column name: a shift made alike in saving and loading would pass the comparison
    // above.
    EXPECT_EQ(value("SELECT wa_28 FROM week_events WHERE date='2026-05-09'"), QStringLiteral("Ba'al wa_28 '"));
}

TEST_F(WeekEventsRecordTest, AnEmptyDaySavedWritesARowOfEmptyTextsNotNulls)
{
    WeekEventsRow none;
    EXPECT_FALSE(LoadWeekRow(db, day, none));
    ASSERT_TRUE(save(WeekEventsRow()).committed);

    EXPECT_EQ(value("SELECT count(*) FROM week_events"), "1");
    // One test per column joined by OR, so a single null anywhere makes the row count.
    QStringList nullTests;
    for (const QString& column : WeekEventsRow::columns())
        nullTests << column + " IS NULL";
    EXPECT_EQ(value("SELECT count(*) FROM week_events WHERE " + nullTests.join(" OR ")), "0");
}

TEST_F(WeekEventsRecordTest, OffsetsAreStoredAsEightTokensEachEndingInAComma)
{
    // An edit gives its leading number without a plus sign: "15 min" is stored as 15 and "+5" as
    // 5. Text with no leading number, such as "abc", gives 0, while an empty or absent edit gives
    // "-+", which keeps it distinct from a typed 0.
    const struct {
        QStringList edits;
        QString stored;
    } cases[] = {
        {{"abc", "", "-20", "+5", "15 min", "0", "", "90"}, "0,-+,-20,5,15,0,-+,90,"},
        {{}, "-+,-+,-+,-+,-+,-+,-+,-+,"},
        {{"30"}, "30,-+,-+,-+,-+,-+,-+,-+,"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatShabbatMinutes(c.edits), c.stored) << c.edits.join('|').toStdString();

    ASSERT_TRUE(save(WeekEventsRow(), {}, FormatShabbatMinutes({"abc", ""})).committed);
    EXPECT_EQ(LoadShabbatMinutes(db), "0,-+,-+,-+,-+,-+,-+,-+,");
}

TEST_F(WeekEventsRecordTest, StoredOffsetsFillTheEditsTheyHaveAndLeaveTheRest)
{
    const auto three = ParseShabbatMinutes("-20,,+15,-+,");
    EXPECT_EQ(three[0], QStringLiteral("-20"));
    EXPECT_EQ(three[1], QStringLiteral("15")); // empty tokens between commas are skipped
    EXPECT_FALSE(three[2]); // "-+": the edit stays as it is
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(three[i]) << i;

    // Tokens past the eighth are dropped. A token that does not start with a number reads as 0,
    // even with a digit further on, as in "x5".
    const auto many = ParseShabbatMinutes("1,2,3,4,5,6,7,8,9,10,x,");
    EXPECT_EQ(many[7], QStringLiteral("8"));
    EXPECT_EQ(ParseShabbatMinutes("x5,")[0], QStringLiteral("0"));
}

TEST_F(WeekEventsRecordTest, RegularEventRowsOutsideTheTenAreIgnored)
{
    for (const char* row : {"('regular_event_0', 'Daf Yomi')", "('regular_event_t0', '20:00')",
             "('regular_event_9', 'Shiur')", "('regular_event_t9', '06:15')", "('regular_event_t12', '12:12')",
             "('regular_event_15', 'Fifteen')", "('regular_event_t-1', '01:01')", "('regular_event_-1', 'Minus')",
             "('regular_event_t10', '10:10')"})
        run(QStringLiteral("REPLACE INTO settings (name, value) VALUES %1").arg(QLatin1String(row)));

    RegularEvents events;
    ASSERT_TRUE(LoadRegularEvents(db, events));
    EXPECT_EQ(events[0].name, "Daf Yomi");
    EXPECT_EQ(events[0].time, "20:00");
    EXPECT_EQ(events[9].name, "Shiur");
    EXPECT_EQ(events[9].time, "06:15");
    // An outside index cut to one digit would land here: "t12" taken as 1 or 2 would fill a time
    // that has to stay empty.
    for (int n = 1; n < 9; ++n) {
        EXPECT_TRUE(events[n].name.isEmpty()) << n;
        EXPECT_TRUE(events[n].time.isEmpty()) << n;
    }
}

TEST_F(WeekEventsRecordTest, RegularEventsAndOffsetsAreSavedWithTheDayAndSurviveItsDeletion)
{
    RegularEvents regular;
    regular[3] = {"Shiur of R' Levi", "21:30"};
    ASSERT_TRUE(save(everyColumnFilled(), regular, FormatShabbatMinutes({"-20"})).committed);

    ASSERT_EQ(DeleteWeekRow(db, day), 0);
    WeekEventsRow gone;
    EXPECT_FALSE(LoadWeekRow(db, day, gone));
    RegularEvents kept;
    ASSERT_TRUE(LoadRegularEvents(db, kept));
    EXPECT_EQ(kept[3].name, "Shiur of R' Levi");
    EXPECT_EQ(kept[3].time, "21:30");
    EXPECT_EQ(LoadShabbatMinutes(db), "-20,-+,-+,-+,-+,-+,-+,-+,");
}

TEST_F(WeekEventsRecordTest, ASaveThatFailsLeavesNothingBehindAndSaysWhy)
{
    // The trigger refuses the offsets alone, so the save's other statements can succeed. ABORT
    // undoes just the failing statement and leaves the transaction open, so the save itself has to
    // roll back the week row and the regular events.
    run("CREATE TRIGGER refuse_offsets BEFORE INSERT ON settings WHEN NEW.name='shabbat_events_mins' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    RegularEvents regular;
    regular[0] = {"Daf Yomi", "20:00"};

    const WeekSaveResult result = save(everyColumnFilled(), regular);
    EXPECT_FALSE(result.committed);
    EXPECT_NE(result.error, 0);
    EXPECT_TRUE(result.failedStatement.contains("shabbat_events_mins"));
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(value("SELECT count(*) FROM week_events"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM settings WHERE name LIKE 'regular_event_%'"), "0");
}

TEST_F(WeekEventsRecordTest, ARowOfAnOlderFileReadsItsLaterColumnsEmptyAndASaveCompletesIt)
{
    // The table as the first versions made it, before the later roles, events and weekday events.
    QStringList older;
    // A name such as "sr_7" splits into the prefix "sr" and the number 7, which is left out as 6
    // or above. The row inserted below fills sr_5 and w_13, the last columns kept of their kinds.
    for (const QString& column : WeekEventsRow::columns()) {
        const int n = column.section('_', 1).toInt();
        const QString prefix = column.section('_', 0, 0);
        const bool later = (prefix == "sr" && n >= 6) || ((prefix == "s" || prefix == "sa") && n >= 12)
            || ((prefix == "w" || prefix == "wa") && n >= 14);
        if (!later)
            older << column + " text";
    }
    run("DROP TABLE week_events");
    run("CREATE TABLE week_events (date text PRIMARY KEY UNIQUE, " + older.join(", ") + ")");
    run("INSERT INTO week_events (date, s_0, sr_5, w_13) VALUES ('2026-05-09', '13:00', 'Levi Dan', '19:00')");

    WeekEventsRow read;
    ASSERT_TRUE(LoadWeekRow(db, day, read));
    EXPECT_EQ(read.shabbatTimes[0], "13:00");
    EXPECT_EQ(read.roles[5], "Levi Dan");
    EXPECT_EQ(read.weekdayTimes[13], "19:00");
    EXPECT_TRUE(read.roles[7].isEmpty());
    EXPECT_TRUE(read.weekdayEventNames[19].isEmpty());

    // The load above had to manage without the later columns. The upgrade adds them before the
    // save, which then writes roles[7] into sr_7 and empty texts into the others.
    UpgradeContext context;
    context.storedVersion = 1;
    context.backupPath = data.file("before-upgrade.dat");
    ASSERT_TRUE(UpgradeDatabase(*db, context).changedFile());
    read.roles[7] = "Cohen Aharon";
    ASSERT_TRUE(save(read).committed);
    EXPECT_EQ(value("SELECT sr_7 FROM week_events"), "Cohen Aharon");
    EXPECT_EQ(value("SELECT count(*) FROM week_events WHERE wa_28 IS NULL OR s_17 IS NULL"), "0");
}

} // namespace
