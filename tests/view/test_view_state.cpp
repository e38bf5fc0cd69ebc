// The view's state and commands: initial update and scroll sizes, OnDraw's guards, the
// display commands, printer set-up, the margin mask and the connection strokes.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

// Exercises the view's state outside the drawing of a full sheet: scroll sizes, drawing guards,
// display commands, key forwarding, paper choice, margin mask and end strokes. The tests write the
// view's public fields directly, call one handler and read the outcome from the view, the fake
// host, a recording session or a canvas. Those that need sheets call build() first, which fills
// the sheet membership and sets m_loaded; the others run on a model that is not loaded.
struct state_model : view_model {
    state_model() {
        node(1, 0, 0, 0);
        node(2, 0, 4, 3);
        xline("X0", 0, 0, 0);
        xline("X1", 5, 0, 3);
        sheet("M1", "missing.mem", 1, 0, 0, 0);
        doc.m_member_sheet[1].sheet_type = 9;
    }
};

TEST(InitialUpdate, ScrollSizesOfTheSheetTimesTheZoom) {
    state_model m;
    m.build();
    // Set to a printing mode only to show that the initial update puts it back to 0.
    m.view.m_print_mode = 2;
    m.view.OnInitialUpdate();
    EXPECT_EQ(m.view.m_print_mode, 0);
    EXPECT_EQ(m.host.scroll_width, 100);
    m.view.m_sheet_kind = 1;
    m.view.m_sheet_index = 2;
    m.view.OnInitialUpdate();
    // Sizes are in tenths of a millimetre, and the fake selector starts at zoom 100, so this is
    // the unscaled sheet.
    EXPECT_EQ(m.view.scroll_size(), (text_size{2970, 4200}));
    m.view.m_sheet_kind = 4;
    m.view.m_sheet_index = 1;
    m.host.select_zoom("50");
    m.view.OnInitialUpdate();
    // A3 landscape is 4200 by 2970, and zoom 50 halves both to 2100 by 1485.
    EXPECT_EQ(m.view.scroll_size(), (text_size{2100, 1485})) << "type 9 shown as A3 landscape";
    EXPECT_EQ(m.host.scroll_width, 2100);
}

TEST(InitialUpdate, EmptyTableTurnsTheViewBackToNoSheet) {
    state_model m;
    m.build();
    m.view.m_sheet_kind = 1;
    m.view.m_sheet_index = 1;
    // This first update leaves 2970 by 2100 behind, the size that the failed change to Y lines
    // below must not overwrite.
    m.view.OnInitialUpdate();
    m.view.m_sheet_kind = 2;  // the model has no Y lines
    m.view.OnInitialUpdate();
    EXPECT_EQ(m.view.m_sheet_kind, 0);
    EXPECT_EQ(m.view.scroll_size(), (text_size{2970, 2100})) << "scroll sizes untouched";
    EXPECT_TRUE(m.draw(0, 1).empty());
}

TEST(OnDraw, NothingWithoutAModelAndIndexAboveTheTableGivesAnEmptySheet) {
    state_model m;
    m.build();
    m.doc.m_loaded = 0;
    EXPECT_TRUE(m.draw(1, 1).empty());
    m.doc.m_loaded = 1;
    const auto ops = m.draw(1, 9);
    // There are only two X lines, so OnDraw itself writes index 9 back to 0 and goes on drawing.
    EXPECT_EQ(m.view.m_sheet_index, 0);
    EXPECT_TRUE(of_kind(ops, operation_kind::fill).empty()) << "no node on sheet 0";
    // find_text compares whole strings, so the title must be exactly this suffix, with neither X0
    // nor X1 in front.
    EXPECT_NE(find_text(ops, "通り"), nullptr);
}

TEST(DisplayCommands, EachCommandSetsItsItemAndRedraws) {
    const std::pair<int, int> cases[] = {
        {1054, 1}, {1028, 2}, {1029, 3},  {1055, 4},  {1056, 5},  {1058, 6},  {1059, 7},
        {1060, 8}, {1062, 9}, {1063, 10}, {1030, 11}, {1061, 12}, {1087, 13}, {1082, 1112}};
    state_model m;  // no model loaded: the commands still set the item and redraw
    for (const auto& [command, item] : cases) {
        // Taken before each command so that the check below demands exactly one redraw per
        // command, not just some redraw.
        const int redraws = m.host.updates;
        EXPECT_TRUE(m.view.OnCommand(command));
        EXPECT_EQ(m.view.m_item, item) << command;
        EXPECT_EQ(m.host.updates, redraws + 1);
    }
    EXPECT_FALSE(m.view.OnCommand(57600));  // File > New is the application's
    // Called directly, without a command number; the loop left the item at 1112, so 5 can only
    // come from this call.
    m.view.OnBending();
    EXPECT_EQ(m.view.m_item, 5);
}

TEST(OnKeyDown, PassesKeysToTheFrameWhileASheetIsShown) {
    state_model m;
    m.build();
    // No sheet kind is chosen yet, so the key must not reach the frame.
    m.view.OnKeyDown(0x27, 1, 0);
    EXPECT_TRUE(m.host.frame_keys.empty());
    m.view.m_sheet_kind = 1;
    m.view.OnKeyDown(0x27, 1, 0);
    EXPECT_EQ(m.host.frame_keys, std::vector<unsigned>{0x27});
}

