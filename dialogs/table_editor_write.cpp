// The table editor's write-back on OK (the grid into the document's table, the
// recomputations that depend on it, the side file) and the question on キャンセル.
#include "dialogs/table_editor.h"
#include "dialogs/table_editor_colours.h"
#include "model/document.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "rules/joint_codes.h"

namespace {

// The selector list of each sheet kind, as the grid-line modes number them.
constexpr int selector_of_mode[5] = {0, selector_xline, selector_yline, selector_floor,
                                     selector_member_file};

// Name of sheet `index` of a sheet kind 1..4; "" when there is none.
std::string sheet_name(const CveskplotDoc& doc, int kind, int index) {
    auto name_in = [index](const auto& table) {
        return table.valid(index) ? table[index].name : std::string();
    };
    switch (kind) {
    case 1: return name_in(doc.m_xline);
    case 2: return name_in(doc.m_yline);
    case 3: return name_in(doc.m_floor);
    case 4: return name_in(doc.m_member_sheet);
    default: return {};
    }
}

// First sheet of the kind with that name; 0 when the name is gone.
int find_sheet_by_name(const CveskplotDoc& doc, int kind, const std::string& name) {
    const int count = kind == 1   ? doc.m_xline.count()
                      : kind == 2 ? doc.m_yline.count()
                      : kind == 3 ? doc.m_floor.count()
                                  : doc.m_member_sheet.count();
    for (int i = 1; i <= count; ++i)
        if (sheet_name(doc, kind, i) == name) return i;
    return 0;
}

template <class T>
const T* old_record(const one_based_table<T>& table, const std::string& name) {
    for (int i : table.indices())
        if (table[i].name == name) return &table[i];
    return nullptr;
}

}  // namespace

void Cfgriddlg::OnOK() {
    save_placement();
    switch (m_mode) {
    case grid_x_lines:
    case grid_y_lines:
    case grid_floors:
    case grid_member_files: write_sheet_table(); break;
    case grid_joints: write_joints(); break;
    case grid_storey_heights: write_storey_heights(); break;
    case grid_buckling_lengths: write_buckling_lengths(); break;
    case grid_strengths: write_strengths(); break;
    case grid_restraint_levels: write_restraint_heights(); break;
    case grid_n_value:
    case grid_n_value_xy: write_n_values(); break;
    case grid_rc_beams: write_rc_bars(); break;
    case grid_walls: write_walls(); break;
    default: break;
    }
    accept();
}

void Cfgriddlg::OnCancel() {
    save_placement();
    if (m_modified == 1 &&
        message_box("保存していません\nキャンセルしますか？", MB_OKCANCEL) == IDCANCEL)
        return;
    QDialog::reject();
}

void Cfgriddlg::reject() { OnCancel(); }

// The data rows left after the empty rows are removed; 0 when the only one is empty.
int Cfgriddlg::data_rows_kept() {
    remove_empty_rows();
    const int rows = m_grid->Rows() - 1;
    if (rows == 1 && m_grid->TextMatrix(1, 0).empty()) return 0;
    return rows;
}

