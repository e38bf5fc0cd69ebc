// Default joint shapes and lengths: orientation flags, shape codes of empty joints and the
// default length, count and angle code of unset joints, rule by rule.
#include <gtest/gtest.h>

#include "model/records.h"

namespace {

// Checks the joint defaults of a single member against tables, without a document: default length,
// count and angle code, the shape code, and the orientation flags these rules turn on. The helper
// fills just the symbol, angles and section size, with a 0.105 square section unless given. The
// methods under test leave the member unchanged and write into variables passed to them, so each
// table row starts from fresh ones.
member_data member_of(const std::string& symbol, double plan_angle = 0, double slope = 0,
                      double width = 0.105, double depth = 0.105) {
    member_data m;
    m.symbol = symbol;
    m.plan_angle = plan_angle;
    m.slope = slope;
    m.section_width = width;
    m.section_depth = depth;
    return m;
}

}  // namespace

// Rows are grouped by the rule that should decide them, and several would end differently if the
// order changed. The column with length 150 also has support 1, which would set a count of 1, yet
// it keeps 0 because an existing length wins. The supported post has restraint 0 and still gets
// 150, so support is tested before restraint.
TEST(DefaultJoints, RulesInOrder) {
    const struct {
        const char* what;
        member_data m;
        const char* code;
        double length;
        int restraint, support, kind;
        // A size of 120 shortens the default length from 100 to 90. The force matters together
        // with kind: 9.6 gives a count of 3 with kind 2 but 1 with kind 0, and kind 3 with no
        // force gives 0.
        double size, force;
        // expected
        const char* code_after;
        // Section size changes the count: a 0.105 wide brace gets 2 and a 0.15 wide one 4, while a
        // 0.15 x 0.12 column gets 1 and a 0.15 x 0.15 one 2.
        double length_after, count_after;
        int angle_after;
    } cases[] = {
        {"rule 1: hardware codes never", member_of("br105", 0, 40), "X", 0, 1, 0, 0, 0, 0, "X", 0,
         0, 0},
        {"rule 1: class label", member_of("c120", 0, 90), "'(1)", 0, 1, 1, 0, 0, 0, "'(1)", 0, 0,
         0},
        {"rule 1: already set", member_of("c120", 0, 90), "I", 150, 1, 1, 0, 0, 0, "I", 150, 0, 0},
        {"rule 2: supported", member_of("t90", 0, 90), "", 0, 0, 1, 0, 0, 0, "", 150, 1, 0},
        {"rule 2: supported with brace", member_of("g120"), "T", 0, 0, 2, 0, 0, 0, "T", 150, 2, 0},
        {"rule 3: no restraint code 1", member_of("br105", 30, 40), "I", 0, 0, 0, 0, 0, 0, "I", 0,
         0, 0},
        {"rule 5: sloping brace", member_of("br105", 30, 40), "I", 0, 1, 0, 0, 0, 0, "I", 100, 2,
         1},
        {"rule 5: beside 120", member_of("br105", 30, 40), "I", 0, 1, 0, 0, 120, 0, "I", 90, 2, 1},
        {"rule 5: wide brace", member_of("mhr150", 30, 40, 0.15), "", 0, 1, 0, 0, 0, 0, "", 100, 4,
         1},
        {"rule 5: level brace", member_of("mr105", 30, 0), "L", 0, 1, 0, 3, 0, 0, "ト", 100, 1, 0},
        {"rule 6: plan brace", member_of("sbr90", 45, 0), "T", 0, 1, 0, 3, 0, 0, "ト", 100, 1, 1},
        {"rule 6: plan brace along Y", member_of("mbr90", 90, 0), "", 0, 1, 0, 0, 120, 0, "", 90, 1,
         0},
        {"rule 7: column 150x120", member_of("c150", 0, 90, 0.15, 0.12), "I", 0, 1, 0, 0, 0, 0, "I",
         100, 1, 0},
        {"rule 7: column 150x150", member_of("hc150", 0, 90, 0.15, 0.15), "I", 0, 1, 0, 0, 0, 0,
         "I", 100, 2, 0},
        {"rule 8: sloping tie", member_of("ht90", 0, 30), "", 0, 1, 0, 0, 0, 0, "", 100, 1, 2},
        {"rule 8: flat tie", member_of("t90", 0, 20), "", 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"rule 9: sill", member_of("dodai120"), "", 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"rule 9: floor member", member_of("sb90"), "", 0, 1, 0, 0, 0, 0, "", 0, 0, 0},
        {"rule 10: girder", member_of("g120"), "", 0, 1, 0, 0, 120, 9.6, "", 90, 1, 0},
        {"rule 10: rated count", member_of("g120"), "", 0, 1, 0, 2, 0, 9.6, "", 100, 3, 0},
        {"rule 10: rated, no force", member_of("g120"), "", 0, 1, 0, 3, 0, 0, "", 100, 0, 0},
    };
    for (const auto& c : cases) {
        std::string code = c.code;
        // Count and angle start at 0, so a row expecting 0 for both also covers the rules that
        // leave the joint alone.
        double length = c.length, count = 0;
        int angle = 0;
        c.m.set_default_joint(length, count, angle, code, c.restraint, 0, c.support, c.kind, c.size,
                              c.force);
        EXPECT_EQ(code, c.code_after) << c.what;
        EXPECT_DOUBLE_EQ(length, c.length_after) << c.what;
        EXPECT_DOUBLE_EQ(count, c.count_after) << c.what;
        EXPECT_EQ(angle, c.angle_after) << c.what;
    }
}

