// The sheet frame shared by the section and the joint drawing: a sheet's coordinates (full
// size in mm, sheets side by side along x), its members' extents and column positions, the
// grid bubbles, floor lines and dimension chain under it, and its name and title.
#include "dxf/sheet_generator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "dxf/dxf_geometry.h"
#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"

using namespace dxf_geometry;

namespace {

// A flag of a membership table [sheet][element]; false outside the table.
bool flagged(const std::vector<std::vector<unsigned char>>& table, int sheet, int element) {
    return in_range(table, sheet) && in_range(table[sheet], element) && table[sheet][element] != 0;
}

const std::string& sheet_name_of(const CveskplotDoc& doc, int kind, int index) {
    static const std::string none;
    switch (kind) {
    case 1: return doc.m_xline.holds(index) ? doc.m_xline[index].name : none;
    case 2: return doc.m_yline.holds(index) ? doc.m_yline[index].name : none;
    case 3: return doc.m_floor.holds(index) ? doc.m_floor[index].name : none;
    case 4: return doc.m_member_sheet.holds(index) ? doc.m_member_sheet[index].name : none;
    default: return none;
    }
}

bool is_column_position_symbol(const std::string& symbol) {
    return starts_with_any(to_lower_ascii(symbol), {"c", "hc", "mc", "mh"});
}

}  // namespace

dxf_sheet_generator::dxf_sheet_generator(Cdxf_writer& writer, CveskplotDoc& doc,
                                         const dxf_options& options)
    : m_writer(writer), m_doc(doc), m_options(options) {}

// ---- coordinates and membership ------------------------------------------------------------

// On an angled member-file sheet drawn as an elevation the point's plan vector is measured
// along the sheet's direction.
double dxf_sheet_generator::sheet_x(const dxf_sheet& sheet, double h, double d) const {
    const bool angled =
        m_sheet_kind == 4 && (sheet.projection == 1 || sheet.projection == 2) && sheet.angle != 0;
    if (!angled) return m_origin_x + 1000 * h;
    const double px = 1000 * h, py = 1000 * d;
    const double theta = Cdxf_writer::segment_angle(0, 0, px, py);
    return m_origin_x + std::fabs(cos_deg(theta - sheet.angle)) * std::hypot(px, py);
}

dxf_point dxf_sheet_generator::node_point(const dxf_sheet& sheet, int node_index) const {
    if (!m_doc.m_node.holds(node_index)) return {};
    const node_data& node = m_doc.m_node[node_index];
    const double x = node.coord[0], y = node.coord[1], z = node.coord[2];
    switch (sheet.projection) {
    case 1: return {sheet_x(sheet, y, x), 1000 * z};
    case 2: return {sheet_x(sheet, x, y), 1000 * z};
    case 3: return {sheet_x(sheet, x, z), 1000 * y};
    default: {
        const auto& positions = m_doc.m_node_path_position;
        const double p =
            in_range(positions, sheet.index) && in_range(positions[sheet.index], node_index)
                ? positions[sheet.index][node_index]
                : 0.0;
        return {m_origin_x + 1000 * p, 1000 * z};
    }
    }
}

bool dxf_sheet_generator::member_on_sheet(const dxf_sheet& sheet, int member) const {
    return m_sheet_kind >= 1 && m_sheet_kind <= 4 &&
           flagged(m_doc.m_member_on_sheet[m_sheet_kind], sheet.index, member);
}

bool dxf_sheet_generator::node_on_sheet(const dxf_sheet& sheet, int node) const {
    return m_sheet_kind >= 1 && m_sheet_kind <= 4 &&
           flagged(m_doc.m_node_on_sheet[m_sheet_kind], sheet.index, node);
}

bool dxf_sheet_generator::wall_on_sheet(const dxf_sheet& sheet, int wall) const {
    return m_sheet_kind >= 1 && m_sheet_kind <= 4 &&
           flagged(m_doc.m_wall_on_sheet[m_sheet_kind], sheet.index, wall);
}

void dxf_sheet_generator::draw_bubble(const std::string& name, double x, double y) {
    if (name.empty()) return;
    m_writer.write_circle(400, 1, 2, x, y);
    m_writer.write_text(name, 450, 410, 5, x, y, 0);
}

// ---- the sheet's members -------------------------------------------------------------------

dxf_sheet dxf_sheet_generator::begin_sheet(int projection, int index, double angle) const {
    dxf_sheet sheet;
    sheet.projection = projection;
    sheet.index = index;
    sheet.angle = angle;
    sheet.name = sheet_name_of(m_doc, m_sheet_kind, index);
    return sheet;
}

