// The window's display list of the view: a replayed paint gives the pixels, the canvas state
// and the drawn positions of a fresh drawing, at any scroll position; every change of what
// the drawing depends on records the sheet again; and the view in its real window shows
// after each scroll what a fresh drawing shows there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/view_host_widget.h"
#include "platform/ui.h"
#include "qt_app.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "view/view.h"
#include "view/view_host.h"

namespace {

constexpr double screen_dpi = 96.0;
const point origin_top_left{0, 0};
const point origin_inside{-310, -170};  // a scrolled window: sheet parts above and left unseen

// The selector bar's zoom list; everything else does nothing.
struct zoom_host : view_host {
    memory_combo_box zoom;
    zoom_host() {
        for (const char* text : {"150", "100", "70"}) zoom.add_string(text);
        zoom.set_current_selection(1);
    }
    void invalidate() override {}
    void update_now() override {}
    void set_scroll_sizes(int, int) override {}
    void frame_key_down(unsigned, unsigned, unsigned) override {}
    combo_box* zoom_selector() override { return &zoom; }
    combo_box* display_item_selector() override { return nullptr; }
};

// What a drawing leaves behind besides pixels.
struct drawn_state {
    drawing_state canvas_state;
    std::vector<double> positions;  // every node's and member's sheet_pos
    std::vector<double> node_values;
    double zoom = 0;
    int margin_left = 0;
    bool operator==(const drawn_state&) const = default;
};

struct house_view : ::testing::Test {
    sample_house house;
    CveskplotDoc doc;
    zoom_host host;
    CveskplotView view{&doc, &host};
    qt_font_table fonts;  // one for all paints, as the window keeps it

    void SetUp() override {
        ensure_qt_application();
        scripted_ui ui;
        ASSERT_TRUE(open_model(doc, house.model));
        expect_script_done(ui);
    }
    void show(int kind, int index, int item, int load_case) {
        view.m_sheet_kind = kind;
        view.m_sheet_index = index;
        view.m_item = item;
        view.m_stress_state = load_case;
        view.OnInitialUpdate();
    }
    drawn_state state_after(const canvas& dc) const {
        drawn_state state{
            dc.current_state(), {}, view.m_node_values, view.m_zoom, view.m_margin_left};
        for (const node_data& node : doc.m_node.entries())
            state.positions.insert(state.positions.end(), std::begin(node.sheet_pos),
                                   std::end(node.sheet_pos));
        for (const member_data& member : doc.m_member.entries())
            state.positions.insert(state.positions.end(), std::begin(member.sheet_pos),
                                   std::end(member.sheet_pos));
        return state;
    }
    // A 96-dpi window of 640 x 480 pixels with its top-left corner at `scroll` (device
    // pixels), painted as the window paints: white, then the view through paint_window
    // (`listed`) or a fresh OnDraw.
    QImage paint(point viewport_origin, bool listed, drawn_state* state = nullptr) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(screen_dpi / 0.0254));
        image.setDotsPerMeterY(qRound(screen_dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        qt_canvas dc(painter, fonts);
        dc.set_map_mode(map_mode::lometric);
        dc.set_viewport_origin(viewport_origin);
        if (listed) {
            view.paint_window(dc);
        } else {
            view.OnDraw(dc);
        }
        if (state) *state = state_after(dc);
        return image;
    }
};

// Every sheet of the house with the items that draw differently, at two load cases: the
// paint that records, and the replays after a scroll, give the fresh drawing's pixels and
// leave its state.
TEST_F(house_view, ReplayedPaintsEqualFreshDrawings) {
    const int counts[5] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(),
                           doc.m_member_sheet.count()};
    const int items[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 151, 212, 1112};
    int cases = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int index = 1; index <= counts[kind]; ++index) {
            for (const int item : items) {
                for (const int load_case : {1, 3}) {
                    if (load_case == 1 && item > 5) continue;
                    SCOPED_TRACE("kind " + std::to_string(kind) + " sheet " +
                                 std::to_string(index) + " item " + std::to_string(item) +
                                 " case " + std::to_string(load_case));
                    show(kind, index, item, load_case);
                    drawn_state fresh_state, listed_state;
                    const QImage fresh = paint(origin_top_left, false, &fresh_state);
                    const int recordings = view.display_list_recordings();
                    EXPECT_TRUE(paint(origin_top_left, true, &listed_state) == fresh);
                    EXPECT_TRUE(listed_state == fresh_state);
                    EXPECT_EQ(view.display_list_recordings(), recordings + 1);
                    // scrolled: replayed, culled to the window
                    const QImage replayed = paint(origin_inside, true, &listed_state);
                    EXPECT_EQ(view.display_list_recordings(), recordings + 1);
                    EXPECT_TRUE(replayed == paint(origin_inside, false, &fresh_state));
                    EXPECT_TRUE(listed_state == fresh_state);
                    ++cases;
                }
            }
        }
    }
    EXPECT_EQ(cases, 11 * (18 + 6));
}

