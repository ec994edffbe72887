/*
 * Exercises the in-memory result table without a database: tables are built from column names and
 * text rows, read through a cursor, and grown by InsertRow and Append. The cursor is -1 where a
 * table began without rows, otherwise a row index. A helper reads the first column back, so that a
 * whole result compares as one string list.
 */
#include <gtest/gtest.h>

#include "core/SQLiteTable.h"

namespace {

SQLite::Table table(const QStringList& columns, const QList<QStringList>& rows) { return SQLite::Table(columns, rows); }

QStringList column0(const SQLite::Table& t)
{
    QStringList values;
    // The walk moves a cursor, so it runs on a copy and leaves the one the test checks next
    // untouched. ResetRow answers false without rows, which keeps the do loop from reading a row
    // that is not there.
    SQLite::Table copy = t;
    if (copy.ResetRow()) {
        do
            values << copy.Value(0);
        while (copy.NextRow());
    }
    return values;
}

} // namespace

TEST(SQLiteTable, AnEmptyResultHasNoCurrentRow)
{
    SQLite::Table t = table({"id", "name"}, {});
    EXPECT_EQ(-1, t.GetCurrentRow());
    EXPECT_FALSE(t.ResetRow());
    EXPECT_EQ(nullptr, t.GetValue("id"));
    EXPECT_EQ(nullptr, t.GetValue(0));
    EXPECT_EQ(1, t.GetColumnIndex("NAME"));
    EXPECT_EQ(-1, t.GetColumnIndex("missing"));
}

TEST(SQLiteTable, ValuesOutsideTheTableAreNull)
{
    SQLite::Table t = table({"a", "b"}, {{"1", "2"}});
    EXPECT_EQ(QStringLiteral("2"), *t.GetValue("B"));
    EXPECT_EQ(nullptr, t.GetValue(2));
    EXPECT_EQ(nullptr, t.GetValue(-1));
    EXPECT_EQ(nullptr, t.GetValue("c"));
}

TEST(SQLiteTable, InsertRowPlacesACopyOrDoesNothing)
{
    const SQLite::Table source = table({"v"}, {{"x"}, {"y"}});
    struct Case {
        int row;
        int position;
        QStringList expected;
    } const cases[] = {
        {0, 0, {"x", "a", "b"}}, {1, 1, {"a", "y", "b"}}, {1, 5, {"a", "b", "y"}}, {0, -1, {"a", "b", "x"}},
        {2, 0, {"a", "b"}}, // no such row
    };
    for (const Case& c : cases) {
        SQLite::Table t = table({"v"}, {{"a"}, {"b"}});
        t.InsertRow(source, c.row, c.position);
        EXPECT_EQ(c.expected, column0(t)) << c.row << "," << c.position;
        EXPECT_EQ(0, t.GetCurrentRow());
    }
    SQLite::Table empty;
    empty.InsertRow(source, 1, 0);
    // A table without columns takes over those of the source, but its cursor stays at -1 even
    // though it now has a row.
    EXPECT_EQ(1, empty.GetColumnCount());
    EXPECT_EQ(-1, empty.GetCurrentRow());
    EXPECT_EQ(QStringList {"y"}, column0(empty));
}

TEST(SQLiteTable, AppendAddsRowsOfTheSameShapeOnly)
{
    SQLite::Table source = table({"v"}, {{"x"}, {"y"}});
    source.NextRow();

    SQLite::Table empty;
    empty.Append(source);
    EXPECT_EQ(1, empty.GetCurrentRow()); // the cursor comes along
    EXPECT_EQ(2, empty.GetRowCount());

    SQLite::Table t = table({"v"}, {{"a"}});
    t.Append(source);
    EXPECT_EQ((QStringList {"a", "x", "y"}), column0(t));
    EXPECT_EQ(0, t.GetCurrentRow());

    // Two columns against one: nothing is added and the count stays 1.
    SQLite::Table wide = table({"v", "w"}, {{"a", "b"}});
    wide.Append(source);
    EXPECT_EQ(1, wide.GetRowCount());
}

TEST(SQLiteTable, TablePtrOwnsAndMoves)
{
    SQLite::TablePtr a(new SQLite::Table(table({"v"}, {{"1"}})));
    SQLite::TablePtr b;
    EXPECT_FALSE(b);
    b = std::move(a);
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(QStringLiteral("1"), b->Value("v"));
}
