// Drawing one sheet: margins and scale, then the layers in their fixed order (members,
// trusses, walls, member values, nodes, the page mask, the frame), recording where each
// member landed for the picking tools. Also the end tags of member ends.
#include <algorithm>
#include <array>
#include <cmath>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "view/primitives.h"
#include "view/sheet_types.h"
#include "view/view.h"

namespace {

using flag_table = std::vector<std::vector<unsigned char>>;

bool contains_any(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (contains(text, part)) return true;
    return false;
}

// Foundation members and sills drawn dotted ("dg", "dc"), on the lower-cased symbol.
bool dotted_symbol(const std::string& lower) { return starts_with_any(lower, {"dg", "dc"}); }

}  // namespace

// Table kind 1 to 4 picks the table and sheet.index the row in it. Kind 0 or an index beyond the
// table gives nullptr, which both callers take as nothing on the sheet. The pointer leads into the
// document's own table, so it must not be kept across a change of that table.
const std::vector<unsigned char>* CveskplotView::sheet_flags(const sheet_drawing& sheet,
                                                             const flag_table* tables) const {
    if (sheet.table_kind < 1 || sheet.table_kind > 4) return nullptr;
    const flag_table& table = tables[sheet.table_kind];
    return in_range(table, sheet.index) ? &table[sheet.index] : nullptr;
}

// An element number beyond the end of the flag row counts as not on the sheet, as does a sheet
// without a row.
bool CveskplotView::element_on_sheet(const sheet_drawing& sheet, const flag_table* tables,
                                     int element) const {
    const std::vector<unsigned char>* flags = sheet_flags(sheet, tables);
    return flags && in_range(*flags, element) && (*flags)[element] != 0;
}

// A sheet without a flag row gives an empty list, so the layer loops simply draw nothing.
std::vector<int> CveskplotView::elements_on_sheet(const sheet_drawing& sheet,
                                                  const flag_table* tables, int count) const {
    std::vector<int> on_sheet;
    const std::vector<unsigned char>* flags = sheet_flags(sheet, tables);
    if (!flags) return on_sheet;
    for (int i : held_rows(*flags, count))
        if ((*flags)[i] != 0) on_sheet.push_back(i);
    return on_sheet;
}

void CveskplotView::draw_sheet(canvas& dc, int plane, int index, int sheet_type, double angle) {
    if (!m_document) return;
    ++m_sheet_drawings;  // the drawn positions are this sheet's from now on
    const sheet_type_info& type = sheet_type_of(sheet_type);
    m_margin_bottom = 420;
    m_margin_top = type.margin_top;
    m_margin_right = 340;
    m_margin_left = type.margin_left;
    m_sheet_gap = 100;
    m_zoom = zoom_factor();
    dc.set_map_mode(map_mode::lometric);

    sheet_drawing sheet;
    sheet.plane = plane;
    sheet.index = index;
    sheet.sheet_type = sheet_type;
    sheet.angle = angle;
    // fit_scale reads the margins, the gap and m_zoom set above, so it has to come after them.
    // With 20 m to fit into 2000 usable units the scale is 200000 / 2000 = 100, and a point 5 m
    // from the left edge lands 50000 / 100 = 500 units right of the left margin.
    sheet.scale = fit_scale(plane, index, sheet_type);
    // The view kind is tested before the plane, because draw_job_sheet passes a member-file sheet
    // with direction + 1 as its plane; by the plane alone such a sheet would pick up the flags of
    // a grid line.
    sheet.table_kind = m_sheet_kind == 4 ? 4 : (plane >= 1 && plane <= 3 ? plane : 0);

    // Later layers paint over earlier ones: node marks lie on top of the lines, and the frame
    // follows the mask so that the mask cannot cover it.
    draw_members(dc, sheet);
    draw_trusses(dc, sheet);
    draw_walls(dc, sheet);
    draw_member_values(dc, sheet);
    draw_nodes(dc, sheet);
    if (m_print_mode >= 1 && type.masked) mask_margins(dc, sheet_type);
    draw_sheet_frame(dc, plane, sheet_type, index, angle, sheet.scale);
}

// ---- members ----------------------------------------------------------------------------

