// Joint capacities: tensile capacity by joint kind and length band, per-unit and shear
// capacities, capacity along the joint axis, trial capacities and the direction angle.
#include <gtest/gtest.h>

#include <cmath>

#include "joint_model.h"
#include "rules/joint_capacity.h"

// Kinds 0, 4 and 7 use 0.169 x length x count, for example 0.169 x 150 x 2 = 50.7. Kinds 2 and 3
// use a fixed value per piece chosen by length band, while "T" and "L" give one value whatever the
// length and count. In kind 3 a blank or unlisted code falls back to the product, 0.169 x 210 x 4
// = 141.96; in kind 2 it takes the bands.
TEST(JointTensionCapacity, KindsCodesAndBands) {
    const struct {
        int kind;
        const char* code;
        double length, count, capacity;
    } cases[] = {
        {0, "I", 150, 2, 50.7},
        {1, "I", 150, 2, 47.4},
        {4, "I", 150, 2, 50.7},
        {7, "I", 150, 2, 50.7},
        // kind 2: "I" with four or more pieces, band edges included
        {2, "I", 99.9, 4, 0.0},
        {2, "I", 100, 4, 12.58 * 4},
        {2, "I", 149.9, 4, 12.58 * 4},
        {2, "I", 150, 4, 115.2},
        {2, "I", 199.9, 4, 115.2},
        {2, "I", 200, 4, 22.65 * 4},
        {2, "If", 150, 5, 28.8 * 5},
        // kind 2: "I" with fewer pieces and other codes
        {2, "I", 150, 3, 86.4},
        {2, "I", 100, 3, 18.97 * 3},
        {2, "", 200, 2, 33.4 * 2},
        {2, "X", 99, 2, 0.0},
        {2, "T", 10, 1, 23.0},
        {2, "T", 500, 9, 23.0},
        {2, "L", 50, 3, 11.9},
        {2, "ト", 80, 2, 10.435 * 0.5 * 2},
        // kind 3
        {3, "T", 10, 1, 23.0},
        {3, "L", 300, 4, 11.9},
        {3, "ト", 120, 3, 7.88 * 3},
        {3, "If", 210, 4, 90.6},
        {3, "I", 120, 2, 18.97 * 2},
        {3, "I", 99, 2, 0.0},
        {3, "", 210, 4, 141.96},
        {3, "X", 50, 1, 0.169 * 50},
    };
    for (const auto& c : cases) {
        joint_model model;
        // The kind is read from the document and is not an argument, so it has to be set before
        // the call.
        model.doc.m_joint_kind = c.kind;
        EXPECT_NEAR(model.doc.joint_tension_capacity(c.code, c.length, c.count), c.capacity, 1e-9)
            << "kind " << c.kind << " code " << c.code << " L " << c.length << " n " << c.count;
    }
}

// Each band is tested at its first and last whole length, so a shifted limit shows up. Below 25
// the value is tiny but not zero.
TEST(JointUnitCapacity, LengthBandsBothTablesAndAngles) {
    const struct {
        int length;
        double plain, kind_4;
    } bands[] = {
        {0, 0.00001, 0.00001}, {24, 0.00001, 0.00001}, {25, 1.95, 1.95},  {49, 1.95, 1.95},
        {50, 3.91, 3.91},      {74, 3.91, 3.91},       {75, 5.86, 6.51},  {89, 5.86, 6.51},
        {90, 6.59, 7.32},      {99, 6.59, 7.32},       {100, 6.86, 7.63}, {124, 6.86, 7.63},
        {125, 7.65, 8.5},      {139, 7.65, 8.5},       {140, 8.17, 9.08}, {149, 8.17, 9.08},
        {150, 10.2, 10.2},     {1000, 10.2, 10.2},
    };
    joint_model model;
    // Kind 4 differs from the plain column only from 75 to 149. The trial function takes no
    // document, so it keeps to the plain values even while the kind is 4.
    for (const auto& b : bands) {
        model.doc.m_joint_kind = 0;
        EXPECT_NEAR(model.doc.joint_unit_capacity(b.length, 1, 2), b.plain * 2, 1e-12) << b.length;
        EXPECT_NEAR(trial_unit_capacity(b.length, 1, 0, 2), b.plain * 2, 1e-12) << b.length;
        model.doc.m_joint_kind = 4;
        EXPECT_NEAR(model.doc.joint_unit_capacity(b.length, 1, 2), b.kind_4 * 2, 1e-12) << b.length;
        EXPECT_NEAR(trial_unit_capacity(b.length, 1, 0, 2), b.plain * 2, 1e-12) << b.length;
    }
    model.doc.m_joint_kind = 0;
    // Type 1 selects the length band; other types are angles and ignore the length. At 0 degrees
    // the value is 9.11 and not the band's 10.2, at 90 degrees it is 15.56 even for a length of
    // 10, and 45 degrees gives the mean, (9.11 + 15.56) / 2 = 12.335.
    EXPECT_NEAR(model.doc.joint_unit_capacity(150, 0, 1), 9.11, 1e-12);
    EXPECT_NEAR(model.doc.joint_unit_capacity(150, 45, 2), 12.335 * 2, 1e-12);
    EXPECT_NEAR(model.doc.joint_unit_capacity(10, 90, 1), 15.56, 1e-12);
    EXPECT_NEAR(trial_unit_capacity(150, 45, 0, 2), 12.335 * 2, 1e-12);
    // With the flag at 1 the trial value is 5.97 per unit, the same as kinds 2 and 3 below.
    EXPECT_NEAR(trial_unit_capacity(150, 1, 1, 2), 5.97 * 2, 1e-12);
    // Neither length nor type matters for these kinds: each combination gives 5.97 x 3 = 17.91.
    for (int kind : {2, 3}) {
        model.doc.m_joint_kind = kind;
        for (int length : {0, 24, 100, 150}) {
            for (int type : {0, 1, 45}) {
                EXPECT_NEAR(model.doc.joint_unit_capacity(length, type, 3), 5.97 * 3, 1e-12);
            }
        }
    }
}

