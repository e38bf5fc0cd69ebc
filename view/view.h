// CveskplotView: the sheet view of the document. It holds the display state the frame's
// selectors, the display commands and printing write, and draws one sheet of the model
// (members, trusses, walls, values, nodes, supports, bubbles, dimensions, title block)
// onto a canvas in the lometric mode (0.1 mm, y up, the sheet between y = 0 and -height).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/command_ids.h"
#include "platform/print.h"
#include "view/view_host.h"

class CveskplotDoc;

// support_symbol of a plane and six restraint codes (translations x, y, z, rotations x, y, z).
int support_kind(int plane, int tx, int ty, int tz, int rx, int ry, int rz);
// The strokes of a support_symbol at (x, y).
void draw_support_symbol(canvas& dc, int x, int y, int code);
// Arc through three points (bending-moment diagrams).
void draw_arc3(canvas& dc, int x1, int y1, int x2, int y2, int x3, int y3);
// Short-term display: the values of the load case get load case 1 added.
bool short_term_addition(const CveskplotDoc& doc, int load_case);
// Data dump: when the line begins "***", print becomes whether it is a known heading or the
// star line; any other line leaves print as it is.
void is_dump_heading(bool& print, const std::string& line);
// Connection angle code of a second pick at direction h after a first pick at direction l.
int connection_angle_code(double h, double l);
// Draws recorded primitives again on another canvas.
void replay_operations(canvas& dc, const std::vector<recorded_operation>& operations);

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

    // ---- printing, data dump, tools (values helper) ----------------------------------------
    // Paper, orientation and page count of a sheet_type in batch printing.
    struct paper_row {
        page_setup setup;
        int pages = 1;
    };
    // The framework's print loop on a session: preparation, one print document with one page
    // for OnPrint (batch printing opens its own documents), the end of printing.
    void print_through(print_session& session);
    void OnFilePrint();      // 57607: the sheet shown
    // Paper and orientation of the sheet on screen, to preset the single-sheet print dialog
    // with; false (setup unchanged) when no sheet of a loaded model is shown.
    bool shown_sheet_paper(page_setup& setup);
    void OnBatchPrintAll();  // 32782: the batch job list
    void OnDataDump();       // 32783: the analysis listing
    // Name of a display item on title pages and batch print documents.
    std::string item_title(int code) const;
    void print_batch(print_session& session);
    void print_data_dump(canvas& dc);
    void OnConnectionInput();  // 1080
    // Hit test at sheet point (x, y) against the last drawn positions; zeros when nothing is hit.
    void pick_at(int* member, int* end, int* node, double* angle, int x, int y);
    void OnDeflection400();    // 1091
    void OnDeflection600();    // 1092
    void OnDeflectionInput();  // 1093
    void check_deflection(double limit);
    void mark_member(int member_number, int n, int flag);
    // Marks drawn directly on the window since the last redraw, in sheet units; OnDraw draws
    // them over the sheet and OnInitialUpdate (every redraw) drops them.
    const std::vector<recorded_operation>& window_marks() const { return m_window_marks; }
    // The session of the print under way (between OnBeginPrinting and OnEndPrinting).
    print_session* m_print_session = nullptr;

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
    // Indices 1..count of the elements on the sheet, ascending, read from the membership
    // flags alone, so that a drawing touches no record of an element off the sheet.
    std::vector<int> elements_on_sheet(const sheet_drawing& sheet,
                                       const std::vector<std::vector<unsigned char>>* tables,
                                       int count) const;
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

    // printing, data dump, tools (values helper)
    // Printing, data dump and tool commands of OnCommand.
    bool tool_command(int command_id);
    void print_single(canvas& dc);
    void print_sheet_job(print_session& session, int sheet_type, const paper_row& paper,
                         int& previous_type);
    void draw_job_sheet(canvas& dc, int sheet_type);
    void redraw();
    void set_prompt(const std::string& text);
    bool tools_usable() const;
    void connection_key_escape();
    void node_key_escape();
    void scroll_by(int dx, int dy);
    void start_node_tool();
    void connection_pick(int member, int end, int node, double angle);
    void node_pick(int node);
    // Marks drawn directly on the window: recorded, then shown by one repaint.
    void draw_on_window(const std::function<void(canvas&)>& drawing);
    void show_window_marks();
    bool record_member_mark(int member_number, int n, int flag);
    std::vector<recorded_operation> m_window_marks;

    // Members and nodes whose sheet_pos the last drawing of m_positioned_document set: a
    // drawing zeroes those that left the sheet instead of every record off it (the first
    // drawing of a document zeroes them all).
    std::vector<int> m_positioned_members;
    std::vector<int> m_positioned_nodes;
    const CveskplotDoc* m_positioned_document = nullptr;

    CveskplotDoc* m_document = nullptr;
    view_host* m_host = nullptr;
    text_size m_scroll_size{100, 100};
};
