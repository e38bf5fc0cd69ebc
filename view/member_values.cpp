// The second pass over the members of a sheet (numbers, section symbols, check ratios, the
// foundation-beam result, connection strokes and the values along members) and the node
// pass (supports, node marks, numbers or coordinates, picked nodes, node values).
#include <algorithm>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

// Members that get no check ratio on the ratio sheets: sills, foundation members, beams.
// The prefixes are tested on the symbol as stored.
bool without_ratio(const std::string& symbol) {
    // One matching prefix is enough, so "sb" also covers longer symbols such as "sbr", and a new
    // symbol that happens to begin with one of these loses its ratio text too.
    return starts_with_any(symbol, {"dodai", "dc", "dg", "gr", "sgr", "sr", "sb", "yb", "sa"});
}

// Keeps the largest value offered to a node, so the order of the members does not matter: 2, then
// 5, then 3 leaves 5. An index outside the vector is dropped, which lets the callers pass a lookup
// result on without testing it.
void raise_node_value(std::vector<double>& values, int node_index, double value) {
    if (node_index < 0 || node_index >= static_cast<int>(values.size())) return;
    values[node_index] = std::max(values[node_index], value);
}

}  // namespace

// Besides drawing, this refills m_node_values, which draw_node_value reads during the node pass.
// For item 1112 it therefore has to run before draw_nodes on the same sheet, or the nodes show the
// values of an earlier sheet.
void CveskplotView::draw_member_values(canvas& dc, const sheet_drawing& sheet) {
    CveskplotDoc& doc = *m_document;
    // The extra slot makes the one-based index count() valid. The lower bound of 0 keeps a
    // negative count from turning into a huge unsigned size.
    m_node_values.assign(std::max(doc.m_node.count(), 0) + 1, 0.0);
    const int count = doc.m_member.rows();
    if (m_item == 1112) {
        // girders framing in from off the sheet give their joint counts to their nodes (only
        // this item shows the node values)
        for (int i = 1; i <= count; ++i) {
            // This loop takes the members that the main loop below leaves out: whatever lies on
            // the sheet is skipped here.
            const member_data& member = doc.m_member[i];
            if (element_on_sheet(sheet, doc.m_member_on_sheet, i)) continue;
            // The letter may stand anywhere in the symbol, so "dg" and "gr" pass this test as
            // well.
            if (!contains(member.symbol, "g")) continue;
            raise_node_value(m_node_values, doc.find_node(member.node_i), member.joint_count[0]);
            raise_node_value(m_node_values, doc.find_node(member.node_j), member.joint_count[1]);
        }
    }
    for (const int i : elements_on_sheet(sheet, doc.m_member_on_sheet, count)) {
        const member_data& member = doc.m_member[i];
        // sheet_pos holds both horizontal positions first and then both vertical ones: 0 and 2
        // belong to end i, 1 and 3 to end j. They are only read here, so they must have been
        // filled for this sheet beforehand.
        const point pi{trunc_int(member.sheet_pos[0]), trunc_int(member.sheet_pos[2])};
        const point pj{trunc_int(member.sheet_pos[1]), trunc_int(member.sheet_pos[3])};
        if (m_item == 12 || m_item == 1112) draw_end_marks(dc, pi.x, pi.y, pj.x, pj.y, i, 1);
        if (m_item == 212) draw_end_marks(dc, pi.x, pi.y, pj.x, pj.y, i, 2);
        // Item 151 shows only the members at or over the limit: 0.99 is skipped, 1.00 is drawn.
        if (m_item == 151 && member.beam_check_ratio < 1.0) continue;
        draw_member_text(dc, i, pi, pj);
        switch (m_item) {
        case 11:
        // The last argument selects what draw_member_forces writes. Items 11 and 1112 share kind
        // 2; item 1112 differs by its end marks above and by the node values.
        case 1112: draw_member_forces(dc, pi.x, pi.y, pj.x, pj.y, i, sheet.plane, 2); break;
        case 13: draw_member_forces(dc, pi.x, pi.y, pj.x, pj.y, i, sheet.plane, 4); break;
        case 14: draw_member_forces(dc, pi.x, pi.y, pj.x, pj.y, i, sheet.plane, 6); break;
        case 4: draw_member_forces(dc, pi.x, pi.y, pj.x, pj.y, i, sheet.plane, 1); break;
        case 5: draw_moment_diagram(dc, pi.x, pi.y, pj.x, pj.y, i, sheet.plane); break;
        default: break;
        }
    }
}

