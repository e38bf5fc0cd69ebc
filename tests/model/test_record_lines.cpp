// The comma splitter and the record-line parsers.
#include <gtest/gtest.h>

#include <cmath>

#include "model/document.h"
#include "model/records.h"
#include "platform/text.h"

namespace {

// Returns fields 1 to n; slot 0 is dropped because split_fields counts from 1. Each slot starts
// out as "x", so a slot that the splitter left alone would show up in the result.
std::vector<std::string> split(const std::string& line, int n, const std::string& before = "x") {
    std::vector<std::string> fields(n + 1, before);
    split_fields(line, fields.data(), n);
    return {fields.begin() + 1, fields.end()};
}

using fields = std::vector<std::string>;

}  // namespace

TEST(SplitFields, Table) {
    struct row {
        const char* line;
        int n;
        fields expected;
    };
    // Empty fields are dropped rather than kept: "1,2,,4" gives 1, 2, 4. The first slot past the
    // end becomes empty and later ones "0", so "a,b" split in five gives a, b, an empty field,
    // "0", "0". Spaces are kept.
    const row rows[] = {
        {"1,2,,4", 4, {"1", "2", "4", ""}},
        {"1,2,0,4", 4, {"1", "2", "0", "4"}},
        {"a,b", 5, {"a", "b", "", "0", "0"}},
        {",,a,,b,,", 3, {"a", "b", ""}},
        {" a , b", 2, {" a ", " b"}},
        {"長期,偏心X", 3, {"長期", "偏心X", ""}},
        // An empty line gives empty fields, never the previous line's fields.
        {"", 3, {"", "0", "0"}},
    };
    for (const row& r : rows) EXPECT_EQ(split(r.line, r.n), r.expected) << r.line;
}

TEST(SplitFields, RewriteKeepsEmptyFieldsInPlace) {
    // With a 0 written into each gap first, the later fields keep their column. Lines whose
    // columns matter have to go through this before the split.
    EXPECT_EQ(split(fill_empty_fields("1,2,,4"), 4), (fields{"1", "2", "0", "4"}));
    EXPECT_EQ(split(fill_empty_fields("1,,,4"), 4), (fields{"1", "0", "0", "4"}));
}

