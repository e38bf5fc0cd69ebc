// The keyboard and mouse tools and the deflection marks: hit test, connection-angle codes
// stored into joint data and saved, node paths saved as grid lines or a list file, arrow
// scrolling, and marks on the window that the next redraw removes.
#include <gtest/gtest.h>

#include "model/dialog_data.h"
#include "platform/files.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "view/primitives.h"
#include "view_fixture.h"

namespace {

struct tool_host : fake_view_host {
    std::vector<std::string> prompts;
    point scroll{0, -600};
    void set_status_text(const std::string& text) override { prompts.push_back(text); }
    point scroll_position() const override { return scroll; }
    void scroll_to(point logical) override { scroll = logical; }
};

// Node 1 at (1000, -1000) with member 1 leaving it at 30 degrees and member 2 at 90 degrees;
// node 4 100 units right of node 1. Positions are set as a drawing would leave them.
struct tool_model : sheet_model {
    tool_host host;
    CveskplotView view{&doc, &host};

    tool_model() {
        doc.m_case_group = {0, 0};
        node(1, 0, 0, 0);
        node(2, 1, 0, 0);
        node(3, 0, 0, 1);
        node(4, 2, 0, 0);
        member(1, 1, 2, "g120");
        member(2, 1, 3, "c105");
        member(3, 2, 4, "br90");
        xline("X0", 0);
        cases({"長期"});
        done();
        for (int kind = 1; kind <= 4; ++kind) doc.build_sheet_membership(kind);
        for (int i = 1; i <= doc.m_member.held(); ++i) doc.m_member[i].alloc_case_arrays(2);
        for (int i = 1; i <= doc.m_node.held(); ++i) doc.m_node[i].alloc_case_arrays(2);
        place_node(1, 1000, -1000);
        place_node(2, 1866, -500);
        place_node(3, 1000, 0);
        place_node(4, 1100, -1000);
        place_member(1, 1, 2);
        place_member(2, 1, 3);
        place_member(3, 2, 4);
        doc.m_loaded = 1;
        view.m_sheet_kind = 1;
        view.m_sheet_index = 1;
    }
    void place_node(int n, int x, int y) {
        doc.m_node[n].sheet_pos[0] = x;
        doc.m_node[n].sheet_pos[1] = y;
    }
    void place_member(int m, int ni, int nj) {
        member_data& member = doc.m_member[m];
        member.sheet_pos[0] = doc.m_node[ni].sheet_pos[0];
        member.sheet_pos[1] = doc.m_node[nj].sheet_pos[0];
        member.sheet_pos[2] = doc.m_node[ni].sheet_pos[1];
        member.sheet_pos[3] = doc.m_node[nj].sheet_pos[1];
    }
    void click(int x, int y) { view.OnLButtonDown(0, point{x, y}); }
    void control_key(unsigned key) {
        set_key_down_for_tests(modifier_key::control, true);
        view.OnKeyDown(key, 1, 0);
        set_key_down_for_tests(modifier_key::control, false);
    }
};

int answer_edit(modal_dialog& dialog, const std::string& text) {
    dynamic_cast<Cedit&>(dialog).m_value = text;
    return IDOK;
}

TEST(ViewTools, ConnectionAngleCodes) {
    struct code_case {
        double h, l;
        int code;
    };
    const code_case cases[] = {{90, 0, 0},   {0, 90, 0},    {90, 30, 1},  {0, 30, 2},
                               {75, 30, 45}, {130, 10, 30}, {210, 30, 0}, {30.3, 30, 0}};
    for (const code_case& c : cases)
        EXPECT_EQ(connection_angle_code(c.h, c.l), c.code) << c.h << " " << c.l;
}

TEST(ViewTools, HitTestTakesTheNearestNodeWithinReach) {
    tool_model m;
    int member = 0, end = 0, node = 0;
    double angle = 0;
    m.view.pick_at(&member, &end, &node, &angle, 1000, -1000);
    EXPECT_EQ(node, 1) << "exactly at the click, node 4 is 100 away";
    m.view.pick_at(&member, &end, &node, &angle, 1050, -1000);
    EXPECT_EQ(node, 4) << "equally near: the later node";
    EXPECT_EQ(member, 0) << "members are picked by the connection tool only";
    m.view.pick_at(&member, &end, &node, &angle, 1000, -1251);
    EXPECT_EQ(node, 0);
}

TEST(ViewTools, ConnectionToolStoresTheCodeAndSavesJointDataAtEsc) {
    tool_model m;
    scripted_ui ui;
    m.view.OnCommand(1080);
    EXPECT_EQ(m.view.m_item, 12);
    EXPECT_EQ(m.host.prompts.back(), "接続１を指示");
    m.click(1043, -975);  // towards member 1 (30 degrees)
    EXPECT_EQ(m.view.m_pick_member, 1);
    EXPECT_EQ(m.view.m_pick_end, 1);
    EXPECT_EQ(m.host.prompts.back(), "接続２を指示");
    ASSERT_FALSE(m.view.window_marks().empty()) << "the picked member drawn over on the window";
    EXPECT_EQ(m.view.window_marks()[0].selected_pen.line_color, dash_red_color);
    m.click(1000, -940);  // towards member 2 (90 degrees)
    EXPECT_EQ(m.doc.m_member[1].joint_angle[0], 1);
    EXPECT_EQ(m.view.m_pick_count, 0);
    EXPECT_TRUE(m.view.window_marks().empty()) << "the redraw removed the highlight";
    EXPECT_EQ(m.host.prompts.back(), "接続１を指示");

    m.click(1043, -975);
    m.view.OnKeyDown(VK_ESCAPE, 1, 0);  // drops the first pick
    EXPECT_EQ(m.view.m_pick_count, 0);
    EXPECT_EQ(m.view.m_connect_mode, 1);
    EXPECT_FALSE(file_exists(m.side("_ank.txt")));
    m.view.OnKeyDown(VK_ESCAPE, 1, 0);  // ends the tool and saves
    EXPECT_EQ(m.view.m_connect_mode, 0);
    EXPECT_EQ(m.host.prompts.back(), "レディ");
    EXPECT_TRUE(file_exists(m.side("_ank.txt")));
    expect_script_done(ui);
}

TEST(ViewTools, NodeToolSavesPickedNodesAsGridLinesOrAListFile) {
    tool_model m;
    scripted_ui ui;
    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, " x "); });
    m.control_key(VK_T);
    EXPECT_EQ(m.host.prompts.front(), "節点１を指示");
    EXPECT_EQ(m.view.m_node_mode, 1);
    EXPECT_EQ(m.view.m_pick_count, 1);
    m.click(1000, -1000);
    m.click(1866, -500);
    m.click(1000, -1000);  // already picked
    m.click(1000, 0);
    EXPECT_EQ(m.view.m_pick_count, 4);
    m.view.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(m.view.m_pick_count, 3);
    EXPECT_EQ(m.host.prompts.back(), "節点3を指示");
    ui.expect_prompt("X通りに保存");
    m.view.OnRButtonDown(0, point{});
    EXPECT_EQ(m.view.m_node_mode, 0);
    EXPECT_EQ(m.host.prompts.back(), "レディ");
    EXPECT_EQ(m.doc.m_xline.count(), 2);
    EXPECT_TRUE(file_exists(m.side("_x.txt")));

    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, "path1"); });
    m.control_key(VK_T);
    m.click(1000, -1000);
    m.click(1100, -1000);
    const std::string saved = path_to_utf8(m.folder.path() / "path1.mem");
    ui.expect_prompt(saved + "に保存");
    m.view.OnRButtonDown(0, point{});
    EXPECT_EQ(m.read("path1.mem"), "\n2\n1\n4\n");

    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, "path2"); });
    m.control_key(VK_T);
    m.click(1000, -1000);
    m.view.OnRButtonDown(0, point{});  // one node: nothing saved
    EXPECT_FALSE(file_exists(m.folder.path() / "path2.mem"));
    EXPECT_EQ(m.view.m_node_mode, 0);

    ui.expect_dialog("Cedit", [](modal_dialog&) { return IDCANCEL; });
    m.control_key(VK_T);
    EXPECT_EQ(m.view.m_node_mode, 0) << "Cancel ends the command";
    EXPECT_EQ(m.host.prompts.back(), "レディ");

    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, "wall"); });
    ui.expect_prompt("壁位置に通りを設定しますか？", IDYES);
    ui.expect_prompt("完了");
    m.control_key(VK_T);
    EXPECT_EQ(m.view.m_node_mode, 0) << "grid lines from the walls, no node tool";
    EXPECT_EQ(m.doc.m_xline.count(), 0) << "a model without walls has no generated lines";
    expect_script_done(ui);
}

