// The small routines of the section and joint drawings: section label texts, column boxes,
// wall-panel sizes and hatch, the dimension chain, title boxes, the sorts and position
// lists, and the placement of joint labels.
#include <gtest/gtest.h>

#include <cmath>

#include "dxf_fixture.h"

TEST(SectionLabels, TextsByOptionAndSymbol) {
    const struct {
        const char* what;
        bool dans;
        const char* symbol;
        double width, depth;
        const char* text;
    } cases[] = {
        {"option off", false, "g1", 0.105, 0.24, "105*240"},
        {"usual beam", true, "g1", 0.105, 0.24, ""},
        {"beam of the column width, other depth", true, "g1", 0.105, 0.3, "300"},
        {"square beam of another width", true, "g1", 0.12, 0.12, "120角"},
        {"beam of another width", true, "g1", 0.12, 0.24, "120*240"},
        {"usual column", true, "c1", 0.105, 0.105, ""},
        {"other column: never 角", true, "hc1", 0.12, 0.12, "120*120"},
        {"usual dodai", true, "dodai", 0.105, 0.105, ""},
        {"dodai of the column width", true, "dodai", 0.105, 0.12, "120"},
        {"square dodai of another width", true, "dodai", 0.12, 0.12, "120*120"},
        {"dodai1 is any other symbol", true, "dodai1", 0.12, 0.12, "120角"},
        {"round section, option off", false, "c1", 0.15, 0, "150φ"},
        {"round section, option on", true, "g1", 0.15, 0, "150φ"},
        {"no section entry", true, "", 0, 0, "0φ"},
        {"truncated, not rounded", false, "g1", 0.1049999, 0.2409, "104*240"},
    };
    for (const auto& c : cases) {
        dxf_model model;
        section_routines drawing(model.doc);
        dxf_section_drawing& section = drawing.section;
        section.m_options.m_dans = c.dans;
        section.m_options.m_c_bd = 105;
        section.m_options.m_g_bd = 240;
        EXPECT_EQ(section.section_label(c.symbol, c.width, c.depth), c.text) << c.what;
    }
    EXPECT_EQ(dxf_section_drawing::column_section_label(0.105, 0.105), "105*105");
    EXPECT_EQ(dxf_section_drawing::column_section_label(0.15, 0), "150φ");
}

TEST(ColumnBoxes, KindsTypesAndRotations) {
    const struct {
        const char* what;
        int type, kind;
        double angle;
        int layer;
        const char* line_type;
        int outline, diagonal;
        double left, right, bottom, top;
    } cases[] = {
        {"centred, kind 3", 2, 3, 0, 2, "Continuous", 4, 0, 940, 1060, 440, 560},
        {"90 degrees: not turned", 2, 3, 90, 2, "Continuous", 4, 0, 940, 1060, 440, 560},
        {"270 degrees: not turned", 2, 1, 270, 8, "Continuous", 6, 6, 940, 1060, 440, 560},
        {"hanging from the point, kind 4", 1, 4, 180, 2, "DOT", 2, 2, 940, 1060, 380, 500},
        {"any other kind", 1, 7, 0, 8, "DOT", 6, 6, 940, 1060, 380, 500},
        {"any other type collapses onto the y value", 5, 1, 0, 8, "Continuous", 6, 6, 500, 500, 500,
         500},
    };
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.section.draw_column_box(c.type, c.kind, 1000, 500, 0.12, 0.12, c.angle);
        const std::vector<dxf_line> lines = out.line_entities();
        ASSERT_EQ(lines.size(), 6u) << c.what;
        const double l = c.left, r = c.right, b = c.bottom, t = c.top;
        const double ends[6][4] = {{l, t, r, t}, {l, b, r, b}, {l, t, l, b},
                                   {r, t, r, b}, {l, t, r, b}, {r, t, l, b}};
        for (int k = 0; k < 6; ++k) {
            const int colour = k < 4 ? c.outline : c.diagonal;
            EXPECT_TRUE(same_line(lines[k], c.layer, c.line_type, colour, ends[k][0], ends[k][1],
                                  ends[k][2], ends[k][3]))
                << c.what << " line " << k << ": " << describe(lines[k]);
        }
    }
}