TEST(JointShearCapacity, RatedKindsAndTruncatedLength) {
    joint_model model;
    model.doc.m_joint_kind = 2;
    EXPECT_NEAR(model.doc.joint_shear_capacity(1, 2, 150), 11.94, 1e-12);
    model.doc.m_joint_kind = 0;
    // The length is cut to whole millimetres before the band is chosen: 149.9 becomes 149 and
    // stays at 8.17, where rounding would reach 150 and 10.2.
    EXPECT_NEAR(model.doc.joint_shear_capacity(1, 2, 149.9), 8.17 * 2, 1e-12);
    EXPECT_NEAR(model.doc.joint_shear_capacity(1, 2, 150.0), 10.2 * 2, 1e-12);
    // The second argument is the flag here, while joint_shear_capacity has the count in that
    // place.
    EXPECT_NEAR(trial_shear_capacity(1, 0, 99.99, 1), 6.59, 1e-12);
    EXPECT_NEAR(trial_shear_capacity(1, 1, 99.99, 1), 5.97, 1e-12);
}

TEST(JointTensionAxisCapacity, DividedByCosineExceptKindThree) {
    joint_model model;
    model.doc.m_joint_kind = 0;
    const double base = model.doc.joint_tension_capacity("I", 150, 2);
    // The cosine of 60 degrees is 0.5, so the base of 50.7 doubles to 101.4.
    EXPECT_NEAR(model.doc.joint_tension_axis_capacity("I", 60, 150, 2), 2 * base, 1e-9);
    EXPECT_NEAR(model.doc.joint_tension_axis_capacity("I", 0, 150, 2), base, 1e-12);
    EXPECT_NEAR(model.doc.trial_tension_axis_capacity("I", 0, 2, 60, 150), 2 * base, 1e-9);
    // With the flag at 1 the trial capacity stays at the base, undivided by the cosine.
    EXPECT_NEAR(model.doc.trial_tension_axis_capacity("I", 1, 2, 60, 150), base, 1e-12);
    model.doc.m_joint_kind = 3;
    EXPECT_NEAR(model.doc.joint_tension_axis_capacity("I", 60, 150, 2), 28.8 * 2, 1e-12);
}

TEST(JointDirectionAngle, AngleCodes) {
    joint_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 1, 0, 1);
    const int m = model.member(1, 1, 2, "br105");
    // The nodes lie on a 45 degree slope, so 30 shows that the angle comes from this stored field
    // and not from the coordinates.
    model.at(m).incline = 30.0;
    EXPECT_DOUBLE_EQ(model.doc.joint_direction_angle(m, 1), 30.0);
    // The code is truncated, so 1.7 counts as 1; rounded to 2 it would give the complement, 90 -
    // 30 = 60.
    EXPECT_DOUBLE_EQ(model.doc.joint_direction_angle(m, 1.7), 30.0);
    EXPECT_DOUBLE_EQ(model.doc.joint_direction_angle(m, 2), 60.0);
    // Codes other than 1 and 2 are taken as the angle itself, so the stored 30 plays no part here
    // or at 0.
    EXPECT_DOUBLE_EQ(model.doc.joint_direction_angle(m, 45), 45.0);
    EXPECT_DOUBLE_EQ(model.doc.joint_direction_angle(m, 0), 0.0);
}
