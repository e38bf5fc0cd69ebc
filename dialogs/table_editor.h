// The table editor "通り編集" (Cfgriddlg): one of thirteen document tables in a cell grid,
// edited in place and written back into the document and its side file on OK.
// table_editor.cpp: window, modes, layouts and filling; table_editor_edit.cpp: cell
// editing, keys, clipboard, sorting and the joint row check; table_editor_write.cpp:
// write-back and cancel.
#pragma once

#include <QDialog>

#include <string>

#include "platform/qt/flex_grid.h"

class CveskplotDoc;
class QLabel;
class QPushButton;

// The tables of the editor.
enum grid_mode : int {
    grid_x_lines = 1,
    grid_y_lines = 2,
    grid_floors = 3,
    grid_member_files = 4,
    grid_joints = 5,
    grid_storey_heights = 6,
    grid_buckling_lengths = 7,
    grid_strengths = 8,
    grid_restraint_levels = 9,
    grid_n_value = 10,
    grid_rc_beams = 11,
    grid_walls = 12,
    grid_n_value_xy = 13,
};

// Reference strengths FC, FT, FB, FS (N/mm2, as cell texts) of timber grade 1 to 7; "0"
// four times for any other grade.
void get_reference_strength(int grade, std::string& fc, std::string& ft, std::string& fb,
                            std::string& fs);

// Counts a clip text: lines = carriage returns + 1; fields = 1 + the tabs before the first
// carriage return found from the second character on (all tabs when there is none).
void count_text_cells(int& fields, int& lines, const std::string& text);

class Cfgriddlg : public QDialog {
    Q_OBJECT

public:
    Cfgriddlg(CveskplotDoc& document, int mode, QWidget* parent = nullptr);
    ~Cfgriddlg() override;

    // Lays out and fills the table; 1 when the grid is shown, 0 when it stays hidden.
    int OnInitDialog();
    // OnInitDialog, then the modal run: IDOK or IDCANCEL.
    int DoModal();

    void OnSize(int cx, int cy);
    void sort_by_column(int col);
    void remove_empty_rows();

    // Cell editing and keys.
    void OnDblClickGrid();
    void OnKeyDownGrid(int& key_code, int shift);
    void OnClickGrid();
    void OnAddRows();
    void copy_to_clipboard(const std::string& text);
    std::string read_clipboard();
    void get_selection(int& row, int& col, int& far_row, int& far_col) const;
    void check_joint_row(int row);

    // Write-back and cancel.
    void OnOK();
    void OnCancel();

    CMsflexgrid1& grid() { return *m_grid; }
    int mode() const { return m_mode; }

    std::string m_clip;
    int m_modified = 0;
    int m_col[33] = {};  // base column, then offsets 0..31 of the joint table's columns

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    // table_editor.cpp
    void restore_placement();
    void save_placement();
    void lay_out_columns();
    bool fill_rows();
    void fill_record_row(int& row);
    bool fill_joint_table();
    void fill_joint_row(int row, int member);
    void colour_joint_rows();
    bool fill_n_value_table();
    void fill_wall_table();
    void redraw_view();
    // table_editor_edit.cpp
    void paste_clipboard();
    void find_member();
    void delete_selection();
    void edit_choice_cell(int kind);
    void edit_text_cell(bool follow_up);
    bool cell_value(int col, const std::string& typed, bool empty_allowed,
                    std::string& value) const;
    void choose_member_file();
    // table_editor_write.cpp
    void write_sheet_table();
    void write_joints();
    void write_storey_heights();
    void write_buckling_lengths();
    void write_strengths();
    void write_restraint_heights();
    void write_n_values();
    void write_rc_bars();
    void write_walls();
    int data_rows_kept();

    CveskplotDoc& m_doc;
    int m_mode;
    CMsflexgrid1* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_add_rows;
    QLabel* m_legends[6];
};
