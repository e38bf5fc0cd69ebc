// Which members, nodes, trusses and walls lie on each sheet, and the sheets' extents
// (model/sheet_membership.cpp). Indexed [kind 1..4][sheet 0..n][element 0..count].
#pragma once

#include <vector>

// Direction angle 0 <= a < 360 degrees from (x1, y1) to (x2, y2), exactly 90 or 270 when the
// x values lie within 0.01, else 0 or 180 when the y values do.
double calc_segment_angle(double x1, double y1, double x2, double y2);
// The plan point (px, py) lies on the segment (x1, y1)-(x2, y2) within 0.01.
bool on_oblique_line(double px, double py, double x1, double y1, double x2, double y2);

struct sheet_membership_tables {
    std::vector<std::vector<unsigned char>> m_member_on_sheet[5];
    std::vector<std::vector<unsigned char>> m_node_on_sheet[5];
    std::vector<std::vector<unsigned char>> m_truss_on_sheet[5];
    std::vector<std::vector<unsigned char>> m_wall_on_sheet[5];
    int m_membership_count[5] = {};
    // per kind: largest horizontal, largest vertical, smallest horizontal, smallest vertical
    std::vector<double> m_sheet_extent[5][4];
    std::vector<std::vector<double>> m_node_path_position;  // kind 4: [sheet][node]
    std::vector<double> m_node_path_start[4];               // kind 4: [sheet]

    // Whether member `member` (1-based index) lies on sheet `sheet` of kind 1..4; false for
    // any index the tables do not hold.
    bool member_on_sheet(int sheet_kind, int sheet, int member) const;
};
