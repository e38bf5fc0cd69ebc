// The table editor's cell editing: the value, choice and member-file dialogs on a double
// click or F2, Delete, copy and paste through the system clipboard, finding a member,
// adding rows, sorting by a heading click, and the joint table's row check.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "dialogs/table_editor.h"
#include "dialogs/table_editor_colours.h"
#include "model/dialog_data.h"
#include "model/document.h"
#include "platform/text.h"
#include "platform/typed_numbers.h"
#include "platform/ui.h"
#include "rules/joint_codes.h"

namespace {

// Key codes as OnKeyDownGrid receives them. Letters are compared as 'C', 'V' and 'F' in the same
// numbering.
constexpr int key_f2 = 0x71;
constexpr int key_delete = 0x2E;
// Compared for equality, so Ctrl together with another modifier does not trigger copy, paste or
// find.
constexpr int shift_ctrl = 2;
constexpr int joint_last_col = 19;  // the joint table's edits and pastes stop here

// choice_list kind of a column, 0 for a text column.
int choice_kind(int mode, int col) {
    // The result goes to Cedit_dlg2 as its list kind. The file path column of the member file
    // table is not listed here, because OnDblClickGrid handles it before asking for a kind.
    switch (mode) {
    case grid_x_lines:
    case grid_y_lines: return col == 2 ? 1 : col == 3 ? 2 : 0;
    case grid_floors: return col == 3 ? 1 : col == 4 ? 2 : 0;
    case grid_member_files: return col == 2 ? 3 : col == 4 ? 1 : col == 5 ? 2 : 0;
    case grid_joints: return col == 3 || col == 9 ? 5 : 0;
    case grid_strengths: return col == 6 ? 4 : 0;
    case grid_rc_beams: return col == 6 ? 6 : 0;
    default: return 0;
    }
}

// Both corners are inclusive. selected_range orders them, so loops can run upwards from r1 to r2
// and from c1 to c2.
struct cell_range {
    int r1, c1, r2, c2;
};

enum class number_kind { none, real, integer };

// Which columns hold numbers (read back with atof or atoi); the others hold texts.
number_kind column_number_kind(int mode, int col) {
    auto in = [col](std::initializer_list<int> cols) {
        return std::find(cols.begin(), cols.end(), col) != cols.end();
    };
    const auto real_or_integer = [&](std::initializer_list<int> reals,
                                     std::initializer_list<int> integers) {
        return in(reals)      ? number_kind::real
               : in(integers) ? number_kind::integer
                              : number_kind::none;
    };
    switch (mode) {
    case grid_x_lines:
    case grid_y_lines: return real_or_integer({1}, {2, 3});
    case grid_floors: return real_or_integer({1, 2}, {3, 4});
    case grid_member_files: return real_or_integer({3}, {2, 4, 5});
    case grid_joints: return real_or_integer({4, 5, 7, 8, 10, 11, 13, 14, 15, 17, 18}, {6, 12});
    case grid_storey_heights: return real_or_integer({1, 2, 3}, {});
    case grid_buckling_lengths: return real_or_integer({1, 2}, {0});
    case grid_strengths: return real_or_integer({2, 3, 4, 5}, {6});
    case grid_restraint_levels: return real_or_integer({0}, {});
    case grid_n_value: return col >= 3 && col <= 11 ? number_kind::real : real_or_integer({}, {12});
    case grid_rc_beams: return real_or_integer({}, {6});
    case grid_walls: return real_or_integer({3, 4}, {});
    case grid_n_value_xy:
        return (col >= 3 && col <= 14) || (col >= 16 && col <= 18) ? number_kind::real
                                                                   : real_or_integer({}, {15});
    default: return number_kind::none;
    }
}

}  // namespace

void get_reference_strength(int grade, std::string& fc, std::string& ft, std::string& fb,
                            std::string& fs) {
    // The row index is the grade itself, so row 0 serves every grade outside 1 to 7.
    static const char* const strengths[8][4] = {
        {"0", "0", "0", "0"},
        {"17.7", "13.5", "22.2", "1.8"},
        {"19.2", "14.4", "24.0", "1.8"},
        {"23.4", "17.4", "29.4", "1.8"},
        {"20.7", "16.2", "26.7", "2.1"},
        {"11.4", "8.4", "13.8", "2.1"},
        {"18.0", "13.2", "22.2", "2.1"},
        {"25.9", "22.4", "33.0", "2.7"},
    };
    const auto& row = strengths[grade >= 1 && grade <= 7 ? grade : 0];
    fc = row[0];
    ft = row[1];
    fb = row[2];
    fs = row[3];
}

