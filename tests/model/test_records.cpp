// Record operations: formula terms, node resultants, brace components, case arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/records.h"

TEST(Records, AddAbsTerm) {
    struct row {
        double value;
        std::string text;
        double term;
        double value_after;
        std::string text_after;
    };
    const row rows[] = {
        {-2.5, "a", 0.0, 2.5, "a"},
        {0.0, "", 1.2, 1.2, "t"},
        {0.0, "a", 0.0, 0.0, "a"},
        {-2.0, "a", 1.0, 3.0, "|a|+t"},
    };
    for (const row& r : rows) {
        double value = r.value;
        std::string text = r.text;
        add_abs_term(value, text, "t", r.term);
        EXPECT_DOUBLE_EQ(value, r.value_after);
        EXPECT_EQ(text, r.text_after);
    }
}

TEST(Records, CombineXyValues) {
    node_data node;
    node.alloc_case_arrays(2);
    node.upper_force.x[1] = 3.0;
    node.upper_force.y[1] = 4.0;
    node.lower_force.resultant[1] = 7.0;  // X = Y = 0 keeps the resultant
    node.combine_xy_values(1);
    EXPECT_DOUBLE_EQ(node.upper_force.resultant[1], 5.0);
    EXPECT_EQ(node.lower_force.resultant[1], 7.0);

    // A foot shear is folded into the upper force: x becomes 3 + 2 = 5 and is stored back. With y
    // now 0, the resultant is 5 as well.
    node.column_foot_shear.x[1] = 2.0;
    node.upper_force.y[1] = 0.0;
    node.combine_xy_values(1);
    EXPECT_DOUBLE_EQ(node.upper_force.x[1], 5.0);
    EXPECT_DOUBLE_EQ(node.upper_force.resultant[1], 5.0);
    node.combine_xy_values(9);  // out of range: nothing happens
}

// The resultant's text follows the same cases as its value.
TEST(Records, ResultantTexts) {
    // One nonzero component passes its own text on without a root, and two positive ones give the
    // root form. The row with -3 expects the old text to stay, although both components are
    // nonzero.
    const struct {
        double x, y;
        const char* resultant;
    } rows[] = {
        {3, 0, "a"}, {0, 4, "b"}, {3, 4, "√{(a)^2+(b)^2}"}, {0, 0, "kept"}, {-3, 4, "kept"},
    };
    for (const auto& r : rows) {
        force_sum_texts texts{"kept", "a", "b"};
        set_resultant_text(texts, r.x, r.y);
        EXPECT_EQ(texts.resultant, r.resultant) << r.x << " " << r.y;
    }
}

TEST(Records, CaseArraysAllocateAndFreeTwice) {
    member_data member;
    EXPECT_FALSE(member.has_case_arrays());
    EXPECT_EQ(member.joint_labelled, 1);
    member.alloc_case_arrays(4);
    // Index 14 is the last of the fifteen force values and 5 a late design force, so a loop that
    // stopped early when sizing the arrays would show here.
    EXPECT_EQ(member.case_force[14].size(), 4u);
    EXPECT_EQ(member.design_force[5].size(), 4u);
    member.free_case_arrays();
    // The second call runs on a record that holds no arrays any more and must leave it that way.
    member.free_case_arrays();
    EXPECT_FALSE(member.has_case_arrays());

    node_data node;
    node.alloc_case_arrays(3);
    EXPECT_EQ(node.column_head_shear.y.size(), 3u);
    node.free_case_arrays();
    node.free_case_arrays();
    EXPECT_FALSE(node.has_case_arrays());
}

TEST(Records, BraceHorizontalOnlyForBraces) {
    member_data member;
    member.alloc_case_arrays(2);
    member.incline = 30.0;
    // The expected horizontal part is 10 * cos 30° = 8.66, so the -4 at end j has no share in it.
    member.case_force[force_n_i][1] = 10.0;
    member.case_force[force_n_j][1] = -4.0;
    for (const char* symbol : {"br90", "mr1", "gr25", "mhr2"}) {
        member.symbol = symbol;
        member.set_brace_horizontal(1);
        EXPECT_DOUBLE_EQ(member.brace_horizontal[1], 10 * std::cos(30 * M_PI / 180)) << symbol;
    }
    // The 8.66 of the last brace is still in the array at this point. Reading 0 afterwards shows
    // that a symbol which is no brace overwrites the old value instead of skipping the case.
    member.symbol = "mh1";
    member.set_brace_horizontal(1);
    EXPECT_EQ(member.brace_horizontal[1], 0.0);
}

TEST(Records, ResolveToSectionAxes) {
    member_data member;
    // 9 is a marker: it survives only if the call returns without writing.
    member.floor_extent[0] = 9;
    member.resolve_to_section_axes(3, 4, 0);  // rotation 0 changes nothing
    EXPECT_EQ(member.floor_extent[0], 9);
    member.rotation = 90;
    // The height difference counts towards the length: √(3² + 4²) = 5, and at 90 degrees all of it
    // lands in the second extent.
    member.resolve_to_section_axes(3, 0, 4);
    EXPECT_NEAR(member.floor_extent[0], 0.0, 1e-12);
    EXPECT_NEAR(member.floor_extent[1], 5.0, 1e-12);
}

