// The sheet tables (X and Y grid lines, floor levels, member-file sheets): allocation,
// the selectors of the selector bar, the print flag and the grid lines generated from
// the walls or the columns.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

constexpr double generated_line_tolerance = 0.1;

// Adds a candidate coordinate unless one within the tolerance is already listed.
void add_candidate(std::vector<double>& values, double value) {
    for (double listed : values) {
        if (nearly_equal(listed, value, generated_line_tolerance)) return;
    }
    values.push_back(value);
}

// Candidates of one segment from (x1, y1) to (x2, y2): x1 when it runs along y, y1 when along x.
void add_segment_candidates(std::vector<double> (&values)[2], double x1, double y1, double x2,
                            double y2) {
    if (nearly_equal(x1, x2, generated_line_tolerance)) add_candidate(values[0], x1);
    if (nearly_equal(y1, y2, generated_line_tolerance)) add_candidate(values[1], y1);
}

}  // namespace

void side_tables::alloc_sheet_table(int entries, int table_code) {
    const int rows = entries >= 2 ? entries - 1 : -1;  // below one row nothing is held
    switch (table_code) {
    case 0: m_xline.hold(rows); break;
    case 1: m_yline.hold(rows); break;
    case 2: m_floor.hold(rows); break;
    case 3: m_member_sheet.hold(rows); break;
    default: break;
    }
}

void CveskplotDoc::fill_selector_combo(int selector) {
    static constexpr int control_ids[7] = {
        0, selector_xline,       selector_yline, selector_floor, selector_member_file,
        0, selector_stress_state};
    if (selector < 1 || selector > 6 || selector == 5 || m_frame == nullptr) return;
    combo_box* combo = m_frame->selector_combo(control_ids[selector]);
    if (combo == nullptr) return;
    combo->reset_content();
    auto add_names = [combo](const auto& table) {
        for (int i : table.indices()) combo->add_string(table[i].name);
    };
    switch (selector) {
    case 1: add_names(m_xline); break;
    case 2: add_names(m_yline); break;
    case 3: add_names(m_floor); break;
    case 4: add_names(m_member_sheet); break;
    case 6:
        for (int c = 1; c <= m_case_count && c < static_cast<int>(m_case_name.size()); ++c) {
            combo->add_string(m_case_name[c]);
        }
        break;
    default: break;
    }
    combo->set_current_selection(-1);
}

int side_tables::sheet_count(int sheet_kind) const {
    switch (sheet_kind) {
    case 1: return m_xline.rows();
    case 2: return m_yline.rows();
    case 3: return m_floor.rows();
    case 4: return m_member_sheet.rows();
    default: return 0;
    }
}

const std::string& side_tables::sheet_name(int sheet_kind, int index) const {
    switch (sheet_kind) {
    case 1: return m_xline[index].name;
    case 2: return m_yline[index].name;
    case 3: return m_floor[index].name;
    default: return m_member_sheet[index].name;
    }
}

int side_tables::sheet_print_flag(int sheet_kind, int index) const {
    auto flag_of = [index](const auto& table) {
        return table.valid(index) ? table[index].print_flag : 1;
    };
    switch (sheet_kind) {
    case 1: return flag_of(m_xline);
    case 2: return flag_of(m_yline);
    case 3: return flag_of(m_floor);
    case 4: return flag_of(m_member_sheet);
    default: return 1;
    }
}

bool side_tables::sheet_is_printable(int sheet_kind, int index) const {
    const int flag = sheet_print_flag(sheet_kind, index);
    return flag == 0 || (flag == 2 && sheet_kind != 3);
}

// Replaces the X and Y grid lines by sorted, generated lines; a direction without
// candidates gets an empty table (and its side file is removed). "完了" only when every
// side file was written.
static void replace_generated_lines(CveskplotDoc& doc, std::vector<double> (&values)[2]) {
    bool written = true;
    for (int direction = 0; direction < 2; ++direction) {
        std::vector<double>& list = values[direction];
        std::sort(list.begin(), list.end());
        const int count = static_cast<int>(list.size());
        doc.alloc_sheet_table(count + 1, direction);
        one_based_table<grid_line>& table = direction == 0 ? doc.m_xline : doc.m_yline;
        for (int k = 1; k <= count; ++k) {
            table[k].name = (direction == 0 ? "X" : "Y") + std::to_string(k);
            table[k].coord = list[k - 1];
        }
        (direction == 0 ? doc.m_xline : doc.m_yline).set_count(count);
        doc.fill_selector_combo(direction + 1);
        if (!doc.write_side_file(direction + 1)) written = false;
        doc.build_sheet_membership(direction + 1);
    }
    if (written) message_box("完了", MB_OK);
}

void CveskplotDoc::grid_lines_from_walls() {
    std::vector<double> values[2];
    for (int w : m_wall.indices()) {
        const wall_data& wall = m_wall[w];
        add_segment_candidates(
            values, node_coordinate(1, wall.corner[0]), node_coordinate(2, wall.corner[0]),
            node_coordinate(1, wall.corner[1]), node_coordinate(2, wall.corner[1]));
    }
    replace_generated_lines(*this, values);
}

void CveskplotDoc::grid_lines_from_columns() {
    std::unordered_set<int> corners;
    for (int w : m_wall.indices()) {
        corners.insert(std::begin(m_wall[w].corner), std::end(m_wall[w].corner));
    }
    std::vector<double> values[2];
    for (int m : m_member.indices()) {
        const member_data& member = m_member[m];
        if (!contains(member.symbol, "c")) continue;
        if (!corners.count(member.node_i) && !corners.count(member.node_j)) continue;
        add_segment_candidates(values, node_coordinate(1, member.node_i),
                               node_coordinate(2, member.node_i), node_coordinate(1, member.node_j),
                               node_coordinate(2, member.node_j));
    }
    replace_generated_lines(*this, values);
}
