// Sheet membership: which nodes, members, trusses and walls lie on each grid line, floor
// level and member-file sheet, the extent of every sheet and the development positions
// of node-path sheets. Also the two plan-geometry helpers the builder needs.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

constexpr double sheet_tolerance = 0.01;

using flag_table = std::vector<std::vector<unsigned char>>;

struct plan_point {
    double x = 0, y = 0;
};

double plan_distance(plan_point a, plan_point b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool within_band(double value, double low, double high) {
    return value >= low - sheet_tolerance && value <= high + sheet_tolerance;
}

void reset_flags(flag_table& table, int sheets, int count) {
    table.assign(sheets + 1, std::vector<unsigned char>(std::max(count, 0) + 1, 0));
}

}  // namespace

bool sheet_membership_tables::member_on_sheet(int sheet_kind, int sheet, int member) const {
    if (sheet_kind < 1 || sheet_kind > 4) return false;
    const flag_table& table = m_member_on_sheet[sheet_kind];
    if (sheet < 0 || sheet >= static_cast<int>(table.size())) return false;
    const std::vector<unsigned char>& flags = table[sheet];
    return member >= 0 && member < static_cast<int>(flags.size()) && flags[member] != 0;
}

// ---- plan geometry ----------------------------------------------------------------------

double calc_segment_angle(double x1, double y1, double x2, double y2) {
    if (nearly_equal(x1, x2, sheet_tolerance)) return y2 >= y1 ? 90.0 : 270.0;
    if (nearly_equal(y1, y2, sheet_tolerance)) return x2 >= x1 ? 0.0 : 180.0;
    const double t = std::atan2(std::fabs(y1 - y2), std::fabs(x1 - x2)) * radians_to_degrees;
    if (x2 > x1 && y2 > y1) return t;
    if (x2 < x1 && y2 > y1) return 180.0 - t;
    if (x2 < x1 && y2 < y1) return 180.0 + t;
    return 360.0 - t;
}

bool on_oblique_line(double px, double py, double x1, double y1, double x2, double y2) {
    if (nearly_equal(x1, x2, sheet_tolerance)) {
        // a segment along y (its ends less than 0.01 apart in x): the points between its
        // ends within the tolerance; the oblique test would take points beyond them
        return within_band(px, std::min(x1, x2), std::max(x1, x2)) &&
               within_band(py, std::min(y1, y2), std::max(y1, y2));
    }
    const plan_point left = x1 < x2 ? plan_point{x1, y1} : plan_point{x2, y2};
    const plan_point right = x1 < x2 ? plan_point{x2, y2} : plan_point{x1, y1};
    if (px < left.x - sheet_tolerance || px > right.x + sheet_tolerance) return false;
    const double theta = nearly_equal(left.y, right.y, 0.001)
                             ? 0.0
                             : std::atan((right.y - left.y) / (right.x - left.x));
    const double r = plan_distance(left, {px, py});
    const double qx = left.x + r * std::cos(theta);
    const double qy = left.y + r * std::sin(theta);
    return nearly_equal(qx, px, sheet_tolerance) && nearly_equal(qy, py, sheet_tolerance);
}

// ---- membership -------------------------------------------------------------------------

namespace {

const grid_line& line_of(const CveskplotDoc& doc, int kind, int sheet) {
    return kind == 1 ? doc.m_xline[sheet] : kind == 2 ? doc.m_yline[sheet] : doc.m_floor[sheet];
}

// Grid lines and floor levels: does a coordinate along the kind's axis lie on the sheet?
bool on_line(const grid_line& line, int kind, double c) {
    return kind == 3 ? within_band(c, line.coord, line.coord_high)
                     : nearly_equal(line.coord, c, sheet_tolerance);
}

// Ends or corners along the kind's axis all on a grid line or within a floor band.
bool element_on_line(const grid_line& line, int kind, const std::vector<double>& c) {
    if (kind == 3) {
        const auto [low, high] = std::minmax_element(c.begin(), c.end());
        return *low >= line.coord - sheet_tolerance && *high <= line.coord_high + sheet_tolerance;
    }
    if (c.size() == 2) return on_line(line, kind, c[0]) && on_line(line, kind, c[1]);
    return nearly_equal(line.coord, c[0], sheet_tolerance) &&
           nearly_equal(c[0], c[1], sheet_tolerance) && nearly_equal(c[2], c[3], sheet_tolerance) &&
           nearly_equal(c[0], c[3], sheet_tolerance);
}

// Flags the element and its end or corner nodes (found by number) on one sheet.
void flag_with_nodes(std::vector<unsigned char>& elements, int element,
                     std::vector<unsigned char>& nodes, const CveskplotDoc& doc,
                     const int* node_numbers, int node_count) {
    if (element <= 0 || element >= static_cast<int>(elements.size())) return;
    elements[element] = 1;
    for (int k = 0; k < node_count; ++k) {
        const int node = doc.find_node(node_numbers[k]);
        if (node > 0 && node < static_cast<int>(nodes.size())) nodes[node] = 1;
    }
}

bool nodes_flagged(const CveskplotDoc& doc, const std::vector<unsigned char>& nodes,
                   const int* numbers, int count) {
    for (int k = 0; k < count; ++k) {
        const int node = doc.find_node(numbers[k]);
        if (node <= 0 || node >= static_cast<int>(nodes.size()) || nodes[node] == 0) return false;
    }
    return true;
}

}  // namespace

