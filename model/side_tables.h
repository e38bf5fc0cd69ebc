// The side-file tables: buckling lengths and restraint heights, the storey heights, the
// grid lines, floor levels and member-file sheets (model/side_files.cpp,
// model/sheet_tables.cpp).
#pragma once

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
};
