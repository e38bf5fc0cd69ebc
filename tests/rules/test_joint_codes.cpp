// Joint codes: class capacities, the shape-code test, joint label texts, the floor
// floor type table and the ratio rule for zero capacities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/floor_types.h"
#include "model/records.h"
#include "rules/joint_codes.h"

// The capacity is looked up by the whole label, byte for byte: a space before or after, ASCII
// brackets without the quote, or full-width brackets all give 0.0. "(い)" is a real label whose
// capacity is also 0.0, so a result of zero does not tell a known label from an unknown one.
TEST(JointClassCapacity, EveryLabelAndNearMisses) {
    const struct {
        const char* code;
        double capacity;
    } cases[] = {
        {"'(1)", 10.1},
        {"'(2)", 15.9},
        {"'(3)", 10.1},
        {"'(4)", 15.9},
        {"'(5)", 7.5},
        {"'(6)", 8.5},
        {"(い)", 0.0},
        {"(ろ)", 3.38},
        {"(は)", 5.07},
        {"(に)", 7.5},
        {"(ほ)", 8.5},
        {"(へ)", 10.0},
        {"(と)", 15.0},
        {"(ち)", 20.0},
        {"(り)", 25.0},
        {"(ぬ)", 30.0},
        {"(り×2)", 50.0},
        // near misses: not trimmed, not a label, other spellings
        {"'(1) ", 0.0},
        {" '(1)", 0.0},
        {"(1)", 0.0},
        {"(いa)", 0.0},
        {"", 0.0},
        {"X", 0.0},
        {"(り×3)", 0.0},
        {"(り*2)", 0.0},
        {"（い）", 0.0},
        {"I", 0.0},
    };
    // The code is streamed into the failure message because one loop runs the whole table and the
    // line number alone would not name the row.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(joint_class_capacity(c.code), c.capacity) << c.code;
}

// The comparison is exact and case-sensitive. Of these codes only "L", "T", "I", "If", "ト" and the
// empty code are plain; "i" and "I " with a trailing space already count as hardware.
TEST(JointCodes, HardwareCodeTellsPlainShapesFromTheRest) {
    const struct {
        const char* code;
        bool hardware;
    } cases[] = {
        {"L", false}, {"T", false},   {"I", false},   {"If", false}, {"ト", false},
        {"", false},  {"Is", true},   {"Isf", true},  {"X", true},   {"LX", true},
        {"TX", true}, {"'(1)", true}, {"(ほ)", true}, {"i", true},   {"I ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_hardware_joint_code(c.code), c.hardware) << c.code;
}

// Form 1 writes type, length and count, while form 11 leaves the type out. Numbers are cut toward
// zero, not rounded: 149.9 gives 149 and -150.5 gives -150. Class labels are printed without
// length and count in both forms, and a quote in the code is dropped, so "'(3)" becomes "(3)" and
// "I'" becomes "I". Forms 0 and 3 give an empty text.
TEST(JointCodes, LabelTextsByForm) {
    const struct {
        const char* code;
        double length, count;
        int form;
        const char* label;
    } cases[] = {
        {"I", 150.0, 2.0, 1, "I150*2"},     {"I", 150.0, 2.0, 11, "150*2"},
        {"", 150.0, 2.0, 1, "150*2"},       {"I", 149.9, 1.0, 1, "I149*1"},
        {"I", -150.5, 1.0, 1, "I-150*1"},   {"I'", 100.0, 3.0, 1, "I100*3"},
        {"Isf", 120.0, 4.0, 1, "Isf120*4"}, {"TX", 90.0, 1.0, 11, "90*1"},
        {"'(3)", 10.1, 0.0, 1, "(3)"},      {"'(3)", 10.1, 0.0, 11, "(3)"},
        {"(へ)", 10.0, 0.0, 11, "(へ)"},    {"(り×2)", 50.0, 0.0, 1, "(り×2)"},
        {"I", 150.0, 2.0, 3, ""},           {"I", 150.0, 2.0, 0, ""},
    };
    for (const auto& c : cases) {
        member_data m;
        m.joint_type[0] = c.code;
        m.joint_length[0] = c.length;
        m.joint_count[0] = c.count;
        EXPECT_EQ(m.make_joint_label(c.form), c.label) << c.code << " form " << c.form;
    }
}

// Forms 2 and 22 are for end j what 1 and 11 are for end i, reading entry 1 of the arrays. End i
// has only a type here, so "T0*0" also shows that length and count start at zero.
TEST(JointCodes, LabelOfEndJ) {
    member_data m;
    m.joint_type[0] = "T";
    m.joint_type[1] = "L";
    m.joint_length[1] = 90;
    m.joint_count[1] = 2;
    EXPECT_EQ(m.make_joint_label(2), "L90*2");
    EXPECT_EQ(m.make_joint_label(22), "90*2");
    EXPECT_EQ(m.make_joint_label(1), "T0*0");
}

// The valid indexes are 0 to 34; the one just outside either end gives 0.0 instead of reading past
// the table.
TEST(FloorSpecCapacity, TableEndsAndSharedValues) {
    EXPECT_DOUBLE_EQ(floor_spec_capacity(0), 1.96);
    EXPECT_DOUBLE_EQ(floor_spec_capacity(16), 1.96);
    EXPECT_DOUBLE_EQ(floor_spec_capacity(19), 0.2);
    EXPECT_DOUBLE_EQ(floor_spec_capacity(33), 19.1);
    EXPECT_DOUBLE_EQ(floor_spec_capacity(34), 0.98);
    EXPECT_DOUBLE_EQ(floor_spec_capacity(-1), 0.0);
    EXPECT_DOUBLE_EQ(floor_spec_capacity(35), 0.0);
}

// With capacity 0 the ratio is 999.99 for a positive demand and 0 for a zero or negative one.
// Otherwise the quotient is limited to ±999.99: 1.0 / 1e-9 would be 1e9 and becomes 999.99.
TEST(CheckRatio, ZeroCapacityAndClamping) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double demand, capacity, ratio;
    } cases[] = {
        {5.0, 10.0, 0.5},    {5.0, 0.0, 999.99},    {0.0, 0.0, 0.0},    {-5.0, 0.0, 0.0},
        {1.0, 1e-9, 999.99}, {-1.0, 1e-9, -999.99}, {inf, 1.0, 999.99}, {1.0, inf, 0.0},
    };
    for (const auto& c : cases) {
        const double r = check_ratio(c.demand, c.capacity);
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_DOUBLE_EQ(r, c.ratio) << c.demand << " / " << c.capacity;
    }
}
