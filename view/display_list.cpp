// The window's display list: the current sheet recorded once through a recording canvas
// that measures its texts on the window's canvas, then replayed on the paints that follow,
// each operation in the state it was drawn in, skipping those that cannot reach the part of
// the device the canvas shows. A replay leaves the canvas, the view and the document as a
// drawing would have: the list is kept only while no drawing of any sheet came between (so
// the drawn positions and node values are still those of this sheet) and the layout fields
// the drawing sets still hold what it set, and the canvas gets the drawing's end state.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "model/document.h"
#include "platform/text.h"
#include "view/view.h"

namespace {

// Device pixels around an operation's box for anti-aliasing and the thinnest pens.
constexpr double device_margin = 3.0;

void draw_operation(canvas& dc, const recorded_operation& op) {
    dc.select_pen(op.selected_pen);
    dc.select_brush(op.selected_brush);
    dc.select_font(op.selected_font);
    dc.set_text_color(op.text_color);
    dc.set_background_color(op.background_color);
    dc.set_background_mode(op.background);
    draw_recorded(dc, op);
}

}  // namespace

void CveskplotView::drop_display_list() {
    m_display_list.reset();
    ++m_display_changes;
}

CveskplotView::display_key CveskplotView::display_key_of(const canvas& dc) const {
    display_key key;
    key.canvas_kind = &typeid(dc);
    key.dots_per_inch_x = dc.dots_per_inch_x();
    key.dots_per_inch_y = dc.dots_per_inch_y();
    key.start = dc.current_state();
    key.changes = m_display_changes;
    key.document = m_document;
    if (m_document) {
        const CveskplotDoc& doc = *m_document;
        key.loaded = doc.m_loaded;
        key.path = doc.m_path.string();
        key.table_sizes = {doc.m_node.held(),  doc.m_member.held(),      doc.m_truss.held(),
                           doc.m_wall.held(),  doc.m_xline.held(),       doc.m_yline.held(),
                           doc.m_floor.held(), doc.m_member_sheet.held()};
        const auto moji = doc.moji_settings();
        key.moji.assign(moji.begin(), moji.end());
        key.case_count = doc.m_case_count;
    }
    key.sheet_kind = m_sheet_kind;
    key.sheet_index = m_sheet_index;
    key.item = m_item;
    key.stress_state = m_stress_state;
    key.print_mode = m_print_mode;
    key.zoom = zoom_factor();
    key.page = m_page;
    key.page_text = m_page_text;
    key.pick_count = m_pick_count;
    key.node_mode = m_node_mode;
    key.picked_nodes = m_picked_nodes;
    return key;
}

CveskplotView::drawn_layout CveskplotView::current_layout() const {
    return {m_margin_bottom, m_margin_top, m_margin_right, m_margin_left, m_sheet_gap, m_zoom};
}

// What the operation can ink, in its logical units. A stroke reaches at most twice its pen
// width beyond its points (half the width at a round cap, twice at a miter join of Qt's
// default limit), taken as three times; an arc stays in its box; a text stays within its
// measured box turned about its origin, its glyphs within one cell height beyond that box.
// Texts with tabs or line breaks are laid out by the device: they have no bounds.
CveskplotView::logical_bounds CveskplotView::bounds_of(const recorded_operation& op,
                                                       canvas& measure) {
    logical_bounds bounds;
    const point first = op.points.front();
    bounds.left = bounds.right = first.x;
    bounds.bottom = bounds.top = first.y;
    for (const point& p : op.points) {
        bounds.left = std::min<double>(bounds.left, p.x);
        bounds.right = std::max<double>(bounds.right, p.x);
        bounds.bottom = std::min<double>(bounds.bottom, p.y);
        bounds.top = std::max<double>(bounds.top, p.y);
    }
    double reach = 0;
    if (op.kind == operation_kind::text) {
        if (has_control_character(op.text)) {
            bounds.everywhere = true;
            return bounds;
        }
        const font previous_font = measure.select_font(op.selected_font);
        const map_mode previous_mode = measure.set_map_mode(op.mode);
        const text_size size = measure.text_extent(op.text);
        measure.set_map_mode(previous_mode);
        measure.select_font(previous_font);
        reach = std::abs(static_cast<double>(size.width)) +
                2.0 * std::abs(static_cast<double>(size.height));
    } else if (op.kind != operation_kind::fill) {
        reach = 3.0 * std::abs(static_cast<double>(op.selected_pen.width));
    }
    bounds.left -= reach;
    bounds.right += reach;
    bounds.bottom -= reach;
    bounds.top += reach;
    return bounds;
}

// The sheet is drawn on a recording canvas that starts in the state of dc, measures its
// texts on dc and has dc's resolution, so its operations are those a drawing on dc makes.
void CveskplotView::record_display_list(canvas& dc, display_key key) {
    recording_canvas recorder(dc.dots_per_inch_x(), dc.dots_per_inch_y());
    recorder.set_state(dc.current_state());
    recorder.set_window_origin(dc.window_origin());
    recorder.set_viewport_origin(dc.viewport_origin());
    recorder.measure_on(&dc);
    display_list list;
    list.key = std::move(key);
    list.shown = draw_current_sheet(recorder);
    list.end = recorder.current_state();
    list.operations = recorder.take_operations();
    list.bounds.reserve(list.operations.size());
    for (const recorded_operation& op : list.operations) list.bounds.push_back(bounds_of(op, dc));
    list.layout = current_layout();
    list.drawing = m_sheet_drawings;
    m_display_list = std::move(list);
    ++m_display_recordings;
}

void CveskplotView::replay_display_list(canvas& dc, const display_list& list) {
    device_rect visible;
    const bool culled = dc.visible_device_box(visible);
    for (std::size_t i = 0; i < list.operations.size(); ++i) {
        const recorded_operation& op = list.operations[i];
        dc.set_map_mode(op.mode);
        const logical_bounds& bounds = list.bounds[i];
        if (culled && !bounds.everywhere) {
            const device_position a = dc.logical_to_device_exact(bounds.left, bounds.bottom);
            const device_position b = dc.logical_to_device_exact(bounds.right, bounds.top);
            const bool outside = std::max(a.x, b.x) + device_margin < visible.left ||
                                 std::min(a.x, b.x) - device_margin > visible.right ||
                                 std::max(a.y, b.y) + device_margin < visible.top ||
                                 std::min(a.y, b.y) - device_margin > visible.bottom;
            if (outside) continue;
        }
        draw_operation(dc, op);
    }
    dc.set_state(list.end);
}

void CveskplotView::paint_window(canvas& dc) {
    display_key key = display_key_of(dc);
    const bool current = m_display_list && m_display_list->key == key &&
                         m_display_list->drawing == m_sheet_drawings &&
                         m_display_list->layout == current_layout();
    if (!current) record_display_list(dc, std::move(key));
    replay_display_list(dc, *m_display_list);
    if (m_display_list->shown) replay_operations(dc, m_window_marks);
}
