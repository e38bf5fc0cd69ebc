// CMsflexgrid1: the cell grid of the table editor. A table view over a table model that
// holds the texts and background colours of every cell; row 0 is the heading row (shown in
// the view's header), fixed columns are shaded and never become the current cell. The
// properties and methods are those of the editor's grid: the current cell (Row, Col) is the
// selection's anchor and (RowSel, ColSel) its far corner, which may lie above or left of it.
// The user never makes a fixed column current; the program may (to sort by it).
#pragma once

#include <QTableView>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class flex_grid_model;

// A cell background as 0xFFRRGGBB; 0 is the grid's own colour.
constexpr std::uint32_t flex_rgb(int red, int green, int blue) {
    return 0xFF000000u | (static_cast<std::uint32_t>(red) << 16) |
           (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

constexpr int flexSortGenericAscending = 1;

class CMsflexgrid1 : public QTableView {
    Q_OBJECT

public:
    explicit CMsflexgrid1(QWidget* parent = nullptr);
    ~CMsflexgrid1() override;

    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    int FixedCols() const { return m_fixed_cols; }
    void SetFixedCols(int cols);
    int TopRow() const;
    void SetTopRow(int row);
    // Setting the current row or column makes the current cell the whole selection.
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);
    int RowSel() const { return m_row_sel; }
    void SetRowSel(int row);
    int ColSel() const { return m_col_sel; }
    void SetColSel(int col);
    // Text of the current cell.
    std::string Text() const { return TextMatrix(m_row, m_col); }
    void SetText(const std::string& text) { SetTextMatrix(m_row, m_col, text); }
    std::string TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);
    // Widths and the heading row's height in twips (15 to a pixel); width 0 hides a column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    void SetRowHeight(int row, int twips);
    // Widens every shown column to its heading and the texts of its cells, and the heading
    // row to its lines, as the grid's fonts draw them; wider settings stay.
    void fit_to_texts();
    // Background of the current cell.
    std::uint32_t CellBackColor() const { return cell_back_color(m_row, m_col); }
    void SetCellBackColor(std::uint32_t color) { set_cell_back_color(m_row, m_col, color); }
    std::uint32_t cell_back_color(int row, int col) const;
    void set_cell_back_color(int row, int col, std::uint32_t color);
    // The selection as text: cells separated by tabs, rows by carriage returns. Setting it
    // spreads the fields and lines over the selection from its top left cell.
    std::string Clip() const;
    void SetClip(const std::string& text);
    // Generic ascending sort of whole rows (texts and colours) by the columns Col to ColSel:
    // the rows Row to RowSel, or every data row when Row equals RowSel.
    void Sort(int order);
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool redraw);
    // The cell under the mouse at the last press (row 0 for the heading row).
    int MouseRow() const { return m_mouse_row; }
    int MouseCol() const { return m_mouse_col; }
    // Inserts a row (fields separated by tabs) before `index`, or at the end when -1.
    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);
    // Empties every cell's text and colour; rows and columns stay.
    void Clear();
    void Refresh();

    // Events of the grid. KeyDown comes before the grid's own key handling; setting the key
    // code to 0 consumes the key. Shift mask: 1 Shift, 2 Ctrl, 4 Alt. Key codes are the
    // framework's virtual keys (F2 0x71, Delete 0x2E, letters their capitals).
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    std::function<void(int& key_code, int shift)> on_key_down;

    // Fixed columns are never scrolled out of view; other cells come out from under them.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The rectangle of a data cell in the viewport (for tests and tools).
    QRect cell_rect(int row, int col) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void selection_from_view();
    void selection_to_view();
    void set_mouse_cell(const QPoint& position);
    void apply_column_widths();
    int fixed_width() const;
    void place_fixed_view();

    flex_grid_model* m_model;
    QTableView* m_fixed_view;  // the fixed columns, over the left of the viewport
    std::vector<int> m_col_twips = std::vector<int>(2, -1);  // -1 the default width
    int m_fixed_cols = 0;
    int m_row = 1, m_col = 0, m_row_sel = 1, m_col_sel = 0;
    int m_mouse_row = 0, m_mouse_col = 0;
    bool m_redraw = true;
    bool m_syncing = false;
};
