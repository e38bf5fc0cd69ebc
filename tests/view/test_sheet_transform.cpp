// The scale of a sheet and the transform of model points onto it: usable areas of the
// sheet types, truncation towards zero, member-file sheets with an angle, page offsets.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

// A frame on X line 0 (y 0..6 m, z 0..3 m) and the view set to the drawing margins.
struct transform_model : view_model {
    // The tests call fit_scale and model_to_sheet without a drawing first, so the sheet kind and
    // the margins are set by hand.
    transform_model() {
        node(1, 0, 0, 0);
        node(2, 0, 6, 0);
        node(3, 0, 6, 3);
        xline("X0", 0);
        build();
        view.m_sheet_kind = 1;
        set_margins(0);
    }
    // Has to be called again before fit_scale when the sheet type changes: types 1, 2 and 4 to 9
    // have a left margin of 250, the others 150.
    void set_margins(int sheet_type) {
        view.m_margin_left =
            (sheet_type == 1 || sheet_type == 2 || (sheet_type >= 4 && sheet_type <= 9)) ? 250
                                                                                         : 150;
        view.m_margin_right = 340;
        view.m_margin_top = 200;
        view.m_margin_bottom = 420;
        view.m_sheet_gap = 100;
    }
};

TEST(FitScale, UsableAreaOfEachSheetType) {
    transform_model m;
    // extent 60000 x 30000 (0.1 mm); the larger of the two ratios
    struct scale_case {
        int sheet_type;
        double usable_w, usable_h;
    };
    // Type 4 is two pages across, 5 two down, 9 two by two, 11 and 12 three and four across. Each
    // page loses its own margins, but the gap of 100 comes off just once in a direction, even with
    // three or four pages.
    const scale_case cases[] = {
        {0, 2970 - 340 - 150, 2100 - 420 - 200},
        {4, 5940 - 2 * (340 + 250) - 100, 2100 - 620},
        {5, 2970 - 340 - 250, 4200 - 2 * 620 - 100},
        {9, 4200 - 2 * 590 - 100, 5940 - 2 * 620 - 100},
        {11, 8910 - 3 * 490 - 100, 2100 - 620},
        {12, 11880 - 4 * 490 - 100, 2100 - 620},
    };
    for (const scale_case& c : cases) {
        m.set_margins(c.sheet_type);
        // Type 0 is bound by its width, 60000 / 2480 = 24.19 against 30000 / 1480 = 20.27; type 4
        // by its height, 20.27 against 60000 / 4660 = 12.88.
        const double expected = std::max(60000 / c.usable_w, 30000 / c.usable_h);
        EXPECT_DOUBLE_EQ(m.view.fit_scale(1, 1, c.sheet_type), expected) << c.sheet_type;
    }
}

TEST(ModelToSheet, TruncatesTowardZeroAndPutsTheLowestPointAboveTheBottomMargin) {
    transform_model m;
    const double scale = m.view.fit_scale(1, 1, 0);
    EXPECT_DOUBLE_EQ(scale, 60000.0 / 2480);
    const point lowest = m.view.model_to_sheet(0, 0, 0, 0, 0, scale, 1, 1);
    EXPECT_EQ(lowest, (point{150, -1680}));
    const point top = m.view.model_to_sheet(6, 3, 0, 0, 0, scale, 1, 1);
    EXPECT_EQ(top.x, 150 + static_cast<int>(60000 / scale));
    EXPECT_EQ(top.y, static_cast<int>(30000 / scale - 2100 + 420));
    // 1.00001 m gives 413.33.. sheet units: truncated, not rounded
    EXPECT_EQ(m.view.model_to_sheet(1.00001, 0, 0, 0, 0, scale, 1, 1).x, 150 + 413);
    // Rounding down would give -414; the negative side is cut to -413, as far from the margin as
    // the positive side.
    EXPECT_EQ(m.view.model_to_sheet(-1.00001, 0, 0, 0, 0, scale, 1, 1).x, 150 - 413);
}

TEST(ModelToSheet, OffsetsByTheSmallestExtent) {
    transform_model m;
    m.doc.m_sheet_extent[1][2][1] = 1.0;  // smallest horizontal
    m.doc.m_sheet_extent[1][3][1] = 0.5;  // smallest vertical
    const double scale = 10;
    // The smallest values are taken off first, so this point lands on the lower left corner of the
    // drawing area. Without that, x would be 150 + 10000 / 10 = 1150.
    const point p = m.view.model_to_sheet(1.0, 0.5, 0, 0, 0, scale, 1, 1);
    EXPECT_EQ(p, (point{150, -1680}));
}

