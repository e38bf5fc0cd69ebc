// The working state of one member while draw_member draws it: its end points and angles,
// its layer, colour and line type, its two edges and the segment its label is written along.
#pragma once

#include <string>

#include "dxf/dxf_geometry.h"
#include "dxf/section_drawing.h"
#include "model/records.h"

class CveskplotDoc;

// The record of a node number; an empty record when the model has no such node.
const node_data& node_record(const CveskplotDoc& doc, int number);

struct dxf_section_drawing::member_drawing {
    member_drawing(const member_data& m, const section_data& s) : member(m), section(s) {}

    const member_data& member;
    const section_data& section;
    dxf_point p_i, p_j;         // the member's end points on the sheet
    double a = 0;               // segment_angle of the end points
    double a_norm = 0;          // a with 180 taken as 0 and 270 as 90
    int layer = 3, colour = 3;  // member layer and colour
    int line_type = 1;          // edge line type
    bool sill = false;          // symbol beginning "dg" or "dc": no edges, no label
    dxf_point a_i, a_j;         // edge 1
    dxf_point b_i, b_j;         // edge 2
    dxf_point label_from, label_to;
    double tier_size = 0;  // half width, or the depth of a beam in an elevation
    std::string label;

    dxf_point u() const { return dxf_geometry::direction(a_norm); }
    dxf_point n_right() const { return dxf_geometry::direction(a_norm - 90); }
    dxf_point n_left() const { return dxf_geometry::direction(a_norm + 90); }
    // Edges at a half width either side of the member's axis.
    void default_edges(double half_width) {
        using dxf_geometry::operator+;
        using dxf_geometry::operator*;
        a_i = p_i + half_width * n_right();
        a_j = p_j + half_width * n_right();
        b_i = p_i + half_width * n_left();
        b_j = p_j + half_width * n_left();
    }
    const dxf_point& end_point(int end) const { return end == 0 ? p_i : p_j; }
    dxf_point& edge_1(int end) { return end == 0 ? a_i : a_j; }
    dxf_point& edge_2(int end) { return end == 0 ? b_i : b_j; }
    // An end is restrained when all three of its end codes are above 0.
    bool restrained(int end) const {
        const int* c = member.end_code + 3 * end;
        return c[0] > 0 && c[1] > 0 && c[2] > 0;
    }
};