void count_text_cells(int& fields, int& lines, const std::string& text) {
    fields = 0;
    lines = 0;
    lines = static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1;
    // A carriage return in first position does not end the first line: "\ra\tb" counts as 2 lines
    // and 2 fields. Empty text counts as 1 line and 1 field.
    const std::size_t first_line_end = text.size() > 1 ? text.find('\r', 1) : std::string::npos;
    const auto end = first_line_end == std::string::npos
                         ? text.end()
                         : text.begin() + static_cast<long>(first_line_end);
    fields = 1 + static_cast<int>(std::count(text.begin(), end, '\t'));
}

void Cfgriddlg::get_selection(int& row, int& col, int& far_row, int& far_col) const {
    row = m_grid->Row();
    col = m_grid->Col();
    far_row = m_grid->RowSel();
    far_col = m_grid->ColSel();
}

namespace {

// The selection as a rectangle of data cells, whichever way it was dragged.
cell_range selected_range(const Cfgriddlg& dialog) {
    int row, col, far_row, far_col;
    dialog.get_selection(row, col, far_row, far_col);
    // Row 0 holds the headings and is cut off, while column 0 counts as data. A drag from row 7 up
    // to row 3 gives rows 3 to 7; a selection wholly in the headings gives r1 = 1 and r2 = 0, so
    // row loops do nothing.
    return {std::max(1, std::min(row, far_row)), std::min(col, far_col), std::max(row, far_row),
            std::max(col, far_col)};
}

// SetClip takes no target of its own and writes through the grid's selection, so a paste has to
// set the selection first.
void select_range(CMsflexgrid1& grid, const cell_range& range) {
    grid.SetRow(range.r1);
    grid.SetCol(range.c1);
    grid.SetRowSel(range.r2);
    grid.SetColSel(range.c2);
}

}  // namespace

// ---- double click and F2 -------------------------------------------------------------

void Cfgriddlg::OnDblClickGrid() {
    const int row = m_grid->Row(), col = m_grid->Col();
    // The heading row is not editable.
    if (row < 1 || row >= m_grid->Rows()) return;
    if (m_mode == grid_joints && col >= joint_last_col) return;
    // Tested before the choice columns, since this cell takes a path from the file dialog instead
    // of typed text.
    if (m_mode == grid_member_files && col == 1) {
        choose_member_file();
        return;
    }
    if (const int kind = choice_kind(m_mode, col)) {
        // With Ctrl held, a choice cell is typed as free text and the joint row check is not run.
        if (is_key_down(modifier_key::control)) {
            edit_text_cell(false);
        } else {
            edit_choice_cell(kind);
        }
        return;
    }
    // A grade above 0 in column 6 supplies the four strengths, so they cannot be typed over here.
    // Grade 0 leaves them open for own values.
    if (m_mode == grid_strengths && col >= 2 && col <= 5 && to_int(m_grid->TextMatrix(row, 6)) > 0)
        return;
    edit_text_cell(true);
}