TEST(ViewTools, PickedNodesAreNotLimitedToFiveThousand) {
    tool_model m;
    for (int k = 0; k < 5100; ++k) {
        m.node(100 + k, 0, 0, 0);
        m.place_node(m.doc.m_node.held(), 3000 + 600 * (k % 100), -3000 - 600 * (k / 100));
    }
    m.view.m_node_mode = 1;
    m.view.m_pick_count = 1;
    for (int k = 0; k < 5100; ++k) m.click(3000 + 600 * (k % 100), -3000 - 600 * (k / 100));
    EXPECT_EQ(m.view.m_pick_count, 5101);
    EXPECT_EQ(m.view.m_picked_nodes[5100], 100 + 5099);
}

TEST(ViewTools, ArrowKeysScrollWithoutCtrlAndGoToTheFrameFirst) {
    tool_model m;
    m.view.OnKeyDown(VK_LEFT, 1, 0);
    EXPECT_EQ(m.host.scroll, (point{-300, -600}));
    m.view.OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(m.host.scroll, (point{-300, -300}));
    m.control_key(VK_DOWN);
    EXPECT_EQ(m.host.scroll, (point{-300, -300}));
    EXPECT_EQ(m.host.frame_keys, (std::vector<unsigned>{VK_LEFT, VK_UP, VK_DOWN}));
}

