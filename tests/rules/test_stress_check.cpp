// The member stress check and the member property pass: duration factors, slenderness and
// buckling bands, section shapes, charred sections, governing cases, design forces from
// the end forces, restraints and buckling lengths, and the sample house's real ratios.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/text.h"
#include "rules/stress_check.h"
#include "stress_model.h"
#include "support/ui_script.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// A member with a rectangular section b x d and every buckling length l.
member_data sized_member(const std::string& symbol, double b, double d, double l = 0.0) {
    member_data m;
    m.symbol = symbol;
    m.buckling_length[0] = m.buckling_length[1] = l;
    m.set_section_properties(1, 0, d, b);
    return m;
}

}  // namespace

TEST(StressCheck, DurationFactorsByLoadCase) {
    struct row {
        int k;
        double factor;
    };
    for (const row& r :
         {row{1, 1.1 / 3}, row{2, 1.6 / 3}, row{3, 2.0 / 3}, row{0, 2.0 / 3}, row{7, 2.0 / 3}}) {
        member_data m = sized_member("c", 0.1, 0.1);
        m.alloc_case_arrays(8);
        const double strength[4] = {30, 24, 27, 3};
        std::copy(strength, strength + 4, m.strength);
        m.check_load_case(r.k);
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(m.allowable[i], r.factor * strength[i]) << r.k;
    }
}

TEST(StressCheck, SlendernessRoundingAndBucklingBands) {
    struct row {
        int lambda;
        double eta;
    };
    for (const row& r : {row{0, 1.0}, row{30, 1.0}, row{31, 0.99}, row{100, 0.3},
                         row{101, 3000.0 / (101 * 101)}}) {
        EXPECT_NEAR(buckling_factor_of(r.lambda), r.eta, 1e-12) << r.lambda;
    }
    // l / i rounded half up before the bands: 30.4 gives 30, 30.6 gives 31, 100.6 gives 101.
    const double i = 0.1 / std::sqrt(12.0);
    struct slender {
        double ratio;
        int lambda;
        double eta;
    };
    for (const slender& s : {slender{30.4, 30, 1.0}, slender{30.6, 31, 0.99},
                             slender{99.6, 100, 0.3}, slender{100.6, 101, 3000.0 / (101 * 101)}}) {
        const member_data m = sized_member("c", 0.1, 0.1, s.ratio * i);
        EXPECT_EQ(m.slenderness[0], s.lambda) << s.ratio;
        EXPECT_EQ(m.slenderness[1], s.lambda) << s.ratio;
        EXPECT_NEAR(m.buckling_factor[0], s.eta, 1e-12) << s.ratio;
    }
}

TEST(StressCheck, RectangularCircularAndGivenSections) {
    const member_data rect = sized_member("g", 0.105, 0.24);
    EXPECT_NEAR(rect.section_values[0], 0.105 * 0.24, 1e-12);
    EXPECT_NEAR(rect.section_values[1], 0.105 * std::pow(0.24, 3) / 12, 1e-12);
    EXPECT_NEAR(rect.section_values[2], 0.24 * std::pow(0.105, 3) / 12, 1e-12);
    EXPECT_NEAR(rect.section_values[3], 0.105 * 0.24 * 0.24 / 6, 1e-12);
    EXPECT_NEAR(rect.section_values[4], 0.24 * 0.105 * 0.105 / 6, 1e-12);
    EXPECT_NEAR(rect.radius_of_gyration[0], 0.24 / std::sqrt(12.0), 1e-12);
    EXPECT_NEAR(rect.radius_of_gyration[1], 0.105 / std::sqrt(12.0), 1e-12);

    // A width alone is a circle of that diameter.
    const member_data circle = sized_member("c", 0.12, 0.0);
    EXPECT_NEAR(circle.section_values[0], pi / 4 * 0.0144, 1e-12);
    EXPECT_NEAR(circle.section_values[1], pi / 64 * std::pow(0.12, 4), 1e-15);
    EXPECT_NEAR(circle.section_values[4], pi / 32 * std::pow(0.12, 3), 1e-15);
    EXPECT_DOUBLE_EQ(circle.radius_of_gyration[0], 0.03);

    // Both dimensions 0: the five values copied from the section table stay.
    member_data given;
    const double values[5] = {0.02, 4e-5, 1e-5, 5e-4, 2e-4};
    std::copy(values, values + 5, given.section_values);
    given.set_section_properties(3, 0, 0.0, 0.0);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(given.section_values[k], values[k]);
    EXPECT_NEAR(given.radius_of_gyration[0], std::sqrt(4e-5 / 0.02), 1e-12);
    EXPECT_EQ(given.material, 3);
}