// Each thing a drawing depends on, changed between two paints, makes the second paint record
// the sheet again; a scroll alone does not.
TEST_F(house_view, EveryChangeOfWhatTheDrawingDependsOnRecordsAgain) {
    struct change {
        const char* name;
        std::function<void(house_view&)> apply;
        bool records;
    };
    const std::vector<change> changes = {
        {"nothing", [](house_view&) {}, false},
        {"sheet index", [](house_view& t) { t.view.m_sheet_index = 2; }, true},
        {"sheet kind", [](house_view& t) { t.view.m_sheet_kind = 3; }, true},
        {"display item", [](house_view& t) { t.view.m_item = 4; }, true},
        {"load case", [](house_view& t) { t.view.m_stress_state = 2; }, true},
        {"zoom", [](house_view& t) { t.host.zoom.set_current_selection(0); }, true},
        {"print mode", [](house_view& t) { t.view.m_print_mode = 1; }, true},
        {"picked node", [](house_view& t) { t.view.m_picked_nodes[1] = 7; }, true},
        {"redraw", [](house_view& t) { t.view.OnInitialUpdate(); }, true},
        {"command", [](house_view& t) { t.view.OnCommand(ID_MEMBER_NUMBERS); }, true},
        {"key", [](house_view& t) { t.view.OnKeyDown(VK_ESCAPE, 0, 0); }, true},
        {"click",
         [](house_view& t) {
             t.view.OnLButtonDown(0, {100, -100});
         },
         true},
        {"dropped by the frame", [](house_view& t) { t.view.drop_display_list(); }, true},
        {"text size setting", [](house_view& t) { t.doc.m_size_member += 5; }, true},
        {"another drawing (printing)",
         [](house_view& t) {
             recording_canvas other;
             t.view.draw_sheet(other, 1, 2, 1, 0.0);
         },
         true},
        {"another sheet drawn by OnDraw",
         [](house_view& t) {
             t.view.m_sheet_index = 2;
             recording_canvas other;
             t.view.OnDraw(other);
             t.view.m_sheet_index = 1;
         },
         true},
        {"layout field", [](house_view& t) { t.view.m_margin_left += 1; }, true},
    };
    for (const change& c : changes) {
        SCOPED_TRACE(c.name);
        show(1, 1, 2, 1);
        paint(origin_top_left, true);
        const int recordings = view.display_list_recordings();
        c.apply(*this);
        paint(origin_inside, true);
        EXPECT_EQ(view.display_list_recordings(), recordings + (c.records ? 1 : 0));
    }

    // a canvas in another state or of another resolution
    show(1, 1, 2, 1);
    paint(origin_top_left, true);
    int recordings = view.display_list_recordings();
    recording_canvas text_mode;
    view.paint_window(text_mode);
    EXPECT_EQ(view.display_list_recordings(), ++recordings);
    recording_canvas lometric(96.0, 96.0);
    lometric.set_map_mode(map_mode::lometric);
    view.paint_window(lometric);
    EXPECT_EQ(view.display_list_recordings(), ++recordings);
    lometric.select_pen(pen{pen_style::dash, 3, rgb(1, 2, 3)});
    view.paint_window(lometric);
    EXPECT_EQ(view.display_list_recordings(), ++recordings);
}

