// The device-context state shared by every canvas, its coordinate mapping, and the recording
// canvas of the tests.
#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/text.h"

// Keeps the drawing state shared by the canvases and passes each public drawing call to a draw_
// function of the derived canvas. Shapes are passed on in logical coordinates; the mode, origins
// and resolution count only when a caller asks for a conversion. The recording canvas draws
// nothing: its draw_ functions all go through record, which stores the points with a copy of the
// state at that moment, until take_operations hands the list over.
canvas::canvas(double dots_per_inch_x, double dots_per_inch_y)
    : m_dots_per_inch_x(dots_per_inch_x), m_dots_per_inch_y(dots_per_inch_y) {}

void canvas::set_resolution(double dots_per_inch_x, double dots_per_inch_y) {
    m_dots_per_inch_x = dots_per_inch_x;
    m_dots_per_inch_y = dots_per_inch_y;
}

// Like the other select and set functions that return a value, this gives back the previous one,
// so a caller can restore it afterwards. The origins and the position keep their numbers when the
// mode changes.
map_mode canvas::set_map_mode(map_mode mode) { return std::exchange(m_map_mode, mode); }

point canvas::set_window_origin(point logical) { return std::exchange(m_window_origin, logical); }

point canvas::set_viewport_origin(point device) { return std::exchange(m_viewport_origin, device); }

pen canvas::select_pen(const pen& selected) { return std::exchange(m_pen, selected); }

brush canvas::select_brush(const brush& selected) { return std::exchange(m_brush, selected); }

font canvas::select_font(const font& selected) { return std::exchange(m_font, selected); }

color canvas::set_text_color(color text) { return std::exchange(m_text_color, text); }

color canvas::set_background_color(color background) {
    return std::exchange(m_background_color, background);
}

background_mode canvas::set_background_mode(background_mode mode) {
    return std::exchange(m_background_mode, mode);
}

// The window and viewport origins and the resolution are not part of the snapshot; code that moves
// an origin must put it back itself. The values are positional and must follow the member order of
// drawing_state.
drawing_state canvas::current_state() const {
    return drawing_state{
        m_map_mode,        m_pen,     m_brush, m_font, m_text_color, m_background_color,
        m_background_mode, m_position};
}

void canvas::set_state(const drawing_state& state) {
    m_map_mode = state.mode;
    m_pen = state.selected_pen;
    m_brush = state.selected_brush;
    m_font = state.selected_font;
    m_text_color = state.text_color;
    m_background_color = state.background_color;
    m_background_mode = state.background;
    m_position = state.position;
}

point canvas::move_to(int x, int y) { return std::exchange(m_position, point{x, y}); }

// The position moves before drawing, so calls chain: move_to(0, 0), line_to(10, 0), line_to(10, 5)
// draws (0,0)-(10,0), then (10,0)-(10,5).
void canvas::line_to(int x, int y) {
    const point from = std::exchange(m_position, point{x, y});
    draw_line(from, m_position);
}

// Fewer than two points draw nothing. The current position is neither used nor moved.
void canvas::polyline(const std::vector<point>& points) {
    if (points.size() >= 2) draw_polyline(points);
}

void canvas::polygon(const std::vector<point>& points) {
    if (points.size() >= 2) draw_polygon(points);
}

// The corners go on in the order given, without sorting; in lometric mode, where y grows upward,
// top is normally the larger value.
void canvas::rectangle(int left, int top, int right, int bottom) {
    draw_rectangle(point{left, top}, point{right, bottom});
}

void canvas::ellipse(int left, int top, int right, int bottom) {
    draw_ellipse(point{left, top}, point{right, bottom});
}

void canvas::arc(int left, int top, int right, int bottom, int x_start, int y_start, int x_end,
                 int y_end) {
    draw_arc(point{left, top}, point{right, bottom}, point{x_start, y_start}, point{x_end, y_end});
}

// The brush applies to this call only; the selected one stays as it is.
void canvas::fill_rectangle(int left, int top, int right, int bottom, const brush& fill) {
    draw_fill(point{left, top}, point{right, bottom}, fill);
}

void canvas::text_out(int x, int y, const std::string& text) {
    if (!text.empty()) draw_text(point{x, y}, text);
}

// A lometric unit is 0.1 mm, so an inch has 254: at 508 dots per inch one unit is 2 dots. In any
// other mode a unit is one dot.
double canvas::device_scale_x() const {
    return m_map_mode == map_mode::lometric ? m_dots_per_inch_x / 254.0 : 1.0;
}

// Negative because lometric y grows upward while device y grows downward.
double canvas::device_scale_y() const {
    return m_map_mode == map_mode::lometric ? -m_dots_per_inch_y / 254.0 : 1.0;
}

