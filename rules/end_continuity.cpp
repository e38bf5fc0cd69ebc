// Member end continuity: whether a free column meets a member end, and whether another
// member carries on from that end in the same direction and plane (for the DXF drawing).
//
// The restraint code compared at the ends is the first of each end's three end codes
// (end_code[0] at end i, end_code[3] at end j).
#include "rules/end_continuity.h"

#include <algorithm>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"

namespace {

constexpr double continuity_tolerance = 0.001;
constexpr int continuity_code = 0;  // index of the compared code within an end's three

struct member_geometry {
    double xi = 0, yi = 0, zi = 0, xj = 0, yj = 0, zj = 0;
};

bool same(double a, double b) { return nearly_equal(a, b, continuity_tolerance); }

// Coordinates of the end nodes; a node number that is not in the model gives node 0.
member_geometry geometry_of(const CveskplotDoc& doc, const member_data& m) {
    if (doc.m_node.entries().empty()) return {};
    const node_data& i = doc.m_node[std::max(0, doc.find_node(m.node_i))];
    const node_data& j = doc.m_node[std::max(0, doc.find_node(m.node_j))];
    return {i.coord[0], i.coord[1], i.coord[2], j.coord[0], j.coord[1], j.coord[2]};
}

bool is_vertical(const member_geometry& g) { return same(g.xi, g.xj) && same(g.yi, g.yj); }

double inclination(const member_geometry& g) {
    if (same(g.zi, g.zj)) return 0.0;
    if (same(g.yi, g.yj)) return (g.xj - g.xi) / (g.zj - g.zi);
    return (g.yj - g.yi) / (g.zj - g.zi);
}

bool is_sill(const member_data& m) {
    return starts_with(m.symbol, "dg") || starts_with(m.symbol, "dc");
}

int end_node(const member_data& m, int end) { return end == 0 ? m.node_i : m.node_j; }

// The other member has node N as an end whose compared code differs from `code`.
bool meets_with_code_other_than(const member_data& other, int node, int code) {
    return (other.node_i == node && other.end_code[continuity_code] != code) ||
           (other.node_j == node && other.end_code[3 + continuity_code] != code);
}

bool meets(const member_data& other, int node) {
    return other.node_i == node || other.node_j == node;
}

// Members other than m, not sills and not vertical, with m's inclination and in m's kind
// of plane (or, for sheet kind 4, on member-file sheet `sheet`), that meet the test; only
// members ending at the end's node can meet it, so `candidates` may be just those.
template <typename Candidates, typename Test>
bool any_continuing_member(const CveskplotDoc& doc, int m, int sheet, int sheet_kind,
                           const Candidates& candidates, Test test) {
    const member_geometry g = geometry_of(doc, doc.m_member[m]);
    const double slope = inclination(g);
    const bool along_x = same(g.yi, g.yj);
    const bool along_y = same(g.xi, g.xj);
    for (int k : candidates) {
        if (k == m) continue;
        const member_data& other = doc.m_member[k];
        if (!test(other)) continue;
        const member_geometry h = geometry_of(doc, other);
        if (is_sill(other) || is_vertical(h)) continue;
        if (!same(slope, inclination(h))) continue;
        const bool same_plane = (along_x && same(h.yi, h.yj)) || (along_y && same(h.xi, h.xj)) ||
                                (sheet_kind == 4 && doc.member_on_sheet(4, sheet, k));
        if (same_plane) return true;
    }
    return false;
}

template <typename Candidates>
bool has_free_column(const CveskplotDoc& doc, int member_index, int end,
                     const Candidates& candidates) {
    if (!doc.m_member.valid(member_index)) return false;
    const int node = end_node(doc.m_member[member_index], end);
    for (int k : candidates) {
        if (k == member_index) continue;
        const member_data& other = doc.m_member[k];
        if ((other.node_i == node && other.end_code[continuity_code] == 0) ||
            (other.node_j == node && other.end_code[3 + continuity_code] == 0)) {
            if (is_vertical(geometry_of(doc, other))) return true;
        }
    }
    return false;
}

template <typename Candidates>
bool continues_in_line(const CveskplotDoc& doc, int member_index, int end, int code, int sheet,
                       int sheet_kind, const Candidates& candidates) {
    if (!doc.m_member.valid(member_index)) return false;
    if (has_free_column(doc, member_index, end, candidates)) return false;
    const int node = end_node(doc.m_member[member_index], end);
    return any_continuing_member(
        doc, member_index, sheet, sheet_kind, candidates,
        [&](const member_data& other) { return meets_with_code_other_than(other, node, code); });
}

template <typename Candidates>
bool is_free_on_sheet(const CveskplotDoc& doc, int member_index, int end, int sheet, int sheet_kind,
                      const Candidates& candidates) {
    if (!doc.m_member.valid(member_index)) return false;
    const int node = end_node(doc.m_member[member_index], end);
    return !any_continuing_member(doc, member_index, sheet, sheet_kind, candidates,
                                  [&](const member_data& other) { return meets(other, node); });
}

}  // namespace

bool CveskplotDoc::end_has_free_column(int member_index, int end) const {
    return has_free_column(*this, member_index, end, m_member.indices());
}

bool CveskplotDoc::end_continues_in_line(int member_index, int end, int code, int sheet,
                                         int sheet_kind) const {
    return continues_in_line(*this, member_index, end, code, sheet, sheet_kind, m_member.indices());
}

bool CveskplotDoc::end_is_free_on_sheet(int member_index, int end, int sheet,
                                        int sheet_kind) const {
    return is_free_on_sheet(*this, member_index, end, sheet, sheet_kind, m_member.indices());
}

// ---- the same tests over the members ending at each node -------------------------------

member_end_continuity::member_end_continuity(const CveskplotDoc& doc)
    : m_doc(doc), m_members_at_node(doc.members_at_nodes()) {}

namespace {
const std::vector<int> no_members;
}

const std::vector<int>& member_end_continuity::members_at_node(int node_number) const {
    const auto found = m_members_at_node.find(node_number);
    return found == m_members_at_node.end() ? no_members : found->second;
}

const std::vector<int>& member_end_continuity::members_at_end(int member_index, int end) const {
    if (!m_doc.m_member.valid(member_index)) return no_members;
    return members_at_node(end_node(m_doc.m_member[member_index], end));
}

bool member_end_continuity::continues_in_line(int member_index, int end, int code, int sheet,
                                              int sheet_kind) const {
    return ::continues_in_line(m_doc, member_index, end, code, sheet, sheet_kind,
                               members_at_end(member_index, end));
}

bool member_end_continuity::is_free_on_sheet(int member_index, int end, int sheet,
                                             int sheet_kind) const {
    return ::is_free_on_sheet(m_doc, member_index, end, sheet, sheet_kind,
                              members_at_end(member_index, end));
}
