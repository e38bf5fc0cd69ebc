// The canvas over a QPainter: screen widgets, images, printers and PDF files.
#pragma once

#include <QFont>
#include <QTransform>
#include <optional>

#include "platform/canvas.h"

class QPainter;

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

    // Draws on painter from now on (nullptr: draws nothing). The drawing state stays.
    void attach(QPainter* painter);
    QPainter* painter() const { return m_painter; }

    text_size text_extent(const std::string& text) const override;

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
    // The font at its reference pixel size and the logical units per reference pixel.
    struct scaled_font {
        QFont face;
        double ascent = 0.0;
        double cell_height = 0.0;
        double logical_per_pixel_x = 0.0;
        double logical_per_pixel_y = 0.0;
    };
    const scaled_font& prepared_font() const;
    void apply_pen_and_brush() const;

    QPainter* m_painter = nullptr;
    QTransform m_base;
    mutable std::optional<font> m_prepared_for;
    mutable scaled_font m_prepared;
};