TEST(ColumnBoxes, OtherAnglesTurnEveryCornerAboutThePoint) {
    dxf_model model;
    written_dxf out(model.doc);
    out.section.draw_column_box(2, 3, 1000, 500, 0.12, 0.12, 30);
    const std::vector<dxf_line> lines = out.line_entities();
    ASSERT_EQ(lines.size(), 6u);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    // the top-left corner (-60, 60) turned by 30 degrees
    EXPECT_NEAR(lines[0].x1, 1000 - 60 * c - 60 * s, 1e-6);
    EXPECT_NEAR(lines[0].y1, 500 - 60 * s + 60 * c, 1e-6);
    // the top-right corner (60, 60)
    EXPECT_NEAR(lines[0].x2, 1000 + 60 * c - 60 * s, 1e-6);
    EXPECT_NEAR(lines[0].y2, 500 + 60 * s + 60 * c, 1e-6);
}

namespace {

// A wall panel on the elevation of an X grid line: posts a-c at y = 0 and b-d at y = 3, a
// beam c-d at the top (z = 2.7, its far end raised by `rise`), all with their sections.
struct panel_model : dxf_model {
    explicit panel_model(double rise, bool top_beam = true, bool right_post = true) {
        node(1, 0, 0, 0);
        node(2, 0, 3, 0);
        node(3, 0, 0, 2.7);
        node(4, 0, 3, 2.7 + rise);
        section("c105", 0.105, 0.12);
        section("c120", 0.12, 0.105);
        section("g240", 0.105, 0.24);
        member(1, 1, 3, "c105");
        if (right_post) member(2, 2, 4, "c120");
        if (top_beam) member(3, 3, 4, "g240");
    }
};

}  // namespace

TEST(WallPanels, NodeHalfSizes) {
    {
        panel_model model(0);
        section_routines drawing(model.doc);
        const wall_panel_sizes level = drawing.section.node_half_sizes(1, 1, 2, 3, 4);
        EXPECT_DOUBLE_EQ(level.side_ac, 60);  // depth 0.12 on an X-line elevation
        EXPECT_DOUBLE_EQ(level.side_bd, 52.5);
        EXPECT_DOUBLE_EQ(level.depth_c, 240);  // a level beam: its depth at both sides
        EXPECT_DOUBLE_EQ(level.depth_d, 240);
        const wall_panel_sizes widths = drawing.section.node_half_sizes(2, 1, 2, 3, 4);
        EXPECT_DOUBLE_EQ(widths.side_ac, 52.5);  // widths on the other projections
        EXPECT_DOUBLE_EQ(widths.side_bd, 60);
    }
    {
        // run 3, rise 0.4: k = 3.0265.../3, s = 0.4/3
        panel_model model(0.4);
        section_routines drawing(model.doc);
        const wall_panel_sizes sloped = drawing.section.node_half_sizes(1, 1, 2, 3, 4);
        const double k = std::sqrt(9 + 0.16) / 3, s = 0.4 / 3;
        EXPECT_NEAR(sloped.depth_c, 240 * k - 60 * s, 1e-9);
        EXPECT_NEAR(sloped.depth_d, 240 * k + 52.5 * s, 1e-9);
    }
    {
        panel_model model(0, false, false);
        section_routines drawing(model.doc);
        const wall_panel_sizes open = drawing.section.node_half_sizes(1, 1, 2, 3, 4);
        EXPECT_EQ(open.side_bd, 0);
        EXPECT_EQ(open.depth_c, 0);
        EXPECT_EQ(open.depth_d, 0);
    }
}

