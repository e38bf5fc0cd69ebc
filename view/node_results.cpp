// Support reactions, reaction moments and displacements written beside the nodes of a
// sheet for the shown load case.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

// True when the node is supported in the calculation group of the load case.
bool supported_in_case(const CveskplotDoc& doc, int load_case, int node_number) {
    if (load_case < 0 || load_case >= static_cast<int>(doc.m_case_group.size())) return false;
    const int group = doc.m_case_group[load_case];
    if (!in_range(doc.m_support, group)) return false;
    const one_based_table<support_data>& supports = doc.m_support[group];
    for (int k : supports.indices())
        if (supports[k].node == node_number) return true;
    return false;
}

// Lines drawn upwards from (x + 5, y + 5), each h higher than the one before.
void draw_label_lines(canvas& dc, int x, int y, int h, const std::vector<std::string>& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        draw_text(dc, x + 5, y + 5 + static_cast<int>(k) * h, lines[k], h, 0, anchor_bottom_left);
}

}  // namespace

namespace {

void draw_reaction_lines(const CveskplotView& view, const CveskplotDoc& doc, canvas& dc, int x,
                         int y, int node_index, int h, int first, const char* const prefixes[3]) {
    const int s = view.m_stress_state;
    if (s > doc.m_case_count) return;
    if (!doc.m_node.holds(node_index)) return;
    const int number = doc.m_node[node_index].number;
    if (!supported_in_case(doc, s, number)) return;
    const int k = doc.find_reaction(s, number);
    if (s < 0 || s >= static_cast<int>(doc.m_reaction.size())) return;
    const reaction_list& reactions = doc.m_reaction[s];
    if (k < 0 || k >= static_cast<int>(reactions.size())) return;
    std::vector<std::string> lines;
    for (int c = 0; c < 3; ++c)
        lines.push_back(prefixes[c] + trim(strprintf("%1.2f", reactions[k].component[first + c])));
    draw_label_lines(dc, x, y, h, lines);
}

}  // namespace

void CveskplotView::draw_reactions(canvas& dc, int x, int y, int node_index) {
    if (!m_document) return;
    static const char* const prefixes[3] = {"X:", "Y:", "Z:"};
    draw_reaction_lines(*this, *m_document, dc, x, y, node_index,
                        text_size_of(m_document->m_size_reaction), 0, prefixes);
}

void CveskplotView::draw_moment_reactions(canvas& dc, int x, int y, int node_index) {
    if (!m_document) return;
    static const char* const prefixes[3] = {"MX:", "MY:", "MZ:"};
    draw_reaction_lines(*this, *m_document, dc, x, y, node_index,
                        text_size_of(m_document->m_size_reaction), 3, prefixes);
}

void CveskplotView::draw_displacements(canvas& dc, int x, int y, int node_index, int plane) {
    if (!m_document) return;
    const CveskplotDoc& doc = *m_document;
    const int s = m_stress_state;
    if (s > doc.m_case_count || s < 0) return;
    if (!doc.m_node.holds(node_index)) return;
    const int k = doc.find_displacement(s, doc.m_node[node_index].number);
    if (!doc.m_node.holds(k)) return;
    const node_data& node = doc.m_node[k];
    const auto line = [&](int axis) {
        static const char* const prefixes[3] = {"X:", "Y:", "Z:"};
        const case_values& values = node.displacement[axis];
        const double value = s < static_cast<int>(values.size()) ? values[s] : 0.0;
        return prefixes[axis] + trim(strprintf("%1.3f", value));
    };
    std::vector<std::string> lines;
    switch (plane) {
    case 1: lines = {line(1), line(2)}; break;
    case 2: lines = {line(0), line(2)}; break;
    case 3: lines = {line(0), line(1), line(2)}; break;
    default: lines = {line(2)}; break;
    }
    draw_label_lines(dc, x, y, text_size_of(doc.m_size_displacement), lines);
}