dxf_member_ends dxf_sheet_generator::member_ends(const dxf_sheet& sheet, int member) const {
    double h_i = 0, h_j = 0, v_i = 0, v_j = 0, d_i = 0, d_j = 0;
    m_doc.get_member_sheet_coords(h_i, h_j, v_i, v_j, d_i, d_j, member, sheet.index,
                                  sheet.projection - 1);
    return {sheet_x(sheet, h_i, d_i), 1000 * v_i, sheet_x(sheet, h_j, d_j), 1000 * v_j};
}

// min x starts unset and takes end J first; the others start at 0 and so take in 0.
void dxf_sheet_generator::take_in_extents(dxf_sheet& sheet, const dxf_member_ends& e) const {
    if (!sheet.has_min_x) {
        sheet.min_x = e.x2;
        sheet.has_min_x = true;
    }
    sheet.min_x = std::min({sheet.min_x, e.x1, e.x2});
    sheet.max_x = std::max({sheet.max_x, e.x1, e.x2});
    sheet.min_y = std::min({sheet.min_y, e.y1, e.y2});
    sheet.max_y = std::max({sheet.max_y, e.y1, e.y2});
}

void dxf_sheet_generator::for_each_member(
    dxf_sheet& sheet, const std::function<void(int member, const dxf_member_ends&)>& draw) {
    for (int member : m_doc.m_member.indices()) {
        if (!member_on_sheet(sheet, member)) continue;
        const dxf_member_ends ends = member_ends(sheet, member);
        take_in_extents(sheet, ends);
        draw(member, ends);
        if (is_column_position_symbol(m_doc.m_member[member].symbol)) {
            sheet.positions.push_back(ends.x1);
            sheet.on_grid.push_back(0);
        }
    }
}

void dxf_sheet_generator::finish_sheet(dxf_sheet& sheet, const std::string& title, double title_y) {
    if (sheet.max_x == 0) return;
    draw_grid(sheet);
    draw_name_and_title(sheet, title, title_y);
    m_origin_x = m_title_x = sheet.max_x + 10000;
}

// ---- grid ----------------------------------------------------------------------------------

void dxf_sheet_generator::draw_grid(dxf_sheet& sheet) {
    sort_positions(sheet.positions, sheet.on_grid);
    const double bubble_y = (sheet.min_y / 1000 - 2.65) * 1000;
    switch (sheet.projection) {
    case 1:
    case 2:
        draw_elevation_bubbles(sheet, bubble_y);
        draw_floor_lines(sheet, true);
        break;
    case 3: draw_plan_bubbles(sheet, bubble_y); return;
    default:
        draw_floor_lines(sheet, false);
        draw_node_path_bubbles(sheet, bubble_y);
        break;
    }
    draw_dimension_chain(sheet, bubble_y);
}

// The lines across the sheet's plane: Y lines on an X-line plane, X lines on a Y-line plane.
// Without m_toori every line within the members' width gets its bubble; with it only those
// that meet a collected position. Either way those positions are marked as on a grid line.
void dxf_sheet_generator::draw_elevation_bubbles(dxf_sheet& sheet, double bubble_y) {
    const auto& lines = sheet.projection == 1 ? m_doc.m_yline : m_doc.m_xline;
    const bool angled = m_sheet_kind == 4 && sheet.angle != 0;
    for (int k : lines.indices()) {
        const grid_line& line = lines[k];
        const double p =
            angled ? m_origin_x + std::fabs(cos_deg(sheet.angle)) * std::fabs(line.coord * 1000)
                   : line.coord * 1000 + m_origin_x;
        if (!(p > sheet.min_x - 100 && p < sheet.max_x + 100)) continue;
        if (!m_options.m_toori) draw_bubble(line.name, p, bubble_y);
        for (std::size_t q = 0; q < sheet.positions.size(); ++q) {
            const bool distinct = q == 0 || sheet.positions[q] != sheet.positions[q - 1];
            if (!distinct || !nearly_equal(p, sheet.positions[q], 1.0)) continue;
            if (m_options.m_toori) draw_bubble(line.name, p, bubble_y);
            sheet.on_grid[q] = 1;
        }
    }
}

// X lines within the sheet's width at bubble_y, Y lines in one column right of the sheet.
void dxf_sheet_generator::draw_plan_grid_bubbles(const dxf_sheet& sheet, double bubble_y) {
    for (int k : m_doc.m_xline.indices()) {
        const grid_line& line = m_doc.m_xline[k];
        const double p = line.coord * 1000 + m_origin_x;
        if (p > sheet.min_x - 100 && p < sheet.max_x + 100) draw_bubble(line.name, p, bubble_y);
    }
    for (int k : m_doc.m_yline.indices())
        draw_bubble(m_doc.m_yline[k].name, sheet.max_x + 2650, m_doc.m_yline[k].coord * 1000);
}

