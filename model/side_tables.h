// The side-file tables: buckling lengths and restraint heights, the storey heights, the
// grid lines, floor levels and member-file sheets (model/side_files.cpp,
// model/sheet_tables.cpp).
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "model/table_rows.h"

struct side_tables {
    one_based_table<property_row> m_lk;  // buckling lengths ("_lk.txt")
    one_based_table<property_row> m_fl;  // buckling-restraint heights ("_fl.txt")
    double m_storey_height[4] = {};
    double m_drift_height[4] = {};
    double m_nvalue_height[4] = {};
    one_based_table<grid_line> m_xline;
    one_based_table<grid_line> m_yline;
    one_based_table<grid_line> m_floor;
    one_based_table<member_sheet> m_member_sheet;

    // sheet tables (model/sheet_tables.cpp)
    // Table code 0 X lines, 1 Y lines, 2 floor levels, 3 member-file sheets; entries = count + 1.
    void alloc_sheet_table(int entries, int table_code);
    // The print flag of a sheet; 1 (not printed) for any other kind or index.
    int sheet_print_flag(int sheet_kind, int index) const;
    // The sheets of kind 1..4 held and counted (X lines, Y lines, floors, member-file
    // sheets); 0 for any other kind.
    int sheet_count(int sheet_kind) const;
    // The name of sheet `index` (1..sheet_count) of kind 1..3, or of a member-file sheet for
    // any other kind.
    const std::string& sheet_name(int sheet_kind, int index) const;
    // The one printable-sheet test: X and Y lines and member-file sheets with flag 0 or 2,
    // floor levels with flag 0.
    bool sheet_is_printable(int sheet_kind, int index) const;
};
