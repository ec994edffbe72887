/*
 * Checks the functions that keep the vek_locations table and a list in memory in step. Insert,
 * update and delete take a database holder and the list, return 1 when a row was changed and 0
 * otherwise, and touch the list only in the first case. Most tests therefore read the table again
 * through rows() and compare it with the list, ids included. The remaining ones use a connection
 * that never opens or a dropped table to show that the list then stays as it was.
 */
#include "calendar/VekLocationRows.h"

#include "core/AutoOpenDatabase.h"
#include "app/DatabaseSchema.h"
#include "core/SQLiteDatabase.h"

#include "ScratchDatabase.h"

#include <gtest/gtest.h>

namespace {

// A database file of the program's schema in a scratch folder, opened on
// demand through the holder as the program does.
class VekLocationRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The guard keeps the connection in use while the tables are created; afterwards each
        // function under test has to reach the database through the holder itself.
        AutoOpenDatabase::AutoIncrement guard(&holder_);
        CreateDatabaseTables(holder_.GetDatabase());
    }

    // The table as a fresh reader sees it.
    QList<VekLocation> rows()
    {
        AutoOpenDatabase::AutoIncrement guard(&holder_);
        return LoadVekLocations(holder_.GetDatabase());
    }

    // The values differ from the column defaults, such as candle_dif 30 against 22 and refraction
    // 1 against 0, so a column left out of a statement would show up in a comparison. The negative
    // longitude and distance check that signs survive.
    static VekLocation place(const QString& english, const QString& hebrew)
    {
        VekLocation location;
        location.name_eng = english;
        location.name_heb = hebrew;
        location.latitude = 31.2333;
        location.longitude = -34.7833;
        location.distance = -3.5f;
        location.height = 160;
        location.candle_dif = 30;
        location.refraction = 1;
        return location;
    }

    testsupport::ScratchDatabase scratch_;
    // This refers to a member of scratch_ and so has to be declared after it.
    AutoOpenDatabase& holder_ = scratch_.holder;
};

TEST_F(VekLocationRowsTest, InsertedNamesWithApostrophesReadBackUnchanged)
{
    QList<VekLocation> list;
    const VekLocation beerSheva = place(QStringLiteral("Be'er Sheva"), QString::fromUtf16(u"כפר חב''ד"));
    ASSERT_EQ(InsertVekLocation(&holder_, list, beerSheva), 1);
    // The quote, bracket and semicolon would end the statement if the name were pasted in as it
    // is; it must arrive as plain text, with the table still there.
    ASSERT_EQ(InsertVekLocation(&holder_, list, place(QStringLiteral("'); DROP TABLE vek_locations; --"), {})), 1);
    ASSERT_EQ(list.size(), 2);
    // The caller's object has no row id of its own to offer; the entry in the list gets the one
    // the table assigned, and later rows get higher ones.
    EXPECT_GT(list.at(0).id, 0);
    EXPECT_GT(list.at(1).id, list.at(0).id);
    EXPECT_EQ(rows(), list); // the list mirrors the table, ids included
    EXPECT_EQ(list.at(0).name_eng, QStringLiteral("Be'er Sheva"));
    EXPECT_EQ(list.at(0).name_heb, QString::fromUtf16(u"כפר חב''ד"));
    EXPECT_EQ(list.at(1).name_eng, QStringLiteral("'); DROP TABLE vek_locations; --"));
    EXPECT_DOUBLE_EQ(list.at(0).latitude, 31.2333);
    EXPECT_DOUBLE_EQ(list.at(0).longitude, -34.7833);
    EXPECT_FLOAT_EQ(list.at(0).distance, -3.5f);
    EXPECT_EQ(list.at(0).candle_dif, 30);
    EXPECT_EQ(list.at(0).refraction, 1);
}