// The member's text of display items 2, 3, 9, 10, 151 and 212 at its label point.
void CveskplotView::draw_member_text(canvas& dc, int member_index, point pi, point pj) {
    const CveskplotDoc& doc = *m_document;
    const member_data& member = doc.m_member[member_index];
    // The label point lies at 60 % of the way from end i to end j: from (0, 0) to (1000, 0) it is
    // (600, 0). When both ends coincide the length is 0 and the direction 90, so the text stands
    // upright at that point.
    const double theta = direction_angle(pi.x, pi.y, pj.x, pj.y);
    const int length = trunc_int(0.6 * point_distance(pi.x, pi.y, pj.x, pj.y));
    const int x = pi.x + trunc_int(length * cos_degrees(theta));
    const int y = pi.y + trunc_int(length * sin_degrees(theta));
    const int angle = trunc_int(theta);
    // Hiding works through an empty string, for which draw_text returns without drawing. It
    // affects the numbers and the section symbols only, not the ratios.
    const bool hidden_dc = doc.m_hide_dc == 1 && contains(member.symbol, "dc");
    switch (m_item) {
    case 2:
    case 212: {
        // A positive joint length or one of the two joint types, at either end, turns the number
        // blue. The blue anchor places the text exactly as the black one does, so only the colour
        // changes.
        const bool has_joint = member.joint_length[0] > 0 || member.joint_length[1] > 0 ||
                               member.joint_type[0] == "(いa)" || member.joint_type[0] == "(い)" ||
                               member.joint_type[1] == "(いa)" || member.joint_type[1] == "(い)";
        const std::string text = hidden_dc ? "" : strprintf("%d", member.number);
        draw_text(dc, x, y, text, text_size_of(doc.m_size_member), angle,
                  has_joint ? anchor_bottom_left_blue : anchor_bottom_left);
        break;
    }
    case 3: {
        const std::string text = hidden_dc ? "" : strprintf("%s", member.symbol.c_str());
        draw_text(dc, x, y, text, text_size_of(doc.m_size_section), angle, anchor_bottom_left);
        break;
    }
    case 9:
    case 10: {
        if (without_ratio(member.symbol)) break;
        const bool long_term = m_item == 9;
        const double* combined = long_term ? member.max_combined_long : member.max_combined_short;
        const double shear = long_term ? member.check_long.ratio[4] : member.check_short.ratio[4];
        const int size = text_size_of(doc.m_size_ratio);
        // Both texts share one point: the larger combined ratio stands on the member line and the
        // shear ratio hangs below it in brackets, for example 0.85 over (0.40). The different
        // anchors keep them from overlapping.
        draw_text(dc, x, y, strprintf("%1.2f", std::max(combined[0], combined[1])), size, angle,
                  anchor_bottom_left);
        draw_text(dc, x, y, "(" + strprintf("%1.2f", shear) + ")", size, angle, anchor_top_left);
        break;
    }
    case 151:
        // A member whose ends fall on one sheet point has no line to dash, so a red circle marks
        // it instead.
        if (pi == pj) {
            draw_circle(dc, pi.x, pi.y, 20, 255, 0);
        } else {
            draw_red_dash(dc, pi.x, pi.y, pj.x, pj.y);
        }
        draw_text(dc, x, y, strprintf("%1.2f", member.beam_check_ratio),
                  text_size_of(doc.m_size_node), angle, anchor_top_left);
        break;
    default: break;
    }
}

// ---- nodes ------------------------------------------------------------------------------

