// The drawing device of the sheets: a stateful device context with pens, brushes, fonts,
// mapping modes and origins, and the primitives the drawings use; plus a recording canvas
// that keeps every primitive with the drawing state at the time, for the tests.
#pragma once

#include <string>
#include <vector>

struct point {
    int x = 0;
    int y = 0;
    bool operator==(const point&) const = default;
};

struct text_size {
    int width = 0;
    int height = 0;
    bool operator==(const text_size&) const = default;
};

// A position in device pixels, unrounded.
struct device_position {
    double x = 0.0;
    double y = 0.0;
};

// A box in device pixels, unrounded.
struct device_rect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

struct color {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const color&) const = default;
};

constexpr color rgb(int red, int green, int blue) { return color{red, green, blue}; }

enum class pen_style { solid, dash, dot };

// Width in logical units; 0 is the thinnest line the device draws (one device pixel).
struct pen {
    pen_style style = pen_style::solid;
    int width = 0;
    color line_color{};
    bool operator==(const pen&) const = default;
};

// A solid colour, or hollow (the shape's inside is left as it is).
struct brush {
    bool hollow = false;
    color fill_color{255, 255, 255};
    static brush solid(color fill) { return brush{false, fill}; }
    static brush none() { return brush{true, color{}}; }
    bool operator==(const brush&) const = default;
};

constexpr int default_charset = 1;
constexpr int shiftjis_charset = 128;

// A logical font.
// height: cell height (ascent + descent) in logical units when positive, character height
//   (the em) when negative; 0 takes default_font_height.
// width: average character width in logical units; 0 keeps the face's own proportions.
// escapement: tenths of a degree. The text's baseline runs in the logical direction
//   (cos a, sin a) with a = -escapement / 10 degrees, measured from the logical +x axis
//   towards the logical +y axis. In the y-up lometric mode escapement -10 x angle therefore
//   turns the text counter-clockwise by angle degrees as seen on the sheet and on screen
//   (-900 reads bottom to top); in the y-down text mode a positive escapement turns it
//   counter-clockwise as seen.
// weight: 400 normal, 700 bold.
struct font {
    std::string face;
    int height = 0;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    int charset = default_charset;
    bool operator==(const font&) const = default;
};

constexpr int default_font_height = 42;

// text: one logical unit is one device pixel, y grows downwards.
// lometric: one logical unit is 0.1 mm, y grows upwards.
enum class map_mode { text, lometric };

// transparent: text and the gaps of dashed lines leave the background as it is.
// opaque: they are filled with the background colour first.
enum class background_mode { transparent, opaque };

// What the primitives draw with, apart from the origins: the state a drawing leaves behind.
struct drawing_state {
    map_mode mode = map_mode::text;
    pen selected_pen{};
    brush selected_brush{};
    font selected_font{};
    color text_color{};
    color background_color{255, 255, 255};
    background_mode background = background_mode::opaque;
    point position{};
    bool operator==(const drawing_state&) const = default;
};

// The device context. Logical coordinates map to device pixels as
//   device = (logical - window origin) x scale + viewport origin,
// where scale is (1, 1) in the text mode and (dpi / 254, -dpi / 254) in the lometric mode.
// Each select or set call returns what was current before, so a caller can put it back.
// A new canvas is in the text mode with a black solid pen of width 0, a white brush, the
// default font, black text on an opaque white background and both origins at (0, 0).
//
// Shapes are outlined with the current pen and filled with the current brush. Rectangles and
// ellipses take their bounding box as (left, top, right, bottom) in logical units, in any order
// of the corners.
//
// arc: Win32 Arc. The arc lies on the ellipse inscribed in the box; it starts where the ray from
// the box centre through start meets the ellipse and runs counter-clockwise, as seen on the
// sheet or screen, to where the ray through end meets it. In the lometric mode this is
// counter-clockwise in logical coordinates (from +x towards +y). Start and end on the same ray
// draw the whole ellipse.
//
// text_out: the text's box (text_extent, turned with the font's escapement) has its top-left
// corner at the given point; drawn in the text colour.
class canvas {
public:
    explicit canvas(double dots_per_inch_x = 254.0, double dots_per_inch_y = 254.0);
    virtual ~canvas() = default;
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;

    // State
    map_mode set_map_mode(map_mode mode);
    map_mode current_map_mode() const { return m_map_mode; }
    point set_window_origin(point logical);
    point window_origin() const { return m_window_origin; }
    point set_viewport_origin(point device);
    point viewport_origin() const { return m_viewport_origin; }

    pen select_pen(const pen& selected);
    const pen& current_pen() const { return m_pen; }
    brush select_brush(const brush& selected);
    const brush& current_brush() const { return m_brush; }
    font select_font(const font& selected);
    const font& current_font() const { return m_font; }

    color set_text_color(color text);
    color text_color() const { return m_text_color; }
    color set_background_color(color background);
    color background_color() const { return m_background_color; }
    background_mode set_background_mode(background_mode mode);
    background_mode current_background_mode() const { return m_background_mode; }
    // All of the above and the current position at once.
    drawing_state current_state() const;
    void set_state(const drawing_state& state);