TEST(StressCheck, CharredSectionPerCharOption) {
    constexpr double untouched = -7.0;
    struct row {
        const char* symbol;
        int option;
        double loss_b, loss_d, b, d;
        double width, depth;
    };
    const row rows[] = {
        {"mc105", 1, 0, 0, 0.15, 0.15, 0.09, 0.09},
        {"mc105", 2, 0, 0, 0.15, 0.15, 0.06, 0.06},
        {"mc105", 3, 0, 0, 0.15, 0.15, 0.03, 0.03},
        {"mg240", 1, 0, 0, 0.15, 0.30, 0.09, 0.24},
        {"mt", 2, 0, 0, 0.15, 0.30, 0.06, 0.21},
        {"mbr", 1, 0, 0, 0.15, 0.30, 0.09, 0.24},
        {"mhc", 2, 0, 0, 0.15, 0.30, 0.08, 0.23},  // "mh" loses 0.07 m
        {"mhg", 3, 0, 0, 0.15, 0.30, 0.06, 0.21},
        {"mx", 1, 0, 0, 0.15, 0.30, 0.0, 0.15},      // no listed prefix: the loss is the width
        {"mc", 1, 0.05, 0, 0.15, 0.30, 0.10, 0.30},  // a given width loss alone: depth kept
        {"mc", 1, 0.02, 0.04, 0.15, 0.30, 0.13, 0.26},
        {"mc", 0, 0, 0, 0.15, 0.30, untouched, untouched},
        {"c105", 1, 0, 0, 0.15, 0.30, untouched, untouched},
        {"mc", 1, 0, 0, 0.20, 0.0, 0.14, untouched},  // circle: the diameter alone
        {"mc", 3, 0, 0, 0.05, 0.05, 0.0, 0.0},        // burnt through: nothing left, never negative
    };
    for (const row& r : rows) {
        member_data m;
        m.symbol = r.symbol;
        m.char_loss[0] = r.loss_b;
        m.char_loss[1] = r.loss_d;
        m.charred_section.width = m.charred_section.depth = untouched;
        m.set_section_properties(1, r.option, r.d, r.b);
        const std::string label = std::string(r.symbol) + " option " + std::to_string(r.option);
        EXPECT_NEAR(m.charred_section.width, r.width, 1e-12) << label;
        EXPECT_NEAR(m.charred_section.depth, r.depth, 1e-12) << label;
        if (r.width == untouched) continue;
        const double area = r.depth == untouched ? pi / 4 * r.width * r.width : r.width * r.depth;
        EXPECT_NEAR(m.charred_section.area, area, 1e-12) << label;
        EXPECT_GE(m.charred_section.zy, 0.0) << label;
    }
}