// Grid lines, floor levels and member-file sheets: every named row in grid order (X and Y
// lines sorted by coordinate first); the fields the table does not show come from the old
// record of the same name. The current sheet is chosen again by its name.
void Cfgriddlg::write_sheet_table() {
    CMsflexgrid1& g = *m_grid;
    const int kind = m_mode;
    const bool current_kind = m_doc.m_sheet_kind == kind;
    const std::string current_name =
        current_kind ? sheet_name(m_doc, kind, m_doc.m_sheet_index) : std::string();
    if (kind == grid_x_lines || kind == grid_y_lines) sort_by_column(1);
    std::vector<int> rows;
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, 0).empty()) rows.push_back(r);
    const int n = static_cast<int>(rows.size());
    auto text = [&](int i, int col) { return g.TextMatrix(rows[i - 1], col); };
    if (kind == grid_member_files) {
        const one_based_table<member_sheet> old_table = m_doc.m_member_sheet;
        m_doc.alloc_sheet_table(n + 1, kind - 1);
        m_doc.m_member_sheet.set_count(n);
        for (int i = 1; i <= n; ++i) {
            member_sheet& sheet = m_doc.m_member_sheet[i];
            if (const member_sheet* old = old_record(old_table, text(i, 0))) sheet = *old;
            sheet.name = text(i, 0);
            sheet.list_file = text(i, 1);
            sheet.direction = to_int(text(i, 2));
            sheet.angle = to_double(text(i, 3));
            sheet.print_flag = to_int(text(i, 4));
            sheet.sheet_type = to_int(text(i, 5));
        }
    } else {
        one_based_table<grid_line>& table = kind == 1   ? m_doc.m_xline
                                            : kind == 2 ? m_doc.m_yline
                                                        : m_doc.m_floor;
        const one_based_table<grid_line> old_table = table;
        m_doc.alloc_sheet_table(n + 1, kind - 1);
        table.set_count(n);
        const bool is_floor = kind == grid_floors;
        for (int i = 1; i <= n; ++i) {
            grid_line& line = table[i];
            if (const grid_line* old = old_record(old_table, text(i, 0))) line = *old;
            int c = 0;
            line.name = text(i, c++);
            line.coord = to_double(text(i, c++));
            line.coord_high = is_floor ? to_double(text(i, c++)) : line.coord_high;
            line.print_flag = to_int(text(i, c++));
            line.sheet_type = to_int(text(i, c++));
        }
    }
    m_doc.fill_selector_combo(kind);
    m_doc.write_side_file(kind);
    m_doc.build_sheet_membership(kind);
    if (!current_kind) return;
    const int index = find_sheet_by_name(m_doc, kind, current_name);
    m_doc.m_sheet_kind = index != 0 ? kind : 0;
    m_doc.m_sheet_index = index;
    if (m_doc.m_frame) {
        if (combo_box* combo = m_doc.m_frame->selector_combo(selector_of_mode[kind]))
            combo->set_current_selection(index - 1);
        m_doc.m_frame->set_view_sheet(m_doc.m_sheet_kind, index);
    }
}

void Cfgriddlg::write_joints() {
    CMsflexgrid1& g = *m_grid;
    const int mode = joint_check_mode(m_doc);
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).empty()) continue;
        const int member = to_int(g.TextMatrix(r, 0));
        if (!m_doc.m_member.valid(member)) continue;
        member_data& m = m_doc.m_member[member];
        for (int end = 0; end < 2; ++end) {
            const int base = 3 + 6 * end;
            m.joint_type[end] = g.TextMatrix(r, base);
            m.joint_length[end] = to_double(g.TextMatrix(r, base + 1));
            m.joint_count[end] = to_double(g.TextMatrix(r, base + 2));
            m.joint_angle[end] = to_int(g.TextMatrix(r, base + 3));
            m.joint_bending[end] = to_double(g.TextMatrix(r, base + 4));
            m.joint_bending[2 + end] = to_double(g.TextMatrix(r, base + 5));
            const double capacity = joint_class_capacity(m.joint_type[end]);
            if (capacity != 0.0) m.joint_length[end] = capacity;
        }
        m.defect_override = to_double(g.TextMatrix(r, 15));
        m.ank_text = g.TextMatrix(r, 16);
        m.char_loss[0] = to_double(g.TextMatrix(r, 17));
        m.char_loss[1] = to_double(g.TextMatrix(r, 18));
        for (int end = 0; end < 2; ++end) {
            if (m.joint_length[end] * m.joint_count[end] == 0.0 && m.joint_type[end].empty()) {
                m.joint_length[end] = 0.0;
                m.joint_count[end] = 0.0;
            }
        }
        m_doc.judge_member_joints(member, mode);
    }
    m_doc.write_side_file(5);
}

// Storey 3 has no storey height in the table ("---"); its drift and N-value heights are
// taken like those of storeys 1 and 2.
void Cfgriddlg::write_storey_heights() {
    for (int s = 1; s <= 3; ++s) {
        m_doc.m_drift_height[s] = to_double(m_grid->TextMatrix(s, 2));
        if (s <= 2) m_doc.m_storey_height[s] = to_double(m_grid->TextMatrix(s, 1));
        m_doc.m_nvalue_height[s] = to_double(m_grid->TextMatrix(s, 3));
    }
    m_doc.compute_wall_differences();
    m_doc.make_joint_labels();
    m_doc.calc_storey_forces();
    m_doc.write_side_file(6);
}

