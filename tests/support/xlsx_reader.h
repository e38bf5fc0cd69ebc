// Real readers of the workbooks the program writes: openpyxl (the workbook copied to ".xlsx"
// first) through /usr/bin/python3, and LibreOffice's headless Calc converting to PDF.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What tests/support/read_xlsx.py prints, by key ("sheets", "断面検定!A7", "断面検定!A7.font",
// "断面検定!print_area", ...). Empty when the workbook could not be read.
class xlsx_contents {
public:
    explicit xlsx_contents(const std::filesystem::path& workbook);
    bool read() const { return !values_.empty(); }
    // The value of a key; "" when absent.
    std::string operator[](const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // The value of a cell as "n:1.0", "s:text", "b:True"; "" for an empty cell.
    std::string cell(const std::string& sheet, int row, int column) const;
    std::string cell_style(const std::string& sheet, int row, int column, const char* what) const;
    double number(const std::string& sheet, int row, int column) const;
    // The cells of a sheet (A1 addresses) whose value contains `text`.
    std::vector<std::string> cells_holding(const std::string& sheet, const std::string& text) const;
    // Every number cell of a sheet, by A1 address.
    std::map<std::string, double> numbers(const std::string& sheet) const;

private:
    std::map<std::string, std::string> values_;
};

// A1 address of a 1-based row and column.
std::string a1(int row, int column);

// Converts workbooks to PDF with LibreOffice in one run (a private profile under the system's
// temporary folder, removed afterwards) into `folder`; false when the conversion failed.
bool convert_to_pdf(const std::vector<std::filesystem::path>& workbooks,
                    const std::filesystem::path& folder);

// Pages of a PDF and the orientation of each (pdfinfo).
struct pdf_pages {
    int count = 0;
    std::vector<bool> landscape;  // per page: wider than tall
};
pdf_pages read_pdf_pages(const std::filesystem::path& pdf);