// A column 105 x 105 of 2.9 m checked by hand from its end forces in load case 1.
TEST(StressCheck, HandCheckedColumnFromEndForces) {
    stress_model model({"長期", "中期", "地震EX"});
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.9);
    const int c = model.placed(1, 1, 2, "mc105");
    model.section("mc105", 1, 0.105, 0.105);
    model.material(1, 17.7, 13.5, 22.2, 1.8);
    model.force(c, 1, force_n_i, 10.0);   // compression at end i
    model.force(c, 1, force_n_j, -10.0);  // compression at end j
    model.force(c, 1, force_my_i, 1.2);
    model.force(c, 1, force_my_j, -0.8);
    model.force(c, 1, force_my_c, 0.3);
    model.force(c, 1, force_mz_i, 0.5);
    model.force(c, 1, force_qz_i, -2.0);
    model.force(c, 1, force_qy_j, 1.5);
    model.doc.m_char_design = 1;
    model.doc.recalc_members();

    const member_data& m = model.at(c);
    const double area = 0.105 * 0.105, modulus = std::pow(0.105, 3) / 6;
    EXPECT_DOUBLE_EQ(m.buckling_length[0], 2.9);
    EXPECT_EQ(m.slenderness[0], 96);  // 2.9 / (0.105 / sqrt 12) = 95.67, + 0.5
    const double eta = 1.3 - 0.96;
    const double long_term = 1.1 / 3;
    EXPECT_NEAR(m.check_long.stress[0], 10.0 / area / 1000, 1e-9);  // 0.907 N/mm2
    EXPECT_NEAR(m.check_long.ratio[0], 0.9070 / (17.7 * long_term * eta), 1e-3);
    EXPECT_NEAR(m.check_long.ratio[0], 0.4111, 1e-3);
    EXPECT_NEAR(m.check_long.ratio[1], 0.0, 1e-12);
    EXPECT_NEAR(m.check_long.ratio[2], 0.5 / modulus / 1000 / (22.2 * long_term), 1e-9);
    EXPECT_NEAR(m.check_long.ratio[3], 1.2 / modulus / 1000 / (22.2 * long_term), 1e-9);
    EXPECT_NEAR(m.check_long.ratio[4], 1.5 * 2.0 / area / 1000 / (1.8 * long_term), 1e-9);
    const double sum = m.check_long.ratio[0] + m.check_long.ratio[2] + m.check_long.ratio[3];
    EXPECT_NEAR(m.max_combined_long[0], sum, 1e-12);
    EXPECT_NEAR(m.max_combined_long[2], sum, 1e-12);
    // The short-term cases share the case numbers: their equal (zero) sums come later.
    EXPECT_EQ(m.governing_case[0], 3);

    // Fire check: 2/3 of the strengths on the section charred by 30 mm a face.
    const double b = 0.105 - 0.06, charred_area = b * b;
    EXPECT_NEAR(m.check_charred.stress[0], 10.0 / charred_area / 1000, 1e-9);
    EXPECT_GT(m.check_charred.ratio[0], m.check_long.ratio[0]);
    EXPECT_NEAR(m.check_charred.ratio[5],
                m.check_charred.ratio[0] + m.check_charred.ratio[2] + m.check_charred.ratio[3],
                1e-12);
}

TEST(StressCheck, LaterCaseGovernsOnEqualSums) {
    stress_model model({"長期", "中期", "地震EX", "地震EY", "暴風X"});
    model.node(1, 0, 0, 0);
    model.node(2, 4, 0, 3);
    const int g = model.placed(1, 1, 2, "g180");
    model.section("g180", 2, 0.105, 0.18);
    model.material(2, 22.2, 17.7, 28.2, 2.4);
    for (int k : {3, 4}) model.force(g, k, force_my_c, 2.0);  // equal sums
    model.force(g, 5, force_my_c, 1.0);
    model.force(g, 2, force_n_j, 3.0);  // tension at end j in case 2 only
    model.doc.recalc_members();
    const member_data& m = model.at(g);
    EXPECT_EQ(m.governing_case[0], 4);
    EXPECT_EQ(m.governing_case[1], 4);
    EXPECT_GT(m.max_combined_short[0], 0.0);
    // Entry 0 holds the largest short-term force with the first case that reaches it.
    EXPECT_DOUBLE_EQ(m.design_force[4][0], 2.0);
    EXPECT_EQ(m.design_case[4], 3);
    EXPECT_DOUBLE_EQ(m.design_force[0][0], 3.75);  // case 2 converted: 3.0 x 1.25
    EXPECT_EQ(m.design_case[0], 2);
}

