// The canvas over a QPainter: maps the logical units onto the painter's device and turns
// pens, brushes and fonts into their Qt counterparts at each primitive.
#include "platform/qt/qt_canvas.h"

#include <numbers>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt/fonts.h"
#include "platform/text.h"

namespace {

// Fonts are prepared at this pixel size and scaled by the transform in draw_text, so one prepared
// font serves each resolution and scale.
constexpr int reference_pixel_size = 256;
// Lengths in device pixels before the pattern factor of apply_pen_and_brush.
constexpr double dash_on = 18.0, dash_off = 6.0, dot_on = 3.0, dot_off = 3.0;
constexpr std::size_t cached_texts = 1 << 17;  // per font; a bound on what a long session gathers

// Tabs and line breaks are left to QPainter::drawText's own handling.
QColor to_qt(color value) {
    // QColor treats components outside 0 to 255 as an invalid colour, hence the clamping.
    return QColor(std::clamp(value.red, 0, 255), std::clamp(value.green, 0, 255),
                  std::clamp(value.blue, 0, 255));
}

QBrush to_qt(const brush& value) {
    return value.hollow ? QBrush(Qt::NoBrush) : QBrush(to_qt(value.fill_color));
}

}  // namespace

// Escapement is not part of the key, because draw_text applies it in its transform; texts at
// different angles share one entry. Canvases keep the address of the returned entry, so entries
// have to stay in place while a canvas uses the table.
qt_font_table::scaled_font& qt_font_table::prepared(const font& selected) {
    const key wanted{selected.face, selected.height, selected.width, selected.weight};
    const auto found = m_fonts.find(wanted);
    if (found != m_fonts.end()) return found->second;
    QFont face = qt_font_for_face(selected.face);
    face.setPixelSize(reference_pixel_size);
    face.setWeight(static_cast<QFont::Weight>(std::clamp(selected.weight, 1, 1000)));
    // Without hinting the advances grow linearly with size, so widths measured at the reference
    // size hold after scaling.
    face.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(face);
    scaled_font prepared;
    prepared.face = face;
    prepared.ascent = metrics.ascent();
    prepared.cell_height = std::max(metrics.ascent() + metrics.descent(), 1.0);
    // A positive height is that of the whole cell, ascent plus descent; a negative one is the em
    // size. Height -32 gives 32 / 256 = 0.125 logical units per reference pixel, while 32 over a
    // cell of 320 pixels gives 0.1.
    if (selected.height > 0) {
        prepared.logical_per_pixel_y = selected.height / prepared.cell_height;
    } else if (selected.height < 0) {
        prepared.logical_per_pixel_y = -selected.height / double(reference_pixel_size);
    } else {
        prepared.logical_per_pixel_y = default_font_height / prepared.cell_height;
    }
    prepared.logical_per_pixel_x = prepared.logical_per_pixel_y;
    // A width other than 0 sets the average character width and so stretches the text
    // horizontally: width 16 over an average of 128 pixels gives 0.125, whatever the height gave.
    if (selected.width != 0 && metrics.averageCharWidth() > 0) {
        prepared.logical_per_pixel_x = std::abs(selected.width) / metrics.averageCharWidth();
    }
    return m_fonts.emplace(wanted, std::move(prepared)).first->second;
}

// A text is laid out once: its advance and its glyphs come from the same layout (the
// advance equals QFontMetricsF's). Texts with tabs or line breaks are measured by the metrics
// and drawn by drawText.
const qt_font_table::shaped_text& qt_font_table::scaled_font::shaped(const std::string& text) {
    const auto found = texts.find(text);
    if (found != texts.end()) return found->second;
    // Reaching the bound drops every kept text of this font, which ends the references returned
    // earlier. A caller has to finish with one result before it asks the same font for another.
    if (texts.size() >= cached_texts) texts.clear();
    shaped_text result;
    const QString line = QString::fromStdString(text);
    if (has_control_character(text)) {
        result.advance = QFontMetricsF(face).horizontalAdvance(line);
    } else {
        QTextLayout layout(line, face);
        layout.beginLayout();
        // The line gets no width, so endLayout sets the whole text on this single line; the
        // advance and the glyph runs are read only after that.
        const QTextLine first = layout.createLine();
        layout.endLayout();
        result.advance = first.isValid() ? first.horizontalAdvance() : 0.0;
        result.glyphs = layout.glyphRuns();
        result.drawn_by_glyphs = true;
    }
    return texts.emplace(text, std::move(result)).first->second;
}

