// Beam-end section loss: end classes and labels, the coefficient grid and shear limits at
// their band edges, the override, and the required-depth search for every section shape.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"
#include "rules/section_loss.h"
#include "stress_model.h"

namespace {

// One girder of 4 m, 105 wide and `depth` deep, material 2, with joints at its ends.
struct girder : stress_model {
    int index = 0;
    // A depth of 0 makes the section a circle with the width as its diameter; the tests of round
    // beams use this.
    explicit girder(const std::string& symbol = "g150", double width = 0.105, double depth = 0.15)
        : stress_model({"長期", "中期", "地震EX"}) {
        node(1, 0, 0, 3);
        node(2, 4, 0, 3);
        index = placed(1, 1, 2, symbol);
        section(symbol, 2, width, depth);
        material(2, 22.2, 17.7, 28.2, 2.4);
    }
    // Flags F1, F2, F3 and counts A, B of end i.
    void end_i(int f1, int f2, int f3, int a, int b) {
        // The flags and counts hold both ends in turn: even entries belong to end i, odd ones to
        // end j. End j therefore stays without any loss here.
        member_data& m = at(index);
        m.defect_flag[0] = f1, m.defect_flag[2] = f2, m.defect_flag[4] = f3;
        m.defect_count[0] = a, m.defect_count[2] = b;
    }
};

}  // namespace

// The counts give a base class from 0 to 5, where two B win over any A: 3 and 2 give "B+B". F3
// without F2 adds 6 for "C", so A+A+C is 2 + 6 = 8. F2 with F3 but without F1 adds nothing. All
// three flags also add 6 to the class, but the label moves 12 on, from "A" to "A+CC".
TEST(SectionLoss, EndClassesAndLabels) {
    struct row {
        int f1, f2, f3, a, b;
        int category;
        const char* label;
    };
    const row rows[] = {
        {0, 0, 0, 0, 0, 0, "ALL"},  {0, 0, 0, 1, 0, 1, "A"},     {0, 0, 0, 2, 0, 2, "A+A"},
        {0, 0, 0, 0, 1, 3, "B"},    {0, 0, 0, 0, 2, 4, "B+B"},   {0, 0, 0, 1, 1, 5, "A+B"},
        {0, 0, 0, 3, 2, 4, "B+B"},  {0, 0, 1, 0, 0, 6, "C"},     {0, 1, 1, 1, 0, 1, "A"},
        {1, 1, 1, 1, 0, 7, "A+CC"},  // class 7, labelled with the further CC step
        {1, 1, 1, 0, 0, 6, "CC"},   {0, 0, 1, 2, 0, 8, "A+A+C"},
    };
    for (const row& r : rows) {
        girder model;
        model.end_i(r.f1, r.f2, r.f3, r.a, r.b);
        EXPECT_EQ(model.doc.defect_category_i(model.index), r.category) << r.label;
        EXPECT_EQ(model.doc.defect_label_i(model.index), r.label);
        EXPECT_EQ(model.doc.defect_category_j(model.index), 0);
        EXPECT_EQ(model.doc.defect_label_j(model.index), "ALL");
    }
    // Labels exist for 0 to 17, the last being 5 + 12; numbers outside give "*".
    EXPECT_EQ(defect_category_label(17), "A+B+CC");
    EXPECT_EQ(defect_category_label(18), "*");
    EXPECT_EQ(defect_category_label(-1), "*");
}

// A symbol without "g" gets class 12 at both ends and an empty label. The coefficient is then read
// from column 12 of the grid, which is 0.0 up to 120 mm and 0.71 just above.
TEST(SectionLoss, MemberWithoutGirderLetter) {
    girder model("c105", 0.105, 0.105);
    EXPECT_EQ(model.doc.defect_category_i(model.index), 12);
    EXPECT_EQ(model.doc.defect_category_j(model.index), 12);
    EXPECT_EQ(model.doc.defect_label_i(model.index), "");
    EXPECT_EQ(model.doc.defect_coefficient(model.index, 120), 0.0);
    EXPECT_EQ(model.doc.defect_coefficient(model.index, 121), 0.71);
}

TEST(SectionLoss, GridAndLimitsAtBandEdges) {
    struct row {
        double depth;
        int category;
        double coefficient;
    };
    // Depths are in millimetres and a band includes its upper edge: 180 still reads 0.25 while
    // 180.01 reads 0.32. The last band has no upper end, so 5000 is valid. Class 0 and classes
    // outside the grid mean no reduction, 1.0.
    const row rows[] = {
        {105, 2, 0.45},    {105.5, 2, 0.44}, {120, 12, 0.0},   {121, 12, 0.71},  {180, 8, 0.25},
        {180.01, 8, 0.32}, {390, 2, 0.58},   {390.5, 2, 0.58}, {5000, 17, 0.43}, {0, 1, 0.74},
        {300, 0, 1.0},     {300, 18, 1.0},   {300, -1, 1.0},
    };
    for (const row& r : rows) {
        EXPECT_EQ(defect_coefficient_by_depth(r.depth, r.category), r.coefficient)
            << r.depth << " class " << r.category;
    }
    struct limit {
        double depth;
        double value;
    };
    // The limits do not rise steadily with depth, so each band needs its own check: 0.51 above 105
    // mm, 0.39 at 180, 0.55 at 390 and 0.5 beyond.
    for (const limit& l : {limit{105, 0.49}, limit{105.5, 0.51}, limit{180, 0.39}, limit{300, 0.45},
                           limit{390, 0.55}, limit{390.5, 0.5}, limit{1000, 0.5}}) {
        EXPECT_EQ(defect_limit_by_depth(l.depth), l.value) << l.depth;
    }
}