void CveskplotView::draw_members(canvas& dc, const sheet_drawing& sheet) {
    CveskplotDoc& doc = *m_document;
    const int count = doc.m_member.rows();
    std::vector<int> on_sheet = elements_on_sheet(sheet, doc.m_member_on_sheet, count);
    // This needs the list of the previous drawing, which m_positioned_members still holds here;
    // the new list replaces it after the loop.
    clear_positions_off_sheet(sheet, doc.m_member_on_sheet, doc.m_member, count,
                              m_positioned_members);
    for (const int i : on_sheet) {
        member_data& member = doc.m_member[i];
        double h_i = 0, h_j = 0, v_i = 0, v_j = 0, d_i = 0, d_j = 0;
        // The member call takes the index first and a plane counted from 0; the truss and wall
        // calls take the plane counted from 1, then the index.
        doc.get_member_sheet_coords(h_i, h_j, v_i, v_j, d_i, d_j, i, sheet.index, sheet.plane - 1);
        const point pi = to_sheet(sheet, h_i, v_i, d_i);
        const point pj = to_sheet(sheet, h_j, v_j, d_j);
        // Counted from 0, slots 1 and 4 are the second codes of the i and j ends.
        int code_i = member.end_code[1];
        int code_j = member.end_code[4];
        // The coordinates are in metres, so ends within about 1 cm of each other horizontally make
        // the member vertical.
        if (sheet.plane == 2 && nearly_equal(h_i, h_j, 0.01)) {
            // a vertical member of a Y-line elevation shows its third codes
            code_i = member.end_code[2];
            code_j = member.end_code[5];
        }
        // The order is both x values, then both y values, not point by point. They are stored
        // before the symbol is examined, so members drawn dotted or without tags have positions
        // too.
        member.sheet_pos[0] = pi.x;
        member.sheet_pos[1] = pj.x;
        member.sheet_pos[2] = pi.y;
        member.sheet_pos[3] = pj.y;

        // The dotted prefixes are tested first and win over the second group, whose parts may
        // stand anywhere in the symbol: "DC-SB" is dotted, while "2SB1" gets a plain line without
        // end tags.
        const std::string lower = to_lower_ascii(member.symbol);
        if (dotted_symbol(lower)) {
            draw_dotted_line(dc, pi.x, pi.y, pj.x, pj.y);
        } else if (contains_any(lower, {"sgr", "sr", "sb", "yb", "sa"})) {
            draw_line(dc, pi.x, pi.y, pj.x, pj.y);
        } else {
            draw_line(dc, pi.x, pi.y, pj.x, pj.y);
            // The tag sits near the point passed first, hence the swapped ends in the second call.
            draw_end_tag(dc, pi.x, pi.y, pj.x, pj.y, code_i);
            draw_end_tag(dc, pj.x, pj.y, pi.x, pi.y, code_j);
        }
    }
    m_positioned_members = std::move(on_sheet);
}

// Marks the end at (x1, y1), with the centre moved d units along the line towards the other end; a
// code of 0 or less draws nothing. With d = 21, a line from (0, 0) to (100, 0) has its tag at (21,
// 0). A line no longer than 2 * d has no room for two tags, so both land on its midpoint.
void CveskplotView::draw_end_tag(canvas& dc, int x1, int y1, int x2, int y2, int code) {
    if (code <= 0) return;
    // A tag with a number in it stands further in, at 28 units instead of 21.
    const int b = code >= 2 && m_item == 2 ? 4 : 3;
    const int d = 7 * b;
    point centre{(x1 + x2) / 2, (y1 + y2) / 2};
    if (point_distance(x1, y1, x2, y2) > 2 * d) {
        const double theta = direction_angle(x1, y1, x2, y2);
        centre = {x1 + trunc_int(d * cos_degrees(theta)), y1 + trunc_int(d * sin_degrees(theta))};
    }
    if (code == 1) {
        fill_white_circle(dc, centre.x, centre.y, 7);
    } else if (m_item == 2) {
        fill_white_circle(dc, centre.x, centre.y, 14);
        draw_text(dc, centre.x, centre.y, strprintf("%d", code), 21, 0, anchor_centre);
    } else {
        // The larger circle goes first, since its white filling would cover the smaller one.
        fill_white_circle(dc, centre.x, centre.y, 14);
        fill_white_circle(dc, centre.x, centre.y, 7);
    }
}

// ---- trusses ----------------------------------------------------------------------------

// Truss records hold no end codes; their ends are drawn as pins.
constexpr int truss_end_code = 1;

// Uses the same steps as draw_members, but records no sheet positions.
void CveskplotView::draw_trusses(canvas& dc, const sheet_drawing& sheet) {
    const CveskplotDoc& doc = *m_document;
    const int count = doc.m_truss.rows();
    for (const int i : elements_on_sheet(sheet, doc.m_truss_on_sheet, count)) {
        const truss_data& truss = doc.m_truss[i];
        double h_i = 0, h_j = 0, v_i = 0, v_j = 0, d_i = 0, d_j = 0;
        doc.get_truss_sheet_coords(h_i, h_j, v_i, v_j, d_i, d_j, i, sheet.plane, sheet.index);
        const point pi = to_sheet(sheet, h_i, v_i, d_i);
        const point pj = to_sheet(sheet, h_j, v_j, d_j);
        if (dotted_symbol(to_lower_ascii(truss.symbol))) {
            draw_dotted_line(dc, pi.x, pi.y, pj.x, pj.y);
        } else {
            draw_line(dc, pi.x, pi.y, pj.x, pj.y);
            draw_end_tag(dc, pi.x, pi.y, pj.x, pj.y, truss_end_code);
            draw_end_tag(dc, pj.x, pj.y, pi.x, pi.y, truss_end_code);
        }
        if (m_item == 2 || m_item == 3 || m_item == 212) {
            const double theta = direction_angle(pi.x, pi.y, pj.x, pj.y);
            const int length = trunc_int(0.6 * point_distance(pi.x, pi.y, pj.x, pj.y));
            const point label{pi.x + trunc_int(length * cos_degrees(theta)),
                              pi.y + trunc_int(length * sin_degrees(theta))};
            const std::string text =
                m_item == 3 ? strprintf("%s", truss.symbol.c_str()) : strprintf("%d", truss.number);
            const int size = text_size_of(m_item == 3 ? doc.m_size_section : doc.m_size_member);
            // Element flag 2 hangs the text below its anchor point instead of standing it above,
            // which puts the label on the other side of the line.
            draw_text(dc, label.x, label.y, text, size, trunc_int(theta),
                      truss.element_flag == 2 ? anchor_top_left : anchor_bottom_left);
        }
        if (m_item == 4) draw_member_forces(dc, pi.x, pi.y, pj.x, pj.y, i, sheet.plane, 3);
    }
}