TEST_F(VekLocationRowsTest, UpdateAndDeleteByRowId)
{
    QList<VekLocation> list;
    ASSERT_EQ(InsertVekLocation(&holder_, list, place(QStringLiteral("A"), QStringLiteral("a"))), 1);
    ASSERT_EQ(InsertVekLocation(&holder_, list, place(QStringLiteral("B"), QStringLiteral("b"))), 1);
    // Rows are addressed by id, not by position: after A is deleted, B moves to index 0 but keeps
    // this id.
    const int idB = list.at(1).id;

    VekLocation changed = place(QStringLiteral("B's new name"), QStringLiteral("b"));
    changed.refraction = 7; // any true value is stored as 1
    changed.distance = 25; // beyond any clock: kept at +14
    ASSERT_EQ(UpdateVekLocation(&holder_, list, changed, idB), 1);
    EXPECT_EQ(list.at(1).id, idB);
    EXPECT_EQ(list.at(1).name_eng, QStringLiteral("B's new name"));
    EXPECT_EQ(list.at(1).refraction, 1);
    EXPECT_FLOAT_EQ(list.at(1).distance, 14.0f);
    // The list must hold the values as stored, 1 and 14, not the 7 and 25 passed in; otherwise it
    // would differ from the table until the next load.
    EXPECT_EQ(rows(), list);

    EXPECT_EQ(UpdateVekLocation(&holder_, list, changed, idB + 100), 0); // not in the list
    EXPECT_EQ(DeleteVekLocation(&holder_, list, idB + 100), 0);
    ASSERT_EQ(DeleteVekLocation(&holder_, list, list.at(0).id), 1);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0).id, idB);
    EXPECT_EQ(rows(), list);
}

TEST_F(VekLocationRowsTest, RowsWrittenElsewhereAreReadInRowOrder)
{
    {
        // The inner block ends this guard before rows() takes its own.
        AutoOpenDatabase::AutoIncrement guard(&holder_);
        ASSERT_EQ(holder_.GetDatabase()->Execute(QStringLiteral(
                      "INSERT INTO vek_locations (name_heb, name_eng, latitude, longitude, distance) "
                      "VALUES('x', 'Far East', 1.5, 2.5, 99); INSERT INTO vek_locations (name_eng) VALUES('Plain')")),
            0);
    }
    // These rows bypassed InsertVekLocation, so the limit on distance has to be applied on loading
    // too: the stored 99 comes back as 14.
    const QList<VekLocation> list = rows();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).name_eng, QStringLiteral("Far East"));
    EXPECT_FLOAT_EQ(list.at(0).distance, 14.0f); // an impossible offset is kept within bounds
    EXPECT_EQ(list.at(1).candle_dif, 22); // the column's default
    EXPECT_EQ(list.at(1).refraction, 0);
}

// Without a connection nothing changes, in the table or in the list: the user
// must not see a change that is gone at the next start.
TEST_F(VekLocationRowsTest, WithoutADatabaseNothingChanges)
{
    QList<VekLocation> list;
    ASSERT_EQ(InsertVekLocation(&holder_, list, place(QStringLiteral("A"), QStringLiteral("a"))), 1);
    const QList<VekLocation> before = list;

    AutoOpenDatabase closed([] { return new SQLite::Database; }); // never opens
    EXPECT_EQ(InsertVekLocation(&closed, list, place(QStringLiteral("B"), QStringLiteral("b"))), 0);
    // The id is one the list really holds, so the 0 comes from the closed connection and not from
    // an unknown row.
    EXPECT_EQ(UpdateVekLocation(&closed, list, place(QStringLiteral("C"), QStringLiteral("c")), list.at(0).id), 0);
    EXPECT_EQ(DeleteVekLocation(&closed, list, list.at(0).id), 0);
    EXPECT_EQ(InsertVekLocation(nullptr, list, place(QStringLiteral("B"), QStringLiteral("b"))), 0);
    EXPECT_EQ(list, before);
    // This reads through the working holder, to show that the table kept its one row as well.
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(LoadVekLocations(nullptr).isEmpty());
}

TEST_F(VekLocationRowsTest, FailedStatementLeavesTheListAlone)
{
    QList<VekLocation> list;
    ASSERT_EQ(InsertVekLocation(&holder_, list, place(QStringLiteral("A"), QStringLiteral("a"))), 1);
    {
        AutoOpenDatabase::AutoIncrement guard(&holder_);
        // Here the connection opens normally and the statements themselves fail, which is a
        // different path from the closed database above.
        ASSERT_EQ(holder_.GetDatabase()->Execute(QStringLiteral("DROP TABLE vek_locations")), 0);
    }
    const QList<VekLocation> before = list;
    EXPECT_EQ(UpdateVekLocation(&holder_, list, place(QStringLiteral("C"), QStringLiteral("c")), list.at(0).id), 0);
    EXPECT_EQ(DeleteVekLocation(&holder_, list, list.at(0).id), 0);
    EXPECT_EQ(InsertVekLocation(&holder_, list, place(QStringLiteral("B"), QStringLiteral("b"))), 0);
    EXPECT_EQ(list, before);
}

} // namespace