// The smaller of 0.47 at end i and 0.74 at end j counts. A positive override replaces it at every
// depth tried here, while a negative one is ignored and the grid value returns.
TEST(SectionLoss, CoefficientTakesTheWeakerEndOrTheOverride) {
    girder model;
    model.end_i(0, 0, 0, 2, 0);  // "A+A": 0.47 at 240 mm
    member_data& m = model.at(model.index);
    m.defect_count[1] = 1;  // end j "A": 0.74
    EXPECT_EQ(model.doc.defect_coefficient(model.index, 240), 0.47);
    m.defect_override = 0.6;
    EXPECT_EQ(model.doc.defect_coefficient(model.index, 105), 0.6);
    EXPECT_EQ(model.doc.defect_coefficient(model.index, 400), 0.6);
    m.defect_override = -0.2;
    EXPECT_EQ(model.doc.defect_coefficient(model.index, 240), 0.47);
}

// The search starts one step of 30 mm above the present depth, so even a beam without load gets
// 150 + 30 = 180 and not 150.
TEST(SectionLoss, RequiredDepthOfAnUnloadedBeamIsOneStep) {
    girder model;
    model.doc.recalc_members();
    EXPECT_EQ(model.doc.find_required_depth(model.index), 180);
    EXPECT_DOUBLE_EQ(model.at(model.index).section_depth, 0.15);  // the member is untouched
}

TEST(SectionLoss, RequiredDepthFromBending) {
    girder model;
    // Bending alone, ratio 1.0 at a depth of 0.2 m under the long-term bending strength.
    const double fb = 28.2 * 1.1 / 3;
    // This is the strength times the section modulus b x h² / 6 for h = 0.2 m. The ratio falls
    // with the square of the depth: about 1.78 at 150 mm, 1.23 at 180 and 0.91 at 210.
    model.force(model.index, 1, force_my_c, fb * 1000 * 0.105 * 0.2 * 0.2 / 6);
    model.doc.recalc_members();
    EXPECT_GT(model.at(model.index).max_combined_long[0], 1.0);
    EXPECT_EQ(model.doc.find_required_depth(model.index), 210);  // 180 fails, 210 passes
}

// The force cannot be carried at any size tried, so only the stop ends the search. The result is
// then the depth at the stop, 10020, and not a special value for failure. From 120 this takes 330
// steps of 30 and from 0 it takes 334.
TEST(SectionLoss, RequiredDepthSearchStopsForEveryShape) {
    struct row {
        const char* symbol;
        double width, depth;
        int expected;
    };
    const row rows[] = {
        {"g150", 0.105, 0.15, 10020},  // 150 + 329 steps: first depth above 10 m
        {"gc120", 0.12, 0.0, 10020},   // a circle grows its diameter up to the same stop
        {"g0", 0.0, 0.0, 10020},       // given by values: grows as a circle from 0
    };
    for (const row& r : rows) {
        girder model(r.symbol, r.width, r.depth);
        // Zero dimensions give no area, so the section gets a value of its own before the members
        // are calculated.
        if (r.width == 0.0) model.doc.m_section[1].value[0] = 0.01;
        model.force(model.index, 1, force_qz_i, 1e9);  // a shear no size carries
        model.doc.recalc_members();
        EXPECT_EQ(model.doc.find_required_depth(model.index), r.expected) << r.symbol;
    }
}

// With a stored depth of 0 the search starts from the diameter: 120 + 30 = 150 passes at once.
TEST(SectionLoss, RequiredDepthOfACircleThatPasses) {
    girder model("gc120", 0.12, 0.0);
    model.doc.recalc_members();
    EXPECT_EQ(model.doc.find_required_depth(model.index), 150);
}

// With strength entry 3 at zero the search returns the first step, 150 + 30, instead of running on
// to the 10 m stop.
TEST(SectionLoss, RequiredDepthWithoutStrengthStopsAtOnce) {
    girder model;
    model.doc.m_material[1].strength[3] = 0.0;
    model.force(model.index, 1, force_my_c, 100.0);
    model.doc.recalc_members();
    EXPECT_EQ(model.doc.find_required_depth(model.index), 180);
}

TEST(SectionLoss, SampleHouseBeamsGetARequiredDepth) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    house.doc.recalc_members();
    int beams = 0;
    for (int i = 1; i <= house.doc.m_member.count(); ++i) {
        const member_data& m = house.doc.m_member[i];
        if (!starts_with(m.symbol, "g")) continue;
        ++beams;
        const int depth = house.doc.find_required_depth(i);
        // The lower bound is the present depth plus one step, which holds because the search does
        // not try the present depth.
        EXPECT_GE(depth, static_cast<int>(std::round(m.section_depth * 1000)) + 30) << m.number;
        // The stop comes at the first depth above 10000 mm, so a last step taken from 10000
        // reaches 10030 at most.
        EXPECT_LE(depth, 10030) << m.number;
    }
    EXPECT_GT(beams, 0);
}