// Member list of one member-file sheet (kind 4): its elements, or the nodes along its path.
static void read_member_list(CveskplotDoc& doc, int s) {
    const member_sheet& sheet = doc.m_member_sheet[s];
    text_file_reader reader;
    if (!reader.open(resolve_in_folder(doc.m_folder, sheet.list_file))) return;
    std::vector<std::string> lines;
    std::string line;
    while (reader.read_line(line)) lines.push_back(line);
    reader.close();
    // line 1 is ignored, line 2 holds the count; entries past the end of the file are empty
    const int available = std::max(0, static_cast<int>(lines.size()) - 2);
    const int count = lines.size() >= 2 ? std::clamp(to_int(trim(lines[1])), 0, available) : 0;

    std::vector<unsigned char>& nodes = doc.m_node_on_sheet[4][s];
    std::vector<unsigned char>& members = doc.m_member_on_sheet[4][s];
    std::vector<unsigned char>& trusses = doc.m_truss_on_sheet[4][s];
    std::vector<unsigned char>& walls = doc.m_wall_on_sheet[4][s];
    auto set_path_name = [&](int node) {
        if (sheet.path_family == 1 || sheet.path_family == 2)
            doc.m_node[node].path_name[sheet.path_family - 1] = sheet.name;
    };
    std::string f[3];
    if (sheet.direction != 3) {
        for (int k = 1; k <= count; ++k) {
            split_fields(lines[k + 1], f, 2);
            const int kind = to_int(f[1]);
            const int number = to_int(f[2]);
            if (kind == 1) {
                const int m = doc.find_member(number);
                if (m > 0) {
                    const int ends[2] = {doc.m_member[m].node_i, doc.m_member[m].node_j};
                    flag_with_nodes(members, m, nodes, doc, ends, 2);
                }
            } else if (kind == 2) {
                const int t = doc.find_truss(number);
                if (t > 0) {
                    const int ends[2] = {doc.m_truss[t].node_i, doc.m_truss[t].node_j};
                    flag_with_nodes(trusses, t, nodes, doc, ends, 2);
                }
            } else if (kind == 3) {
                const int w = doc.find_wall(number);
                if (w > 0) flag_with_nodes(walls, w, nodes, doc, doc.m_wall[w].corner, 4);
            }
        }
        return;
    }

    // node path: the points in order, a number without a node repeating the previous point
    std::vector<plan_point> points;
    for (int k = 1; k <= count; ++k) {
        split_fields(lines[k + 1], f, 2);
        const int node = doc.find_node(to_int(f[1]));
        plan_point point = points.empty() ? plan_point{} : points.back();
        if (node > 0 && node < static_cast<int>(nodes.size())) {
            nodes[node] = 1;
            set_path_name(node);
            point = {doc.m_node[node].coord[0], doc.m_node[node].coord[1]};
            if (k <= 2) {
                doc.m_node_path_start[k - 1][s] = point.x;
                doc.m_node_path_start[k + 1][s] = point.y;
            }
        }
        points.push_back(point);
    }
    std::vector<double>& position = doc.m_node_path_position[s];
    const int node_count = doc.m_node.rows();
    double length = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const plan_point from = points[k], to = points[k + 1];
        for (int n = 1; n <= node_count; ++n) {
            const plan_point at{doc.m_node[n].coord[0], doc.m_node[n].coord[1]};
            if (!on_oblique_line(at.x, at.y, from.x, from.y, to.x, to.y)) continue;
            nodes[n] = 1;
            set_path_name(n);
            position[n] = length + plan_distance(from, at);
        }
        length += plan_distance(from, to);
    }
    for (int m = 1; m < static_cast<int>(members.size()); ++m) {
        const int ends[2] = {doc.m_member[m].node_i, doc.m_member[m].node_j};
        if (nodes_flagged(doc, nodes, ends, 2)) members[m] = 1;
    }
    for (int w = 1; w < static_cast<int>(walls.size()); ++w) {
        if (nodes_flagged(doc, nodes, doc.m_wall[w].corner, 4)) walls[w] = 1;
    }
    for (int t = 1; t < static_cast<int>(trusses.size()); ++t) {
        const int ends[2] = {doc.m_truss[t].node_i, doc.m_truss[t].node_j};
        if (nodes_flagged(doc, nodes, ends, 2)) trusses[t] = 1;
    }
}