TEST(RecordLines, NodeAndMember) {
    node_data node;
    EXPECT_FALSE(node.parse("7,1.5,2.5,3.5,0,2"));
    EXPECT_EQ(node.number, 7);
    EXPECT_DOUBLE_EQ(node.coord[2], 3.5);
    EXPECT_EQ(node.storey, 2);
    // Differs from the first line only in the storey, 3 instead of 2, and that alone turns the
    // return value to true.
    EXPECT_TRUE(node.parse("7,1.5,2.5,3.5,0,3"));

    member_data member;
    // Fields 5 to 10 after the two ends are the six end codes; the field after the symbol is read
    // past.
    member.parse("12,3,4,1,0,1,0,1,0,c105,skipped,1,45.5");
    EXPECT_EQ(member.number, 12);
    EXPECT_EQ(member.node_i, 3);
    EXPECT_EQ(member.node_j, 4);
    EXPECT_EQ(std::vector<int>(member.end_code, member.end_code + 6),
              (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(member.symbol, "c105");
    EXPECT_EQ(member.element_flag, 1);
    EXPECT_DOUBLE_EQ(member.rotation, 45.5);
}

TEST(RecordLines, SectionShapes) {
    section_data given_by_values;
    // The empty field still holds its place, so 0.02 and the fields after it are read from their
    // own columns. The sizes stay 0 for this kind of section.
    given_by_values.parse("br90,2,0,0,0.01,,0.02,0.03,0,0,0,0,0,0,0.04,0.05,0,0,0,0,0,0,text");
    EXPECT_EQ(given_by_values.symbol, "br90");
    EXPECT_EQ(given_by_values.material, 2);
    EXPECT_EQ(given_by_values.dim[0], 0.0);
    EXPECT_EQ(std::vector<double>(given_by_values.value, given_by_values.value + 5),
              (std::vector<double>{0.01, 0.02, 0.03, 0.04, 0.05}));
    EXPECT_EQ(given_by_values.text, "text");

    section_data given_by_size;
    // Filled beforehand to show that a section given by its size leaves the values alone.
    for (double& v : given_by_size.value) v = 9.0;
    given_by_size.parse("c105,1,1,1,0.105,0.12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,柱");
    EXPECT_DOUBLE_EQ(given_by_size.dim[0], 0.105);
    EXPECT_DOUBLE_EQ(given_by_size.dim[1], 0.12);
    EXPECT_EQ(given_by_size.value[4], 9.0);  // values keep what they held
    EXPECT_EQ(given_by_size.text, "柱");
}

TEST(RecordLines, FreshSectionHasBarDefaults) {
    const section_data section;
    EXPECT_EQ(section.bar_tension, "1-D13");
    EXPECT_EQ(section.bar_compression, "1-D13");
    EXPECT_EQ(section.stirrup, "1-D10-@200");
    EXPECT_EQ(section.hook, 0);
    EXPECT_EQ(section.concrete, "Fc21");
    EXPECT_EQ(print_row().flag, 1);
}

TEST(RecordLines, TrussForces) {
    truss_data truss;
    truss.symbol = "br90";
    truss.incline = 44.9;  // truncated to 44 degrees
    // The case arrays must exist before a stress line is read; three cases are made here, so case
    // 5 below is out of range.
    truss.alloc_case_arrays(3);
    truss.parse_stress("1,12.5", 1);
    // The sign is turned on reading: 12.5 in the file is held as -12.5.
    EXPECT_DOUBLE_EQ(truss.axial[1], -12.5);
    EXPECT_DOUBLE_EQ(truss.horizontal[1], -12.5 * std::cos(44 * M_PI / 180));
    // Text that is not a number reads as 0.
    truss.parse_stress("1,ゼロ", 2);
    EXPECT_EQ(truss.axial[2], 0.0);
    truss.parse_stress("1,12.5", 5);  // out of range: nothing happens
    truss.symbol = "t120";
    truss.parse_stress("1,-3", 1);
    EXPECT_DOUBLE_EQ(truss.axial[1], 3.0);
    // The horizontal part is worked out for the br symbol above but not for this one.
    EXPECT_EQ(truss.horizontal[1], 0.0);
}

TEST(RecordLines, WallMultiplierAndCapacity) {
    struct row {
        const char* spec;
        double multiplier;
        double capacity;  // length 2 m
    };
    // The digits after "ew" are tenths: 20 gives 2.0. "ewHi" keeps its multiplier of 15.1, but its
    // capacity counts only 7: 2 * 1.96 * 7 = 27.44. A spec without the prefix or without digits
    // gives 0 for both.
    const row rows[] = {
        {"ew20", 2.0, 2 * 1.96 * 2.0},
        {"ew40", 4.0, 2 * 1.96 * 4.0},
        {"ewHi", 15.1, 2 * 1.96 * 7.0},
        {"0.5", 0.0, 0.0},
        {"ew", 0.0, 0.0},
    };
    for (const row& r : rows) {
        wall_data wall;
        wall.spec = r.spec;
        // Spec and length have to be set before the stress line is read, because that call also
        // works out the multiplier and the capacity.
        wall.length = 2.0;
        wall.alloc_case_arrays(2);
        wall.parse_stress("1,-3,4,-6,5", 1);
        EXPECT_DOUBLE_EQ(wall.multiplier, r.multiplier) << r.spec;
        EXPECT_DOUBLE_EQ(wall.capacity, r.capacity) << r.spec;
        EXPECT_EQ(wall.force[1], 3.0);
        EXPECT_EQ(wall.case_axial[1], -4.0);
        EXPECT_EQ(wall.case_end_force[1], 6.0);
    }
}

TEST(RecordLines, ReactionsAndSupports) {
    reaction_data reaction;
    // Without the filled gap, -2 would slide into the second component.
    reaction.parse_plt(fill_empty_fields("5,1.5,,-2,0,0,7"));
    EXPECT_EQ(reaction.node, 5);
    EXPECT_EQ(std::vector<double>(reaction.component, reaction.component + 6),
              (std::vector<double>{1.5, 0, -2, 0, 0, 7}));
    // This layout has a leading column that is ignored; the node is the second field.
    reaction.parse_csv("x,6,1,2,3,4,5,6");
    EXPECT_EQ(reaction.node, 6);
    EXPECT_EQ(reaction.component[5], 6.0);

    support_data support;
    support.parse("3,1,1,1,0,0,1");
    EXPECT_EQ(support.node, 3);
    EXPECT_EQ(support.code[5], 1);
}

TEST(RecordLines, QelLines) {
    member_data member;
    std::string type_i, type_j;
    member.parse_mem("1,2,x,  HC105 ,pin , fix,a,b", type_i, type_j);
    EXPECT_EQ(member.symbol, "hc105");
    EXPECT_EQ(type_i, "pin");
    EXPECT_EQ(type_j, "fix");
    EXPECT_EQ(member.element_flag, 0);
    member.parse_mem("1,2,x,c,p,q,a,b,9", type_i, type_j);
    // A ninth field sets the flag; the line above stops at eight and leaves it 0.
    EXPECT_EQ(member.element_flag, 1);

    support_type type;
    type.parse(" pin , 111000");
    EXPECT_EQ(type.name, "pin");
    // The digits are stored as they stand; the swap of 0 and 1 for supports is not done here.
    EXPECT_EQ(std::vector<int>(type.code, type.code + 6), (std::vector<int>{1, 1, 1, 0, 0, 0}));
}

TEST(RecordLines, MemberForcesFillFifteenValues) {
    member_data member;
    member.symbol = "br90";
    member.incline = 44.9;
    member.alloc_case_arrays(2);
    // Two leading columns are skipped and the other fifteen fill case_force in order, from -10 in
    // the first to 15 in the last.
    member.parse_stress("1,0,-10,2,3,4,5,6,12,8,9,10,11,12,13,14,15", 1);
    EXPECT_EQ(member.case_force[force_n_i][1], -10.0);
    EXPECT_EQ(member.case_force[force_mz_c][1], 15.0);
    // Built from the 12 and not from the -10 at end i, with the sign turned and the incline cut to
    // 44 degrees: about -8.63.
    EXPECT_DOUBLE_EQ(member.brace_horizontal[1], -12 * std::cos(44 * M_PI / 180));
}
