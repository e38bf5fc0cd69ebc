// Sheet geometry queries: element coordinates as they lie on a sheet, the sort key of a
// member on a sheet, and the per-node sizes and angles the DXF section drawing of
// member-file sheets uses.
#include <algorithm>
#include <climits>
#include <cmath>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace {

// Horizontal, vertical and depth coordinates of a node on plane code 0..3 (3 as 1).
struct sheet_point {
    double h = 0, v = 0, d = 0;
};

// The axis that is not drawn becomes the depth: plane 0 gives (y, z, x) and plane 2, the plan,
// gives (x, y, z). Plane 3 and any unknown code fall into the x-z case, so the callers check the
// range themselves.
sheet_point plane_point(const model_tables& doc, int node_number, int plane) {
    const double x = doc.node_coordinate(1, node_number);
    const double y = doc.node_coordinate(2, node_number);
    const double z = doc.node_coordinate(3, node_number);
    switch (plane) {
    case 0: return {y, z, x};
    case 2: return {x, y, z};
    default: return {x, z, y};
    }
}

// The position of a node along the node path of member-file sheet `sheet`; 0 when unknown.
double path_position(const CveskplotDoc& doc, int node_number, int sheet) {
    // The position table goes by node index, not node number, and index 0 means not found.
    // build_sheet_membership(4) fills it; a node off the path reads 0 there too, the same as a
    // node at the start of the path.
    const int index = doc.find_node(node_number);
    if (index == 0 || sheet < 0 || sheet >= static_cast<int>(doc.m_node_path_position.size())) {
        return 0.0;
    }
    const std::vector<double>& positions = doc.m_node_path_position[sheet];
    return index < static_cast<int>(positions.size()) ? positions[index] : 0.0;
}

// The sheet is the path unrolled flat: distance along the path runs horizontally, z vertically,
// and the depth is fixed at 0.
sheet_point path_point(const CveskplotDoc& doc, int node_number, int sheet) {
    return {path_position(doc, node_number, sheet), doc.node_coordinate(3, node_number), 0.0};
}

// Point of a node on sheet kind 1..4; false for any other kind.
bool kind_point(const CveskplotDoc& doc, int node_number, int sheet_kind, int sheet,
                sheet_point& point) {
    // Kinds are one above the plane codes, so kinds 1..3 become planes 0..2, and `sheet` matters
    // to kind 4 alone. On false the point keeps the value it had.
    if (sheet_kind < 1 || sheet_kind > 4) return false;
    point = sheet_kind == 4 ? path_point(doc, node_number, sheet)
                            : plane_point(doc, node_number, sheet_kind - 1);
    return true;
}

// Millimetres cut toward zero, "%10d".
std::string millimetre_text(double metres) {
    // 1.2345 m becomes 1234.5 and then 1234, printed behind six blanks. The blanks let
    // non-negative values compare as text in the order of their size, which the sort key relies
    // on.
    const double mm = std::trunc(metres * 1000);
    // The limits are applied while the value is still a double, because converting a double
    // outside the int range is undefined.
    const int value = mm >= INT_MAX ? INT_MAX : mm <= INT_MIN ? INT_MIN : static_cast<int>(mm);
    return strprintf("%10d", value);
}

}  // namespace

// With a bad plane or member index the six outputs keep the caller's values, so a caller has to
// preset them, as make_member_sort_key does with zeros.
void model_tables::get_member_plane_coords(double& h_i, double& h_j, double& v_i, double& v_j,
                                           double& d_i, double& d_j, int member_index,
                                           int plane) const {
    if (plane < 0 || plane > 3) return;
    if (!m_member.holds(member_index)) return;
    const member_data& m = m_member[member_index];
    const sheet_point i = plane_point(*this, m.node_i, plane);
    const sheet_point j = plane_point(*this, m.node_j, plane);
    h_i = i.h, h_j = j.h, v_i = i.v, v_j = j.v, d_i = i.d, d_j = j.d;
}

void CveskplotDoc::get_member_sheet_coords(double& h_i, double& h_j, double& v_i, double& v_j,
                                           double& d_i, double& d_j, int member_index, int sheet,
                                           int plane) const {
    // Plane 3 means the node path here, whereas get_member_plane_coords treats it as plane 1, so
    // it must not be passed on.
    if (plane != 3) {
        get_member_plane_coords(h_i, h_j, v_i, v_j, d_i, d_j, member_index, plane);
        return;
    }
    if (!m_member.holds(member_index)) return;
    const member_data& m = m_member[member_index];
    const sheet_point i = path_point(*this, m.node_i, sheet);
    const sheet_point j = path_point(*this, m.node_j, sheet);
    h_i = i.h, h_j = j.h, v_i = i.v, v_j = j.v, d_i = i.d, d_j = j.d;
}

