// Grid bubbles (circled names) and the horizontal and vertical dimension lines between grid
// lines, floor levels and given sheet positions.
#include <cmath>

#include "model/document.h"
#include "platform/text.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

// An unknown kind gives a null pointer, which grid_difference() treats like a missing entry.
const one_based_table<grid_line>* grid_table(const CveskplotDoc& doc, int kind) {
    switch (kind) {
    case 1: return &doc.m_xline;
    case 2: return &doc.m_yline;
    case 3: return &doc.m_floor;
    default: return nullptr;
    }
}

// coord of entry i minus coord of entry i - step; false when an entry is missing or the
// difference is not a number.
bool grid_difference(const CveskplotDoc& doc, int kind, int i, int step, double& difference) {
    // Both indices are tested before the table is read, since i - step can fall before the first
    // entry.
    const one_based_table<grid_line>* table = grid_table(doc, kind);
    if (!table || !in_range(table->entries(), i) || !in_range(table->entries(), i - step))
        return false;
    difference = (*table)[i].coord - (*table)[i - step].coord;
    return std::isfinite(difference);
}

// With x1 100, x2 500 and y -200 the line runs at -160, its end strokes go on to -110, and the
// value stands at x 300 just above the line.
void horizontal_dimension(canvas& dc, int x1, int x2, int y, double value, int text_height) {
    draw_line(dc, x1, y + 40, x2, y + 40);
    draw_line(dc, x1, y + 40, x1, y + 90);
    draw_line(dc, x2, y + 40, x2, y + 90);
    draw_text(dc, (x1 + x2) / 2, y + 42, strprintf("%10.3f", value), text_height, 0,
              anchor_bottom_centre);
}

}  // namespace

void CveskplotView::draw_bubble(canvas& dc, int x, int y, const std::string& name) {
    if (name.empty()) return;
    // The text height equals the radius, so name and circle grow together with the zoom.
    const int r = trunc_int(25 * zoom_factor());
    fill_white_circle(dc, x, y, r);
    draw_text(dc, x, y, name, r, 0, anchor_centre);
}

void CveskplotView::draw_dimension(canvas& dc, int x1, int x2, int y, double length) {
    // Written as a negated comparison so that a NaN length is turned away along with zero and
    // negative ones.
    if (!(length >= 0.0001)) return;
    horizontal_dimension(dc, x1, x2, y, length, trunc_int(25 * zoom_factor()));
}

void CveskplotView::draw_dimension_h(canvas& dc, int x1, int x2, int y, int i, int kind) {
    double difference = 0;
    if (!m_document || !grid_difference(*m_document, kind, i, 1, difference) || difference == 0)
        return;
    horizontal_dimension(dc, x1, x2, y, difference, trunc_int(25 * zoom_factor()));
}

void CveskplotView::draw_dimension_v(canvas& dc, int x, int y1, int y2, int i, int kind, int step) {
    double difference = 0;
    // Only floors (kind 3) may span several entries: i 5 with step 2 measures floor 5 minus floor
    // 3.
    if (kind != 3) step = 1;
    if (!m_document || !grid_difference(*m_document, kind, i, step, difference) || difference == 0)
        return;
    // The line stands 100 to the right of x, its end strokes reach back to x + 50, and the value
    // is turned by 90 degrees to read along it.
    draw_line(dc, x + 100, y1, x + 100, y2);
    draw_line(dc, x + 100, y1, x + 50, y1);
    draw_line(dc, x + 100, y2, x + 50, y2);
    draw_text(dc, x + 98, (y1 + y2) / 2, strprintf("%10.3f", difference),
              trunc_int(25 * zoom_factor()), 90, anchor_bottom_centre);
}