qt_canvas::qt_canvas()
    : m_own_fonts(std::make_unique<qt_font_table>()), m_fonts(m_own_fonts.get()) {}

qt_canvas::qt_canvas(QPainter& painter) : qt_canvas() { attach(&painter); }

// The table is borrowed, not owned: it has to outlive the canvas. Canvases given the same table
// share its prepared fonts and shaped texts.
qt_canvas::qt_canvas(QPainter& painter, qt_font_table& fonts) : m_fonts(&fonts) {
    attach(&painter);
}

// Passing null detaches the canvas. The previous painter is still accessed here, so it has to
// exist until this call is over.
void qt_canvas::attach(QPainter* painter) {
    // a text leaves its turn on the painter; the painter handed back gets its own transform
    if (m_painter && m_painter->isActive() && !m_applied.base_transform)
        m_painter->setWorldTransform(m_base);
    m_painter = painter;
    // Nothing is known of the new painter's pen, brush or font, so the first primitive sets them
    // all afresh.
    m_applied = painter_state{};
    m_glyph_runs = false;
    if (!painter || !painter->device()) return;
    // The painter's transform at this moment is the base for all drawing; one set on the painter
    // later is overwritten after the next text.
    m_base = painter->worldTransform();
    set_resolution(painter->device()->logicalDpiX(), painter->device()->logicalDpiY());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_applied.base_transform = true;
    // images and windows draw the kept glyphs of a text; printers and PDF files get the text
    // itself
    m_glyph_runs = painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster;
}

// Remembers the last font to spare a table look-up for each text. The members compared have to
// match those of the key in qt_font_table::prepared, or a changed font would go on using the old
// entry.
qt_canvas::scaled_font& qt_canvas::prepared_font() const {
    const font& selected = current_font();
    const auto same_font = [&](const font& prepared) {
        return prepared.face == selected.face && prepared.height == selected.height &&
               prepared.width == selected.width && prepared.weight == selected.weight;
    };
    if (!m_prepared_for || !same_font(*m_prepared_for)) {
        m_prepared = &m_fonts->prepared(selected);
        m_prepared_for = selected;
    }
    return *m_prepared;
}

// Needs no painter. The height is that of the font's cell, whatever the text, and escapement is
// not taken into account. An advance of 1000 reference pixels at 0.125 gives a width of 125.
text_size qt_canvas::text_extent(const std::string& text) const {
    scaled_font& prepared = prepared_font();
    const double width = prepared.shaped(text).advance;
    return text_size{
        static_cast<int>(std::lround(width * prepared.logical_per_pixel_x)),
        static_cast<int>(std::lround(prepared.cell_height * prepared.logical_per_pixel_y))};
}

// Gives the device's area in the coordinates that primitives are drawn in, before m_base: with a
// base scaling by 2, a device of 800 by 600 gives 0, 0, 400, 300. Under a rotated base it is the
// bounding rectangle. On false, as for printers and PDF files, box is left unchanged.
bool qt_canvas::visible_device_box(device_rect& box) const {
    if (!m_painter || !m_painter->isActive() || !m_glyph_runs) return false;
    const QPaintDevice* device = m_painter->device();
    bool invertible = false;
    const QTransform to_canvas = m_base.inverted(&invertible);
    if (!device || !invertible) return false;
    const QRectF area = to_canvas.mapRect(QRectF(0.0, 0.0, device->width(), device->height()));
    box = {area.left(), area.top(), area.right(), area.bottom()};
    return true;
}

void qt_canvas::apply_base_transform() {
    if (m_applied.base_transform) return;
    m_painter->setWorldTransform(m_base);
    m_applied.base_transform = true;
}

