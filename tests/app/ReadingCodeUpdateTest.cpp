/*
 * Checks that the one statement built by ReadingCodeUpdate gives members the same parasha_id
 * values as a separate update for each name, run in list order. Each round fills two databases
 * with identical rows, runs the reference statements on one and the single statement on the other,
 * then compares the rows in id order. The reference text defines the rule: two names match when
 * they are equal without their spaces.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/DatabaseSchema.h"
#include "app/ReadingCodeUpdate.h"
#include "calendar/WeeklyReadings.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"

namespace {

// The names as the older upgrade compared them: one statement per name, in
// code order, each one a pass over every member.
QStringList oneStatementPerName(const QList<ReadingName>& names, bool onlyWithoutCode)
{
    // The order of the statements decides which code a shared name gets. Without the -1 condition
    // the last one wins, so "Lech Lecha" under 7 and 12 ends as 12; with it the first wins,
    // because after 7 is set the row no longer holds -1.
    QStringList statements;
    for (const ReadingName& reading : names)
        statements << QStringLiteral("update members set parasha_id=%1 where %2(replace(parasha, ' ', '')=replace(%3, "
                                     "' ', ''))")
                          .arg(QString::number(reading.code),
                              onlyWithoutCode ? QStringLiteral("parasha_id=-1 and ") : QString(),
                              SqlQuote(reading.name, true));
    return statements;
}

QList<ReadingName> everyName()
{
    // Gives 246 entries, two for each code from 0 to 122. The order matters to the reference
    // statements if a name occurs under more than one code.
    QList<ReadingName> names;
    for (int code = 0; code <= 122; ++code) {
        names.append({code, QString::fromUtf16(GetParashaNames(false)[code])});
        names.append({code, QString::fromUtf16(GetParashaNames(true)[code])});
    }
    return names;
}

class ReadingCodeUpdateTest : public testing::Test {
protected:
    // Members holding every name as written, without its spaces and with
    // more, names no code has, and no name; with and without a code.
    void fill(SQLite::Database& db, const QList<ReadingName>& names)
    {
        // The counter gives each call its own file, f1.dat, f2.dat and so on, so the databases
        // being compared never share one.
        ASSERT_EQ(0, db.Open(scratch.file(QStringLiteral("f%1.dat").arg(++files))));
        CreateDatabaseTables(&db);
        QStringList held = {"", " ", "Unknown", "O'Brien", "noach", "  Noach  "};
        for (const ReadingName& reading : names)
            held << reading.name << QString(reading.name).remove(u' ') << u' ' + reading.name + u' '
                 << QString(reading.name).replace(u' ', QStringLiteral("  "));
        // Only rows holding -1 count as having no code. NULL=-1 is not true in SQL, so the NULL
        // rows must stay as they are under that condition, like those with 5.
        const QString codes[] = {"-1", "NULL", "5", "-1"};
        db.BeginTransaction();
        int id = 0;
        for (const QString& name : held) {
            for (const QString& code : codes)
                db.Execute(QStringLiteral("insert into members (id, parasha, parasha_id) values(%1, %2, %3)")
                               .arg(QString::number(++id), SqlQuote(name, true), code));
        }
        // replace() of NULL is NULL and equals nothing, so this row must keep its -1 under both
        // forms.
        db.Execute(QStringLiteral("insert into members (id, parasha, parasha_id) values(%1, NULL, -1)").arg(++id));
        db.CommitTransaction();
    }

    static QStringList rows(SQLite::Database& db)
    {
        QStringList all;
        SQLite::Table table = db.QueryTable(QStringLiteral("select id, parasha, ifnull(parasha_id, 'null') from "
                                                           "members order by id"));
        for (bool more = table.ResetRow(); more; more = table.NextRow())
            all << table.Value(0) + u'|' + table.Value(1) + u'|' + table.Value(2);
        return all;
    }

    testsupport::ScratchDir scratch;
    int files = 0;
};

TEST_F(ReadingCodeUpdateTest, OneStatementLeavesEveryMemberAsTheStatementPerNameDid)
{
    // Spaces make "No ach" the same name as "Noach", which is thus held by 3, 9 and 21: a full
    // update must end at 21, one limited to members without a code at 3.
    QList<ReadingName> shared = {{3, "Noach"}, {7, "Lech Lecha"}, {9, "No ach"}, {12, "Lech Lecha"}, {15, "O'Brien"},
        {20, ""}, {21, "Noach"}};
    const struct {
        const char* what;
        QList<ReadingName> names;
    } cases[] = {
        {"every Hebrew and English name", everyName()},
        {"names that several codes share", shared},
    };
    for (const auto& c : cases) {
        for (bool onlyWithoutCode : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (onlyWithoutCode ? ", only members without a code" : ""));
            SQLite::Database before;
            SQLite::Database after;
            fill(before, c.names);
            fill(after, c.names);
            for (const QString& statement : oneStatementPerName(c.names, onlyWithoutCode))
                ASSERT_EQ(0, before.Execute(statement));
            ASSERT_EQ(0, after.Execute(ReadingCodeUpdate(c.names, onlyWithoutCode)));
            // Two failed reads would also compare equal, so an empty result has to stop the test
            // first.
            ASSERT_FALSE(rows(before).isEmpty());
            EXPECT_EQ(rows(before), rows(after));
        }
    }
}

TEST_F(ReadingCodeUpdateTest, BothTablesOfNamesAreMapped)
{
    SQLite::Database before;
    SQLite::Database after;
    fill(before, everyName());
    fill(after, everyName());
    for (const QString& statement : oneStatementPerName(everyName(), false))
        before.Execute(statement);
    ASSERT_EQ(0, after.Execute(ReadingCodeStatements(false)));
    EXPECT_EQ(rows(before), rows(after));
}

TEST(ReadingCodeUpdate, NoNamesMeansNoStatement) { EXPECT_TRUE(ReadingCodeUpdate({}, false).isEmpty()); }

} // namespace
