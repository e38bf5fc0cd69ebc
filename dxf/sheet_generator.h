// dxf_sheet_generator: what the section drawing and the joint drawing share while they draw
// the sheets of one export side by side through one writer: the document, the export's
// options, where the current sheet begins, the sheet frame (its members' coordinates and
// extents, its column positions), the grid bubbles, floor lines and dimension chain, and
// the sheet's name and title.
#pragma once

#include <functional>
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

// One sheet while it is drawn: its plane, its name, the extents of its members and the
// column positions collected on it (with the flag of those that meet a grid line).
struct dxf_sheet {
    int projection = 0;  // 1 X-line plane, 2 Y-line plane, 3 plan, 4 node-path sheet
    int index = 0;       // 1-based index of the sheet within its kind
    double angle = 0;    // the member-file sheet's angle in plan, 0 for other sheets
    std::string name;
    bool has_min_x = false;
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    std::vector<double> positions;
    std::vector<unsigned char> on_grid;
};

// The drawing points of a member's ends on a sheet.
struct dxf_member_ends {
    double x1 = 0, y1 = 0;  // end I
    double x2 = 0, y2 = 0;  // end J
};

class dxf_sheet_generator {
public:
    dxf_sheet_generator(Cdxf_writer& writer, CveskplotDoc& doc, const dxf_options& options);

    Cdxf_writer& m_writer;
    CveskplotDoc& m_doc;
    dxf_options m_options;
    int m_sheet_kind = 0;      // sheet_kind of the sheet being drawn, set before each sheet
    double m_origin_x = 0;     // drawing x of the current sheet's left edge
    double m_title_x = 0;      // left end of the current sheet's name underline
    int m_label_height = 280;  // joint labels, wall multipliers and dimension figures

    // ---- dimension chain, title boxes, lists (dxf/dimension_chain.cpp) --------------------
    void draw_dimension(bool on_grid_line, double base_y, double extension_start_y,
                        double previous_x, double this_x);
    void draw_label_box(int byte_count, double x, double y);
    static void sort_positions(std::vector<double>& values, std::vector<unsigned char>& flags);
    static void add_unique_position(named_positions& list, const std::string& name, double value);

    // ---- the sheet frame (dxf/sheet_generator.cpp) ------------------------------------------
    // The drawing x of a point whose horizontal and other coordinates on the sheet's plane
    // are h and d (m): turned by the sheet's angle on an angled member-file sheet.
    double sheet_x(const dxf_sheet& sheet, double h, double d) const;
    // A node's drawing point on the sheet.
    dxf_point node_point(const dxf_sheet& sheet, int node_index) const;
    // Element flags of the sheet's membership tables (members, nodes, walls).
    bool member_on_sheet(const dxf_sheet& sheet, int member) const;
    bool node_on_sheet(const dxf_sheet& sheet, int node) const;
    bool wall_on_sheet(const dxf_sheet& sheet, int wall) const;
    // A bubble: the grid name in a circle of radius 400; nothing for an empty name.
    void draw_bubble(const std::string& name, double x, double y);

protected:
    // Starts a sheet: its name, empty lists and extents.
    dxf_sheet begin_sheet(int projection, int index, double angle) const;
    // Every member on the sheet in member order: its end points, taken into the extents,
    // given to `draw`, and end I kept as a column position when the member is a column.
    void for_each_member(dxf_sheet& sheet,
                         const std::function<void(int member, const dxf_member_ends&)>& draw);
    // Grid, name and title when the sheet has members (max x not 0), then the origin moves
    // past the sheet; `title_y` is the title's height below the lowest member point.
    void finish_sheet(dxf_sheet& sheet, const std::string& title, double title_y);
    void take_in_extents(dxf_sheet& sheet, const dxf_member_ends& ends) const;
    // The grid bubbles of a plan: X lines within the sheet's width at bubble_y, Y lines in
    // one column 2650 mm right of the sheet at their own y.
    void draw_plan_grid_bubbles(const dxf_sheet& sheet, double bubble_y);

private:
    dxf_member_ends member_ends(const dxf_sheet& sheet, int member) const;
    void draw_grid(dxf_sheet& sheet);
    void draw_elevation_bubbles(dxf_sheet& sheet, double bubble_y);
    void draw_plan_bubbles(const dxf_sheet& sheet, double bubble_y);
    void draw_node_path_bubbles(const dxf_sheet& sheet, double bubble_y);
    void draw_floor_lines(const dxf_sheet& sheet, bool printed_only);
    void draw_dimension_chain(const dxf_sheet& sheet, double bubble_y);
    void draw_name_and_title(const dxf_sheet& sheet, const std::string& title, double title_y);
};