// Pen widths follow the logical units (at least one device pixel); width 0 is one pixel.
void qt_canvas::apply_pen_and_brush() {
    apply_base_transform();
    const pen& selected = current_pen();
    // In lometric mode the dashes keep their physical length: at 600 dpi the factor is 6.25, so a
    // dash of 18 becomes 112.5 device pixels.
    const double pattern =
        current_map_mode() == map_mode::lometric ? dots_per_inch_x() / 96.0 : 1.0;
    // The scale is part of the setting because the pen's width is computed from it; a change of
    // mapping alone has to renew the pen.
    const pen_setting wanted{selected, device_scale_x(), pattern};
    if (m_applied.line != wanted) {
        QPen line(to_qt(selected.line_color));
        double width = selected.width * std::abs(device_scale_x());
        if (selected.width <= 0 || width <= 1.0) {
            width = 1.0;
            // A cosmetic pen stays one pixel wide whatever scaling m_base holds.
            line.setCosmetic(true);
        }
        line.setWidthF(width);
        if (selected.style == pen_style::solid) {
            line.setCapStyle(Qt::RoundCap);
            line.setJoinStyle(Qt::RoundJoin);
        } else {
            const double on = selected.style == pen_style::dash ? dash_on : dot_on;
            const double off = selected.style == pen_style::dash ? dash_off : dot_off;
            // Qt counts dash patterns in pen widths, hence the division: a pen 3 wide gets 6 and
            // 2, which is 18 and 6 pixels. Flat caps keep the dashes from growing into the gaps.
            line.setDashPattern({on * pattern / width, off * pattern / width});
            line.setCapStyle(Qt::FlatCap);
            line.setJoinStyle(Qt::MiterJoin);
        }
        m_painter->setPen(line);
        m_applied.line = wanted;
        // Lines and texts share the painter's one pen, so setting it for one makes the other's
        // record stale; draw_text resets the line record likewise.
        m_applied.text_pen.reset();
    }
    if (m_applied.fill != current_brush()) {
        m_painter->setBrush(to_qt(current_brush()));
        m_applied.fill = current_brush();
    }
    if (m_applied.background != background_color()) {
        m_painter->setBackground(QBrush(to_qt(background_color())));
        m_applied.background = background_color();
    }
    // In opaque mode the painter fills the gaps of dashed lines with the background colour.
    if (m_applied.mode != current_background_mode()) {
        m_painter->setBackgroundMode(current_background_mode() == background_mode::opaque
                                         ? Qt::OpaqueMode
                                         : Qt::TransparentMode);
        m_applied.mode = current_background_mode();
    }
}

namespace {

QPointF device_point(const canvas& target, point logical) {
    const device_position device = target.logical_to_device_exact(logical.x, logical.y);
    return QPointF(device.x, device.y);
}

QPolygonF device_polygon(const canvas& target, const std::vector<point>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const point& logical : points) polygon << device_point(target, logical);
    return polygon;
}

// The corners may come in any order, and the mapping may flip an axis; normalizing keeps width and
// height from being negative, as draw_arc's radii require.
QRectF device_box(const canvas& target, point corner, point opposite) {
    return QRectF(device_point(target, corner), device_point(target, opposite)).normalized();
}

}  // namespace

void qt_canvas::draw_line(point from, point to) {
    if (!m_painter) return;
    apply_pen_and_brush();
    m_painter->drawLine(device_point(*this, from), device_point(*this, to));
}

void qt_canvas::draw_polyline(const std::vector<point>& points) {
    if (!m_painter) return;
    apply_pen_and_brush();
    m_painter->drawPolyline(device_polygon(*this, points));
}

void qt_canvas::draw_polygon(const std::vector<point>& points) {
    if (!m_painter) return;
    apply_pen_and_brush();
    // Under the odd-even rule, areas that a self-crossing outline covers twice stay unfilled.
    m_painter->drawPolygon(device_polygon(*this, points), Qt::OddEvenFill);
}

void qt_canvas::draw_rectangle(point corner, point opposite) {
    if (!m_painter) return;
    apply_pen_and_brush();
    m_painter->drawRect(device_box(*this, corner, opposite));
}

void qt_canvas::draw_ellipse(point corner, point opposite) {
    if (!m_painter) return;
    apply_pen_and_brush();
    m_painter->drawEllipse(device_box(*this, corner, opposite));
}