TEST(WallPanels, HatchLimitsAndLines) {
    // A square panel of side s: P1 lower right (s, 0), P3 upper left (0, s); its reach is
    // the diagonal s * sqrt(2).
    const struct {
        double side;
        std::size_t lines;
    } cases[] = {
        {141.42, 0},                    // R = 199.999...
        {201 / std::sqrt(2.0), 1},      // R = 201
        {1000, 7},                      // R = 1414.2: L = 200 .. 1400
        {10000 / std::sqrt(2.0), 49},   // R = 10000 (within rounding): L = 200 .. 9800
        {10000.5 / std::sqrt(2.0), 0},  // R = 10000.5
    };
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.section.draw_wall_hatch({c.side, 0}, {0, 0}, {0, c.side}, {c.side, c.side});
        const std::vector<dxf_line> lines = out.line_entities();
        EXPECT_EQ(lines.size(), c.lines) << c.side;
        for (const dxf_line& l : lines) {
            EXPECT_EQ(l.layer, 7);
            EXPECT_EQ(l.colour, 2);
            EXPECT_EQ(l.line_type, "Continuous");
            EXPECT_NEAR(l.y2 - l.y1, l.x2 - l.x1, 1e-5);  // 45 degrees (six decimals in the file)
        }
    }
}

TEST(WallPanels, HatchLineRunsFromSideToSide) {
    // 1000 wide, 600 high: the first line (L = 200) meets the bottom side and the right side.
    dxf_model model;
    written_dxf out(model.doc);
    out.section.draw_wall_hatch({1000, 0}, {0, 0}, {0, 600}, {1000, 600});
    const std::vector<dxf_line> lines = out.line_entities();
    ASSERT_FALSE(lines.empty());
    const double q = 200 / std::sqrt(2.0);  // Q = (1000 - q, q), the line y = x - 1000 + 2q
    EXPECT_TRUE(same_line(lines[0], 7, "Continuous", 2, 1000 - 2 * q, 0, 1000, 2 * q))
        << describe(lines[0]);
    // a later line meets the left side and the top side
    const dxf_line& last = lines.back();
    EXPECT_NEAR(last.x1, 0, 1e-6);
    EXPECT_NEAR(last.y2, 600, 1e-6);
}

TEST(DimensionChain, Figures) {
    const struct {
        double length;
        int decimals;
        const char* figure;
    } cases[] = {
        {3640, 1, "3,640"},
        {910.25, 1, "910.3"},
        {910.25, 2, "910.30"},
        {910.25, 0, "910"},
        {910, 1, "910"},
        {12345.6, 1, "12,345.6"},
        {1234567, 1, "1234,567"},
        {999.96, 1, "1,000"},
        {455, 0, "455"},
        {1000.04, 1, "1,000"},
        {12345.64, 2, "12,345.60"},
        {1234.5, 3, "1,234.500"},
        // a count beyond a double's digits (from "dxf.ini") writes 15 decimals, not millions
        {910.25, 2147483647, "910.299999999999955"},
        {910.25, 16, "910.299999999999955"},
    };
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.section.m_options.m_dim = c.decimals;
        out.section.draw_dimension(false, 0, -500, 100, 100 + c.length);
        const std::vector<dxf_item> items = out.items();
        ASSERT_EQ(items.size(), 4u) << c.length;
        EXPECT_EQ(items[3].value(1), c.figure) << c.length << " with " << c.decimals;
    }
}

TEST(DimensionChain, LinkEntities) {
    const struct {
        bool on_grid;
        double extension_top;
    } cases[] = {{true, 1400}, {false, 1900}};
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.section.m_options.m_dim = 1;
        out.section.draw_dimension(c.on_grid, 1000, -200, 0, 3640);
        const std::vector<dxf_item> items = out.items();
        ASSERT_EQ(items.size(), 4u);
        const std::vector<dxf_line> lines = out.line_entities();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(same_line(lines[0], 1, "CENTER", 2, 3640, -200, 3640, c.extension_top))
            << describe(lines[0]);
        EXPECT_EQ(items[1].type(), "POINT");
        EXPECT_DOUBLE_EQ(items[1].number(10), 3640);
        EXPECT_DOUBLE_EQ(items[1].number(20), 1900);
        EXPECT_TRUE(same_line(lines[1], 11, "Continuous", 2, 0, 1900, 3640, 1900))
            << describe(lines[1]);
        EXPECT_EQ(items[3].value(72), "     1");  // bottom centre
        EXPECT_DOUBLE_EQ(items[3].number(11), 1820);
        EXPECT_DOUBLE_EQ(items[3].number(21), 1900);
        EXPECT_EQ(items[3].value(40), "280");
    }
}