    // Lines with the current pen; move_to returns the previous current position.
    point move_to(int x, int y);
    void line_to(int x, int y);
    point current_position() const { return m_position; }
    void polyline(const std::vector<point>& points);

    // Shapes with the current pen and brush.
    void polygon(const std::vector<point>& points);
    void rectangle(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    // Outline only (the brush is not used).
    void arc(int left, int top, int right, int bottom, int x_start, int y_start, int x_end,
             int y_end);
    // Fills the box with the given brush; no outline, the current brush is untouched.
    void fill_rectangle(int left, int top, int right, int bottom, const brush& fill);

    void text_out(int x, int y, const std::string& text);
    // Width and height of one line of text in the current font, in logical units, measured
    // along the baseline (as if not turned).
    virtual text_size text_extent(const std::string& text) const = 0;

    // Conversions between logical units and device pixels with the current mode and origins.
    point logical_to_device(point logical) const;
    point device_to_logical(point device) const;
    device_position logical_to_device_exact(double x, double y) const;
    // Device pixels per logical unit along x and along y (negative when y is up).
    double device_scale_x() const;
    double device_scale_y() const;
    double dots_per_inch_x() const { return m_dots_per_inch_x; }
    double dots_per_inch_y() const { return m_dots_per_inch_y; }
    // A box in device pixels outside which no primitive can change what the device shows;
    // false when the canvas cannot tell.
    virtual bool visible_device_box(device_rect& /*box*/) const { return false; }

protected:
    void set_resolution(double dots_per_inch_x, double dots_per_inch_y);

    // Backends draw with the state above; coordinates are logical.
    virtual void draw_line(point from, point to) = 0;
    virtual void draw_polyline(const std::vector<point>& points) = 0;
    virtual void draw_polygon(const std::vector<point>& points) = 0;
    virtual void draw_rectangle(point corner, point opposite) = 0;
    virtual void draw_ellipse(point corner, point opposite) = 0;
    virtual void draw_arc(point corner, point opposite, point start, point end) = 0;
    virtual void draw_fill(point corner, point opposite, const brush& fill) = 0;
    virtual void draw_text(point origin, const std::string& text) = 0;

private:
    double m_dots_per_inch_x;
    double m_dots_per_inch_y;
    map_mode m_map_mode = map_mode::text;
    point m_window_origin{};
    point m_viewport_origin{};
    pen m_pen{};
    brush m_brush{};
    font m_font{};
    color m_text_color{};
    color m_background_color{255, 255, 255};
    background_mode m_background_mode = background_mode::opaque;
    point m_position{};
};

// ---- recording canvas -------------------------------------------------------------------

enum class operation_kind { line, polyline, polygon, rectangle, ellipse, arc, fill, text };

// One primitive as drawn. points holds, by kind:
//   line: from, to;  polyline, polygon: the vertices;  rectangle, ellipse, fill: the two
//   corners as given (left, top), (right, bottom);  arc: the two box corners, start, end;
//   text: the origin.
// selected_brush is the fill brush for fill, else the current brush.
struct recorded_operation {
    operation_kind kind = operation_kind::line;
    std::vector<point> points;
    std::string text;
    pen selected_pen;
    brush selected_brush;
    font selected_font;
    color text_color;
    background_mode background = background_mode::opaque;
    map_mode mode = map_mode::text;
    color background_color{255, 255, 255};
};

// Keeps every primitive in order. Its text metric is fixed so that tests can compute
// positions: a text is cp932_length(text) x h / 2 wide and h high, with h the font's cell
// height (|height|, or default_font_height for 0); a non-zero font width w makes each CP932
// byte w wide instead. With measure_on, texts are measured on another canvas instead, so
// that what is recorded is what a drawing on that canvas would have drawn.
class recording_canvas : public canvas {
public:
    explicit recording_canvas(double dots_per_inch_x = 254.0, double dots_per_inch_y = 254.0);

    text_size text_extent(const std::string& text) const override;
    // Measures texts on `target` (in this canvas's font and mapping mode) from now on;
    // nullptr goes back to the fixed metric. The target must outlive the measuring.
    void measure_on(canvas* target) { m_measure = target; }

    const std::vector<recorded_operation>& operations() const { return m_operations; }
    // Hands the operations over and starts an empty list; the drawing state stays.
    std::vector<recorded_operation> take_operations();
    // The texts drawn, in order.
    std::vector<std::string> texts() const;

protected:
    void draw_line(point from, point to) override;
    void draw_polyline(const std::vector<point>& points) override;
    void draw_polygon(const std::vector<point>& points) override;
    void draw_rectangle(point corner, point opposite) override;
    void draw_ellipse(point corner, point opposite) override;
    void draw_arc(point corner, point opposite, point start, point end) override;
    void draw_fill(point corner, point opposite, const brush& fill) override;
    void draw_text(point origin, const std::string& text) override;

private:
    void record(operation_kind kind, std::vector<point> points, const std::string& text = {},
                const brush* fill = nullptr);
    std::vector<recorded_operation> m_operations;
    canvas* m_measure = nullptr;
};
