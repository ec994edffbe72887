/*
 * Checks BuildAliaTypeList, which fills a vector with the twelve built-in kinds, codes 0 to 11,
 * and then the user kinds of aliot_types, coded as their id plus 12. The list helper passes a
 * vector that already holds an item, so the size checks also show that old content is dropped.
 */
#include "MembersFixture.h"

#include "members/AliaTypeList.h"

namespace {

class AliaTypeListTest : public MembersFixture {
protected:
    std::vector<IdNameItem> list(SQLite::Database* database)
    {
        std::vector<IdNameItem> items {IdNameItem(99, "left over")};
        BuildAliaTypeList(items, database);
        return items;
    }
};

TEST_F(AliaTypeListTest, BuiltInKindsComeFirstInCodeOrderWithTheirTexts)
{
    for (SQLite::Database* database : {db, static_cast<SQLite::Database*>(nullptr)}) {
        const std::vector<IdNameItem> items = list(database);
        ASSERT_EQ(items.size(), 12u);
        for (int code = 0; code < 12; ++code) {
            EXPECT_EQ(items[code].id, code);
            EXPECT_EQ(items[code].name, Translate("Aliot", QStringLiteral("ALIA%1").arg(code + 1)));
            EXPECT_FALSE(items[code].name.isEmpty());
            EXPECT_TRUE(items[code].flag);
        }
    }
}

TEST_F(AliaTypeListTest, UserKindsFollowByCharacterCodesWithTheirIdPlusTwelve)
{
    run("insert into aliot_types (name) values('beta')");
    run("insert into aliot_types (name) values('Alpha')");
    run("insert into aliot_types (name) values('alpha')");
    std::vector<IdNameItem> items = list(db);
    ASSERT_EQ(items.size(), 15u);
    // By character codes 'A' (65) sorts before 'a' (97), so ids 2, 3, 1 is the expected order.
    EXPECT_EQ(items[12], IdNameItem(2 + 12, "Alpha"));
    EXPECT_EQ(items[13], IdNameItem(3 + 12, "alpha"));
    EXPECT_EQ(items[14], IdNameItem(1 + 12, "beta"));

    // A deleted kind's code is never given to a new kind.
    run("delete from aliot_types where id=3");
    // Id 3 was the highest, and a plain SQLite rowid would be handed out again; gamma must get id
    // 4, code 16.
    run("insert into aliot_types (name) values('gamma')");
    items = list(db);
    EXPECT_EQ(items.back(), IdNameItem(4 + 12, "gamma"));
}

TEST_F(AliaTypeListTest, AClosedConnectionStillGivesTheBuiltInKinds)
{
    SQLite::Database closed;
    EXPECT_EQ(list(&closed).size(), 12u);
}

} // namespace
