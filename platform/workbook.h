// Workbooks: a spreadsheet object model in memory (application, workbooks, worksheets,
// ranges with values, fonts, colours, borders, number formats, column widths, sort, page
// breaks, page setup and frozen panes), shaped like the automation objects the report
// writers call. SaveAs writes the whole workbook as Office Open XML through libxlsxwriter,
// atomically (a failed save keeps the old file).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

// ---- cell values ----------------------------------------------------------------------

// A cell value as the automation interface passes it: empty, text, integer, real or boolean.
struct cell_variant {
    enum class type : unsigned char { empty, text, integer, real, boolean };
    type kind = type::empty;
    double number = 0;  // integer, real and boolean values
    std::string text;

    bool is_empty() const { return kind == type::empty; }
};

cell_variant make_string_variant(std::string text);
cell_variant make_long_variant(std::int32_t value);
cell_variant make_short_variant(std::int16_t value);
// A value that is not finite (NaN, infinity) becomes the text "-": no cell ever holds one.
cell_variant make_double_variant(double value);
cell_variant make_bool_variant(bool value);

// Letters of a 1-based column number: 1 "A", 26 "Z", 27 "AA", 256 "IV", 16384 "XFD"; a
// number above the last column of a sheet gives "XFD", one below 1 gives "A".
std::string make_column_letters(int column);

// True when a file exists at the path and cannot be replaced by a new workbook (the path
// is a folder, or its folder cannot be written); false when the path can be written.
bool remove_old_workbook(const fs::path& path);

// A table of cell values, rows x columns, both from 0, handed to a range in one put.
// Values are kept compactly, so a table of millions of cells stays small.
class variant_table {
public:
    variant_table(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Out-of-range elements are ignored (set) or read empty (get).
    void set(int row, int column, const cell_variant& value);
    cell_variant get(int row, int column) const;

private:
    friend class excel_range;
    struct element {
        double number = 0;
        std::uint32_t text = 0;
        cell_variant::type kind = cell_variant::type::empty;
    };
    int rows_, columns_;
    std::vector<element> elements_;
    std::vector<std::string> texts_;
};

// ---- the object model -----------------------------------------------------------------

// Spreadsheet constants used by the writers.
constexpr int xlContinuous = 1;
constexpr int xlLineStyleNone = -4142;
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;
constexpr int xlPaperA4 = 9;
constexpr int xlAscending = 1;
constexpr int xlDescending = 2;
constexpr int xlPageBreakManual = -4135;
constexpr int xlPageBreakNone = -4142;
constexpr int xlColorIndexNone = -4142;
constexpr int xlColorIndexAutomatic = -4105;

// RGB of a colour index of the default palette (1 to 56), as 0xRRGGBB; -1 for any other index.
long palette_colour(int index);

namespace workbook_detail {
struct sheet_data;
struct book_data;
// A block of cells: rows and columns from 0, inclusive; whole columns span every row.
struct cell_block {
    int first_row = 0, first_column = 0, last_row = -1, last_column = -1;
    bool whole_columns = false;
    bool whole_rows = false;
    bool valid() const { return last_row >= first_row && last_column >= first_column; }
};
}  // namespace workbook_detail

class excel_font {
public:
    void SetName(const std::string& name);
    void SetSize(const std::string& size);  // a number as text ("10")
    void SetColorIndex(int index);

private:
    friend class excel_range;
    excel_font(workbook_detail::sheet_data* sheet, workbook_detail::cell_block block)
        : sheet_(sheet), block_(block) {}
    workbook_detail::sheet_data* sheet_;
    workbook_detail::cell_block block_;
};

class excel_interior {
public:
    void SetColorIndex(int index);

private:
    friend class excel_range;
    excel_interior(workbook_detail::sheet_data* sheet, workbook_detail::cell_block block)
        : sheet_(sheet), block_(block) {}
    workbook_detail::sheet_data* sheet_;
    workbook_detail::cell_block block_;
};

// Every inner and outer edge of a range.
class excel_borders {
public:
    void SetLineStyle(int style);  // xlContinuous or xlLineStyleNone
    void SetWeight(int weight);    // xlHairline, xlThin, xlMedium, xlThick

private:
    friend class excel_range;
    excel_borders(workbook_detail::sheet_data* sheet, workbook_detail::cell_block block)
        : sheet_(sheet), block_(block) {}
    workbook_detail::sheet_data* sheet_;
    workbook_detail::cell_block block_;
};

class excel_range {
public:
    bool valid() const { return block_.valid(); }
    bool whole_columns() const { return block_.whole_columns; }
    int first_row() const { return block_.first_row + 1; }  // 1-based, as on the sheet
    int first_column() const { return block_.first_column + 1; }
    int row_count() const { return block_.last_row - block_.first_row + 1; }
    int column_count() const { return block_.last_column - block_.first_column + 1; }

