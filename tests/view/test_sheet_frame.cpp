// The frame of a sheet: title block on screen and in batch printing, display-item titles
// and legends, floor levels, bubbles and dimension chains, node-path marks and chains.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "support/test_services.h"
#include "view_fixture.h"

namespace {

// Checks what is drawn around the model: title block, legends, floor levels, bubbles, dimension
// chains and node-path marks. A test fills in a model, builds it, draws into a recording canvas
// and searches the operations for texts, fonts and points. Where the print mode, sheet type or
// angle matters, draw_sheet is called directly with the view's fields set by hand. The shared
// model runs on a fixed clock, needed for the printed date, and releases it in its destructor so
// that later tests do not inherit it.
struct framed_model : view_model {
    framed_model() {
        node(1, 0, 0, 0);
        node(2, 0, 4, 0);
        node(3, 0, 4, 4);
        xline("X0", 0);
        yline("Y0", 0);
        yline("Y1", 4);
        // The order gives the load states 1 to 4; state 5, one past the last, is the envelope.
        cases({"長期", "積雪", "EX", "N値X"});
        doc.m_unit_system = "(kN)";
        set_clock_for_tests(local_time{2026, 3, 7, 10, 0, 0});
    }
    ~framed_model() { set_clock_for_tests(std::nullopt); }
};

TEST(TitleBlock, ScreenShowsTheFileNameAndBatchPrintTheDateAndPage) {
    framed_model m;
    m.build();
    auto ops = m.draw(1, 1);
    const recorded_operation* name = find_text(ops, "X0通り");
    ASSERT_NE(name, nullptr);
    EXPECT_NE(find_text(ops, "house.dat"), nullptr);

    m.view.m_print_mode = 2;
    m.view.m_page = 2;
    m.view.m_page_text = "2)";
    m.dc.take_operations();
    m.view.draw_sheet(m.dc, 1, 1, 4, 0.0);
    ops = m.dc.take_operations();
    const recorded_operation* paged = find_text(ops, "X0通り(2/2)");
    ASSERT_NE(paged, nullptr);
    EXPECT_NE(find_text(ops, "2026/03/07 house.dat"), nullptr);
    // the frame lies on one A4 landscape page: right edge 2970 - 150, anchor bottom-right
    const int width = static_cast<int>(cp932_length("X0通り(2/2)")) * 30 / 2;
    // X0通り(2/2) is 11 bytes in code page 932, two for each Japanese character, so the width is 11
    // x 30 / 2 = 165. The upper left corner is then (2655, -1838).
    EXPECT_EQ(paged->points[0], (point{2970 - 150 - width, 200 - 2100 + 32 + 30}));

    m.view.OnInitialUpdate();
    ops = m.draw(1, 1);
    EXPECT_NE(find_text(ops, "X0通り"), nullptr) << "back on screen the page part is gone";
    EXPECT_EQ(find_text(ops, "X0通り(2/2)"), nullptr);
}

TEST(TitleBlock, ItemTitlesAndLegends) {
    struct title_case {
        int item, state, short_display;
        const char* title;
        const char* legend;
    };
    const char* axial = "(kN)　　上段:軸力(+)圧縮,(-)引張 　　下段：(せん断)";
    const char* envelope =
        "(kN)　　上段:軸力(+)圧縮／(-)引張 　下段：(せん断)　各ケース短期換算の最大値";
    // State 2 carries 短期 even with short_display 0, EX only with 1, and state 5 brings its own
    // title and legend. A nullptr means that no such text may be drawn at all.
    const title_case cases[] = {
        {4, 1, 0, "軸力せん断 (長期)", axial},
        {4, 2, 0, "軸力せん断 短期(積雪)", axial},
        {4, 3, 0, "軸力せん断 (EX)", axial},
        {4, 3, 1, "軸力せん断 短期(EX)", axial},
        {4, 4, 0, "軸力せん断 (N値X)", axial},
        {4, 5, 0, "軸力せん断 短期(短期最大)", envelope},
        {5, 1, 0, "曲げ (長期)", "(kN)"},
        {2, 3, 0, "部材番号", nullptr},
        {9, 1, 0, nullptr, "上段：N+M検定比 　　下段:(せん断検定比)"},
        {11, 1, 0, nullptr, "L長さ(mm)×本数"},
        {1112, 1, 0, nullptr, nullptr},
    };
    for (const title_case& c : cases) {
        framed_model m;
        m.doc.m_short_display = c.short_display;
        m.build();
        m.view.m_stress_state = c.state;
        const auto ops = m.draw(1, 1, c.item);
        std::vector<std::string> big, legend;
        for (const auto& op : of_kind(ops, operation_kind::text)) {
            // A title is known by font height 50, a legend by height 30 at x 150. Whole lists are
            // compared, so a second title or legend fails as well as a missing one.
            if (op.selected_font.height == 50) big.push_back(op.text);
            if (op.selected_font.height == 30 && op.points[0].x == 150) legend.push_back(op.text);
        }
        EXPECT_EQ(big, c.title ? std::vector<std::string>{c.title} : std::vector<std::string>{})
            << c.item << "/" << c.state;
        EXPECT_EQ(legend,
                  c.legend ? std::vector<std::string>{c.legend} : std::vector<std::string>{})
            << c.item << "/" << c.state;
    }
}

TEST(SheetFrame, FloorLevelsSkipUnprintedOnesAndMeasureAcrossThem) {
    for (int unprinted : {0, 1}) {
        framed_model m;
        // A 1 as fourth argument leaves the floor unprinted. The dimension then spans to the next
        // printed floor: without FL1 it is 4 - 0 = 4.000.
        m.floor("FL0", 0, 0, unprinted == 0 ? 1 : 0);
        m.floor("FL1", 1, 1, unprinted == 1 ? 1 : 0);
        m.floor("FL2", 4, 4);
        m.build();
        const auto ops = m.draw(1, 1);
        if (unprinted == 0) {
            EXPECT_EQ(find_text(ops, "FL0"), nullptr);
            EXPECT_NE(find_text(ops, "FL1"), nullptr);
            EXPECT_NE(find_text(ops, "3.000"), nullptr) << "FL1 to FL2, step 1";
        } else {
            EXPECT_EQ(find_text(ops, "FL1"), nullptr);
            EXPECT_NE(find_text(ops, "4.000"), nullptr) << "FL0 to FL2, step 2";
        }
        const recorded_operation* top = find_text(ops, "FL2");
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->points[0].x, 2970 - 340 + 50);
    }
}