void CveskplotDoc::build_sheet_membership(int sheet_kind) {
    if (sheet_kind < 1 || sheet_kind > 4) return;
    const int n = sheet_count(sheet_kind);
    if (n <= 0) return;
    const int node_count = m_node.rows();
    const int member_count = m_member.rows();
    const int truss_count = m_truss.rows();
    const int wall_count = m_wall.rows();

    reset_flags(m_node_on_sheet[sheet_kind], n, node_count);
    reset_flags(m_member_on_sheet[sheet_kind], n, member_count);
    reset_flags(m_truss_on_sheet[sheet_kind], n, truss_count);
    reset_flags(m_wall_on_sheet[sheet_kind], n, wall_count);
    for (auto& extent : m_sheet_extent[sheet_kind]) extent.assign(n + 1, 0.0);
    m_membership_count[sheet_kind] = n;

    if (sheet_kind == 4) {
        m_node_path_position.assign(n + 1, std::vector<double>(node_count + 1, 0.0));
        for (auto& start : m_node_path_start) start.assign(n + 1, 0.0);
        for (int s = 1; s <= n; ++s) {
            const out_of_range_count out_of_range;
            read_member_list(*this, s);
            warn_out_of_range(resolve_in_folder(m_folder, m_member_sheet[s].list_file),
                              out_of_range.count());
        }
    }

    for (int s = 1; s <= n; ++s) {
        bool first = false;
        for (int node = 1; node <= node_count; ++node) {
            if (sheet_kind != 4) {
                const double c = m_node[node].coord[sheet_kind - 1];
                if (on_line(line_of(*this, sheet_kind, s), sheet_kind, c))
                    m_node_on_sheet[sheet_kind][s][node] = 1;
            }
            extend_sheet_extents(s, node, sheet_kind, first);
        }
    }
    if (sheet_kind == 4) return;

    const int axis = sheet_kind;  // 1 x, 2 y, 3 z
    for (int s = 1; s <= n; ++s) {
        const grid_line& line = line_of(*this, sheet_kind, s);
        for (int m = 1; m <= member_count; ++m) {
            const member_data& member = m_member[m];
            m_member_on_sheet[sheet_kind][s][m] = element_on_line(
                line, sheet_kind,
                {node_coordinate(axis, member.node_i), node_coordinate(axis, member.node_j)});
        }
        for (int t = 1; t <= truss_count; ++t) {
            const truss_data& truss = m_truss[t];
            m_truss_on_sheet[sheet_kind][s][t] = element_on_line(
                line, sheet_kind,
                {node_coordinate(axis, truss.node_i), node_coordinate(axis, truss.node_j)});
        }
        for (int w = 1; w <= wall_count; ++w) {
            const int* corner = m_wall[w].corner;
            m_wall_on_sheet[sheet_kind][s][w] = element_on_line(
                line, sheet_kind,
                {node_coordinate(axis, corner[0]), node_coordinate(axis, corner[1]),
                 node_coordinate(axis, corner[2]), node_coordinate(axis, corner[3])});
        }
    }
}

void CveskplotDoc::extend_sheet_extents(int sheet, int node, int sheet_kind, bool& first) {
    if (sheet_kind < 1 || sheet_kind > 4) return;
    const flag_table& nodes = m_node_on_sheet[sheet_kind];
    if (sheet < 1 || sheet >= static_cast<int>(nodes.size())) return;
    if (node < 1 || node >= static_cast<int>(nodes[sheet].size()) || nodes[sheet][node] == 0)
        return;
    if (!m_node.holds(node)) return;
    if (sheet_kind == 4 && !m_member_sheet.holds(sheet)) return;
    for (const auto& extent : m_sheet_extent[sheet_kind]) {
        if (sheet >= static_cast<int>(extent.size())) return;
    }
    const double* c = m_node[node].coord;
    double h = 0, v = c[2];
    if (sheet_kind == 1) {
        h = c[1];
    } else if (sheet_kind == 2) {
        h = c[0];
    } else if (sheet_kind == 3) {
        h = c[0];
        v = c[1];
    } else {
        const member_sheet& ms = m_member_sheet[sheet];
        double a = 0;
        switch (ms.direction) {
        case 0:
            h = c[1];
            a = c[0];
            break;
        case 1:
            h = c[0];
            a = c[1];
            break;
        case 2:
            h = c[0];
            v = c[1];
            a = c[2];
            break;
        default:
            h = sheet < static_cast<int>(m_node_path_position.size()) &&
                        node < static_cast<int>(m_node_path_position[sheet].size())
                    ? m_node_path_position[sheet][node]
                    : 0.0;
            break;
        }
        if (ms.direction >= 0 && ms.direction <= 2 && std::trunc(ms.angle) != 0) {
            // oblique sheet: the position in the (h, a) plane projected on the sheet's direction
            const double phi = calc_segment_angle(0, 0, 1000 * h, 1000 * a);
            h = std::hypot(h, a) * std::cos((phi - ms.angle) / radians_to_degrees);
        }
    }
    auto& extent = m_sheet_extent[sheet_kind];
    if (!first) {
        extent[0][sheet] = extent[2][sheet] = h;
        extent[1][sheet] = extent[3][sheet] = v;
        first = true;
        return;
    }
    extent[0][sheet] = std::max(extent[0][sheet], h);
    extent[1][sheet] = std::max(extent[1][sheet], v);
    extent[2][sheet] = std::min(extent[2][sheet], h);
    extent[3][sheet] = std::min(extent[3][sheet], v);
}
