// dxf_sheet_generator: what the section drawing and the joint drawing share while they draw
// the sheets of one export side by side through one writer: the document, the export's
// options, the sheet being drawn and where it begins, and the routines of the dimension
// chain, the title frames and the position lists.
#pragma once

#include <string>
#include <vector>

#include "dxf/dxf_options.h"
#include "dxf/dxf_writer.h"

class CveskplotDoc;

// Positions along an angled member-file sheet with the names of their grid lines.
struct named_positions {
    std::vector<double> values;
    std::vector<std::string> names;
};

class dxf_sheet_generator {
public:
    dxf_sheet_generator(Cdxf_writer& writer, CveskplotDoc& doc, const dxf_options& options);

    Cdxf_writer& m_writer;
    CveskplotDoc& m_doc;
    dxf_options m_options;
    int m_sheet_kind = 0;      // sheet_kind of the sheet being drawn
    double m_origin_x = 0;     // drawing x of the current sheet's left edge
    double m_title_x = 0;      // left end of the current sheet's name underline
    int m_label_height = 280;  // joint labels, wall multipliers and dimension figures

    // ---- dimension chain, title boxes, lists (dxf/dimension_chain.cpp) --------------------
    void draw_dimension(bool on_grid_line, double base_y, double extension_start_y,
                        double previous_x, double this_x);
    void draw_label_box(int byte_count, double x, double y);
    static void sort_positions(std::vector<double>& values, std::vector<unsigned char>& flags);
    static void add_unique_position(named_positions& list, const std::string& name, double value);
};