TEST(Records, AssignedCopyDoesNotWriteThrough) {
    member_data member;
    member.number = 5;
    member.alloc_case_arrays(2);
    member_data copy;
    copy.assign(member);
    EXPECT_EQ(copy.number, 5);
    // Shared storage would make this write appear in the source member too, so its 0.0 proves that
    // the copy has arrays of its own.
    copy.case_force[0][1] = 3.0;
    EXPECT_EQ(member.case_force[0][1], 0.0);
}

// Each record's views take exactly the values per case its block is sized for.
TEST(Records, ViewsBindTheValuesEachCaseIsSizedFor) {
    // Binding to an empty place is enough to get the counts back, with no arrays behind the views.
    // If a view were added without raising the per-case constants, the values of one case would
    // run into those of the next.
    const auto counts_of = [](auto record) {
        using type = decltype(record);
        return std::pair(record.bind(case_place{}),
                         case_counts{type::doubles_per_case, type::ints_per_case});
    };
    for (const auto& [bound, sized] : {counts_of(node_data{}), counts_of(member_data{}),
                                       counts_of(truss_data{}), counts_of(wall_data{})}) {
        EXPECT_EQ(bound.doubles, sized.doubles);
        EXPECT_EQ(bound.ints, sized.ints);
    }
}

// Records bound to a table block: values of one element and case sit together, a copy gets
// values of its own, assigning writes into the record's place, moving hands the place over.
TEST(Records, CaseBlockPlacesCopiesAndMoves) {
    // Records are numbered from 1, so three of them hold two elements. Record 0 gets no place in
    // the block, which has 2 * 4 * 14 = 112 doubles.
    std::vector<node_data> nodes(3);
    case_block block;
    alloc_case_block(nodes, 2, 4, block);
    ASSERT_EQ(block.values.size(), 2u * 4u * node_data::doubles_per_case);
    ASSERT_EQ(block.ints.size(), 2u * 4u * node_data::ints_per_case);
    EXPECT_FALSE(nodes[0].has_case_arrays());
    // Element 2, case 3: its doubles start at ((2 - 1) * 4 + 3) * 14.
    nodes[2].displacement[0][3] = 1.5;
    nodes[2].uplift[3] = 2.5;
    nodes[2].result_number[3] = 7;
    // (4 + 3) * 14 = 98 is where displacement[0] sits. The uplift is the last double of the case,
    // at 98 + 13 = 111, which is also the end of the block.
    const std::size_t first = (4 + 3) * std::size_t(node_data::doubles_per_case);
    EXPECT_EQ(block.values[first], 1.5);
    EXPECT_EQ(block.values[first + node_data::doubles_per_case - 1], 2.5);
    EXPECT_EQ(block.ints[(4 + 3) * std::size_t(node_data::ints_per_case)], 7);

    node_data copy = nodes[2];
    copy.uplift[3] = 9.0;
    copy.result_number[3] = 8;
    EXPECT_EQ(nodes[2].uplift[3], 2.5);
    EXPECT_EQ(nodes[2].result_number[3], 7);

    // Element 1, case 3 starts at 3 * 14 = 42, so the uplift of 9.0 is expected at 42 + 13 = 55.
    // An assignment that only swapped in other arrays would leave the block unchanged.
    nodes[1] = copy;  // as many cases: written into the block
    EXPECT_EQ(
        block
            .values[3 * std::size_t(node_data::doubles_per_case) + node_data::doubles_per_case - 1],
        9.0);
    EXPECT_EQ(nodes[1].result_number[3], 8);

    node_data moved = std::move(nodes[2]);
    EXPECT_FALSE(nodes[2].has_case_arrays());
    // Writing to the block directly and reading through the moved record shows that it took over
    // the place itself and not a copy of the values.
    block.values[first] = 4.0;
    EXPECT_EQ(moved.displacement[0][3], 4.0);
    EXPECT_EQ(case_value(moved.displacement[0], 4), 0.0);  // past the cases
    EXPECT_EQ(case_value(moved.displacement[0], -1), 0.0);

    // Growing from 3 to 40 relocates the records, while their values stay in the block.
    nodes.resize(40);  // a table that grows keeps its records' places
    EXPECT_EQ(nodes[1].uplift[3], 9.0);
}

// Memory from the zeroed allocator reads as the default values though nothing filled it,
// also after a block of the same size was written and freed.
TEST(Records, ZeroedListsReadAsDefaults) {
    for (int round = 0; round < 2; ++round) {
        reaction_list reactions(1000);
        for (const reaction_data& r : reactions) {
            EXPECT_EQ(r.node, 0);
            for (double c : r.component) EXPECT_EQ(c, 0.0);
        }
        const zeroed_vector<double> values = zeros<double>(100000);
        EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; }));
        reactions[999].node = 7;  // freed written, the next round's memory may be it
        reactions[999].component[5] = 1.5;
    }
}