TEST(BeginPrinting, PaperByTheFirstJobOrTheDataDump) {
    struct paper_case {
        int print_mode, sheet_type;
        page_setup expected;
    };
    // Rows that expect this set-up are the ones where OnBeginPrinting must leave the printer
    // alone: sheet type 12 in mode 2, and mode 0. Mode 3 is the one OnDataDump sets, and its A4
    // portrait matches the dump's 2100 by 2970 page.
    const page_setup start{paper_size::a3, page_orientation::landscape};
    const paper_case cases[] = {
        {2, 1, {paper_size::a4, page_orientation::portrait}},
        {2, 5, {paper_size::a4, page_orientation::landscape}},
        {2, 6, {paper_size::a3, page_orientation::landscape}},
        {2, 3, {paper_size::a3, page_orientation::portrait}},
        {2, 12, start},
        {3, 2, {paper_size::a4, page_orientation::portrait}},
        {0, 1, start},
    };
    for (const paper_case& c : cases) {
        state_model m;
        // The paper in mode 2 comes from job 1, so the table needs that slot before its type is
        // written.
        m.doc.m_print_job.hold(1);
        m.doc.m_print_job[1].sheet_type = c.sheet_type;
        recording_print_session session(start);
        m.view.m_print_mode = c.print_mode;
        m.view.OnBeginPrinting(session);
        EXPECT_EQ(session.active_setup(), c.expected) << c.print_mode << "/" << c.sheet_type;
    }
    state_model m;
    m.view.m_print_mode = 2;
    m.view.OnEndPrinting();
    EXPECT_EQ(m.view.m_print_mode, 0);
}

TEST(MaskMargins, BandsOfEachPage) {
    struct mask_case {
        int sheet_type, page;
        int right_left, bottom_top;
    };
    // Type 4 on page 1 has its right band from 2970 - 340 = 2630 and on page 2 from 2730. Its
    // bottom band stays at -1780 on both pages, while type 5 moves from -1780 to -1680 on page 2.
    const mask_case cases[] = {
        {4, 1, 2970 - 340, -2100 + 420 - 100}, {4, 2, 2970 - 340 + 100, -2100 + 420 - 100},
        {5, 1, 2970 - 340, -2100 + 420 - 100}, {5, 2, 2970 - 340 + 100, -2100 + 420},
        {9, 3, 2100 - 340, -2970 + 420},
    };
    for (const mask_case& c : cases) {
        view_model m;
        m.view.m_print_mode = 2;
        m.view.m_page = c.page;
        recording_canvas dc;
        m.view.mask_margins(dc, c.sheet_type);
        const auto& ops = dc.operations();
        // The checks below go by position, top, left, right, bottom, so the order of the fills
        // matters as well as their number.
        ASSERT_EQ(ops.size(), 4u);
        EXPECT_EQ(ops[0].points[1], (point{c.sheet_type == 9 ? 2100 : 2970, 100 - 200}));
        EXPECT_EQ(ops[1].points[1].x, 150 - 100);
        EXPECT_EQ(ops[2].points[0].x, c.right_left) << c.sheet_type << "/" << c.page;
        EXPECT_EQ(ops[3].points[0].y, c.bottom_top) << c.sheet_type << "/" << c.page;
        EXPECT_EQ(ops[3].selected_brush, brush::solid(rgb(255, 255, 255)));
    }
}

TEST(EndMarks, StrokesByAngleCodeAndDirection) {
    struct mark_case {
        point i, j;
        int angle_code;
        double length, count;
        std::vector<point> stroke_i;  // from, to of end i's stroke (empty: none)
    };
    // A stroke is centred 80 units along the member and reaches 15 to each side: on the level
    // member x runs from 65 to 95. On the falling one the centre is 80 * 0.707 = 56.57, cut to 56
    // on both axes. Its direction is -45 degrees, and the negated code makes -45 - 45 = -90, so
    // the stroke is vertical from -41 to -71; without the negation it would be horizontal.
    const mark_case cases[] = {
        // along the member, shifted 12 up
        {{0, 0}, {400, 0}, 0, 300, 2, {{65, 12}, {95, 12}}},
        // 45 degrees at both ends of a member drawn left to right: no sign change
        {{0, 0}, {400, 0}, 45, 300, 2, {{70, -10}, {90, 10}}},
        // falling from upper left to lower right: negated
        {{0, 0}, {400, -400}, 45, 300, 2, {{56, -41}, {56, -71}}},
        // truncated length and count both 0: nothing
        {{0, 0}, {400, 0}, 0, 0.9, 0.5, {}},
    };
    for (const mark_case& c : cases) {
        view_model m;
        m.member(1, 1, 2);
        member_data& member = m.doc.m_member[1];
        member.joint_angle[0] = member.joint_angle[1] = c.angle_code;
        member.joint_length[0] = member.joint_length[1] = c.length;
        member.joint_count[0] = member.joint_count[1] = c.count;
        recording_canvas dc;
        m.view.draw_end_marks(dc, c.i.x, c.i.y, c.j.x, c.j.y, 1, 1);
        const auto& ops = dc.operations();
        if (c.stroke_i.empty()) {
            EXPECT_TRUE(ops.empty());
            continue;
        }
        // One stroke for each end; end i's comes first.
        ASSERT_EQ(ops.size(), 2u);
        EXPECT_EQ(ops[0].points, c.stroke_i) << c.angle_code << " to " << c.j.x << "," << c.j.y;
        EXPECT_EQ(ops[0].selected_pen, (pen{pen_style::dash, 10, rgb(255, 74, 88)}));
        // mode 2 reads the joint table's copy, which is empty here
        recording_canvas copy;
        m.view.draw_end_marks(copy, c.i.x, c.i.y, c.j.x, c.j.y, 1, 2);
        EXPECT_TRUE(copy.operations().empty());
    }
}

}  // namespace