// After another sheet was drawn (as printing does), the window's next paint leaves the
// positions of its own sheet again, and picking finds the members where they are shown.
TEST_F(house_view, ThePositionsAfterAReplayAreThoseOfTheSheetShown) {
    show(1, 1, 2, 3);
    drawn_state fresh_x1;
    paint(origin_inside, false, &fresh_x1);
    paint(origin_top_left, true);

    view.m_sheet_index = 2;
    recording_canvas printer;
    printer.set_map_mode(map_mode::lometric);
    view.OnDraw(printer);
    view.m_sheet_index = 1;
    drawn_state after_print;
    paint(origin_top_left, false, &after_print);  // X1 again, for the positions only
    ASSERT_TRUE(after_print.positions == fresh_x1.positions);
    view.OnDraw(printer);  // X1's list stays, the positions are X1's
    view.m_sheet_index = 2;
    view.OnDraw(printer);  // X2's positions
    view.m_sheet_index = 1;

    drawn_state replayed;
    paint(origin_inside, true, &replayed);
    EXPECT_TRUE(replayed == fresh_x1);
    // the connection tool's hit test near each member end shown: as after a fresh drawing
    const auto picks = [&]() {
        std::vector<int> found;
        view.m_connect_mode = 1;
        for (const member_data& member : doc.m_member.entries()) {
            if (member.sheet_pos[0] == 0) continue;
            const int x = static_cast<int>(member.sheet_pos[0] * 0.9 + member.sheet_pos[1] * 0.1);
            const int y = static_cast<int>(member.sheet_pos[2] * 0.9 + member.sheet_pos[3] * 0.1);
            int picked = 0, end = 0, node = 0;
            double angle = 0;
            view.pick_at(&picked, &end, &node, &angle, x, y);
            found.insert(found.end(), {picked, end, node});
        }
        view.m_connect_mode = 0;
        return found;
    };
    const std::vector<int> after_replay = picks();
    paint(origin_inside, false);
    const std::vector<int> after_drawing = picks();
    EXPECT_GT(after_drawing.size(), 30u);
    EXPECT_EQ(after_replay, after_drawing);
    EXPECT_GT(
        std::count_if(after_drawing.begin(), after_drawing.end(), [](int v) { return v != 0; }),
        30);
}

// The view in its real window: after every scroll step and sheet, item and load-case change
// the window shows what a fresh drawing (by a second view in the same state) shows at that
// scroll position, and the view records only when something but the scroll position changed.
struct view_window : view_client, zoom_host {
    view_host_widget window;
    CveskplotView view;
    CveskplotView reference;
    qt_font_table fonts;

    explicit view_window(CveskplotDoc& doc) : view(&doc, this), reference(&doc, this) {
        window.resize(700, 500);
        window.set_client(this);
    }
    void draw(canvas& dc) override { view.paint_window(dc); }
    text_size scroll_size() const override { return view.scroll_size(); }
    void key_down(unsigned, unsigned, unsigned) override {}
    void mouse(mouse_action, unsigned, point) override {}
    void wheel(unsigned, int) override {}
    void invalidate() override { window.invalidate(); }
    void update_now() override { window.update_now(); }
    void set_scroll_sizes(int, int) override { window.update_scroll_sizes(); }

    void show(int kind, int index, int item, int load_case) {
        for (CveskplotView* v : {&view, &reference}) {
            v->m_sheet_kind = kind;
            v->m_sheet_index = index;
            v->m_item = item;
            v->m_stress_state = load_case;
            v->OnInitialUpdate();
        }
        invalidate();
        update_now();
    }
    QImage shown() const {
        return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage fresh() {
        QImage image(window.viewport()->size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(window.dots_per_inch_x() / 0.0254));
        image.setDotsPerMeterY(qRound(window.dots_per_inch_y() / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        qt_canvas dc(painter, fonts);
        dc.set_map_mode(map_mode::lometric);
        const point scroll = window.device_scroll_position();
        dc.set_viewport_origin({-scroll.x, -scroll.y});
        reference.OnDraw(dc);
        return image;
    }
};

TEST_F(house_view, TheWindowShowsAFreshDrawingAfterEveryScrollAndChange) {
    view_window binding(doc);
    binding.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&binding.window));
    struct step {
        int kind, index, item, load_case;
    };
    for (const step& s : {step{1, 1, 2, 1}, step{1, 1, 4, 1}, step{1, 1, 4, 3}, step{2, 2, 5, 3},
                          step{3, 1, 9, 3}, step{4, 1, 1112, 3}}) {
        SCOPED_TRACE("kind " + std::to_string(s.kind) + " item " + std::to_string(s.item) +
                     " case " + std::to_string(s.load_case));
        binding.window.scroll_to({0, 0});
        const int recordings = binding.view.display_list_recordings();
        binding.show(s.kind, s.index, s.item, s.load_case);
        EXPECT_EQ(binding.view.display_list_recordings(), recordings + 1);
        for (const QPoint scroll :
             {QPoint(0, 0), QPoint(37, 0), QPoint(37, 91), QPoint(400, 300)}) {
            binding.window.horizontalScrollBar()->setValue(scroll.x());
            binding.window.verticalScrollBar()->setValue(scroll.y());
            binding.update_now();
            EXPECT_TRUE(binding.shown() == binding.fresh()) << scroll.x() << "," << scroll.y();
        }
        EXPECT_EQ(binding.view.display_list_recordings(), recordings + 1);
    }
}

}  // namespace