    // A table fills the range from its top-left cell (elements beyond the range are
    // dropped, cells beyond the table stay empty); a single value goes into every cell.
    void SetValue2(const variant_table& table);
    void SetValue2(const cell_variant& value);
    excel_font GetFont();
    excel_interior GetInterior();
    excel_borders GetBorders();
    // A frame around the range's outer edges; colour index 0 leaves the colour automatic.
    void BorderAround(int line_style, int weight, int color_index);
    void SetColumnWidth(double width);
    void SetNumberFormat(const std::string& format);
    void SetShrinkToFit(bool shrink);
    // Stable sort of the range's rows (values and formats together) by the values in the
    // key's first column: numbers first, then texts in CP932 byte order, empty cells last.
    void Sort(const excel_range& key, int order);
    // xlPageBreakManual puts a page break above the range's first row; xlPageBreakNone
    // removes it.
    void SetPageBreak(int kind);

private:
    friend class excel_worksheet;
    excel_range(workbook_detail::sheet_data* sheet, workbook_detail::cell_block block)
        : sheet_(sheet), block_(block) {}
    workbook_detail::sheet_data* sheet_;
    workbook_detail::cell_block block_;
};

// The cells of a sheet: single-cell puts by row and column (both from 1).
class excel_cells {
public:
    void SetItem(int row, int column, const cell_variant& value);

private:
    friend class excel_worksheet;
    explicit excel_cells(workbook_detail::sheet_data* sheet) : sheet_(sheet) {}
    workbook_detail::sheet_data* sheet_;
};

class excel_page_setup {
public:
    void SetPrintArea(const std::string& area);         // "$A:$AL" or "$A$1:$N$40"
    void SetPrintTitleRows(const std::string& rows);    // "$1:$6"
    void SetZoom(const cell_variant& zoom);             // FALSE, or a percentage
    void SetFitToPagesWide(const cell_variant& pages);  // FALSE, or a page count (default 1)
    void SetFitToPagesTall(const cell_variant& pages);  // FALSE, or a page count (default 1)
    void SetLeftMargin(double points);
    void SetRightMargin(double points);
    void SetTopMargin(double points);
    void SetBottomMargin(double points);
    void SetOrientation(int orientation);  // xlPortrait, xlLandscape
    void SetPaperSize(int paper);          // xlPaperA4, ...

private:
    friend class excel_worksheet;
    explicit excel_page_setup(workbook_detail::sheet_data* sheet) : sheet_(sheet) {}
    workbook_detail::sheet_data* sheet_;
};

class excel_worksheet {
public:
    std::string GetName() const;
    void SetName(const std::string& name);
    void Activate();
    excel_page_setup GetPageSetup();
    excel_cells GetCells();
    // A range from two addresses, the first and the last cell ("A6", "N40"); either may
    // itself be a range ("A1:A1", "C:D"). An address that cannot be read gives an invalid
    // range, on which every operation does nothing.
    excel_range GetRange(const std::string& first, const std::string& last);
    excel_range GetRange(const std::string& address);
    // The block from the first to the last cell that holds a value or a format.
    excel_range GetUsedRange();
    // Saves the whole workbook; false (the old file kept) when it could not be written.
    bool SaveAs(const fs::path& path);

    // Read-back for tests: the value of a cell (row and column from 1).
    cell_variant value(int row, int column) const;

private:
    friend class excel_worksheets;
    excel_worksheet(workbook_detail::book_data* book, int index) : book_(book), index_(index) {}
    workbook_detail::sheet_data* sheet() const;
    workbook_detail::book_data* book_;
    int index_;
};

class excel_worksheets {
public:
    int GetCount() const;
    // Adds `count` new sheets after the last one.
    void Add(int count = 1);
    // The 1-based sheet in tab order; an invalid number gives the first sheet.
    excel_worksheet GetItem(int index);

private:
    friend class excel_application;
    explicit excel_worksheets(workbook_detail::book_data* book) : book_(book) {}
    workbook_detail::book_data* book_;
};

// The workbook's window: split and frozen panes of the active sheet.
class excel_window {
public:
    void SetSplitRow(int rows);
    void SetFreezePanes(bool freeze);

private:
    friend class excel_application;
    explicit excel_window(workbook_detail::book_data* book) : book_(book) {}
    workbook_detail::book_data* book_;
};

// The application: one workbook at a time, as the report writers use it.
class excel_application {
public:
    excel_application();
    ~excel_application();
    excel_application(const excel_application&) = delete;
    excel_application& operator=(const excel_application&) = delete;

    void SetVisible(bool) {}
    // Sheets of a new workbook (the application's option; 1 unless changed).
    void SetSheetsInNewWorkbook(int count) { sheets_in_new_workbook_ = count < 1 ? 1 : count; }
    // Workbooks.Add: a new, empty workbook replaces any earlier one.
    void AddWorkbook();
    excel_worksheets GetWorksheets();
    // Windows.Item(1).
    excel_window GetWindow();
    double InchesToPoints(double inches) const { return inches * 72.0; }
    // Closes the workbook without saving.
    void Quit();

private:
    std::unique_ptr<workbook_detail::book_data> book_;
    int sheets_in_new_workbook_ = 1;
};
