// CveskplotView: the sheet view of the document. It holds the display state the frame's
// selectors, the display commands and printing write, and draws one sheet of the model
// (members, trusses, walls, values, nodes, supports, bubbles, dimensions, title block)
// onto a canvas in the lometric mode (0.1 mm, y up, the sheet between y = 0 and -height).
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/print.h"
#include "view/view_host.h"

class CveskplotDoc;

// Command identifiers of the view's display items.
constexpr int ID_NODE_NUMBERS = 1054;
constexpr int ID_MEMBER_NUMBERS = 1028;
constexpr int ID_SECTION_SYMBOLS = 1029;
constexpr int ID_AXIAL_SHEAR = 1055;
constexpr int ID_BENDING = 1056;
constexpr int ID_REACTION_FORCES = 1058;
constexpr int ID_REACTION_MOMENTS = 1059;
constexpr int ID_DISPLACEMENTS = 1060;
constexpr int ID_RATIO_LONG = 1062;
constexpr int ID_RATIO_SHORT = 1063;
constexpr int ID_JOINT_LENGTHS = 1030;
constexpr int ID_CONNECTION_STROKES = 1061;
constexpr int ID_JOINT_CHECK_RATIOS = 1087;
constexpr int ID_NODE_JOINT_VALUES = 1082;

// Paper width and height of a sheet_type at zoom 1 (0 for an unknown type).
int sheet_type_width(int sheet_type);
int sheet_type_height(int sheet_type);

// support_symbol of a plane and six restraint codes (translations x, y, z, rotations x, y, z).
int support_kind(int plane, int tx, int ty, int tz, int rx, int ry, int rz);
// The strokes of a support_symbol at (x, y).
void draw_support_symbol(canvas& dc, int x, int y, int code);
// Arc through three points (bending-moment diagrams).
void draw_arc3(canvas& dc, int x1, int y1, int x2, int y2, int x3, int y3);

class CveskplotView {
public:
    explicit CveskplotView(CveskplotDoc* document = nullptr, view_host* host = nullptr);

    void set_document(CveskplotDoc* document) { m_document = document; }
    void set_host(view_host* host) { m_host = host; }
    CveskplotDoc* GetDocument() const { return m_document; }

    // ---- framework operations ------------------------------------------------------------
    // Print mode 0 and the scroll sizes of the current sheet (sent to the host).
    void OnInitialUpdate();
    // Draws the current sheet; nothing without a loaded model or with no sheet chosen.
    void OnDraw(canvas& dc);
    // Printing (the paper pages come with the printing code).
    bool OnPreparePrinting(int& max_page);
    void OnBeginPrinting(print_session& session);
    void OnPrint(canvas& dc);
    void OnEndPrinting();
    // Input; points in the view's logical units.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    void OnLButtonDown(unsigned flags, point logical);
    void OnRButtonDown(unsigned flags, point logical);
    void OnLButtonDblClk(unsigned flags, point logical);
    // The view's WM_COMMAND entry: true when the view handles the identifier.
    bool OnCommand(int command_id);
    // Scroll size the last OnInitialUpdate set, in 0.1 mm.
    text_size scroll_size() const { return m_scroll_size; }

    // ---- display commands ----------------------------------------------------------------
    void OnNodeNumbers();
    void OnMemberNumbers();
    void OnSectionSymbols();
    void OnAxialShear();
    void OnBending();
    void OnReactionForces();
    void OnReactionMoments();
    void OnDisplacements();
    void OnRatioLong();
    void OnRatioShort();
    void OnJointLengths();
    void OnConnectionStrokes();
    void OnJointCheckRatios();
    void OnNodeJointValues();

    // ---- sizes and transform -------------------------------------------------------------
    // The zoom selector's percentage / 100 on screen; 1.0 in every print mode.
    double zoom_factor() const;
    int sheet_width(int sheet_type) const;
    int sheet_height(int sheet_type) const;
    // Scale denominator of a sheet: model length in 0.1 mm per sheet unit.
    double fit_scale(int plane, int index, int sheet_type) const;
    // Sheet point of the model point (h, v, p) in metres.
    point model_to_sheet(double h, double v, double p, double angle, int sheet_type,
                         double scale, int plane, int index) const;

