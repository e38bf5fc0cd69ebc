// dxf_section_drawing: the section drawing ("断面寸法") of an export. Every member of a sheet
// is drawn as the outline of its section with its size label, with the column boxes, the
// wall panels and their hatch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dxf/sheet_generator.h"
#include "rules/end_continuity.h"

struct member_data;
struct section_data;

// A member within 0.01 m of plumb in plan (slope 90): drawn as a column whatever its angle
// on the sheet, and no member that frames a foundation girder's end.
bool is_vertical_member(const member_data& member);

// One section label waiting on its sheet to be grouped.
struct section_label_entry {
    double x = 0, y = 0;
    double angle = 0;
    std::string text;
    int key = 0;  // member_data::label_group of the member
};

// What meets one end of a foundation girder on a plan.
struct girder_end {
    int side = 0;  // bit 1: a crossing member on the edge-1 side, bit 2: on the edge-2 side
    int kind = 0;  // 0 nothing in line, 1 a member in line, 2 an "s" member in line, none crossing
    double half_a = 0;  // half width of the crossing member found last on the edge-1 side (mm)
    double half_b = 0;  // the same on the edge-2 side
};

// The sizes around a wall panel (mm): half sizes of the side members, depths at c and d.
struct wall_panel_sizes {
    double side_ac = 0, side_bd = 0;
    double depth_c = 0, depth_d = 0;
};

class dxf_section_drawing : public dxf_sheet_generator {
public:
    using dxf_sheet_generator::dxf_sheet_generator;

    int m_member = 0;  // 1-based index of the member draw_member draws
    std::vector<section_label_entry> m_section_labels;

    // ---- one sheet (dxf/section_sheet.cpp) -------------------------------------------------
    // Draws the sheet at m_origin_x and moves the origin past it; projection 0 draws nothing.
    void draw_sheet(int projection, int index, double angle);

    // ---- member symbols (dxf/member_symbols.cpp, member_ends.cpp) -----------------------
    void draw_member(int sheet, int projection, int section, double x_i, double x_j, double y_i,
                     double y_j);
    void sill_joint_sides(int member, girder_end& end_i, girder_end& end_j) const;
    void sill_end_side(int node_number, int crossing, girder_end& end, double girder_angle,
                       double node_x, double node_y) const;
    void sill_cross_kind(int member, int side, int& kind, double girder_angle) const;

    // ---- section labels (dxf/section_labels.cpp) ---------------------------------------
    std::string section_label(const std::string& symbol, double width, double depth) const;
    static std::string column_section_label(double width, double depth);
    void sort_label_table();

    // ---- column boxes, wall panels (dxf/column_boxes.cpp) --------------------------------
    void draw_column_box(int type, int kind, double x, double y, double width, double depth,
                         double angle);
    wall_panel_sizes node_half_sizes(int projection, int node_a, int node_b, int node_c,
                                     int node_d) const;
    void draw_wall_hatch(dxf_point p1, dxf_point p2, dxf_point p3, dxf_point p4);

private:
    void draw_grouped_labels();
    void draw_node_marks(dxf_sheet& sheet);
    void draw_crossing_beam(dxf_sheet& sheet, int node_index);
    double plan_rotation(int node_index);
    void draw_plan_column(const dxf_sheet& sheet, int node_index);
    void draw_brace_feet(int node_index);
    void draw_walls(const dxf_sheet& sheet);
    // The members ending at a node number, in member order, and the end continuity tests
    // over them (each built once per drawing: the model does not change while it draws).
    const std::vector<int>& members_at(int node_number);
    const member_end_continuity& continuity();
    std::optional<member_end_continuity> m_continuity;

    struct member_drawing;
    void draw_column_in_elevation(member_drawing& m, int sheet, int projection);
    void draw_plan_or_brace(member_drawing& m, int projection);
    void pull_back_plan_ends(member_drawing& m);
    void draw_foundation_girder_ends(member_drawing& m);
    void draw_beam_in_elevation(member_drawing& m, int sheet, int projection);
    void draw_dodai_beam(member_drawing& m, int sheet, int projection);
    double end_allowance(const member_drawing& m, int end, int projection) const;
    void draw_level_beam_end(member_drawing& m, int end, int sheet, int projection);
    void draw_inclined_beam_end(member_drawing& m, int end, int sheet, int projection);
    void draw_tiers(const member_drawing& m);
    void finish_member(member_drawing& m, int projection);
    void write_end_line(const member_drawing& m, dxf_point a, dxf_point b, int line_type);
    const section_data& section_entry(int section) const;
};