TEST(DefaultJoints, EitherRestraintCodeCounts) {
    const member_data m = member_of("g120");
    std::string code;
    double length = 0, count = 0;
    int angle = 0;
    // The mirror of the table above, which passes its restraint code first and 0 second. With both
    // at 0 the length would stay 0.
    m.set_default_joint(length, count, angle, code, 0, 1, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(length, 100);
}

TEST(DefaultJoints, ShapeCodes) {
    const struct {
        const char* symbol;
        const char* code;
        // A restraint code counts when it equals 1; the row with 2 and 2 stays empty. For an empty
        // code, situation 1 gives "I", or "ト" with angle code 2, situation 2 gives "T", 3 gives
        // "L" and 4 nothing.
        int restraint_2, restraint_3, angle_code, situation;
        const char* after;
    } cases[] = {
        {"br105", "", 1, 0, 0, 1, "I"},
        {"br105", "", 0, 1, 2, 1, "ト"},
        {"c120", "", 1, 1, 0, 2, "T"},
        {"c120", "", 1, 0, 0, 3, "L"},
        {"c120", "", 1, 0, 0, 4, ""},
        {"c120", "T", 1, 0, 0, 1, "T"},
        {"c120", "", 0, 0, 0, 1, ""},
        {"c120", "", 2, 2, 0, 1, ""},
        {"dodai120", "", 1, 1, 0, 1, ""},
        {"sb90", "", 1, 1, 0, 1, ""},
        {"sgr90", "", 1, 1, 0, 2, ""},
        {"sbr90", "", 1, 1, 0, 2, ""},  // a plan brace: grouped with "sb"
        {"sbr90", "", 1, 0, 2, 1, ""},
    };
    for (const auto& c : cases) {
        const member_data m = member_of(c.symbol);
        // Works on a copy because the shape is written in place; a code already present, such as
        // "T" in situation 1, must come back unchanged.
        std::string code = c.code;
        m.set_joint_shape(code, c.restraint_2, c.restraint_3, c.angle_code, c.situation);
        EXPECT_EQ(code, c.after) << c.symbol << " type " << c.situation;
    }
}

TEST(DefaultJoints, BraceAngleFlags) {
    const struct {
        const char* symbol;
        double plan_angle, slope;
        // Plan angle and slope act on different flags: for br105 at slope 40, turning from 45 to
        // 30 adds f1, while at 45 a drop in slope from 40 to 20 loses f5 and f6.
        const char* flags;  // f1..f6 as '0'/'1'
    } cases[] = {
        {"br105", 45, 40, "010011"}, {"br105", 45, 20, "010000"},  {"br105", 30, 40, "110011"},
        {"br105", 0, 0, "000000"},   {"gr105", 170, 30, "100010"}, {"sbr90", 45, 0, "001100"},
        {"sb90", 90, 0, "000100"},   {"sa90", 0, 90, "000000"},    {"t90", 90, 90, "000001"},
        {"mt90", 0, 25, "000010"},   {"c120", 45, 90, "000000"},
    };
    for (const auto& c : cases) {
        const member_data m = member_of(c.symbol, c.plan_angle, c.slope);
        // One element more than the six flags, as a guard: it must still be 0 after the call, so a
        // write past f6 shows up.
        unsigned char flags[7] = {};
        m.check_brace_angles(flags);
        std::string got;
        for (int k = 0; k < 6; ++k) got += flags[k] ? '1' : '0';
        EXPECT_EQ(got, c.flags) << c.symbol << " h " << c.plan_angle << " s " << c.slope;
        EXPECT_EQ(flags[6], 0);
    }
}

TEST(DefaultJoints, BraceAngleFlagsAreNeverCleared) {
    const member_data m = member_of("c120");
    // A column raises no flag, so starting from all ones shows that the method sets flags and
    // leaves the others as they were. Callers therefore have to zero the array first, as the test
    // above does.
    unsigned char flags[6] = {1, 1, 1, 1, 1, 1};
    m.check_brace_angles(flags);
    for (unsigned char f : flags) EXPECT_EQ(f, 1);
}