// Entry 0 takes case 2 (medium-term) times 1.25 before comparing it with the short-term
// cases, so a shear governed by case 2 reaches the short-term check in full.
TEST(StressCheck, ShortTermEntryConvertsTheMediumTermCase) {
    const struct {
        double case_2, case_3, entry_0;
        int governing;
    } cases[] = {
        {10.0, 11.0, 12.5, 2},  // 10 x 1.25 = 12.5 beats 11
        {8.0, 11.0, 11.0, 3},   // 8 x 1.25 = 10 stays below 11
        {8.0, 10.0, 10.0, 2},   // 8 x 1.25 = 10: a tie keeps the first case
    };
    for (const auto& c : cases) {
        stress_model model({"長期", "中期", "地震EX", "偏心X"});
        model.node(1, 0, 0, 0);
        model.node(2, 4, 0, 0);
        const int g = model.placed(1, 1, 2, "g180");
        model.section("g180", 2, 0.105, 0.18);
        model.material(2, 22.2, 17.7, 28.2, 2.4);
        model.force(g, 1, force_qz_i, 50.0);  // long-term: not in entry 0
        model.force(g, 2, force_qz_i, c.case_2);
        model.force(g, 3, force_qz_j, -c.case_3);
        model.force(g, 4, force_qz_i, 90.0);  // skipped case
        model.doc.recalc_members();
        const member_data& m = model.at(g);
        EXPECT_DOUBLE_EQ(m.design_force[2][0], c.entry_0) << c.case_2;
        EXPECT_EQ(m.design_case[2], c.governing) << c.case_2;
        // shear ratio 1.5 Q / A / fs with the short-term fs = 2/3 x 2.4 N/mm2
        EXPECT_NEAR(m.check_short.ratio[4],
                    1.5 * c.entry_0 / 1000.0 / (0.105 * 0.18 * 2.0 / 3.0 * 2.4), 1e-9)
            << c.case_2;
    }
}

TEST(StressCheck, EccentricCasesSkippedByTheirFirstCharacters) {
    stress_model model({"長期", "中期", "偏心X", "X偏心"});
    model.node(1, 0, 0, 0);
    model.node(2, 4, 0, 3);
    const int skipped = model.placed(1, 1, 2, "g180");
    const int checked = model.placed(2, 1, 2, "g180");
    model.section("g180", 2, 0.105, 0.18);
    model.material(2, 22.2, 17.7, 28.2, 2.4);
    model.force(skipped, 3, force_my_c, 2.0);
    model.force(checked, 4, force_my_c, 2.0);
    model.doc.recalc_members();
    EXPECT_EQ(model.at(skipped).max_combined_short[0], 0.0);
    EXPECT_EQ(model.at(skipped).design_force[4][0], 0.0);
    EXPECT_GT(model.at(checked).max_combined_short[0], 0.0);
    EXPECT_GT(model.at(checked).check_short.ratio[3], 0.0);
    EXPECT_EQ(model.at(checked).design_case[4], 4);
}

TEST(StressCheck, ZeroSectionOrStrengthGivesTheLargestRatio) {
    stress_model model({"長期"});
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 3);
    const int unknown = model.placed(1, 1, 2, "c999");  // no such section
    const int weak = model.placed(2, 1, 2, "c105");
    model.section("c105", 5, 0.105, 0.105);  // material 5 has no strengths
    for (int c : {unknown, weak}) model.force(c, 1, force_n_i, 5.0);
    model.doc.recalc_members();
    for (int c : {unknown, weak}) {
        EXPECT_EQ(model.at(c).check_long.ratio[0], 999.99) << c;
        EXPECT_EQ(model.at(c).check_long.ratio[1], 0.0) << c;  // no demand: 0
        EXPECT_TRUE(std::isfinite(model.at(c).max_combined_long[2])) << c;
    }
}

