// The side-file tables: buckling lengths and restraint heights, the storey heights, the
// grid lines, floor levels and member-file sheets (model/side_files.cpp,
// model/sheet_tables.cpp).
#pragma once

#include <vector>

#include "model/records.h"

struct side_tables {
    std::vector<property_row> m_lk;  // buckling lengths ("_lk.txt")
    int m_lk_count = 0;
    std::vector<property_row> m_fl;  // buckling-restraint heights ("_fl.txt")
    int m_fl_count = 0;
    double m_storey_height[4] = {};
    double m_drift_height[4] = {};
    double m_nvalue_height[4] = {};
    std::vector<grid_line> m_xline;
    int m_xline_count = 0;
    std::vector<grid_line> m_yline;
    int m_yline_count = 0;
    std::vector<grid_line> m_floor;
    int m_floor_count = 0;
    std::vector<member_sheet> m_member_sheet;
    int m_member_sheet_count = 0;
};