void CveskplotView::draw_nodes(canvas& dc, const sheet_drawing& sheet) {
    CveskplotDoc& doc = *m_document;
    const int count = doc.m_node.rows();
    // Kept until the end of the pass, where it becomes the record of the nodes that hold a
    // position.
    std::vector<int> on_sheet = elements_on_sheet(sheet, doc.m_node_on_sheet, count);
    // Must run before m_positioned_nodes is replaced below, because it is given the list left by
    // the previous pass.
    clear_positions_off_sheet(sheet, doc.m_node_on_sheet, doc.m_node, count, m_positioned_nodes);
    for (const int n : on_sheet) {
        node_data& node = doc.m_node[n];
        const double x = node.coord[0], y = node.coord[1], z = node.coord[2];
        // h and v are the horizontal and vertical model coordinates in the plane of the sheet, p
        // the one across it. A node at (3, 5, 2) gives h = 3, v = 2, p = 5 on plane 2.
        double h = 0, v = 0, p = 0;
        switch (sheet.plane) {
        case 1: h = y, v = z, p = x; break;
        case 2: h = x, v = z, p = y; break;
        case 3: h = x, v = y, p = z; break;
        case 4: {
            const auto& positions = doc.m_node_path_position;
            // On a path sheet the horizontal position comes from a table by sheet and node. Where
            // the table has no entry, h stays 0 and the node is still drawn.
            if (sheet.index >= 0 && sheet.index < static_cast<int>(positions.size()) &&
                n < static_cast<int>(positions[sheet.index].size()))
                h = positions[sheet.index][n];
            v = z;
            break;
        }
        default: break;
        }
        const point at = to_sheet(sheet, h, v, p);
        // The support is drawn first so that the node mark ends up on top of it.
        draw_support(dc, sheet.plane, at.x, at.y, n);
        if (m_item == 1) draw_node_number(dc, n, at);
        draw_node_mark(dc, at.x, at.y);
        if (m_node_mode == 1) {
            // Picks are counted from 1 and slot 0 is passed over, so m_pick_count is one more than
            // the last pick shown: a count of 3 labels picks 1 and 2. The vector's size also
            // bounds the loop.
            const int picks = std::min(m_pick_count, static_cast<int>(m_picked_nodes.size()));
            for (int k = 1; k < picks; ++k) {
                // Picks store node numbers, not table indices.
                if (m_picked_nodes[k] != node.number) continue;
                draw_circle(dc, at.x, at.y, 10, 255, 0);
                draw_text(dc, at.x + 10, at.y + 10, strprintf("%d", k), 50, 0, anchor_bottom_left);
            }
        }
        switch (m_item) {
        case 6: draw_reactions(dc, at.x, at.y, n); break;
        case 7: draw_moment_reactions(dc, at.x, at.y, n); break;
        case 8: draw_displacements(dc, at.x, at.y, n, sheet.plane); break;
        case 1112: draw_node_value(dc, at.x, at.y, n); break;
        default: break;
        }
        // The stored position is the truncated one that was drawn, so it matches the mark on the
        // sheet exactly.
        node.sheet_pos[0] = at.x;
        node.sheet_pos[1] = at.y;
    }
    // The move empties on_sheet, so it has to follow the loop. The document is noted beside the
    // list because the indices mean something only in that document's node table.
    m_positioned_nodes = std::move(on_sheet);
    m_positioned_document = m_document;
}

// The node's number, or its number and coordinates stacked upwards.
void CveskplotView::draw_node_number(canvas& dc, int node_index, point p) {
    const CveskplotDoc& doc = *m_document;
    const node_data& node = doc.m_node[node_index];
    const int s = text_size_of(doc.m_size_node);
    if (doc.m_show_node_coords == 0) {
        draw_text(dc, p.x + 10, p.y + 10, strprintf("%d", node.number), s, 0, anchor_bottom_left);
        return;
    }
    // Each line sits one text height above the next: with s = 20 the offsets from the node are 70,
    // 50, 30 and 10, which puts the number on top and z at the bottom.
    draw_text(dc, p.x + 10, p.y + 3 * s + 10, "no:" + strprintf("%d", node.number), s, 0,
              anchor_bottom_left);
    draw_text(dc, p.x + 10, p.y + 2 * s + 10, "x:" + strprintf("%1.2f", node.coord[0]), s, 0,
              anchor_bottom_left);
    draw_text(dc, p.x + 10, p.y + s + 10, "y:" + strprintf("%1.2f", node.coord[1]), s, 0,
              anchor_bottom_left);
    draw_text(dc, p.x + 10, p.y + 10, "z:" + strprintf("%1.2f", node.coord[2]), s, 0,
              anchor_bottom_left);
}

// Reads the maxima gathered by draw_member_values; the size test covers a node index beyond what
// that pass allocated.
void CveskplotView::draw_node_value(canvas& dc, int x, int y, int node_index) {
    if (!m_document || node_index < 0 || node_index >= static_cast<int>(m_node_values.size()))
        return;
    const double value = m_node_values[node_index];
    // Zero is the starting value of each slot, so it means that nothing was gathered for this
    // node.
    if (value == 0) return;
    // s is half the text height: with s = 15 the text is 30 high and starts 15 above the node.
    const int s = trunc_int(m_document->m_size_anchor * zoom_factor());
    draw_text(dc, x, y + s, strprintf("%d", trunc_int(value)), 2 * s, 0, anchor_bottom_left);
}