// Sums of two clamped ratios are clamped too: an unknown section with bending and an axial
// force gives 999.99, not 1999.98, in every sum, the charred ones of a fire-design member too.
TEST(StressCheck, CombinedSumsAreClampedLikeEveryRatio) {
    stress_model model({"長期", "中期"});
    model.doc.m_char_design = 1;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 3);
    const int c = model.placed(1, 1, 2, "mc999");  // no such section
    for (int k : {1, 2}) {
        model.force(c, k, force_n_i, 5.0);  // compression at i
        model.force(c, k, force_n_j, 5.0);  // tension at j
        model.force(c, k, force_my_c, 2.0);
    }
    model.doc.recalc_members();
    const member_data& m = model.at(c);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.max_combined_long[i], 999.99) << i;
        EXPECT_EQ(m.max_combined_short[i], 999.99) << i;
    }
    EXPECT_EQ(m.check_charred.ratio[5], 999.99);
    EXPECT_EQ(m.check_charred.ratio[6], 999.99);
}

// Sills and members beginning "dc" or "dg" get their section values but are not checked.
TEST(StressCheck, SillsAndDcDgMembersAreNotChecked) {
    struct row {
        const char* symbol;
        bool checked;
    };
    for (const row& r : {row{"dodai120", false}, row{"dc105", false}, row{"dg90", false},
                         row{"c105", true}, row{"d105", true}}) {
        stress_model model({"長期"});
        model.node(1, 0, 0, 0);
        model.node(2, 0, 0, 3);
        const int c = model.placed(1, 1, 2, r.symbol);
        model.section(r.symbol, 1, 0.105, 0.105);
        model.material(1, 17.7, 13.5, 22.2, 1.8);
        model.force(c, 1, force_n_i, 10.0);
        model.doc.recalc_members();
        const member_data& m = model.at(c);
        EXPECT_NEAR(m.section_values[0], 0.105 * 0.105, 1e-12) << r.symbol;
        EXPECT_DOUBLE_EQ(m.strength[0], 17.7) << r.symbol;
        EXPECT_EQ(m.check_long.ratio[0] > 0.0, r.checked) << r.symbol;
        EXPECT_EQ(m.max_combined_long[2] > 0.0, r.checked) << r.symbol;
    }
}

// ---- member property pass ------------------------------------------------------------

TEST(MemberPass, ColumnRunBetweenSupportAndRestraintHeight) {
    stress_model model;
    for (int n = 0; n < 4; ++n) model.node(n + 1, 0, 0, 1.0 * n);
    for (int n = 1; n <= 3; ++n) model.placed(n, n, n + 1, "c105");
    model.restraint_heights({3.0});
    model.doc.recalc_members();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(model.at(n).buckling_run[0], 1);
        EXPECT_EQ(model.at(n).buckling_run[1], 1);
        EXPECT_DOUBLE_EQ(model.at(n).buckling_length[0], 3.0);
        EXPECT_DOUBLE_EQ(model.at(n).buckling_length[1], 3.0);
    }
}

TEST(MemberPass, BeamDirectionsRestrainTheirNodes) {
    struct row {
        double angle;
        bool direction_1, direction_2;
    };
    for (const row& r : {row{45, true, true}, row{20, true, false}, row{70, false, true}}) {
        stress_model model;
        model.node(1, 0, 0, 0);
        model.node(2, 0, 0, 3);
        const double a = r.angle * pi / 180;
        model.node(3, 3 * std::cos(a), 3 * std::sin(a), 3);
        model.placed(1, 1, 2, "c105");
        model.placed(2, 2, 3, "g150");
        model.doc.recalc_members();
        EXPECT_EQ(model.doc.m_node[2].restrained[0], r.direction_1) << r.angle;
        EXPECT_EQ(model.doc.m_node[2].restrained[1], r.direction_2) << r.angle;
        EXPECT_FALSE(model.doc.m_node[1].restrained[0]);
    }
}

