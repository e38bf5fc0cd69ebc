// The member and node passes: member numbers (blue with joint data, hidden for "dc"),
// check ratios, the foundation-beam marks, node numbers and coordinates, node values.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

// Columns and a beam on X line 0; girder 3 frames into node 3 from off the sheet.
struct values_model : view_model {
    // Members 1 and 4 stand upright at x = 0. Node 5 lies at x = 3, so member 3 has only its
    // second end on the sheet.
    values_model() {
        node(1, 0, 0, 0);
        node(2, 0, 4, 0);
        node(3, 0, 0, 3);
        node(4, 0, 4, 3);
        node(5, 3, 0, 3);
        xline("X0", 0);
        member(1, 1, 3, "c105");
        member(2, 3, 4, "gr105");
        member(3, 5, 3, "g120");
        member(4, 2, 4, "dc120");
        // The sizes all differ, so the font height of a recorded text tells which setting it was
        // drawn with; the ratio test picks its texts out by height 24.
        doc.m_size_node = 20;
        doc.m_size_member = 22;
        doc.m_size_ratio = 24;
        doc.m_size_section = 26;
        doc.m_size_anchor = 15;
    }
    const recorded_operation* text_of(const std::vector<recorded_operation>& ops,
                                      const std::string& text) {
        return find_text(ops, text);
    }
};

TEST(MemberValues, NumbersBlueWithJointDataAndHiddenForDcByOption) {
    values_model m;
    // Only the entry at index 1 is expected to colour a number: member 1 has one there and turns
    // blue, while member 2, filled at index 0 alone, stays black.
    m.doc.m_member[1].joint_type[1] = "(い)";
    m.doc.m_member[2].joint_type[0] = "(ろ)";
    m.build();
    auto ops = m.draw(1, 1, 2);
    ASSERT_NE(find_text(ops, "1"), nullptr);
    EXPECT_EQ(find_text(ops, "1")->text_color, rgb(0, 0, 255));
    EXPECT_EQ(find_text(ops, "1")->selected_font.height, 22);
    EXPECT_EQ(find_text(ops, "2")->text_color, rgb(0, 0, 0));
    EXPECT_NE(find_text(ops, "4"), nullptr);
    EXPECT_EQ(find_text(ops, "3"), nullptr) << "off the sheet";
    // The flag changes after build() and nothing is built again, so drawing has to read it. It
    // takes out the number (item 2) and the section mark (item 3) of member 4 alike.
    m.doc.m_hide_dc = 1;
    ops = m.draw(1, 1, 2);
    EXPECT_EQ(find_text(ops, "4"), nullptr);
    ops = m.draw(1, 1, 3);
    EXPECT_EQ(find_text(ops, "dc120"), nullptr);
    EXPECT_NE(find_text(ops, "c105"), nullptr);
}

TEST(MemberValues, LabelPointAndAngleAlongTheMember) {
    values_model m;
    m.build();
    const auto ops = m.draw(1, 1, 3);
    const member_data& column = m.doc.m_member[1];
    // The label sits 60% along the column. Start and offset are each cut to an integer before they
    // are added; casting the sum can differ by one, as 100.5 + 60.6 gives 160 in two casts and 161
    // in one.
    const int length = static_cast<int>(0.6 * (column.sheet_pos[3] - column.sheet_pos[2]));
    const recorded_operation* label = find_text(ops, "c105");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->selected_font.escapement, -900);
    // anchor 3 at 90 degrees moves the origin left by the text height
    EXPECT_EQ(label->points[0], (point{static_cast<int>(column.sheet_pos[0]) - 26,
                                       static_cast<int>(column.sheet_pos[2]) + length}));
}

TEST(MemberValues, CheckRatiosOfNonBeamsOnly) {
    values_model m;
    m.member(5, 1, 4, "GR90");
    // Beam 2 gets the same values as the other two, so its missing ratios come from the choice of
    // members and not from empty data.
    for (int i : {1, 2, 5}) {
        member_data& member = m.doc.m_member[i];
        member.max_combined_long[0] = 0.25;
        member.max_combined_long[1] = 0.5;
        member.check_long.ratio[4] = 0.126;
        member.max_combined_short[0] = 0.75;
        member.check_short.ratio[4] = 0.3;
    }
    m.build();
    auto ops = m.draw(1, 1, 9);
    std::vector<std::string> ratios;
    for (const auto& op : of_kind(ops, operation_kind::text))
        if (op.selected_font.height == 24) ratios.push_back(op.text);
    // Of the combined long-term values 0.25 and 0.5 the larger is shown, followed by 0.126 rounded
    // to two decimals in brackets. The comparison fixes this order too.
    EXPECT_EQ(ratios, (std::vector<std::string>{"0.50", "(0.13)", "0.50", "(0.13)"}))
        << "the column and GR90; the beam gr105 and the dc member get nothing";
    ops = m.draw(1, 1, 10);
    EXPECT_NE(find_text(ops, "0.75"), nullptr);
    EXPECT_NE(find_text(ops, "(0.30)"), nullptr);
}