TEST(SheetFrame, BubbleRowWithDimensionChain) {
    framed_model m;
    m.yline("Y2", 4);     // same coordinate as Y1: no dimension
    m.yline("Y3", 3.09);  // descending: negative label
    m.build();
    const auto ops = m.draw(1, 1);
    for (const char* name : {"Y0", "Y1", "Y2", "Y3"})
        EXPECT_NE(find_text(ops, name), nullptr) << name;
    std::vector<std::string> labels;
    // Picks the chain labels by their decimals, in drawing order: Y0 to Y1 is 4.000, Y1 to Y2 is 0
    // and has none, Y2 to Y3 is 3.09 - 4 = -0.910.
    for (const auto& op : of_kind(ops, operation_kind::text))
        if (op.text.find(".0") != std::string::npos || op.text.find(".9") != std::string::npos)
            labels.push_back(op.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"4.000", "-0.910"}));
    const auto bubbles = of_kind(ops, operation_kind::ellipse);
    ASSERT_EQ(bubbles.size(), 4u);
    // The first point is at the top of the bubble's box, 25 above its centre.
    EXPECT_EQ(bubbles[0].points[0].y - 25, 300 - 2100) << "bubble row at 300 - H";
}

TEST(SheetFrame, AngledMemberFileSheetHasBubblesWithoutChain) {
    framed_model m;
    m.sheet("S1", "missing.mem", 0, 30.0);
    m.build();
    m.view.m_sheet_kind = 4;
    m.view.m_sheet_index = 1;
    // Called directly to pass the 30 degrees. Y0 and Y1 are 4 m apart, so a chain would write
    // 4.000.
    m.view.draw_sheet(m.dc, 1, 1, 0, 30.0);
    const auto ops = m.dc.take_operations();
    EXPECT_NE(find_text(ops, "Y1"), nullptr);
    EXPECT_EQ(find_text(ops, "4.000"), nullptr);
    EXPECT_NE(find_text(ops, "S1通り"), nullptr);
}