// ---- deflection marks -------------------------------------------------------------------

// The girder of length 4.5 whose ends move by -0.0078125 and -0.015625: n = 576.
struct deflection_model : tool_model {
    deflection_model() {
        doc.m_member[1].length = 4.5;
        doc.m_node[1].displacement[2][1] = -0.0078125;
        doc.m_node[2].displacement[2][1] = -0.015625;
        doc.m_member[3].length = 1;  // a brace with moving ends
    }
    std::vector<recorded_operation> marks(double limit) {
        view.check_deflection(limit);
        return view.window_marks();
    }
};

TEST(DeflectionMarks, LimitsLabelsAndBraces) {
    struct limit_case {
        double limit;
        bool dashed;
    };
    for (const limit_case c :
         {limit_case{600, true}, limit_case{400, false}, limit_case{576, false}}) {
        deflection_model m;
        const auto ops = m.marks(c.limit);
        EXPECT_EQ(of_kind(ops, operation_kind::line).size(), c.dashed ? 1u : 0u) << c.limit;
        const recorded_operation* label = find_text(ops, "1/576");
        ASSERT_NE(label, nullptr) << c.limit;
        EXPECT_EQ(label->selected_font.height, 30);
        EXPECT_EQ(of_kind(ops, operation_kind::text).size(), 1u) << "the brace gets no mark";
    }
    deflection_model m;
    m.doc.m_node[2].displacement[2][1] = -0.0078125;
    EXPECT_TRUE(m.marks(600).empty()) << "both ends moved alike";
}

TEST(DeflectionMarks, CommandsMarkByNumberAndTheNextRedrawRemovesTheMarks) {
    deflection_model m;
    scripted_ui ui;
    // A limit that is no number is refused by name; full-width digits read as digits.
    ui.expect_dialog("Cedit", [](modal_dialog& d) {
          return answer_edit(d, "7OO");
      }).expect_prompt("「たわみ制限値」には数値を入力して下さい。");
    m.view.OnCommand(1093);
    EXPECT_TRUE(m.view.window_marks().empty());
    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, "７００"); });
    m.view.OnCommand(1093);
    EXPECT_NE(find_text(m.view.window_marks(), "1/576"), nullptr);
    EXPECT_EQ(of_kind(m.view.window_marks(), operation_kind::line).size(), 1u);
    m.view.OnCommand(1091);
    EXPECT_TRUE(of_kind(m.view.window_marks(), operation_kind::line).empty())
        << "earlier marks removed";

    ui.expect_dialog("Cedit", [](modal_dialog& d) {
          return answer_edit(d, "1e400");
      }).expect_prompt("「部材番号」の値が範囲外です。");
    m.control_key(VK_F);
    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, " ２ "); });
    m.control_key(VK_F);
    const auto marks = m.view.window_marks();
    EXPECT_EQ(of_kind(marks, operation_kind::line).size(), 1u) << "member 2 drawn over";
    EXPECT_EQ(of_kind(marks, operation_kind::text).size(), 1u) << "n = 1 adds no text";

    m.doc.m_member[2].sheet_pos[1] = m.doc.m_member[2].sheet_pos[0];
    m.doc.m_member[2].sheet_pos[3] = m.doc.m_member[2].sheet_pos[2];
    m.view.mark_member(2, 1, 1);
    EXPECT_EQ(of_kind(m.view.window_marks(), operation_kind::ellipse).size(), 1u)
        << "end-on: a circle";

    recording_canvas dc;
    m.view.OnDraw(dc);
    EXPECT_NE(find_text(dc.operations(), "1/576"), nullptr)
        << "OnDraw draws the marks over the sheet";
    m.view.OnInitialUpdate();
    EXPECT_TRUE(m.view.window_marks().empty());
    expect_script_done(ui);
}

}  // namespace
