// The libxlsxwriter side of the workbook benchmarks: a workbook opened in constant-memory
// mode (each row written once, in order, as the direct writers write them) and one table
// cell written as its kind.
#pragma once

#include <xlsxwriter.h>

#include <filesystem>

#include "platform/workbook.h"

// nullptr when the file cannot be made.
inline lxw_workbook* open_direct_workbook(const std::filesystem::path& path) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    return workbook_new_opt(path.c_str(), &options);
}

inline void write_direct_cell(lxw_worksheet* sheet, int row, int column, const cell_variant& value,
                              lxw_format* format) {
    switch (value.kind) {
    case cell_variant::type::text:
        worksheet_write_string(sheet, row, column, value.text.c_str(), format);
        break;
    case cell_variant::type::empty: worksheet_write_blank(sheet, row, column, format); break;
    default: worksheet_write_number(sheet, row, column, value.number, format); break;
    }
}