    // ---- drawing -------------------------------------------------------------------------
    void draw_sheet(canvas& dc, int plane, int index, int sheet_type, double angle);
    void draw_end_tag(canvas& dc, int x1, int y1, int x2, int y2, int code);
    void draw_sheet_frame(canvas& dc, int plane, int sheet_type, int index, double angle,
                          double scale);
    void mask_margins(canvas& dc, int sheet_type);
    void draw_end_marks(canvas& dc, int x1, int y1, int x2, int y2, int member_index, int mode);
    void draw_support(canvas& dc, int plane, int x, int y, int node_index);
    void draw_node_value(canvas& dc, int x, int y, int node_index);
    void draw_bubble(canvas& dc, int x, int y, const std::string& name);
    void draw_dimension(canvas& dc, int x1, int x2, int y, double length);
    void draw_dimension_h(canvas& dc, int x1, int x2, int y, int i, int kind);
    void draw_dimension_v(canvas& dc, int x, int y1, int y2, int i, int kind, int step);
    // Values along members, trusses and walls, moment diagrams, node results: filled in
    // with the force values.
    void draw_member_forces(canvas& dc, int x1, int y1, int x2, int y2, int index, int plane,
                            int mode);
    void draw_moment_diagram(canvas& dc, int x1, int y1, int x2, int y2, int member_index,
                             int plane);
    void draw_reactions(canvas& dc, int x, int y, int node_index);
    void draw_moment_reactions(canvas& dc, int x, int y, int node_index);
    void draw_displacements(canvas& dc, int x, int y, int node_index, int plane);

    // ---- display state -------------------------------------------------------------------
    int m_margin_bottom = 420;
    int m_margin_top = 200;
    int m_margin_right = 340;
    int m_margin_left = 150;
    int m_sheet_gap = 100;
    int m_sheet_kind = 0;
    int m_sheet_index = 0;
    int m_stress_state = 1;
    int m_item = 0;
    int m_print_mode = 0;
    int m_page = 1;
    std::string m_page_text;
    std::string m_item_text;
    int m_print_page = 0;
    point m_scroll_pos{};
    int m_scroll_step = 300;
    int m_pick_node = 0;
    int m_pick_member = 0;
    int m_pick_end = 0;
    double m_pick_angle = 0;
    int m_pick_count = 0;
    int m_connect_mode = 0;
    int m_node_mode = 0;
    std::vector<int> m_picked_nodes = std::vector<int>(5001, 0);  // 1-based
    std::string m_new_sheet_name;
    std::vector<double> m_node_values;  // per node index, cleared by every drawing
    // Zoom factor of the drawing under way (draw_sheet reads it once at its start).
    double m_zoom = 1.0;

private:
    // What one drawing of a sheet works with.
    struct sheet_drawing {
        int plane = 0;
        int index = 0;
        int sheet_type = 0;
        double angle = 0;
        double scale = 1;
        int table_kind = 0;  // membership tables read: 1..3 by plane, 4 member-file sheets
    };
    point to_sheet(const sheet_drawing& sheet, double h, double v, double p) const;
    bool element_on_sheet(const sheet_drawing& sheet,
                          const std::vector<std::vector<unsigned char>>* tables,
                          int element) const;
    // trunc(moji value x zoom): the text size of a moji_settings line.
    int text_size_of(int moji_value) const;
    int current_sheet_type(bool reset_index);
    void choose_display_item(int item);

    // layers of draw_sheet
    void draw_members(canvas& dc, const sheet_drawing& sheet);
    void draw_trusses(canvas& dc, const sheet_drawing& sheet);
    void draw_walls(canvas& dc, const sheet_drawing& sheet);
    void draw_member_values(canvas& dc, const sheet_drawing& sheet);
    void draw_member_text(canvas& dc, int member_index, point pi, point pj);
    void draw_nodes(canvas& dc, const sheet_drawing& sheet);
    void draw_node_number(canvas& dc, int node_index, point p);

    // parts of draw_sheet_frame
    std::string sheet_name(int plane, int index) const;
    void draw_bubble_row(canvas& dc, const sheet_drawing& sheet, int height);
    void draw_floor_column(canvas& dc, const sheet_drawing& sheet, int width);
    void draw_y_line_column(canvas& dc, const sheet_drawing& sheet, int width);
    void draw_member_sheet_marks(canvas& dc, const sheet_drawing& sheet);
    void draw_node_chain(canvas& dc, const sheet_drawing& sheet, int height);
    void draw_title_block(canvas& dc, const std::string& name, int width, int height);
    std::string item_title() const;
    std::string item_legend() const;

    CveskplotDoc* m_document = nullptr;
    view_host* m_host = nullptr;
    text_size m_scroll_size{100, 100};
};
