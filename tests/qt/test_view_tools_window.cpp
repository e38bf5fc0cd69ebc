// The view's tools in its Qt window on the offscreen platform, driven by QtTest key and mouse
// events: picking nodes with the mouse and saving them as grid lines, and a member marked on
// the window that the next full redraw removes.
#include <gtest/gtest.h>

#include <QImage>
#include <QtTest/QTest>
#include <cmath>
#include <filesystem>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/model_fixture.h"
#include "platform/qt/services.h"
#include "platform/qt/view_host_widget.h"
#include "qt_app.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "view/primitives.h"
#include "view/view.h"
#include "view/view_host.h"

namespace {

// The view in a view_host_widget, as the application binds them.
struct window_binding : view_client, view_host {
    view_host_widget window;
    CveskplotView view;

    explicit window_binding(CveskplotDoc& doc) : view(&doc, this) {
        window.resize(900, 700);
        window.set_client(this);
    }
    // view_client
    void draw(canvas& dc) override { view.OnDraw(dc); }
    text_size scroll_size() const override { return view.scroll_size(); }
    void key_down(unsigned key, unsigned repeat, unsigned flags) override {
        view.OnKeyDown(key, repeat, flags);
    }
    void mouse(mouse_action action, unsigned flags, point client) override {
        const point scroll = window.device_scroll_position();
        const point logical{
            static_cast<int>(std::lround((client.x + scroll.x) * 254.0 / window.dots_per_inch_x())),
            -static_cast<int>(
                std::lround((client.y + scroll.y) * 254.0 / window.dots_per_inch_y()))};
        if (action == mouse_action::left_down) view.OnLButtonDown(flags, logical);
        if (action == mouse_action::right_down) view.OnRButtonDown(flags, logical);
    }
    void wheel(unsigned, int) override {}
    // view_host
    void invalidate() override { window.invalidate(); }
    void update_now() override { window.update_now(); }
    void set_scroll_sizes(int, int) override { window.update_scroll_sizes(); }
    void frame_key_down(unsigned, unsigned, unsigned) override {}
    combo_box* zoom_selector() override { return nullptr; }
    combo_box* display_item_selector() override { return nullptr; }
    point scroll_position() const override { return window.scroll_position(); }
    void scroll_to(point logical) override { window.scroll_to(logical); }

    void show_sheet(int kind, int index) {
        view.m_sheet_kind = kind;
        view.m_sheet_index = index;
        view.OnInitialUpdate();
        invalidate();
        update_now();
    }
    // The window pixel at which a sheet point is shown.
    QPoint pixel_of(double x, double y) const {
        const point scroll = window.device_scroll_position();
        return {static_cast<int>(std::lround(x * window.dots_per_inch_x() / 254.0)) - scroll.x,
                static_cast<int>(std::lround(-y * window.dots_per_inch_y() / 254.0)) - scroll.y};
    }
    int highlight_pixels() {
        const QImage image = window.viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 40 && c.green() < 110 && c.blue() > 50 &&
                    c.blue() < 130)
                    ++count;
            }
        return count;
    }
};

struct house_window {
    sample_house sample;
    fake_frame frame;
    CveskplotDoc doc;
    bool loaded = false;
    house_window() {
        doc.m_frame = &frame;
        scripted_ui ui;
        loaded = open_model(doc, sample.model);
    }
};

int answer_edit(modal_dialog& dialog, const std::string& text) {
    dynamic_cast<Cedit&>(dialog).m_value = text;
    return IDOK;
}

TEST(ViewToolsWindow, NodesPickedWithTheMouseBecomeGridLines) {
    ensure_qt_application();
    house_window house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    qt_key_state keys;
    install_key_state(&keys);
    window_binding binding(house.doc);
    binding.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&binding.window));
    binding.show_sheet(1, 1);

    // two nodes drawn on the sheet
    std::vector<const node_data*> drawn;
    for (int k = 1; k <= house.doc.m_node.held() && drawn.size() < 2; ++k) {
        const node_data& n = house.doc.m_node[k];
        if (n.sheet_pos[0] == 0 && n.sheet_pos[1] == 0) continue;
        if (!drawn.empty() && std::hypot(n.sheet_pos[0] - drawn[0]->sheet_pos[0],
                                         n.sheet_pos[1] - drawn[0]->sheet_pos[1]) < 600)
            continue;
        drawn.push_back(&n);
    }
    ASSERT_EQ(drawn.size(), 2u);
    const int first = drawn[0]->number, second = drawn[1]->number;

    scripted_ui ui;
    ui.expect_dialog("Cedit", [](modal_dialog& d) { return answer_edit(d, "y"); });
    QTest::keyClick(&binding.window, Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(binding.view.m_node_mode, 1);
    for (const node_data* n : drawn)
        QTest::mouseClick(binding.window.viewport(), Qt::LeftButton, {},
                          binding.pixel_of(n->sheet_pos[0], n->sheet_pos[1]));
    EXPECT_EQ(binding.view.m_pick_count, 3);
    EXPECT_EQ(binding.view.m_picked_nodes[1], first);
    EXPECT_EQ(binding.view.m_picked_nodes[2], second);
    ui.expect_prompt("Y通りに保存");
    QTest::mouseClick(binding.window.viewport(), Qt::RightButton, {}, QPoint(5, 5));
    expect_script_done(ui);
    EXPECT_EQ(binding.view.m_node_mode, 0);
    EXPECT_EQ(house.doc.m_yline.count(), 2);
    install_key_state(nullptr);
}

