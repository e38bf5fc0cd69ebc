// CveskplotView: the sheet view of the document. It holds the display state the frame's
// selectors, the display commands and printing write, and draws one sheet of the model
// (members, trusses, walls, values, nodes, supports, bubbles, dimensions, title block)
// onto a canvas in the lometric mode (0.1 mm, y up, the sheet between y = 0 and -height).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
// Draws one recorded operation with the pen, brush, font and colours dc holds now.
void draw_recorded(canvas& dc, const recorded_operation& op);
void replay_operations(canvas& dc, const std::vector<recorded_operation>& operations);

class CveskplotView {
public:
    explicit CveskplotView(CveskplotDoc* document = nullptr, view_host* host = nullptr);

    void set_document(CveskplotDoc* document) {
        m_document = document;
        drop_display_list();
    }
    void set_host(view_host* host) {
        m_host = host;
        drop_display_list();
    }
    CveskplotDoc* GetDocument() const { return m_document; }

    // ---- framework operations ------------------------------------------------------------
    // Print mode 0 and the scroll sizes of the current sheet (sent to the host).
    void OnInitialUpdate();
    // Draws the current sheet; nothing without a loaded model or with no sheet chosen.
    void OnDraw(canvas& dc);
    // The window's paint: what OnDraw draws, and the same state left behind (drawn positions
    // included). The sheet is recorded once into a display list and replayed on later paints,
    // culled to what the canvas shows, for as long as nothing it depends on has changed:
    // the canvas's resolution and drawing state, the view's display state and zoom, the
    // document's shape, and no drawing, redraw, command, input or printing since.
    void paint_window(canvas& dc);
    // The next paint_window records the sheet anew. Called at every change the view
    // hears of; the frame calls it after every command.
    void drop_display_list();
    // How many times paint_window recorded the sheet.
    int display_list_recordings() const { return m_display_recordings; }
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
    point model_to_sheet(double h, double v, double p, double angle, int sheet_type, double scale,
                         int plane, int index) const;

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
    void OnFilePrint();  // 57607: the sheet shown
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
                          const std::vector<std::vector<unsigned char>>* tables, int element) const;
    // Indices 1..count of the elements on the sheet, ascending, read from the membership
    // flags alone, so that a drawing touches no record of an element off the sheet.
    std::vector<int> elements_on_sheet(const sheet_drawing& sheet,
                                       const std::vector<std::vector<unsigned char>>* tables,
                                       int count) const;
    // The membership flags of the sheet's elements, nullptr for a sheet without a table.
    const std::vector<unsigned char>* sheet_flags(
        const sheet_drawing& sheet, const std::vector<std::vector<unsigned char>>* tables) const;
    // Zeroes the positions of the elements of `table` that the last drawing of this document
    // placed (`positioned`; every element 1..count on a document's first drawing) and this
    // sheet does not show: an element off the sheet shows no position.
    template <class Table>
    void clear_positions_off_sheet(const sheet_drawing& sheet,
                                   const std::vector<std::vector<unsigned char>>* tables,
                                   Table& table, int count, std::vector<int>& positioned) {
        if (m_positioned_document != m_document) {
            positioned.resize(count > 0 ? count : 0);
            for (int i = 1; i <= count; ++i) positioned[i - 1] = i;
        }
        for (const int i : positioned) {
            if (!table.holds(i) || element_on_sheet(sheet, tables, i)) continue;
            for (double& position : table[i].sheet_pos) position = 0;
        }
    }
    // The sheet of OnDraw; false when nothing is drawn (no model, no sheet chosen).
    bool draw_current_sheet(canvas& dc);

    // ---- the window's display list (view/display_list.cpp) -------------------------------
    // What a drawing of the current sheet depends on, apart from the document's contents
    // (every change to those drops the list).
    struct display_key {
        const void* canvas_kind = nullptr;  // texts are measured on the canvas
        double dots_per_inch_x = 0;
        double dots_per_inch_y = 0;
        drawing_state start;
        std::uint64_t changes = 0;
        const CveskplotDoc* document = nullptr;
        int loaded = 0;
        std::string path;
        std::vector<int> table_sizes;
        std::vector<int> moji;
        int case_count = 0;
        int sheet_kind = 0;
        int sheet_index = 0;
        int item = 0;
        int stress_state = 0;
        int print_mode = 0;
        double zoom = 0;
        int page = 0;
        std::string page_text;
        int pick_count = 0;  // the node tool's picks are drawn
        int node_mode = 0;
        std::vector<int> picked_nodes;
        bool operator==(const display_key&) const = default;
    };
    // The view fields a drawing sets besides the positions.
    struct drawn_layout {
        int margin_bottom = 0;
        int margin_top = 0;
        int margin_right = 0;
        int margin_left = 0;
        int sheet_gap = 0;
        double zoom = 0;
        bool operator==(const drawn_layout&) const = default;
    };
    // A box in logical units around what an operation can change.
    struct logical_bounds {
        double left = 0, bottom = 0, right = 0, top = 0;
        bool everywhere = false;
    };
    struct display_list {
        display_key key;
        bool shown = false;
        std::vector<recorded_operation> operations;
        std::vector<logical_bounds> bounds;  // one per operation
        drawing_state end;
        drawn_layout layout;
        std::uint64_t drawing = 0;  // m_sheet_drawings after the recording
    };
    // Drops the display list when an entry point starts and again when it ends, so that no
    // paint during it or after it replays a picture from before it.
    class display_change {
    public:
        explicit display_change(CveskplotView& view) : m_view(view) { view.drop_display_list(); }
        ~display_change() { m_view.drop_display_list(); }
        display_change(const display_change&) = delete;
        display_change& operator=(const display_change&) = delete;

    private:
        CveskplotView& m_view;
    };
    display_key display_key_of(const canvas& dc) const;
    drawn_layout current_layout() const;
    void record_display_list(canvas& dc, display_key key);
    static logical_bounds bounds_of(const recorded_operation& op, canvas& measure);
    static void replay_display_list(canvas& dc, const display_list& list);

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
    // The current sheet with a sheet type, on screen and on paper: member-file sheets by
    // their plane and plan angle.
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

    std::optional<display_list> m_display_list;
    std::uint64_t m_display_changes = 0;  // drop_display_list calls
    std::uint64_t m_sheet_drawings = 0;   // draw_sheet calls, whatever the canvas
    int m_display_recordings = 0;

    CveskplotDoc* m_document = nullptr;
    view_host* m_host = nullptr;
    text_size m_scroll_size{100, 100};
};