// With 254 dots per inch, lometric mode, window origin (0,0) and viewport origin (0,1000), logical
// (100,200) becomes (100,800).
device_position canvas::logical_to_device_exact(double x, double y) const {
    return device_position{(x - m_window_origin.x) * device_scale_x() + m_viewport_origin.x,
                           (y - m_window_origin.y) * device_scale_y() + m_viewport_origin.y};
}

point canvas::logical_to_device(point logical) const {
    const device_position device = logical_to_device_exact(logical.x, logical.y);
    return point{static_cast<int>(std::lround(device.x)), static_cast<int>(std::lround(device.y))};
}

// Divides by the scale, so lometric mode needs a nonzero resolution. Rounding can make a round
// trip inexact: at 127 dots per inch, logical x 101 maps to 50.5, rounds to 51 and comes back as
// 102.
point canvas::device_to_logical(point device) const {
    const double x = (device.x - m_viewport_origin.x) / device_scale_x() + m_window_origin.x;
    const double y = (device.y - m_viewport_origin.y) / device_scale_y() + m_window_origin.y;
    return point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// ---- recording canvas -------------------------------------------------------------------

recording_canvas::recording_canvas(double dots_per_inch_x, double dots_per_inch_y)
    : canvas(dots_per_inch_x, dots_per_inch_y) {}

text_size recording_canvas::text_extent(const std::string& text) const {
    // The measuring canvas borrows this font and map mode for one call and then gets its own back;
    // its resolution is not changed.
    if (m_measure) {
        const font previous_font = m_measure->select_font(current_font());
        const map_mode previous_mode = m_measure->set_map_mode(current_map_mode());
        const text_size size = m_measure->text_extent(text);
        m_measure->set_map_mode(previous_mode);
        m_measure->select_font(previous_font);
        return size;
    }
    // A height may be negative, so its magnitude counts; zero selects the default.
    const int height =
        current_font().height == 0 ? default_font_height : std::abs(current_font().height);
    // Without a measuring canvas the width is estimated from CP932 bytes, half the height for
    // each: three bytes at height 20 give 30. A font width other than zero replaces that half
    // height.
    const std::int64_t bytes = static_cast<std::int64_t>(cp932_length(text));
    const std::int64_t width = current_font().width == 0
                                   ? bytes * height / 2
                                   : bytes * std::abs(std::int64_t(current_font().width));
    // The product is formed in 64 bits and capped here, so a very long text cannot overflow int.
    return text_size{static_cast<int>(std::min<std::int64_t>(width, INT_MAX)), height};
}

// Empties the list for the next recording; the selected pen, font and other state stay.
std::vector<recorded_operation> recording_canvas::take_operations() {
    return std::exchange(m_operations, {});
}

std::vector<std::string> recording_canvas::texts() const {
    std::vector<std::string> result;
    for (const recorded_operation& operation : m_operations) {
        if (operation.kind == operation_kind::text) result.push_back(operation.text);
    }
    return result;
}

// The state is copied, so selecting another pen later leaves earlier operations unchanged. The
// origins are not stored, so the points stay logical. A null fill means the selected brush.
void recording_canvas::record(operation_kind kind, std::vector<point> points,
                              const std::string& text, const brush* fill) {
    recorded_operation operation;
    operation.kind = kind;
    operation.points = std::move(points);
    operation.text = text;
    operation.selected_pen = current_pen();
    operation.selected_brush = fill ? *fill : current_brush();
    operation.selected_font = current_font();
    operation.text_color = text_color();
    operation.background = current_background_mode();
    operation.mode = current_map_mode();
    operation.background_color = background_color();
    m_operations.push_back(std::move(operation));
}

void recording_canvas::draw_line(point from, point to) { record(operation_kind::line, {from, to}); }

void recording_canvas::draw_polyline(const std::vector<point>& points) {
    record(operation_kind::polyline, points);
}

void recording_canvas::draw_polygon(const std::vector<point>& points) {
    record(operation_kind::polygon, points);
}

void recording_canvas::draw_rectangle(point corner, point opposite) {
    record(operation_kind::rectangle, {corner, opposite});
}

void recording_canvas::draw_ellipse(point corner, point opposite) {
    record(operation_kind::ellipse, {corner, opposite});
}

// Points 0 and 1 are the box corners, 2 and 3 the start and end; readers of the record depend on
// this order.
void recording_canvas::draw_arc(point corner, point opposite, point start, point end) {
    record(operation_kind::arc, {corner, opposite, start, end});
}

void recording_canvas::draw_fill(point corner, point opposite, const brush& fill) {
    record(operation_kind::fill, {corner, opposite}, {}, &fill);
}

void recording_canvas::draw_text(point origin, const std::string& text) {
    record(operation_kind::text, {origin}, text);
}
