// dxf_joint_drawing: the joint drawing ("継手長") of an export. Members are drawn as lines
// with the joint labels of both ends placed beside them.
#pragma once

#include "dxf/sheet_generator.h"

// Where the two joint labels of a member go.
struct joint_mark_places {
    dxf_point first;
    int first_alignment = 0;
    dxf_point second;
    int second_alignment = 0;
    int order = 0;  // 1: the first label belongs to end I, 2: to end J
};

struct member_data;

class dxf_joint_drawing : public dxf_sheet_generator {
public:
    using dxf_sheet_generator::dxf_sheet_generator;

    // ---- one sheet (dxf/joint_sheet.cpp) ---------------------------------------------------
    // Draws the sheet at m_origin_x and moves the origin past it; projection 0 draws nothing.
    void draw_sheet(int projection, int index, double angle);
    // The joint labels of both ends of a member whose end points are (x1, y1) and (x2, y2).
    void draw_joint_labels(int member, double x1, double y1, double x2, double y2);

    // ---- joint label placement (dxf/joint_label_placement.cpp) --------------------------
    static dxf_point polar_point(double x, double y, double length, double angle);
    static void joint_mark_anchor(int type, double x, double y, double angle, dxf_point& point,
                                  int& alignment);
    static joint_mark_places joint_mark_outline(double x_i, double y_i, double x_j, double y_j);

private:
    void draw_joint_member(int projection, int member, const dxf_member_ends& ends);
    void draw_end_ticks(const member_data& m, dxf_point& p_i, dxf_point& p_j);
};