// Qt's arc angles are counter-clockwise as seen, from the 3 o'clock direction, and
// parametric on the ellipse; the rays through start and end are converted to those angles.
void qt_canvas::draw_arc(point corner, point opposite, point start, point end) {
    if (!m_painter) return;
    const QRectF box = device_box(*this, corner, opposite);
    const double radius_x = box.width() / 2.0, radius_y = box.height() / 2.0;
    if (radius_x <= 0.0 || radius_y <= 0.0) return;
    const QPointF centre = box.center();
    // Device y grows downward, so it is negated. In a box of 200 by 100 at the origin, the point
    // (200, 50) gives 0 degrees and (100, 0) gives 90.
    const auto angle_of = [&](point logical) {
        const QPointF device = device_point(*this, logical);
        const double x = (device.x() - centre.x()) / radius_x;
        const double y = -(device.y() - centre.y()) / radius_y;
        return std::atan2(y, x) * 180.0 / std::numbers::pi;
    };
    const double start_angle = angle_of(start);
    double sweep = std::fmod(angle_of(end) - start_angle, 360.0);
    // Keeps the sweep counter-clockwise: from 90 to 0 degrees, -90 becomes 270. Equal angles give
    // 360, the full ellipse.
    if (sweep <= 0.0) sweep += 360.0;
    QPainterPath path;
    path.arcMoveTo(box, start_angle);
    path.arcTo(box, start_angle, sweep);
    apply_pen_and_brush();
    // drawPath would fill the open arc with the current brush. The brush is removed after
    // apply_pen_and_brush, which could set it again, and the record is reset so that the next
    // shape restores it.
    m_painter->setBrush(Qt::NoBrush);
    m_applied.fill.reset();
    m_painter->drawPath(path);
}

// Paints without an outline and leaves the painter's pen and brush alone, so only the transform
// has to be right.
void qt_canvas::draw_fill(point corner, point opposite, const brush& fill) {
    if (!m_painter || fill.hollow) return;
    apply_base_transform();
    m_painter->fillRect(device_box(*this, corner, opposite), to_qt(fill.fill_color));
}

// The glyphs are laid out in the reference font with their top-left corner at (0, 0), then
// mapped onto the device along the baseline direction of the escapement. On raster devices
// the glyph runs of the text's one shaping are drawn, not shaped anew.
void qt_canvas::draw_text(point origin, const std::string& text) {
    if (!m_painter) return;
    scaled_font& prepared = prepared_font();
    // Escapement is in tenths of a degree: 900 is a quarter turn.
    const double angle = -current_font().escapement / 10.0 * std::numbers::pi / 180.0;
    const double along_x = std::cos(angle), along_y = std::sin(angle);
    // Logical y grows upward in lometric mode, so with no escapement the direction down the glyphs
    // is (0, -1) there and (0, 1) in other modes.
    const double side = current_map_mode() == map_mode::lometric ? -1.0 : 1.0;
    const double down_x = -side * std::sin(angle), down_y = side * std::cos(angle);
    const double scale_x = device_scale_x(), scale_y = device_scale_y();
    const double per_x = prepared.logical_per_pixel_x, per_y = prepared.logical_per_pixel_y;
    const QPointF anchor = device_point(*this, origin);
    // Maps reference pixels to device positions around the anchor: with no escapement, scale 1 and
    // per_x 0.125, the point (256, 0) lands 32 to the right of it.
    const QTransform layout(scale_x * along_x * per_x, scale_y * along_y * per_x,
                            scale_x * down_x * per_y, scale_y * down_y * per_y, anchor.x(),
                            anchor.y());
    // Qt applies the left factor first, so the text is laid out before the base transform.
    // Clearing the flag makes the next primitive, or attach, put m_base back.
    m_painter->setWorldTransform(layout * m_base);
    m_applied.base_transform = false;
    const shaped_text& shaped = prepared.shaped(text);
    // The background is filled here as one box of advance by cell height, then the painter's own
    // mode is made transparent so that drawText does not paint a second one.
    if (current_background_mode() == background_mode::opaque) {
        m_painter->fillRect(QRectF(0.0, 0.0, shaped.advance, prepared.cell_height),
                            to_qt(background_color()));
    }
    if (m_applied.mode != background_mode::transparent) {
        m_painter->setBackgroundMode(Qt::TransparentMode);
        m_applied.mode = background_mode::transparent;
    }
    if (m_applied.font != &prepared) {
        m_painter->setFont(prepared.face);
        m_applied.font = &prepared;
    }
    if (m_applied.text_pen != text_color()) {
        m_painter->setPen(to_qt(text_color()));
        m_applied.text_pen = text_color();
        m_applied.line.reset();
    }
    if (m_glyph_runs && shaped.drawn_by_glyphs) {
        // The glyph positions already include the baseline's offset from the top of the line, so
        // the runs are drawn at the origin, whereas drawText below needs the ascent added.
        for (const QGlyphRun& run : shaped.glyphs) m_painter->drawGlyphRun(QPointF(), run);
        return;
    }
    m_painter->drawText(QPointF(0.0, prepared.ascent), QString::fromStdString(text));
}