TEST(Dimensions, LimitsAndLabels) {
    framed_model m;
    m.floor("FL1", 1, 1);
    m.floor("FL2", 2.5, 2.5);
    m.floor("FL3", 4, 4);
    m.build();
    recording_canvas dc;
    m.view.draw_dimension(dc, 0, 100, 0, 0.00005);
    m.view.draw_dimension(dc, 0, 100, 0, -2);
    m.view.draw_bubble(dc, 0, 0, "");
    EXPECT_TRUE(dc.operations().empty());
    // The odd width shows that the midpoint is cut to a whole unit: 101 / 2 gives 50, and the
    // label starts at 50 - 31 = 19.
    m.view.draw_dimension(dc, 0, 101, 0, 1.5);
    auto ops = dc.take_operations();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].points, (std::vector<point>{{0, 40}, {101, 40}}));
    EXPECT_EQ(ops[3].text, "1.500");
    // "1.500" is 62 x 25: bottom centre at the midpoint, 2 above the dimension line
    EXPECT_EQ(ops[3].points[0], (point{50 - 31, 42 + 25}));
    // Floors 1 and 3 are at 1 and 4 m; a step of 1 would measure from floor 2 and give 1.500.
    m.view.draw_dimension_v(dc, 0, -100, -200, 3, 3, 2);
    ops = dc.take_operations();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[3].text, "3.000") << "floor 3 with step 2 measures from floor 1";
    EXPECT_EQ(ops[3].selected_font.escapement, -900);
    m.host.select_zoom("200");
    m.view.draw_bubble(dc, 0, 0, "A");
    ops = dc.take_operations();
    EXPECT_EQ(ops[0].points[0], (point{-50, 50}));
    EXPECT_EQ(ops[1].selected_font.height, 50);
}

TEST(SheetFrame, NodePathSheetsMarkedOnPlansAndChainedAtCrossings) {
    view_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 2, 0, 0);
    m.node(3, 5, 0, 0);
    m.node(4, 2, 3, 0);
    m.node(5, 5, 3, 0);
    m.floor("FL0", 0, 0);
    // After the word path come the number of nodes and the node numbers. X1 shares node 3 with Y2
    // but does not list node 2, where Y1 starts; that crossing has to be found too.
    m.write("x1.mem", "path\n2\n1\n3\n");
    m.write("y1.mem", "path\n2\n2\n4\n");
    m.write("y2.mem", "path\n2\n3\n5\n");
    m.sheet("X1", "x1.mem", 3, 0, 0, 1);
    m.sheet("Y1", "y1.mem", 3, 0, 0, 2);
    m.sheet("Y2", "y2.mem", 3, 0, 0, 2);
    m.build();
    auto ops = m.draw(3, 1);
    for (const char* name : {"X1", "Y1", "Y2"}) EXPECT_NE(find_text(ops, name), nullptr) << name;
    ops = m.draw(4, 1);
    EXPECT_NE(find_text(ops, "3.000"), nullptr) << "nodes 2 and 5 m along X1 meet Y1 and Y2";
    EXPECT_EQ(find_text(ops, "2.000"), nullptr) << "node 1 meets no Y path";
}

}  // namespace