void Cfgriddlg::write_buckling_lengths() {
    const int n = data_rows_kept();
    m_doc.alloc_side_table(n + 1, 0);
    m_doc.m_lk.set_count(n);
    for (int i = 1; i <= n; ++i) {
        m_doc.m_lk[i].key = to_int(m_grid->TextMatrix(i, 0));
        m_doc.m_lk[i].length[0] = to_double(m_grid->TextMatrix(i, 1));
        m_doc.m_lk[i].length[1] = to_double(m_grid->TextMatrix(i, 2));
    }
    m_doc.write_side_file(7);
}

void Cfgriddlg::write_strengths() {
    for (int i = 1; m_doc.m_material.valid(i) && i < m_grid->Rows(); ++i) {
        const int grade = to_int(m_grid->TextMatrix(i, 6));
        if (grade != 0) {
            std::string strength[4];
            get_reference_strength(grade, strength[0], strength[1], strength[2], strength[3]);
            for (int k = 0; k < 4; ++k) m_grid->SetTextMatrix(i, 2 + k, strength[k]);
        }
        property_row& material = m_doc.m_material[i];
        for (int k = 0; k < 4; ++k) material.strength[k] = to_double(m_grid->TextMatrix(i, 2 + k));
        material.species = grade;
    }
    m_doc.write_side_file(8);
}

void Cfgriddlg::write_restraint_heights() {
    sort_by_column(0);
    const int n = data_rows_kept();
    m_doc.alloc_side_table(n + 1, 2);
    m_doc.m_fl.set_count(n);
    for (int i = 1; i <= n; ++i) m_doc.m_fl[i].height = to_double(m_grid->TextMatrix(i, 0));
    m_doc.write_side_file(9);
}

void Cfgriddlg::write_n_values() {
    CMsflexgrid1& g = *m_grid;
    const bool per_direction = m_mode == grid_n_value_xy;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).empty()) continue;
        const int member = to_int(g.TextMatrix(r, 0));
        if (!m_doc.m_member.valid(member)) continue;
        member_data& m = m_doc.m_member[member];
        auto value = [&](int col) { return to_double(g.TextMatrix(r, col)); };
        for (int s = 1; s <= 3; ++s) {
            const int base = per_direction ? 3 + 4 * (s - 1) : 3 + 3 * (s - 1);
            m.nv_height[s] = value(base);
            if (per_direction) {
                m.nv_wall_diff_xy[s][0] = value(base + 1);
                m.nv_wall_diff_xy[s][1] = value(base + 2);
                m.nv_factor_b[s] = value(base + 3);
            } else {
                m.nv_wall_diff[s] = value(base + 1);
                m.nv_factor_b[s] = value(base + 2);
            }
        }
        m.nv_storey = to_int(g.TextMatrix(r, per_direction ? 15 : 12));
        if (per_direction) {
            m.nv_reaction_b = value(16);
            m.nv_a_correction[0] = value(17);
            m.nv_a_correction[1] = value(18);
        }
    }
    m_doc.compute_n_values();
    m_doc.make_joint_labels();
    m_doc.write_side_file(5);
}

void Cfgriddlg::write_rc_bars() {
    CMsflexgrid1& g = *m_grid;
    for (int i = 1; m_doc.m_section.valid(i) && i < g.Rows(); ++i) {
        for (int c = 3; c <= 7; ++c)
            if (g.TextMatrix(i, c).empty()) g.SetTextMatrix(i, c, "-");
        section_data& section = m_doc.m_section[i];
        section.bar_tension = g.TextMatrix(i, 3);
        section.bar_compression = g.TextMatrix(i, 4);
        section.stirrup = g.TextMatrix(i, 5);
        section.hook = to_int(g.TextMatrix(i, 6));
        section.concrete = g.TextMatrix(i, 7);
    }
    m_doc.write_side_file(11);
}

void Cfgriddlg::write_walls() {
    CMsflexgrid1& g = *m_grid;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, 0).empty()) continue;
        const int wall = to_int(g.TextMatrix(r, 0));
        if (!m_doc.m_wall.valid(wall)) continue;
        m_doc.m_wall[wall].table_value[0] = to_double(g.TextMatrix(r, 3));
        m_doc.m_wall[wall].table_value[1] = to_double(g.TextMatrix(r, 4));
    }
    m_doc.write_side_file(12);
}
