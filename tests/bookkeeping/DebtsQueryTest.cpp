// The debts pane's query texts, pinned: the conditions of the date, the type
// filter and the paid mark, their joining words, and the grouped variants.
#include "bookkeeping/DebtsQuery.h"

#include <gtest/gtest.h>

namespace {

// This ends with a blank and the next part starts with one; the doubled blanks belong to the text
// compared.
const QString select = QStringLiteral(
    "SELECT debts.id AS id, debts.member_id, debts.amount, debts.comment, debts.date, debts.type, debts.alia_id, "
    "debts.mark, members.fname AS fname, members.lname AS lname, aliot.type as alia_type,  member_fees.desc AS "
    "fee_desc ");
const QString from = QStringLiteral(
    " FROM debts  LEFT JOIN members ON debts.member_id = members.id LEFT JOIN aliot ON debts.alia_id = aliot.id LEFT "
    "JOIN member_fees ON debts.fee_id = member_fees.id");
const QString period = QStringLiteral(" (debts.date>='2024-01-01' AND debts.date<='2024-12-31')");

// The dates are filled in even when byDate is false, so the cases also show that they are then
// ignored. An empty type list and a mark of -1 each mean no condition, while 0 and 1 are compared
// with debts.mark.
DebtsFilter filterOf(bool byDate, QList<int> types, int mark, int grouping = DebtsFilter::NoGrouping)
{
    DebtsFilter f;
    f.byDate = byDate;
    f.from = CivilDate(1, 1, 2024);
    f.to = CivilDate(31, 12, 2024);
    f.types = std::move(types);
    f.mark = mark;
    f.grouping = grouping;
    return f;
}

TEST(DebtsQueryTest, EachConditionIsJoinedAsTheListExpects)
{
    // The first condition present gets WHERE and later ones AND, whichever they are. The bracket
    // of the types follows its word without a blank: types 0 and 4 alone give " WHERE(debts.type=0
    // or debts.type=4)", and after the dates " AND(".
    const std::pair<DebtsFilter, QString> cases[] = {
        {filterOf(false, {}, -1), QString()},
        {filterOf(true, {}, -1), " WHERE" + period},
        {filterOf(false, {}, 1), " WHERE debts.mark = 1"},
        {filterOf(false, {}, 0), " WHERE debts.mark = 0"},
        {filterOf(false, {0, 4}, -1), " WHERE(debts.type=0 or debts.type=4)"},
        {filterOf(true, {0, 4}, -1), " WHERE" + period + " AND(debts.type=0 or debts.type=4)"},
        {filterOf(true, {2}, 0), " WHERE" + period + " AND(debts.type=2) AND debts.mark = 0"},
        {filterOf(false, {1}, 1), " WHERE(debts.type=1) AND debts.mark = 1"},
    };
    for (const auto& [filter, conditions] : cases)
        EXPECT_EQ(DebtsListQuery(filter), select + from + conditions) << conditions.toStdString();
}

TEST(DebtsQueryTest, GroupedListsSumTheAmountPerGroupColumn)
{
    // A grouped list keeps the column names and order of the plain one, so a reader of the rows
    // finds the same twelve. Columns that have no one value for the group are filled with NULL, ''
    // or -999.
    EXPECT_EQ(DebtsListQuery(filterOf(true, {}, -1, DebtsFilter::ByMember)),
        "SELECT NULL AS id, debts.member_id, SUM(debts.amount) AS amount, NULL AS comment, '' AS date, -999 AS type, "
        "NULL AS alia_id, NULL AS mark, members.fname AS fname, members.lname AS lname, -999 AS alia_type,  "
        "member_fees.desc AS fee_desc "
            + from + " WHERE" + period + " GROUP BY debts.member_id");
    // The conditions stay in front of GROUP BY, so only debts that pass the filter are summed.
    EXPECT_EQ(DebtsListQuery(filterOf(false, {}, 1, DebtsFilter::ByType)),
        "SELECT NULL AS id, NULL AS member_id, SUM(debts.amount) AS amount, NULL AS comment, '' AS date, debts.type, "
        "NULL AS alia_id, NULL AS mark, '' AS fname, '' AS lname, -999 AS alia_type,  member_fees.desc AS fee_desc "
            + from + " WHERE debts.mark = 1 GROUP BY debts.type");
    // The kind comes from a LEFT JOIN, so debts without an aliyah have NULL there and are summed
    // together as one group.
    EXPECT_EQ(DebtsListQuery(filterOf(false, {}, -1, DebtsFilter::ByAliyahKind)),
        "SELECT NULL AS id, NULL AS member_id, SUM(debts.amount) AS amount, NULL AS comment, '' AS date, -999 AS "
        "type, NULL AS alia_id, NULL AS mark, '' AS fname, '' AS lname, aliot.type as alia_type,  member_fees.desc "
        "AS fee_desc "
            + from + " GROUP BY aliot.type");
}

TEST(DebtsQueryTest, OneDebtIsReadByItsId)
{
    // The single row takes debts.* and does not join aliot, so unlike the list it brings no aliyah
    // kind.
    EXPECT_EQ(DebtRowQuery(42),
        "SELECT debts.*, member_fees.desc AS fee_desc, members.fname AS fname, members.lname AS lname FROM debts  "
        "LEFT JOIN members ON debts.member_id = members.id  LEFT JOIN member_fees ON debts.fee_id = member_fees.id "
        "WHERE debts.id=42");
}

} // namespace
