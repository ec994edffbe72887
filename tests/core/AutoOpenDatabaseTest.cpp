/*
 * Checks that a counted holder opens its database for the first live guard, hands the same pointer
 * to nested guards and lets go of it when the last one ends. The opener lambdas count their calls,
 * which tells a reused database from a fresh open. Braces set how long each guard lives, so moving
 * one changes what is tested.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/AutoOpenDatabase.h"

TEST(AutoOpenDatabase, NestedGuardsOpenOnceAndTheOutermostCloses)
{
    testsupport::ScratchDir scratch;
    int opened = 0;
    AutoOpenDatabase holder([&] {
        ++opened;
        auto* db = new SQLite::Database;
        db->Open(scratch.file("guards.dat"));
        return db;
    });
    EXPECT_EQ(nullptr, holder.GetDatabase());
    {
        AutoOpenDatabase::AutoIncrement outer(&holder);
        SQLite::Database* db = holder.GetDatabase();
        ASSERT_TRUE(SQLite::Database::IsOpen(db));
        {
            AutoOpenDatabase::AutoIncrement inner(&holder);
            EXPECT_EQ(db, holder.GetDatabase());
            EXPECT_EQ(2, holder.GetUseCount());
        }
        EXPECT_EQ(db, holder.GetDatabase());
        EXPECT_EQ(1, opened);

        // The move hands the count over instead of adding to it: with inner gone it is 1 before
        // and after. Outer is left without a holder, so its end does not count down again.
        AutoOpenDatabase::AutoIncrement moved(std::move(outer));
        EXPECT_EQ(nullptr, outer.GetHolder());
        EXPECT_EQ(1, holder.GetUseCount());
    }
    EXPECT_EQ(0, holder.GetUseCount());
    EXPECT_EQ(nullptr, holder.GetDatabase());
    {
        AutoOpenDatabase::AutoIncrement again(&holder);
        EXPECT_TRUE(SQLite::Database::IsOpen(holder.GetDatabase()));
    }
    EXPECT_EQ(2, opened);
}

TEST(AutoOpenDatabase, AFailedOpenIsKeptUntilTheLastGuardAndRetriedAfter)
{
    int opened = 0;
    AutoOpenDatabase holder([&] {
        ++opened;
        auto* db = new SQLite::Database;
        db->Open("/no/such/folder/x.dat");
        return db;
    });
    {
        AutoOpenDatabase::AutoIncrement outer(&holder);
        AutoOpenDatabase::AutoIncrement inner(&holder);
        SQLite::Database* db = holder.GetDatabase();
        ASSERT_NE(nullptr, db);
        EXPECT_FALSE(db->IsOpen());
        EXPECT_NE(0, db->GetLastError());
        // A database that failed to open still answers with an error code, so code under a guard
        // meets a failure and not a null pointer.
        EXPECT_EQ(1, db->Execute("select 1"));
    }
    EXPECT_EQ(1, opened);
    AutoOpenDatabase::AutoIncrement retry(&holder);
    EXPECT_EQ(2, opened);
}

TEST(AutoOpenDatabase, GuardsOnNoHolderOrNoOpenerDoNothing)
{
    AutoOpenDatabase::AutoIncrement none(nullptr);
    EXPECT_EQ(nullptr, none.GetHolder());
    AutoOpenDatabase holder;
    {
        AutoOpenDatabase::AutoIncrement guard(&holder);
        EXPECT_EQ(nullptr, holder.GetDatabase());
        EXPECT_FALSE(SQLite::Database::IsOpen(holder.GetDatabase()));
    }
    EXPECT_EQ(0, holder.GetUseCount());
}