// A member list is read from the model's folder only (a stored path resolves there), so one
// chosen elsewhere is refused: it would give an empty sheet.
void Cfgriddlg::choose_member_file() {
    file_open_dialog dialog;
    dialog.default_extension = "mem";
    dialog.filter = "*.mem|*.mem|";
    dialog.hide_read_only = false;
    if (run_modal(dialog) != IDOK) return;
    std::error_code error;
    if (fs::weakly_canonical(dialog.chosen.parent_path(), error) !=
        fs::weakly_canonical(m_doc.m_folder, error)) {
        message_box("部材ファイルはモデルと同じフォルダー（" + path_to_utf8(m_doc.m_folder) +
                        "）にあるものを選んで下さい。",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    const int row = m_grid->Row();
    m_grid->SetTextMatrix(row, 1, path_to_utf8(dialog.chosen));
    if (m_grid->TextMatrix(row, 0).empty()) {
        m_grid->SetTextMatrix(row, 0,
                              replace_all(path_to_utf8(dialog.chosen.filename()), ".mem", ""));
    }
    m_modified = 1;
}

// OK with no entry selected reports index -1 and counts as キャンセル.
void Cfgriddlg::edit_choice_cell(int kind) {
    const int row = m_grid->Row(), col = m_grid->Col();
    Cedit_dlg2 dialog;
    dialog.m_list_kind = kind;
    // Joint cells hold the code's text, not an index, so their list starts at entry 0. The other
    // tables store the index itself, and a negative one is raised to 0.
    dialog.m_initial =
        m_mode == grid_joints ? 0 : std::max(0, to_int(m_grid->TextMatrix(row, col)));
    if (run_modal(dialog) != IDOK || dialog.m_index < 0) return;
    m_modified = 1;
    if (m_mode == grid_joints) {
        m_grid->SetTextMatrix(row, col, dialog.m_text);
        const double capacity = joint_class_capacity(dialog.m_text);
        // A class with its own capacity replaces the length cell and sets the count to 0: a choice
        // in column 3 writes columns 4 and 5. With capacity 0 both cells keep their values. This
        // has to happen before check_joint_row, which reads them.
        if (capacity != 0.0) {
            m_grid->SetTextMatrix(row, col + 1, strprintf("%.2f", capacity));
            m_grid->SetTextMatrix(row, col + 2, "0");
        }
        check_joint_row(row);
        return;
    }
    m_grid->SetTextMatrix(row, col, strprintf("%d", dialog.m_index));
    // Choosing grade 3 writes 23.4, 17.4, 29.4 and 1.8 into columns 2 to 5. Index 0 keeps the
    // strengths already there.
    if (m_mode == grid_strengths && dialog.m_index != 0) {
        std::string strength[4];
        get_reference_strength(dialog.m_index, strength[0], strength[1], strength[2], strength[3]);
        for (int k = 0; k < 4; ++k) m_grid->SetTextMatrix(row, 2 + k, strength[k]);
    }
}

// The text a cell takes: in a number column the number in ASCII (full-width digits read as
// digits); false, with a message naming the column, for no number or one out of range. An
// empty text passes where `empty_allowed` (a paste, like Delete, may empty a cell).
bool Cfgriddlg::cell_value(int col, const std::string& typed, bool empty_allowed,
                           std::string& value) const {
    const number_kind kind = column_number_kind(m_mode, col);
    if (kind == number_kind::none || (empty_allowed && trim(ascii_number_text(typed)).empty())) {
        value = typed;
        return true;
    }
    const typed_number number =
        kind == number_kind::integer ? read_typed_integer(typed) : read_typed_number(typed);
    if (number.fault != typed_fault::none) {
        const std::string heading =
            replace_all(replace_all(m_grid->TextMatrix(0, col), "\r", " "), "\n", " ");
        message_box(typed_fault_message(heading, number.fault), MB_OK | MB_ICONWARNING);
        return false;
    }
    value = number.text;
    return true;
}

void Cfgriddlg::edit_text_cell(bool follow_up) {
    const int row = m_grid->Row(), col = m_grid->Col();
    Cedit dialog;
    dialog.m_value = m_grid->TextMatrix(row, col);
    if (run_modal(dialog) != IDOK) return;
    std::string value;
    if (!cell_value(col, dialog.m_value, false, value)) return;
    m_modified = 1;
    m_grid->SetTextMatrix(row, col, value);
    if (follow_up && m_mode == grid_joints) {
        check_joint_row(row);
        redraw_view();
    }
}

// ---- keys ------------------------------------------------------------------------------

void Cfgriddlg::OnKeyDownGrid(int& key_code, int shift) {
    // key_code is a reference: a key handled here is set to 0 before its action runs, and any
    // other key goes back to the caller unchanged.
    if (key_code == key_f2) {
        key_code = 0;
        OnDblClickGrid();
    } else if (key_code == key_delete) {
        key_code = 0;
        delete_selection();
    } else if (shift == shift_ctrl && key_code == 'C') {
        key_code = 0;
        m_clip = m_grid->Clip();
        copy_to_clipboard(m_clip);
    } else if (shift == shift_ctrl && key_code == 'V') {
        key_code = 0;
        paste_clipboard();
    } else if (shift == shift_ctrl && key_code == 'F' &&
               (m_mode == grid_joints || m_mode == grid_n_value || m_mode == grid_n_value_xy)) {
        key_code = 0;
        find_member();
    }
}

void Cfgriddlg::delete_selection() {
    // Fewer than two rows means there is nothing below the headings.
    if (m_grid->Rows() < 2) return;
    cell_range range = selected_range(*this);
    if (m_mode == grid_joints) {
        // A selection starting beyond the last editable joint column is ignored, and one that
        // merely reaches past it is cut back, so the result columns are not cleared.
        if (range.c1 > joint_last_col) return;
        range.c2 = std::min(range.c2, joint_last_col);
    }
    m_modified = 1;
    for (int r = range.r1; r <= range.r2; ++r) {
        for (int c = range.c1; c <= range.c2; ++c) m_grid->SetTextMatrix(r, c, "");
        if (m_mode == grid_joints) check_joint_row(r);
    }
}

void Cfgriddlg::copy_to_clipboard(const std::string& text) {
    if (!clipboard_set_text(text)) message_box("クリップボードが開けません", MB_OK);
}

std::string Cfgriddlg::read_clipboard() { return clipboard_text(); }

// Clipboard rows end with CR LF, LF or CR (the service hands them over as LF); one trailing
// row end, as spreadsheets copy it, is dropped. Rows are separated by CR in the clip text,
// fields by tabs. The texts are laid out over the cells first; a number column that would
// take no number refuses the whole paste (with its message) and no cell changes.
void Cfgriddlg::paste_clipboard() {
    if (m_grid->Rows() < 2) return;
    cell_range range = selected_range(*this);
    const int last_col = m_mode == grid_joints ? joint_last_col : m_grid->Cols() - 1;
    if (range.c1 > last_col) return;
    range.c2 = std::min(range.c2, last_col);
    std::string text = read_clipboard();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    const std::string clip = replace_all(text, "\n", "\r");
    int fields = 0, lines = 0;
    count_text_cells(fields, lines, clip);
    if (lines > 1 && range.r1 == range.r2 && range.c1 == range.c2) {
        range.r2 = std::min(range.r1 + lines - 1, m_grid->Rows() - 1);
        range.c2 = std::min(range.c1 + fields - 1, last_col);
    }
    struct cell_text {
        int row, col;
        std::string text;
    };
    std::vector<cell_text> cells;
    const std::vector<std::string> rows = split_at(clip, '\r');
    for (int r = range.r1; r <= range.r2; ++r) {
        if (lines == 1 && fields == 1) {  // one text into every selected cell
            for (int c = range.c1; c <= range.c2; ++c) cells.push_back({r, c, clip});
            continue;
        }
        // One line goes into every selected row; several lines row by row from the top.
        const std::size_t line = lines == 1 ? 0 : static_cast<std::size_t>(r - range.r1);
        if (line >= rows.size()) break;
        const std::vector<std::string> texts = split_at(rows[line], '\t');
        const int right = lines == 1 ? std::min(range.c1 + fields - 1, last_col) : range.c2;
        for (int c = range.c1; c <= right && c - range.c1 < static_cast<int>(texts.size()); ++c)
            cells.push_back({r, c, texts[c - range.c1]});
    }
    for (cell_text& cell : cells)
        if (!cell_value(cell.col, cell.text, true, cell.text)) return;

    const bool redraw = m_grid->Redraw();
    m_grid->SetRedraw(false);
    m_modified = 1;
    m_clip = clip;
    for (const cell_text& cell : cells) m_grid->SetTextMatrix(cell.row, cell.col, cell.text);
    select_range(*m_grid, range);
    if (m_mode == grid_joints)
        for (int r = range.r1; r <= range.r2; ++r) check_joint_row(r);
    m_grid->SetRedraw(redraw);
    redraw_view();
}

void Cfgriddlg::find_member() {
    Cedit dialog;
    if (run_modal(dialog) != IDOK) return;
    const std::string number = trim(ascii_number_text(dialog.m_value));
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, 1) != number) continue;
        m_grid->SetRow(r);
        m_grid->SetTopRow(r);
        return;
    }
}