TEST(ModelToSheet, AngledMemberFileSheetProjectsOnItsAxis) {
    transform_model m;
    m.view.m_sheet_kind = 4;
    // This model has no member sheet, so the four extent rows are sized by hand; two slots make
    // index 1 valid, and zeros leave no offset.
    m.doc.m_sheet_extent[4][0].assign(2, 0.0);
    m.doc.m_sheet_extent[4][1].assign(2, 0.0);
    m.doc.m_sheet_extent[4][2].assign(2, 0.0);
    m.doc.m_sheet_extent[4][3].assign(2, 0.0);
    // the point (h 3, p 4) lies 5 m out at 53.13 degrees; on an axis at 30 degrees it is
    // 5 m x cos 23.13 = 4.598 m along
    const point angled = m.view.model_to_sheet(3, 0, 4, 30, 0, 10, 1, 1);
    EXPECT_EQ(angled.x, 150 + 4598);
    // The angle took effect above with sheet kind 4 and plane 1. Each check from here on changes
    // one condition and falls back to the plain h, 30000 / 10 = 3000.
    EXPECT_EQ(m.view.model_to_sheet(3, 0, 4, 0, 0, 10, 1, 1).x, 150 + 3000) << "angle 0: plain";
    EXPECT_EQ(m.view.model_to_sheet(3, 0, 4, 30, 0, 10, 3, 1).x, 150 + 3000) << "plane 3: plain";
    m.view.m_sheet_kind = 1;
    EXPECT_EQ(m.view.model_to_sheet(3, 0, 4, 30, 0, 10, 1, 1).x, 150 + 3000)
        << "not a member-file sheet";
    m.view.m_sheet_kind = 4;
    EXPECT_EQ(m.view.model_to_sheet(3, 0, 4, 30, 0, 10, 4, 1).x, 150 + 3000) << "plane 4: plain";
}

TEST(ModelToSheet, PageOffsetsOfMultiPageSheetsInBatchPrinting) {
    transform_model m;
    m.view.m_print_mode = 2;
    m.set_margins(9);
    const int d = 340 + 50 + 250;  // right + gap / 2 + left
    const int e = 200 + 50 + 420;  // top + gap / 2 + bottom
    struct page_case {
        int sheet_type, page, dx, dy;
    };
    // Page 2 of type 9 moves left by 2100 - 640 = 1460, so a point at x 1710 goes to 250, the left
    // margin. The margins of type 9 stay in force for all the cases, so d is 640 for types 10 to
    // 13 too.
    const page_case cases[] = {
        {9, 1, 0, 2970},
        {9, 2, d - 2100, 2970},
        {9, 3, 0, e},
        {9, 4, d - 2100, e},
        {4, 1, 0, 0},
        {4, 2, d - 2970, 0},
        {5, 1, 0, 2100},
        {5, 2, 0, e},
        {12, 4, 3 * (d - 2970), 0},
        {11, 3, 2 * d - 5940, 0},
        {10, 2, d - 2970, 2100},
        {13, 1, 0, 2970},
        {2, 2, 0, 0},
    };
    for (const page_case& c : cases) {
        m.view.m_page = c.page;
        m.view.m_print_mode = 0;
        const point screen = m.view.model_to_sheet(1, 1, 0, 0, c.sheet_type, 10, 1, 1);
        m.view.m_print_mode = 2;
        const point printed = m.view.model_to_sheet(1, 1, 0, 0, c.sheet_type, 10, 1, 1);
        EXPECT_EQ(printed.x - screen.x, c.dx) << c.sheet_type << " page " << c.page;
        EXPECT_EQ(printed.y - screen.y, c.dy) << c.sheet_type << " page " << c.page;
    }
}

TEST(FitScale, SheetWithoutExtentGetsScaleOne) {
    view_model m;
    m.node(1, 0, 0, 0);
    m.xline("X0", 0);
    m.build();
    m.view.m_sheet_kind = 1;
    // A single node has no width or height. Scale 1 instead of 0 keeps a later division by the
    // scale defined.
    EXPECT_DOUBLE_EQ(m.view.fit_scale(1, 1, 0), 1.0);
    EXPECT_DOUBLE_EQ(m.view.fit_scale(4, 1, 0), 1.0)
        << "plane 4 off a member-file sheet: no extent";
}

}  // namespace