// ---- walls ------------------------------------------------------------------------------

namespace {

// The wall's corners moved inwards so that neighbouring walls stay apart.
std::array<point, 4> inset_quad(const std::array<point, 4>& p, int plane) {
    // Corners 0 and 1 form one edge and 2 and 3 the opposite one in the same direction, so 0-3 and
    // 1-2 are the diagonals. The result keeps this order, which draw_walls relies on.
    std::array<point, 4> q = p;
    // Seen from above, the upper and lower corners of an upright wall coincide and the quad has no
    // area. For a wall from x 0 to 400 at y 100, the 20 unit inset gives x 20 to 380 and y 120 to
    // 80, a band 40 units wide.
    if (plane == 3 && p[0] == p[2]) {
        // an upright wall seen from above: its bounding box as a band
        int x_min = p[0].x, x_max = p[0].x, y_min = p[0].y, y_max = p[0].y;
        for (const point& c : p) {
            x_min = std::min(x_min, c.x);
            x_max = std::max(x_max, c.x);
            y_min = std::min(y_min, c.y);
            y_max = std::max(y_max, c.y);
        }
        return {point{x_min + 20, y_min + 20}, point{x_max - 20, y_min + 20},
                point{x_min + 20, y_max - 20}, point{x_max - 20, y_max - 20}};
    }
    if (plane == 3) {
        for (int c = 0; c < 4; ++c) {
            // Each corner moves 28 units towards the opposite one, about 20 in each direction on a
            // square. The angles come from the unmoved p, so one shifted corner does not affect
            // the next.
            const point& to = p[3 - c];
            const double a =
                std::atan2(static_cast<double>(to.y) - p[c].y, static_cast<double>(to.x) - p[c].x);
            q[c].x += trunc_int(28 * std::cos(a));
            q[c].y += trunc_int(28 * std::sin(a));
        }
        return q;
    }
    // The signs follow the numbering of the corners, so opposite edges move towards each other
    // whichever of them comes first. A wall from (0, 0) to (400, 300) shrinks to (20, 20) and
    // (380, 280).
    const int dy = p[0].y < p[2].y ? 20 : -20;
    q[0].y += dy, q[1].y += dy, q[2].y -= dy, q[3].y -= dy;
    const int dx = p[0].x < p[1].x ? 20 : -20;
    q[0].x += dx, q[2].x += dx, q[1].x -= dx, q[3].x -= dx;
    return q;
}

}  // namespace

void CveskplotView::draw_walls(canvas& dc, const sheet_drawing& sheet) {
    const CveskplotDoc& doc = *m_document;
    const int count = doc.m_wall.rows();
    for (const int i : elements_on_sheet(sheet, doc.m_wall_on_sheet, count)) {
        const wall_data& wall = doc.m_wall[i];
        double h[4] = {}, v[4] = {}, d[4] = {};
        doc.get_wall_sheet_coords(h, v, d, i, sheet.plane, sheet.index);
        std::array<point, 4> corners;
        for (int c = 0; c < 4; ++c) corners[c] = to_sheet(sheet, h[c], v[c], d[c]);
        const std::array<point, 4> q = inset_quad(corners, sheet.plane);
        const point centre{(q[0].x + q[1].x) / 2, (q[0].y + q[2].y) / 2};
        // Corners 3 and 2 are swapped to walk round the outline; in numeric order the quad would
        // cross itself. The fill comes before the texts, which it would otherwise hide.
        fill_grey_quad(dc, q[0], q[1], q[3], q[2]);
        if (m_item == 2 || m_item == 212) {
            draw_text(dc, centre.x, centre.y, strprintf("%d", wall.number),
                      text_size_of(doc.m_size_member), 0, anchor_centre);
        } else if (m_item == 3 || m_item == 14) {
            draw_text(dc, centre.x, centre.y, strprintf("%s", wall.spec.c_str()),
                      text_size_of(doc.m_size_section), 0, anchor_centre);
        }
        // The forces are placed along the diagonal from corner 0 to corner 3.
        if (m_item == 4) draw_member_forces(dc, q[0].x, q[0].y, q[3].x, q[3].y, i, sheet.plane, 5);
    }
}
