// The hardware drawing: posts found by their ends meeting in plan, stacked posts taken
// together, the labels of the lowest and highest ends, the walls 300 mm short at both ends,
// the bubbles and the sheet's name.
#include <gtest/gtest.h>

#include "dxf/hardware_drawing.h"
#include "dxf_fixture.h"

namespace {

// A floor level "1F" spanning z 0 to 6 (both storeys), print flag 2, with posts added one by
// one: a post from (x, y, z1) to (x, y, z2) with its joint codes at end I and end J.
struct post_model : dxf_model {
    post_model() {
        section("c105", 0.105, 0.105);
        doc.m_floor.resize_held(0);
        grid_line level;
        level.name = "1F";
        level.coord = 0;
        level.coord_high = 6;
        level.print_flag = 2;
        doc.m_floor.push_back(level);
        doc.m_floor.set_count(1);
        grid(1, "X1", 0);
        grid(2, "Y1", 0);
    }
    int post(double x, double y, double z1, double z2, const std::string& foot,
             const std::string& head, const std::string& symbol = "c105") {
        const int n = doc.m_node.count();
        node(n + 1, x, y, z1);
        node(n + 2, x, y, z2);
        const int m = frame_member(doc.m_member.count() + 1, n + 1, n + 2, symbol);
        at(m).joint_type[0] = foot;
        at(m).joint_type[1] = head;
        return m;
    }
    void build() { doc.build_sheet_membership(3); }
};

struct hardware_out {
    written_dxf out;
    dxf_hardware_drawing drawing;
    explicit hardware_out(post_model& model) : out(model.doc), drawing(out.writer, model.doc) {
        model.build();
        drawing.draw_hardware_sheet(1, 0);
    }
    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (const dxf_item& item : out.items())
            if (item.type() == "TEXT" && item.value(40) == "300") result.push_back(item.value(1));
        return result;
    }
};

}  // namespace

TEST(HardwareDrawing, LowerAndUpperLabelsWithoutParentheses) {
    post_model model;
    model.post(0, 0, 0, 2.9, "(い)", "(り×2)");
    hardware_out h(model);
    const std::vector<dxf_item> items = h.out.items();
    // the square: top, right, bottom, left, then the middle line
    const std::vector<dxf_line> lines = h.out.line_entities();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_TRUE(same_line(lines[0], 3, "Continuous", 3, -300, 300, 300, 300));
    EXPECT_TRUE(same_line(lines[1], 3, "Continuous", 3, 300, 300, 300, -300));
    EXPECT_TRUE(same_line(lines[2], 3, "Continuous", 3, -300, -300, 300, -300));
    EXPECT_TRUE(same_line(lines[3], 3, "Continuous", 3, -300, 300, -300, -300));
    EXPECT_TRUE(same_line(lines[4], 3, "Continuous", 3, -300, 0, 300, 0));
    std::vector<std::pair<std::string, double>> labels;
    for (const dxf_item& item : items) {
        if (item.type() == "TEXT" && item.value(40) == "300")
            labels.push_back({item.value(1), item.number(21)});
    }
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, double>>{{"い", -150}, {"リx2", 150}}));
}

TEST(HardwareDrawing, StackedPostsShowTheLowestFootAndTheHighestHead) {
    post_model model;
    model.post(0, 0, 2.9, 5.8, "(ろ)", "(は)");        // the upper post comes first in member order
    model.post(0.004, 0.003, 0, 2.9, "(い)", "(に)");  // within 5 mm in plan
    hardware_out h(model);
    EXPECT_EQ(h.texts(), (std::vector<std::string>{"い", "は"}));
}

TEST(HardwareDrawing, EqualOrEmptyLabelsShowOnceInTheMiddle) {
    post_model model;
    model.post(0, 0, 0, 2.9, "", "");
    model.post(3, 0, 0, 2.9, "(ほ)", "(ほ)");
    hardware_out h(model);
    EXPECT_EQ(h.texts(), (std::vector<std::string>{"-", "ほ"}));
    for (const dxf_item& item : h.out.items()) {
        if (item.type() == "TEXT" && item.value(40) == "300") {
            EXPECT_EQ(item.number(21), 0);
        }
    }
}

TEST(HardwareDrawing, SillPostsJoinAGroupButNeverStartOne) {
    post_model model;
    model.post(0, 0, 0, 1, "(と)", "(と)", "dc1");  // a sill first: starts no group
    model.post(0, 0, 1, 2.9, "(い)", "(ろ)");       // starts one; the sill is not later
    model.post(3, 0, 0, 1, "(ち)", "(ち)", "dg1");  // a sill alone: nothing
    hardware_out h(model);
    EXPECT_EQ(h.texts(), (std::vector<std::string>{"い", "ろ"}));

    post_model later;
    later.post(0, 0, 1, 2.9, "(い)", "(ろ)");
    later.post(0, 0, 0, 1, "(と)", "(と)", "dc1");  // a later sill at the same point joins
    hardware_out g(later);
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"と", "ろ"}));
}

TEST(HardwareDrawing, WallsShortAtBothEndsAndASheetWithoutPostsHasNoName) {
    for (bool with_post : {true, false}) {
        post_model model;
        model.node(101, 0, 0, 0);
        model.node(102, 3.64, 0, 0);
        model.node(103, 0, 0, 2.9);
        model.node(104, 3.64, 0, 2.9);
        model.wall(1, {101, 102, 103, 104}, "ew25");
        // (a sheet whose posts all lie at x 0 counts as empty, as its largest x stays 0)
        if (with_post) model.post(1, 0, 0, 2.9, "(い)", "(ろ)");
        hardware_out h(model);
        const std::vector<dxf_line> lines = h.out.line_entities();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const dxf_line& l) {
            return same_line(l, 3, "Continuous", 3, 300, 0, 3340, 0);
        })) << with_post;
        bool named = false;
        for (const dxf_item& item : h.out.items())
            named = named || (item.type() == "TEXT" && item.value(1) == "1F");
        EXPECT_EQ(named, with_post);
        EXPECT_EQ(h.drawing.m_origin_x, with_post ? 1000 + 10000 : 0);
    }
}

TEST(HardwareDrawing, BubblesAndNameAroundThePosts) {
    post_model model;
    model.post(0, 0, 0, 2.9, "(い)", "(ろ)");
    model.post(3.64, 2.73, 0, 2.9, "(い)", "(ろ)");
    hardware_out h(model);
    std::vector<std::pair<std::string, std::array<double, 2>>> texts;
    for (const dxf_item& item : h.out.items()) {
        if (item.type() != "TEXT" || item.value(40) == "300") continue;
        const bool aligned = item.has(11);
        texts.push_back(
            {item.value(1), {item.number(aligned ? 11 : 10), item.number(aligned ? 21 : 20)}});
    }
    // X1 below the lowest post (y 0), Y1 right of the rightmost (x 3640), the name 6000 below
    const std::vector<std::pair<std::string, std::array<double, 2>>> expected = {
        {"X1", {0, -2650}}, {"Y1", {6290, 0}}, {"1F", {0, -6000}}};
    EXPECT_EQ(texts, expected);
}
