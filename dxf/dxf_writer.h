// Cdxf_writer: one DXF export. It holds the open DXF text file (written atomically, CP932
// with CR LF), the drawing state of the export and its options, and writes the preamble,
// the entity records and the drawing routines of the section and joint drawings.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

class CveskplotDoc;
class atomic_file;
struct section_data;

// A point of the drawing, in drawing millimetres.
struct dxf_point {
    double x = 0, y = 0;
};

// One group of pairs (group-code line, value line) written to the file with one write.
// Code lines are right-aligned in three characters; values are UTF-8 and become CP932.
class dxf_record {
public:
    dxf_record& add(int code, std::string_view value);
    // A code line written as given (the " 1" of TEXT entities).
    dxf_record& add_line(std::string_view code_line, std::string_view value);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// One section label waiting on its sheet to be grouped.
struct section_label_entry {
    double x = 0, y = 0;
    double angle = 0;
    std::string text;
    int key = 0;  // member_data::label_group of the member
};

// Positions along an angled member-file sheet with the names of their grid lines.
struct named_positions {
    std::vector<double> values;
    std::vector<std::string> names;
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

// Where the two joint labels of a member go.
struct joint_mark_places {
    dxf_point first;
    int first_alignment = 0;
    dxf_point second;
    int second_alignment = 0;
    int order = 0;  // 1: the first label belongs to end I, 2: to end J
};

class Cdxf_writer {
public:
    explicit Cdxf_writer(CveskplotDoc& doc);
    ~Cdxf_writer();
    Cdxf_writer(const Cdxf_writer&) = delete;
    Cdxf_writer& operator=(const Cdxf_writer&) = delete;

    // ---- the file --------------------------------------------------------------------
    // Starts the file (a temporary beside the target); false when it cannot be created.
    bool open(const fs::path& path);
    bool is_open() const;
    // Replaces the target by the written file; false when anything failed, and then the old
    // file is kept as it was.
    bool close();
    void write_record(const dxf_record& record);
    // "SECTION ENTITIES" before the first sheet, "ENDSEC EOF" after the last one.
    void begin_entities();
    void end_entities();

    // ---- drawing state and options -----------------------------------------------------
    CveskplotDoc& m_doc;
    int m_sheet_kind = 0;
    double m_origin_x = 0;
    double m_title_x = 0;
    int m_drawing_kind = 0;  // 6 joint drawing, 7 section drawing
    int m_member = 0;        // 1-based index of the member draw_member draws
    int m_label_height = 280;
    std::vector<section_label_entry> m_section_labels;
    bool m_dan = false, m_toori = false, m_dodai = false, m_joint_plan_only = false;
    bool m_cdraw = false, m_dans = false, m_old_joint = false;
    int m_c_bd = 0, m_g_bd = 0, m_dim = 0;

    // ---- entity records (dxf/dxf_entities.cpp) -----------------------------------------
    // Line type 1 Continuous, 2 CENTER, 3 DOT.
    void write_line(int layer, int line_type, int colour, double x1, double x2, double y1,
                    double y2);
    // Keypad alignment 1..9 (1, 2, 3 bottom; 7, 8, 9 top); width 0 takes the height.
    void write_text(const std::string& text, int height, int width, int alignment, double x,
                    double y, double angle);
    void write_segment_label(const std::string& text, double x1, double y1, double x2, double y2);
    void write_point_label(const std::string& text, double angle, double x, double y);
    void write_circle(int radius, int layer, int colour, double x, double y);
    void write_point(double x, double y);
    static double segment_angle(double x1, double y1, double x2, double y2);
    static double segment_angle_fine(double x1, double y1, double x2, double y2);
    // Intersection of the line through p1, p2 with the line through p3, p4; (0, 0) when they
    // are parallel.
    static dxf_point intersect_lines(double x1, double y1, double x2, double y2, double x3,
                                     double y3, double x4, double y4);

    // ---- member symbols of the section drawing (dxf/member_symbols.cpp, member_ends.cpp) --
    void draw_member(int sheet, int projection, int section, double x_i, double x_j, double y_i,
                     double y_j);
    void sill_joint_sides(int member, girder_end& end_i, girder_end& end_j) const;
    void sill_end_side(int node_number, int crossing, girder_end& end, double girder_angle,
                       double node_x, double node_y) const;
    void sill_cross_kind(int member, int side, int& kind, double girder_angle) const;

    // ---- section labels (dxf/section_labels.cpp) ---------------------------------------
    std::string section_label(const std::string& symbol, double width, double depth) const;
    static std::string column_section_label(double width, double depth);

    // ---- column boxes, wall panels (dxf/column_boxes.cpp) --------------------------------
    void draw_column_box(int type, int kind, double x, double y, double width, double depth,
                         double angle);
    wall_panel_sizes node_half_sizes(int projection, int node_a, int node_b, int node_c,
                                     int node_d) const;
    void draw_wall_hatch(dxf_point p1, dxf_point p2, dxf_point p3, dxf_point p4);

    // ---- dimension chain, title boxes, lists (dxf/dimension_chain.cpp) --------------------
    void draw_dimension(bool on_grid_line, double base_y, double extension_start_y,
                        double previous_x, double this_x);
    void draw_label_box(int byte_count, double x, double y);
    static void sort_positions(std::vector<double>& values, std::vector<unsigned char>& flags);
    void sort_label_table();
    static void add_unique_position(named_positions& list, const std::string& name, double value);

    // ---- joint label placement (dxf/joint_label_placement.cpp) --------------------------
    static dxf_point polar_point(double x, double y, double length, double angle);
    static void joint_mark_anchor(int type, double x, double y, double angle, dxf_point& point,
                                  int& alignment);
    static joint_mark_places joint_mark_outline(double x_i, double y_i, double x_j, double y_j);

private:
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

    std::unique_ptr<atomic_file> m_file;
};

// The fixed HEADER, TABLES and BLOCKS sections.
void write_dxf_preamble(Cdxf_writer& writer);