// ---- rows and sorting ----------------------------------------------------------------------

void Cfgriddlg::OnAddRows() {
    // These two tables get no extra rows.
    if (m_mode == grid_storey_heights || m_mode == grid_strengths) return;
    for (int k = 0; k < 10; ++k) m_grid->AddItem("");
}

void Cfgriddlg::OnClickGrid() {
    if (m_mode != grid_joints && m_mode != grid_n_value_xy) return;
    // Only a click on the heading row sorts.
    if (m_grid->MouseRow() == 0 && m_grid->MouseCol() >= 0) sort_by_column(m_grid->MouseCol());
}

// ---- joint row check ---------------------------------------------------------------------

void Cfgriddlg::check_joint_row(int row) {
    CMsflexgrid1& g = *m_grid;
    const int member = to_int(g.TextMatrix(row, 0));
    // A row whose number is not a member of the document keeps its old results.
    if (!m_doc.m_member.holds(member)) return;
    const int mode = joint_check_mode(m_doc);
    double ratio[2], trial[2][2];
    for (int end = 0; end < 2; ++end) {
        // Each end has six input columns, from 3 for end i and from 9 for end j: code, length,
        // count, angle code, bend capacity and bend height.
        const int base = 3 + 6 * end;
        const int angle_code = to_int(g.TextMatrix(row, base + 3));
        joint_check_args args;
        args.code = g.TextMatrix(row, base);
        args.member = member;
        args.mode = mode;
        args.length = to_double(g.TextMatrix(row, base + 1));
        args.count = to_double(g.TextMatrix(row, base + 2));
        args.angle = m_doc.joint_direction_angle(member, angle_code);
        args.bend_capacity = to_double(g.TextMatrix(row, base + 4));
        args.bend_height = to_double(g.TextMatrix(row, base + 5));
        // This writes to the document's member at once, while the dialog is still open, and not
        // through the grid.
        m_doc.m_member[member].joint_snapshot[end] = {angle_code, args.length, args.count};
        ratio[end] = end == 0 ? m_doc.max_joint_ratio_i(args) : m_doc.max_joint_ratio_j(args);
        // The trial ratios reuse the same inputs and differ only in the flag.
        for (int flag = 0; flag < 2; ++flag) {
            args.flag = flag;
            trial[end][flag] =
                end == 0 ? m_doc.trial_joint_ratio_i(args) : m_doc.trial_joint_ratio_j(args);
        }
    }
    // paste_clipboard calls this with redraw already off. Restoring the saved state, instead of
    // switching redraw on, keeps the grid still until the whole paste is done.
    const bool redraw = g.Redraw();
    g.SetRedraw(false);
    for (int end = 0; end < 2; ++end) {
        // Results go to columns 27 and 28 (ratio, verdict) and 31 and 32 (trials) for end i, and
        // to 29, 30, 33 and 34 for end j.
        const int ratio_col = 27 + 2 * end, trial_col = 31 + 2 * end;
        g.SetTextMatrix(row, ratio_col, strprintf("%1.2f", ratio[end]));
        g.SetTextMatrix(row, trial_col, strprintf("%1.2f", trial[end][0]));
        g.SetTextMatrix(row, trial_col + 1, strprintf("%1.2f", trial[end][1]));
        const double r = ratio[end];
        // Verdict and colour use the unrounded ratio, so 0.997 is shown as "1.00" but still gets
        // "OK".
        g.SetTextMatrix(row, ratio_col + 1, row_check_verdict(r));
        g.set_cell_back_color(row, ratio_col + 1, r >= 1.0 ? colour_red : colour_light);
        g.set_cell_back_color(row, trial_col, trial_ratio_colour(trial[end][0], colour_white));
        // The second trial has no warning steps: 0.93 turns the first trial's cell orange but
        // leaves this one white.
        g.set_cell_back_color(row, trial_col + 1, trial[end][1] >= 1.0 ? colour_red : colour_white);
    }
    g.Refresh();
    g.SetRedraw(redraw);
}
