// Tests of the 1-based table: its count and the rows it holds kept apart, the rows both
// counted and held, valid and held indices at the edges, iteration, and the fills the
// loaders use.
#include "model/table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> indices_of(const one_based_table<int>& table) {
    std::vector<int> out;
    for (int i : table.indices()) out.push_back(i);
    return out;
}

// A table holding `held` rows (element 0 and rows 1..held; -1 holds nothing at all) with
// the count `count`.
one_based_table<int> table_of(int held, int count) {
    one_based_table<int> table;
    table.hold(held, 7);
    table.set_count(count);
    return table;
}

TEST(OneBasedTable, RowsAreThoseBothCountedAndHeld) {
    struct row {
        const char* what;
        int held, count;
        int rows, held_rows;
        std::vector<bool> valid_at;  // indices 0, 1, count, count + 1
        std::vector<bool> holds_at;  // the same indices
    };
    const row cases[] = {
        {"empty, never filled",
         -1,
         0,
         0,
         0,
         {false, false, false, false},
         {false, false, false, false}},
        {"only element 0", 0, 0, 0, 0, {false, false, false, false}, {false, false, false, false}},
        {"count and rows agree",
         3,
         3,
         3,
         3,
         {false, true, true, false},
         {false, true, true, false}},
        {"count read before its rows",
         -1,
         4,
         0,
         0,
         {false, false, false, false},
         {false, false, false, false}},
        {"load cut short", 2, 5, 2, 2, {false, true, false, false}, {false, true, false, false}},
        {"count below the rows held",
         4,
         2,
         2,
         4,
         {false, true, true, false},
         {false, true, true, true}},
        {"counting pass left at -1",
         0,
         -1,
         0,
         0,
         {false, false, false, false},
         {false, false, false, false}},
        {"one row", 1, 1, 1, 1, {false, true, true, false}, {false, true, true, false}},
    };
    for (const row& c : cases) {
        const one_based_table<int> table = table_of(c.held, c.count);
        EXPECT_EQ(table.count(), c.count) << c.what;
        EXPECT_EQ(table.rows(), c.rows) << c.what;
        EXPECT_EQ(table.held(), c.held_rows) << c.what;
        const int at[] = {0, 1, c.count, c.count + 1};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(table.valid(at[k]), c.valid_at[k]) << c.what << " valid(" << at[k] << ")";
            EXPECT_EQ(table.holds(at[k]), c.holds_at[k]) << c.what << " holds(" << at[k] << ")";
        }
        std::vector<int> expected;
        for (int i = 1; i <= c.rows; ++i) expected.push_back(i);
        EXPECT_EQ(indices_of(table), expected) << c.what;
    }
}

TEST(OneBasedTable, RowsReadAsNumberedAndElementZeroStaysUnused) {
    one_based_table<std::string> table;
    table.push_back("");  // element 0
    table.push_back("A");
    table.push_back("B");
    table.set_count(2);
    std::string seen;
    for (int i : table.indices()) seen += table[i];
    EXPECT_EQ(seen, "AB");
    EXPECT_EQ(table[0], "");
    EXPECT_EQ(table.entries().size(), 3u);
}

TEST(OneBasedTable, FillsLeaveTheCountAlone) {
    one_based_table<int> table = table_of(3, 3);
    table[2] = 42;

    table.resize_held(5);  // grows, keeping the rows held
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.held(), 5);
    EXPECT_EQ(table[2], 42);
    EXPECT_EQ(table[5], 0);

    table.resize_held(1);  // shrinks below the count: rows() follows what is held
    EXPECT_EQ(table.rows(), 1);
    EXPECT_FALSE(table.valid(2));

    table.hold(2, 9);  // fresh rows
    EXPECT_EQ(table[1], 9);
    EXPECT_EQ(table[2], 9);
    EXPECT_EQ(table.rows(), 2);

    table.free_rows();  // freed: the count stays, nothing is held
    EXPECT_EQ(table.count(), 3);
    EXPECT_EQ(table.rows(), 0);
    EXPECT_TRUE(table.entries().empty());
    EXPECT_TRUE(indices_of(table).empty());
}

TEST(OneBasedTable, VectorsCountedElsewhereKeepTheFreeGuards) {
    const std::vector<int> names = {0, 1, 2};  // element 0 and two rows
    EXPECT_EQ(rows_held(names, 5), 2);
    EXPECT_EQ(rows_held(names, -3), 0);
    EXPECT_EQ(rows_held(std::vector<int>(), 2), 0);
    int sum = 0;
    for (int i : held_rows(names, 1)) sum += names[static_cast<std::size_t>(i)];
    EXPECT_EQ(sum, 1);
    EXPECT_TRUE(in_range(names, 0));
    EXPECT_FALSE(in_range(names, 3));
    EXPECT_FALSE(in_range(names, -1));
}

}  // namespace