void CveskplotDoc::get_truss_sheet_coords(double& h_i, double& h_j, double& v_i, double& v_j,
                                          double& d_i, double& d_j, int truss_index, int sheet_kind,
                                          int sheet) const {
    if (!m_truss.holds(truss_index)) return;
    const truss_data& t = m_truss[truss_index];
    sheet_point i, j;
    // This first call settles whether the kind is valid, so the result of the second call needs no
    // test. Nothing is written to the outputs before both ends are known.
    if (!kind_point(*this, t.node_i, sheet_kind, sheet, i)) return;
    kind_point(*this, t.node_j, sheet_kind, sheet, j);
    h_i = i.h, h_j = j.h, v_i = i.v, v_j = j.v, d_i = i.d, d_j = j.d;
}

// Takes a plane code from 0, while get_wall_sheet_coords takes a sheet kind from 1. Entry c of
// each array belongs to stored corner c.
void model_tables::get_wall_plane_coords(double h[4], double v[4], double d[4], int wall_index,
                                         int plane) const {
    if (plane < 0 || plane > 3) return;
    if (!m_wall.holds(wall_index)) return;
    for (int c = 0; c < 4; ++c) {
        const sheet_point p = plane_point(*this, m_wall[wall_index].corner[c], plane);
        h[c] = p.h, v[c] = p.v, d[c] = p.d;
    }
}

void CveskplotDoc::get_wall_sheet_coords(double h[4], double v[4], double d[4], int wall_index,
                                         int sheet_kind, int sheet) const {
    if (sheet_kind < 1 || sheet_kind > 4) return;
    if (!m_wall.holds(wall_index)) return;
    for (int c = 0; c < 4; ++c) {
        sheet_point p;
        kind_point(*this, m_wall[wall_index].corner[c], sheet_kind, sheet, p);
        h[c] = p.h, v[c] = p.v, d[c] = p.d;
    }
}

// Builds a text key: a group name, for the "hgt" group an angle, then four coordinates in
// millimetres. Kind 4 arrives as plane 3 and so sorts by x and z like kind 2, not by path
// position. An unknown member or kind gives an empty key.
std::string model_tables::make_member_sort_key(int member_index, int sheet_kind) const {
    if (!m_member.holds(member_index)) return "";
    if (sheet_kind < 1 || sheet_kind > 4) return "";
    double h_i = 0, h_j = 0, v_i = 0, v_j = 0, d_i = 0, d_j = 0;
    get_member_plane_coords(h_i, h_j, v_i, v_j, d_i, d_j, member_index, sheet_kind - 1);
    std::string key = to_lower_ascii(trim(m_member[member_index].symbol));
    // Outside floor sheets these symbols share one group, so that angle and position order them
    // rather than their names. The merged name "hgt" matches none of the prefixes tested next.
    if (sheet_kind != 3 &&
        starts_with_any(key, {"hg", "g", "2b", "1b", "rb", "ht", "t", "sbr", "mbr"})) {
        key = "hgt";
    }
    if (starts_with_any(key, {"c", "1c", "2c", "rc", "mc", "mhc"})) key = "c";
    key += "_";
    // Each number brings its own underscore, so two follow the group name: symbol "C1" at h = 1
    // with v from 0 to 3 gives c__1000_1000_0_3000, apart from the padding blanks.
    auto numbers = [&](double a, double b, double c, double d) {
        return "_" + millimetre_text(a) + "_" + millimetre_text(b) + "_" + millimetre_text(c) +
               "_" + millimetre_text(d);
    };
    if (key != "hgt_") return key + numbers(h_i, h_j, v_i, v_j);
    // Taking the ends from left to right makes the angle independent of which end is stored as i:
    // (0, 3) to (4, 0) gives 323.13 either way. Equal h leaves i first, so a vertical member
    // stored top down gives 270, which is folded to 90 below.
    const bool i_left = h_j >= h_i;
    const double h_l = i_left ? h_i : h_j, v_l = i_left ? v_i : v_j;
    const double h_r = i_left ? h_j : h_i, v_r = i_left ? v_j : v_i;
    double angle = calc_segment_angle(1000 * h_l, 1000 * v_l, 1000 * h_r, 1000 * v_r);
    if (angle == 270) angle = 90;
    if (angle == 180) angle = 0;
    key += "_" + strprintf("%f", angle);
    // Level members compare by height before horizontal position, which brings those of one level
    // together; the others compare by horizontal position first.
    return key + (nearly_equal(angle, 0, 0.1) ? numbers(v_i, v_j, h_i, h_j)
                                              : numbers(h_i, h_j, v_i, v_j));
}

