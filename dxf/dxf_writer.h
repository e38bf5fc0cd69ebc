// Cdxf_writer: the file of one DXF export and its entity records. It holds the open DXF
// text file (written atomically, CP932 with CR LF) and writes the preamble, the ENTITIES
// section and every LINE, TEXT, label TEXT, CIRCLE and POINT record; the drawings place
// their entities through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

class atomic_file;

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

class Cdxf_writer {
public:
    Cdxf_writer();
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

    // ---- direction angles and intersections (they write nothing) -------------------------
    static double segment_angle(double x1, double y1, double x2, double y2);
    static double segment_angle_fine(double x1, double y1, double x2, double y2);
    // Intersection of the line through p1, p2 with the line through p3, p4; (0, 0) when they
    // are parallel.
    static dxf_point intersect_lines(double x1, double y1, double x2, double y2, double x3,
                                     double y3, double x4, double y4);

private:
    std::unique_ptr<atomic_file> m_file;
};

// The fixed HEADER, TABLES and BLOCKS sections.
void write_dxf_preamble(Cdxf_writer& writer);