TEST(MemberValues, FoundationBeamRatiosFromOneUp) {
    view_model m;
    m.node(1, 0, 0, 0);
    m.node(2, 0, 0, 3);
    m.node(3, 4, 0, 0);
    m.floor("FL", 0, 0);
    m.xline("X0", 0);
    m.member(1, 1, 2, "c105");  // end-on on the plan
    m.member(2, 1, 3, "dg120");
    m.member(3, 3, 1, "dg150");
    m.doc.m_floor[1].coord_high = 3;
    // The limit includes 1.0 itself. Members 2 and 3 cover the same span in opposite directions,
    // so the mark there has to come from member 2 alone.
    m.doc.m_member[1].beam_check_ratio = 1.0;
    m.doc.m_member[2].beam_check_ratio = 1.25;
    m.doc.m_member[3].beam_check_ratio = 0.99;
    m.build();
    const auto ops = m.draw(3, 1, 151);
    EXPECT_NE(find_text(ops, "1.00"), nullptr);
    EXPECT_NE(find_text(ops, "1.25"), nullptr);
    EXPECT_EQ(find_text(ops, "0.99"), nullptr);
    int rings = 0, dashes = 0;
    for (const auto& op : ops) {
        if (op.kind == operation_kind::ellipse && op.selected_pen.width == 10) {
            ++rings;
            EXPECT_EQ(op.points[1].x - op.points[0].x, 40) << "radius 20";
        }
        if (op.kind == operation_kind::line && op.selected_pen.style == pen_style::dash) ++dashes;
    }
    // The column has no length on the plan and gets the ring; dg120 has one and gets the dash.
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(dashes, 1);
}

TEST(NodePass, NumbersOrCoordinatesStackedUpwards) {
    values_model m;
    m.build();
    auto ops = m.draw(1, 1, 1);
    const node_data& node = m.doc.m_node[4];
    const recorded_operation* number = find_text(ops, "4");
    ASSERT_NE(number, nullptr);
    // The text box starts 10 right of and 10 above the node. The further 20 is the text height,
    // because the recorded origin is the top edge.
    EXPECT_EQ(number->points[0], (point{static_cast<int>(node.sheet_pos[0]) + 10,
                                        static_cast<int>(node.sheet_pos[1]) + 10 + 20}));
    m.doc.m_show_node_coords = 1;
    ops = m.draw(1, 1, 1);
    const int y = static_cast<int>(node.sheet_pos[1]);
    // The z line is lowest, 10 above the node, and each line before it stands one text height of
    // 20 higher, which puts the node number at 70.
    const std::pair<const char*, int> lines[] = {{"no:4", y + 60 + 10},
                                                 {"x:0.00", y + 40 + 10},
                                                 {"y:4.00", y + 20 + 10},
                                                 {"z:3.00", y + 10}};
    for (const auto& [text, bottom] : lines) {
        bool found = false;
        for (const auto& op : of_kind(ops, operation_kind::text))
            if (op.text == text && op.points[0].y == bottom + 20) found = true;
        EXPECT_TRUE(found) << text;
    }
    EXPECT_EQ(m.doc.m_node[5].sheet_pos[0], 0) << "off the sheet";
}

TEST(NodePass, NodeValuesOfGirdersFramingInFromOffTheSheet) {
    values_model m;
    // The fraction is cut off, so this shows as 12; rounding would give 13.
    m.doc.m_member[3].joint_count[1] = 12.7;  // end j at node 3
    m.doc.m_member[2].joint_count[0] = 30;    // on the sheet: does not count
    m.build();
    const auto ops = m.draw(1, 1, 1112);
    const recorded_operation* value = find_text(ops, "12");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->selected_font.height, 30);
    const node_data& node = m.doc.m_node[3];
    EXPECT_EQ(value->points[0], (point{static_cast<int>(node.sheet_pos[0]),
                                       static_cast<int>(node.sheet_pos[1]) + 15 + 30}));
    EXPECT_EQ(find_text(ops, "30"), nullptr);
    EXPECT_DOUBLE_EQ(m.view.m_node_values[4], 0);
}

TEST(NodePass, PickedNodesCircledAndNumbered) {
    values_model m;
    m.build();
    m.view.m_node_mode = 1;
    // The count is one past the last pick: slot 0 is unused and slots 1 and 2 are filled. The
    // labels are the slot numbers; node numbers would read 4 and 1.
    m.view.m_pick_count = 3;
    m.view.m_picked_nodes[1] = 4;
    m.view.m_picked_nodes[2] = 1;
    const auto ops = m.draw(1, 1, 0);
    for (const char* k : {"1", "2"}) {
        ASSERT_NE(find_text(ops, k), nullptr) << k;
        EXPECT_EQ(find_text(ops, k)->selected_font.height, 50);
    }
}

}  // namespace