TEST(ViewToolsWindow, MarksOnTheWindowVanishAtTheNextFullRedraw) {
    ensure_qt_application();
    house_window house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    qt_key_state keys;
    install_key_state(&keys);
    window_binding binding(house.doc);
    binding.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&binding.window));
    binding.show_sheet(1, 1);
    EXPECT_EQ(binding.highlight_pixels(), 0);

    // a girder drawn on the sheet, not seen end-on
    int girder = 0;
    for (int k = 1; k <= house.doc.m_member.held() && girder == 0; ++k) {
        const member_data& m = house.doc.m_member[k];
        if (m.sheet_pos[0] != 0 && std::abs(m.sheet_pos[0] - m.sheet_pos[1]) > 100)
            girder = m.number;
    }
    ASSERT_NE(girder, 0);
    scripted_ui ui;
    ui.expect_dialog("Cedit",
                     [&](modal_dialog& d) { return answer_edit(d, std::to_string(girder)); });
    QTest::keyClick(&binding.window, Qt::Key_F, Qt::ControlModifier);
    expect_script_done(ui);
    EXPECT_GT(binding.highlight_pixels(), 20) << "the member is drawn over in the highlight dash";
    binding.window.viewport()->grab().save(
        QStringLiteral(VESK_BINARY_DIR "/test-output/view_marked.png"));

    binding.show_sheet(1, 1);  // the frame's refresh: initial update, invalidate, update
    EXPECT_EQ(binding.highlight_pixels(), 0);
    install_key_state(nullptr);
}

TEST(ViewToolsWindow, ConnectionToolPicksMembersAtANodeAndSavesJointData) {
    ensure_qt_application();
    house_window house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    window_binding binding(house.doc);
    binding.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&binding.window));
    binding.show_sheet(1, 1);
    binding.view.OnCommand(1080);
    EXPECT_EQ(binding.view.m_item, 12);
    CveskplotDoc& doc = house.doc;

    // a drawn node with two drawn members leaving it in different directions
    struct leaving {
        int member = 0, end = 0;
        double angle = 0;
    };
    const node_data* hub = nullptr;
    std::vector<leaving> members;
    for (int k = 1; k <= doc.m_node.held() && members.size() < 2; ++k) {
        const node_data& n = doc.m_node[k];
        if (n.sheet_pos[0] == 0 && n.sheet_pos[1] == 0) continue;
        members.clear();
        for (int i = 1; i <= doc.m_member.held(); ++i) {
            const member_data& m = doc.m_member[i];
            if (m.sheet_pos[0] == 0 || (m.node_i != n.number && m.node_j != n.number)) continue;
            const bool at_i = m.node_i == n.number;
            const int x1 = static_cast<int>(m.sheet_pos[at_i ? 0 : 1]),
                      y1 = static_cast<int>(m.sheet_pos[at_i ? 2 : 3]);
            const int x2 = static_cast<int>(m.sheet_pos[at_i ? 1 : 0]),
                      y2 = static_cast<int>(m.sheet_pos[at_i ? 3 : 2]);
            if (x1 == x2 && y1 == y2) continue;
            const double angle = direction_angle(x1, y1, x2, y2);
            if (!members.empty() && std::fabs(angle - members[0].angle) < 30) continue;
            members.push_back({m.number, at_i ? 1 : 2, angle});
            if (members.size() == 2) break;
        }
        hub = &n;
    }
    ASSERT_EQ(members.size(), 2u);
    const auto click_towards = [&](const leaving& l) {
        const double x = hub->sheet_pos[0] + 80 * cos_degrees(l.angle);
        const double y = hub->sheet_pos[1] + 80 * sin_degrees(l.angle);
        QTest::mouseClick(binding.window.viewport(), Qt::LeftButton, {}, binding.pixel_of(x, y));
    };
    click_towards(members[0]);
    ASSERT_EQ(binding.view.m_pick_count, 1);
    EXPECT_EQ(binding.view.m_pick_member, members[0].member);
    click_towards(members[1]);
    EXPECT_EQ(binding.view.m_pick_count, 0);
    const member_data& first = doc.m_member[doc.find_member(members[0].member)];
    EXPECT_EQ(first.joint_angle[members[0].end - 1],
              connection_angle_code(members[1].angle, members[0].angle));

    const auto ank = house.sample.folder.path() / "house_ank.txt";
    std::filesystem::remove(ank);
    QTest::keyClick(&binding.window, Qt::Key_Escape);
    EXPECT_EQ(binding.view.m_connect_mode, 0);
    ASSERT_TRUE(std::filesystem::exists(ank));
    const int stored = first.joint_angle[members[0].end - 1];
    doc.m_member[doc.find_member(members[0].member)].joint_angle[members[0].end - 1] = -1;
    doc.read_ank_file();
    EXPECT_EQ(first.joint_angle[members[0].end - 1], stored) << "saved in _ank.txt";
}

}  // namespace