TEST(MemberPass, BucklingLengthRowOverridesOneDirection) {
    stress_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.7);
    model.placed(7, 1, 2, "c105");
    model.doc.alloc_side_table(2, 0);
    model.doc.m_lk[1].key = 7;
    model.doc.m_lk[1].length[0] = 0.0;  // second field: direction 2 kept
    model.doc.m_lk[1].length[1] = 1.5;  // third field: direction 1
    model.doc.m_lk.set_count(1);
    model.doc.recalc_members();
    EXPECT_DOUBLE_EQ(model.at(1).buckling_length[0], 1.5);
    EXPECT_DOUBLE_EQ(model.at(1).buckling_length[1], 2.7);
}

// Removing a restraint height and running the pass again frees the nodes it restrained.
TEST(MemberPass, RemovedRestraintHeightGivesLongerBucklingLengths) {
    stress_model model;
    for (int n = 0; n < 3; ++n) model.node(n + 1, 0, 0, 2.8 * n);
    model.placed(1, 1, 2, "c105");
    model.placed(2, 2, 3, "c105");
    model.restraint_heights({2.8, 5.6});
    model.doc.recalc_members();
    EXPECT_DOUBLE_EQ(model.at(1).buckling_length[0], 2.8);
    EXPECT_TRUE(model.doc.m_node[2].restrained[0]);

    model.restraint_heights({5.6});
    model.doc.recalc_members();
    EXPECT_FALSE(model.doc.m_node[2].restrained[0]);
    for (int m = 1; m <= 2; ++m) {
        EXPECT_DOUBLE_EQ(model.at(m).buckling_length[0], 5.6);
        EXPECT_DOUBLE_EQ(model.at(m).buckling_length[1], 5.6);
    }
}

TEST(MemberPass, BraceAtNode) {
    stress_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 3, 0, 3);
    model.node(3, 6, 0, 3);
    model.placed(1, 1, 2, "br45");
    model.placed(2, 2, 3, "g150");
    EXPECT_TRUE(model.doc.has_brace_at_node(1));
    EXPECT_TRUE(model.doc.has_brace_at_node(2));
    EXPECT_FALSE(model.doc.has_brace_at_node(3));
}

// ---- the sample house ----------------------------------------------------------------

TEST(StressSampleHouse, RealLongAndShortTermRatios) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    CveskplotDoc& doc = house.doc;
    doc.recalc_members();

    int long_ratios = 0, short_ratios = 0, checked = 0;
    for (int i = 1; i <= doc.m_member.count(); ++i) {
        const member_data& m = doc.m_member[i];
        if (m.max_combined_long[2] > 0.0) ++long_ratios;
        if (m.max_combined_short[2] > 0.0) ++short_ratios;
        for (double r : m.check_long.ratio) EXPECT_TRUE(std::isfinite(r));
        // One girder by hand: bending about y in load case 1 from its end and centre moments.
        if (checked == 0 && starts_with(m.symbol, "g")) {
            const int s = doc.find_section(m.symbol);
            const double b = doc.m_section[s].width(), d = doc.m_section[s].depth();
            const double fb =
                doc.m_material[doc.find_material(doc.m_section[s].material)].strength[2];
            const double moment = std::max({std::fabs(m.case_force[force_my_i][1]),
                                            std::fabs(m.case_force[force_my_j][1]),
                                            std::fabs(m.case_force[force_my_c][1])});
            if (moment == 0.0) continue;
            EXPECT_NEAR(m.check_long.ratio[3], moment / (b * d * d / 6) / 1000 / (fb * 1.1 / 3),
                        1e-9);
            EXPECT_GT(m.check_long.ratio[3], 0.0);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 1);
    EXPECT_GT(long_ratios, 10);
    EXPECT_GT(short_ratios, 10);
}