TEST(DimensionChain, PositionsWithinOneMillimetreWriteNothing) {
    for (double gap : {0.0, 0.5, -0.999}) {
        dxf_model model;
        written_dxf out(model.doc);
        out.section.draw_dimension(true, 0, 0, 1000, 1000 + gap);
        EXPECT_TRUE(out.items().empty()) << gap;
    }
}

TEST(TitleBoxes, HalfWidthInIntegers) {
    const struct {
        int bytes;
        double half;
    } cases[] = {{10, 2250}, {3, 675}, {1, 225}};
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.section.draw_label_box(c.bytes, 5000, 1000);
        const std::vector<dxf_line> lines = out.line_entities();
        ASSERT_EQ(lines.size(), 4u);
        const double l = 5000 - c.half, r = 5000 + c.half;
        EXPECT_TRUE(same_line(lines[0], 10, "Continuous", 2, l, 1300, r, 1300));
        EXPECT_TRUE(same_line(lines[1], 10, "Continuous", 2, l, 700, r, 700));
        EXPECT_TRUE(same_line(lines[2], 10, "Continuous", 2, l, 1300, l, 700));
        EXPECT_TRUE(same_line(lines[3], 10, "Continuous", 2, r, 1300, r, 700));
    }
    {
        // 675 = (450 x 3) / 2 = 675; 5 bytes: 1125; odd products are halved in integers
        dxf_model model;
        written_dxf out(model.doc);
        out.section.draw_label_box(5, 0, 0);
        EXPECT_DOUBLE_EQ(out.line_entities().at(0).x1, -1125);
    }
}

TEST(Lists, SortPositionsExchangesEqualValues) {
    std::vector<double> values = {2, 2, 1};
    std::vector<unsigned char> flags = {1, 0, 0};
    dxf_sheet_generator::sort_positions(values, flags);
    EXPECT_EQ(values, (std::vector<double>{1, 2, 2}));
    // the first and the third entry are exchanged: the flagged 2 ends last
    EXPECT_EQ(flags, (std::vector<unsigned char>{0, 0, 1}));

    std::vector<double> many = {5, -1, 3, 3, 0};
    std::vector<unsigned char> marks = {0, 1, 2, 3, 4};
    dxf_sheet_generator::sort_positions(many, marks);
    EXPECT_EQ(many, (std::vector<double>{-1, 0, 3, 3, 5}));
    EXPECT_EQ(marks, (std::vector<unsigned char>{1, 4, 3, 2, 0}));
}

TEST(Lists, SortLabelTableLeavesTheExchangeOrder) {
    dxf_model model;
    section_routines drawing(model.doc);
    dxf_section_drawing& section = drawing.section;
    section.m_section_labels = {{0, 0, 0, "A", 5}, {0, 0, 0, "B", 5}, {0, 0, 0, "C", 3}};
    section.sort_label_table();
    std::string order;
    for (const auto& label : section.m_section_labels) order += label.text;
    EXPECT_EQ(order, "CBA");
}

TEST(Lists, AddUniquePosition) {
    named_positions list;
    dxf_sheet_generator::add_unique_position(list, "X1", 1000.0);
    dxf_sheet_generator::add_unique_position(list, "X1", 1000.0005);
    EXPECT_EQ(list.values.size(), 1u);
    dxf_sheet_generator::add_unique_position(list, "X2", 1000.0005);
    dxf_sheet_generator::add_unique_position(list, "X1", 1000.001);
    ASSERT_EQ(list.values.size(), 3u);
    EXPECT_EQ(list.names[1], "X2");
    EXPECT_DOUBLE_EQ(list.values[2], 1000.001);
}

