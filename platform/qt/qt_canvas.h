// The canvas over a QPainter: screen widgets, images, printers and PDF files.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QTransform>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/canvas.h"

class QPainter;

// Fonts prepared for drawing, keyed by face, height, width and weight (the escapement turns
// the text through the painter's transform, so it does not make another font), each with
// the texts measured or drawn in it, shaped once. A window keeps one for all its paints, so
// that faces are resolved and texts shaped once, not at every repaint.
class qt_font_table {
public:
    // A text laid out in a font: its advance in reference pixels and its glyphs with the
    // baseline at the ascent (none for texts that drawText draws).
    struct shaped_text {
        double advance = 0.0;
        QList<QGlyphRun> glyphs;
        bool drawn_by_glyphs = false;
    };
    // The font at its reference pixel size and the logical units per reference pixel.
    struct scaled_font {
        QFont face;
        double ascent = 0.0;
        double cell_height = 0.0;
        double logical_per_pixel_x = 0.0;
        double logical_per_pixel_y = 0.0;
        // The texts measured or drawn so far.
        std::unordered_map<std::string, shaped_text> texts;
        const shaped_text& shaped(const std::string& text);
    };
    scaled_font& prepared(const font& selected);

private:
    using key = std::tuple<std::string, int, int, int>;
    std::map<key, scaled_font> m_fonts;
};

// Draws on whatever device the painter paints, at that device's dots per inch: in the
// lometric mode one logical unit is 0.1 mm on the device (the view applies its own zoom).
// Geometry goes through the canvas mapping (origins, y flip) into the painter's coordinates
// as they were when the painter was attached; the painter's own transform is kept as the
// base. Fonts come from qt_font_for_face and are scaled so that the cell height is exactly
// the font's height; the text metrics are those of the font actually used.
// Dashed pens: 18 on, 6 off device pixels at 96 dots per inch (scaled with the resolution in
// the lometric mode); dotted: 3 on, 3 off.
// Without a painter the canvas keeps its state, measures texts and draws nothing.
class qt_canvas : public canvas {
public:
    qt_canvas();
    explicit qt_canvas(QPainter& painter);
    // Prepares its fonts in `fonts`, which must outlive the canvas.
    qt_canvas(QPainter& painter, qt_font_table& fonts);

    // Draws on painter from now on (nullptr: draws nothing). The drawing state stays. The
    // painter attached before, which must still exist, gets its own transform back (a text
    // leaves the painter turned until the next primitive or attach).
    void attach(QPainter* painter);
    QPainter* painter() const { return m_painter; }

    text_size text_extent(const std::string& text) const override;
    // The painter's whole device on images and windows (raster devices); false otherwise.
    bool visible_device_box(device_rect& box) const override;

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
    using scaled_font = qt_font_table::scaled_font;
    using shaped_text = qt_font_table::shaped_text;
    scaled_font& prepared_font() const;
    void apply_pen_and_brush();
    void apply_base_transform();

    // What was last set on the painter, so that a primitive sets only what changed.
    struct pen_setting {
        pen selected;
        double scale_x = 0.0;
        double pattern = 0.0;
        bool operator==(const pen_setting&) const = default;
    };
    struct painter_state {
        std::optional<pen_setting> line;
        std::optional<color> text_pen;
        std::optional<brush> fill;
        std::optional<color> background;
        std::optional<background_mode> mode;
        bool base_transform = false;
        const scaled_font* font = nullptr;
    };

    QPainter* m_painter = nullptr;
    QTransform m_base;
    std::unique_ptr<qt_font_table> m_own_fonts;
    qt_font_table* m_fonts = nullptr;
    mutable std::optional<font> m_prepared_for;
    mutable scaled_font* m_prepared = nullptr;
    bool m_glyph_runs = false;
    painter_state m_applied;
};