// The X and Y bubbles, and the lines of the node-path sheets beyond their end points.
void dxf_sheet_generator::draw_plan_bubbles(const dxf_sheet& sheet, double bubble_y) {
    draw_plan_grid_bubbles(sheet, bubble_y);
    for (int s : m_doc.m_member_sheet.indices()) {
        const member_sheet& path = m_doc.m_member_sheet[s];
        if (path.direction != 3) continue;
        auto start = [&](int k) {
            const auto& values = m_doc.m_node_path_start[k];
            return in_range(values, s) ? values[s] : 0.0;
        };
        // the line through the first two nodes of the path, from the first to the second
        const double theta =
            Cdxf_writer::segment_angle_fine(start(0), start(2), start(1), start(3));
        const dxf_point end{start(1) * 1000 + m_origin_x, start(3) * 1000};
        const dxf_point from = end + 150 * direction(theta), to = end + 1600 * direction(theta);
        m_writer.write_line(4, 2, 2, from.x, to.x, from.y, to.y);
        const dxf_point bubble = end + 2000 * direction(theta);
        draw_bubble(path.name, bubble.x, bubble.y);
    }
}

// The names of the grid lines through the sheet's nodes, by position along the sheet;
// several names at one position stack downwards 800 mm apart.
void dxf_sheet_generator::draw_node_path_bubbles(const dxf_sheet& sheet, double bubble_y) {
    if (!m_doc.m_member_sheet.holds(sheet.index)) return;
    const int family = m_doc.m_member_sheet[sheet.index].path_family;
    const auto& positions = m_doc.m_node_path_position;
    named_positions list;
    for (int n : m_doc.m_node.indices()) {
        if (!node_on_sheet(sheet, n)) continue;
        const double p = in_range(positions, sheet.index) && in_range(positions[sheet.index], n)
                             ? positions[sheet.index][n]
                             : 0.0;
        if (family == 1) {
            add_unique_position(list, m_doc.m_node[n].path_name[1], p);
        } else if (family == 2) {
            add_unique_position(list, m_doc.m_node[n].path_name[0], p);
        } else {
            for (int kind : {1, 2}) {
                const auto& lines = kind == 1 ? m_doc.m_xline : m_doc.m_yline;
                for (int k : lines.indices()) {
                    if (flagged(m_doc.m_node_on_sheet[kind], k, n))
                        add_unique_position(list, lines[k].name, p);
                }
            }
        }
    }
    std::vector<std::size_t> order(list.values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return list.values[a] < list.values[b]; });
    int stack = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const double x = list.values[order[k]] * 1000 + m_origin_x;
        const std::string& name = list.names[order[k]];
        if (k == 0 || x != list.values[order[k - 1]] * 1000 + m_origin_x) {
            stack = 0;
            draw_bubble(name, x, bubble_y);
        } else if (name != list.names[order[k - 1]]) {
            ++stack;
            draw_bubble(name, x, bubble_y - 800 * stack);
        }
    }
}

// Floor levels across the elevation, 1000 mm past its members at both sides; elevations of
// grid lines show the printed levels only.
void dxf_sheet_generator::draw_floor_lines(const dxf_sheet& sheet, bool printed_only) {
    for (int k : m_doc.m_floor.indices()) {
        const grid_line& level = m_doc.m_floor[k];
        if (printed_only && level.print_flag != 0) continue;
        m_writer.write_line(1, 2, 2, sheet.min_x - 1000, sheet.max_x + 1000, level.coord * 1000,
                            level.coord * 1000);
    }
}

void dxf_sheet_generator::draw_dimension_chain(const dxf_sheet& sheet, double bubble_y) {
    const std::vector<double>& q = sheet.positions;
    if (q.size() < 2) return;
    const double top = sheet.max_y + 500;
    m_writer.write_line(1, 2, 2, q[0], q[0], top,
                        sheet.on_grid[0] ? bubble_y + 400 : bubble_y + 900);
    m_writer.write_point(q[0], bubble_y + 900);
    for (std::size_t k = 1; k < q.size(); ++k)
        draw_dimension(sheet.on_grid[k] != 0, bubble_y, top, q[k - 1], q[k]);
}

// ---- name and title ------------------------------------------------------------------------

void dxf_sheet_generator::draw_name_and_title(const dxf_sheet& sheet, const std::string& title,
                                              double title_y) {
    const double y0 = sheet.min_y;
    m_writer.write_text(sheet.name, 2000, 2000, 7, m_origin_x, y0 - 8000, 0);
    m_writer.write_line(10, 1, 2, m_title_x, sheet.max_x, y0 - 8000, y0 - 8000);
    const double xc = (sheet.max_x + m_origin_x) / 2;
    m_writer.write_text(title, 450, 450, 5, xc, y0 - title_y, 0);
    draw_label_box(static_cast<int>(cp932_length(title)), xc, y0 - title_y);
}