TEST(JointLabels, PolarPointAndAnchor) {
    const dxf_point p = dxf_joint_drawing::polar_point(10, 20, 100, 90);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 120);
    const dxf_point same = dxf_joint_drawing::polar_point(10, 20, 0, 33);
    EXPECT_EQ(same.x, 10);
    EXPECT_EQ(same.y, 20);

    const struct {
        int type;
        double angle;
        double x, y;
        int alignment;
    } cases[] = {
        {1, 0, -120, 30, 1},
        {2, 0, 200, 340, 3},
        {1, 90, -30, -120, 1},
        {3, 0, 7, 8, 99},  // other types leave the outputs alone
    };
    for (const auto& c : cases) {
        dxf_point at{7, 8};
        int alignment = 99;
        dxf_joint_drawing::joint_mark_anchor(c.type, 0, 0, c.angle, at, alignment);
        EXPECT_NEAR(at.x, c.x, 1e-9) << c.type << " at " << c.angle;
        EXPECT_NEAR(at.y, c.y, 1e-9) << c.type << " at " << c.angle;
        EXPECT_EQ(alignment, c.alignment);
    }
}

TEST(JointLabels, OutlinePlacesBothEnds) {
    const double r2 = std::sqrt(2.0);
    const struct {
        const char* what;
        double x_i, y_i, x_j, y_j;
        double x1, y1;
        int align1;
        double x2, y2;
        int align2, order;
    } cases[] = {
        {"level", 0, 0, 3000, 0, 50, 30, 1, 2950, 30, 3, 1},
        {"level, reversed", 3000, 0, 0, 0, 50, 30, 1, 2950, 30, 3, 2},
        {"plumb, from the top", 0, 3000, 0, 0, -30, 50, 1, -30, 2950, 3, 2},
        // 45 degrees: U is y = x + 310 sqrt 2, D is y = x - 310 sqrt 2
        {"45 degrees", 0, 0, 3000, 3000, 100 + 280 / r2, 100 + 310 * r2 - 280 / r2, 1,
         2900 - 310 * r2 + 280 / r2, 2900 - 280 / r2, 3, 1},
        // falling at -45: D is y = -x - 310 sqrt 2, U is y = -x + 310 sqrt 2
        {"falling", 0, 3000, 3000, 0, 100 + 280 / r2, 3000 - 100 - 310 * r2 + 280 / r2, 7,
         2900 - 280 / r2, -2900 + 310 * r2 - 280 / r2 + 3000, 3, 1},
    };
    for (const auto& c : cases) {
        const joint_mark_places p =
            dxf_joint_drawing::joint_mark_outline(c.x_i, c.y_i, c.x_j, c.y_j);
        EXPECT_NEAR(p.first.x, c.x1, 1e-6) << c.what;
        EXPECT_NEAR(p.first.y, c.y1, 1e-6) << c.what;
        EXPECT_EQ(p.first_alignment, c.align1) << c.what;
        EXPECT_NEAR(p.second.x, c.x2, 1e-6) << c.what;
        EXPECT_NEAR(p.second.y, c.y2, 1e-6) << c.what;
        EXPECT_EQ(p.second_alignment, c.align2) << c.what;
        EXPECT_EQ(p.order, c.order) << c.what;
    }
}

TEST(JointLabels, ShallowAndSteepSlopes) {
    // 30 degrees: first label on the upper edge's vertical cut, second on the lower one's
    const joint_mark_places shallow = dxf_joint_drawing::joint_mark_outline(0, 0, 3000, 1732.0508);
    EXPECT_EQ(shallow.first_alignment, 1);
    EXPECT_EQ(shallow.second_alignment, 9);
    // 60 degrees: horizontal cuts
    const joint_mark_places steep = dxf_joint_drawing::joint_mark_outline(0, 0, 1000, 1732.0508);
    EXPECT_EQ(steep.first_alignment, 7);
    EXPECT_EQ(steep.second_alignment, 3);
    // the first label's horizontal cut lies 100 above the lower end, then 280 along n+
    const double a = std::atan2(1732.0508, 1000);
    EXPECT_NEAR(steep.first.y, 100 + 280 * std::sin(a + M_PI / 2), 1e-6);
}