// Finds the largest width and depth among the members that meet the node but do not lie on the
// sheet, so those that cross it. Fixity is 0 when no such member is found, 1 when at least one end
// at the node has third end code 0, and 2 otherwise.
void CveskplotDoc::node_cut_sections(int sheet, int node_index, double& width, double& depth,
                                     int& fixity) {
    width = depth = 0;
    fixity = 0;
    if (!m_node.holds(node_index)) return;
    // This clears what set_node_column_sizes stored for the node, so the order of the two calls
    // matters.
    m_node[node_index].column_size = 0;
    const int number = m_node[node_index].number;
    const auto& on_sheet = m_member_on_sheet[4];
    // With an unknown sheet no member can be ruled out as lying on it, and the remaining filters
    // alone decide.
    const bool sheet_known = sheet >= 0 && sheet < static_cast<int>(on_sheet.size());
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        if (starts_with_any(m.symbol, {"dodai", "dg", "dc", "br", "mr", "mhr", "sbr", "mhbr", "mbr",
                                       "gr", "sr", "sb", "yb", "sa"})) {
            continue;
        }
        if (contains(m.symbol, "c")) continue;
        if (sheet_known && i < static_cast<int>(on_sheet[sheet].size()) &&
            on_sheet[sheet][i] != 0) {
            continue;
        }
        if (m.node_i != number && m.node_j != number) continue;
        // A symbol without a section adds no size, but its end codes still count towards the
        // fixity.
        const int section = find_section(m.symbol);
        const double w = section ? m_section[section].dim[0] : 0.0;
        double d = section ? m_section[section].dim[1] : 0.0;
        // An inclined member is taller where a vertical plane cuts it: depth 0.3 at a slope of 60
        // degrees becomes 0.3 / 0.5 = 0.6. The listed symbols keep their plain depth.
        if (!starts_with_any(m.symbol, {"ht", "t", "mht"}))
            d /= std::cos(m.slope * degrees_to_radians);
        width = std::max(width, w);
        depth = std::max(depth, d);
        for (int end = 0; end < 2; ++end) {
            if ((end == 0 ? m.node_i : m.node_j) != number) continue;
            // Each end has three codes, so this reads entry 2 for end i and entry 5 for end j. A 1
            // is never turned back into 2, which makes the result independent of member order.
            if (m.end_code[3 * end + 2] == 0) {
                fixity = 1;
            } else if (fixity == 0) {
                fixity = 2;
            }
        }
    }
}

// Only the vertical members that end at a node count for its column size.
void CveskplotDoc::set_node_column_sizes(int sheet) {
    // All nodes are cleared before the sheet is checked, so an invalid sheet leaves every size at
    // 0.
    for (auto& node : m_node.entries()) node.column_size = 0;
    const auto& on_sheet = m_member_on_sheet[4];
    if (sheet < 0 || sheet >= static_cast<int>(on_sheet.size())) return;
    for (int i : m_member.indices()) {
        const member_data& m = m_member[i];
        if (m.slope != 90) continue;
        if (i >= static_cast<int>(on_sheet[sheet].size()) || on_sheet[sheet][i] == 0) continue;
        const double size = std::max(1000 * m.section_width, 1000 * m.section_depth);
        // Both ends take the size, and the largest one wins where members meet: a 0.4 by 0.6
        // section gives 600, which replaces an earlier 400.
        for (int number : {m.node_i, m.node_j}) {
            const int index = find_node(number);
            if (index != 0) m_node[index].column_size = std::max(m_node[index].column_size, size);
        }
    }
}

// Returns the largest angle among the non-vertical members of the sheet that end at the node, and
// 0 when none qualifies. Needs build_sheet_membership(4) to have run, for the flags as well as the
// path positions.
double CveskplotDoc::node_brace_angle(int sheet, int node_index) const {
    if (!m_node.holds(node_index)) return 0.0;
    const auto& on_sheet = m_member_on_sheet[4];
    if (sheet < 0 || sheet >= static_cast<int>(on_sheet.size())) return 0.0;
    const int number = m_node[node_index].number;
    const bool supported = find_reaction(1, number) != 0;
    const int members = m_member.rows();
    double result = 0;
    for (int i = 1; i <= members; ++i) {
        const member_data& m = m_member[i];
        if (m.slope == 90) continue;
        if (i >= static_cast<int>(on_sheet[sheet].size()) || on_sheet[sheet][i] == 0) continue;
        for (int end = 0; end < 2; ++end) {
            if ((end == 0 ? m.node_i : m.node_j) != number) continue;
            const int* c = m.end_code + 3 * end;
            // At a node without a reaction just these three patterns pass; codes 1, 0, 0 do not.
            // At a node with one the codes are ignored.
            const bool free_codes = (c[0] == 0 && c[1] == 0 && c[2] == 0) ||
                                    (c[0] == 0 && c[1] == 1 && c[2] == 0) ||
                                    (c[0] == 1 && c[1] == 1 && c[2] == 0);
            if (!supported && !free_codes) continue;
            double h_i = 0, h_j = 0, v_i = 0, v_j = 0, d_i = 0, d_j = 0;
            get_member_sheet_coords(h_i, h_j, v_i, v_j, d_i, d_j, i, sheet, 3);
            // The angle runs from end i to end j even when the node is end j, so a member stored
            // from (0, 3) to (4, 0) counts as 323.13 at both of its nodes.
            result = std::max(result,
                              calc_segment_angle(1000 * h_i, 1000 * v_i, 1000 * h_j, 1000 * v_j));
        }
    }
    return result;
}
