// The program's main window: menu, toolbar, status bar and the selector bar, the handlers
// of the selector lists, the wheel and the arrow keys, and the routing of commands.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>

#include "model/document.h"
#include "platform/command_ids.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class selector_bar;
class view_host_widget;

// What the frame does with the view: its display state, its refresh and its commands.
class frame_view {
public:
    virtual ~frame_view() = default;
    virtual void set_sheet(int sheet_kind, int sheet_index) = 0;  // m_sheet_kind, m_sheet_index
    virtual void set_item(int item) = 0;                          // m_item
    virtual void set_stress_state(int load_case) = 0;             // m_stress_state
    // OnInitialUpdate, then the whole window invalidated and repainted at once.
    virtual void refresh() = 0;
    // A command the view serves; false when it serves none of that id.
    virtual bool command(int id) = 0;
    // The view's display item (m_item), which the 表示 menu marks.
    virtual int item() const = 0;
    // The view draws its sheet anew at the next paint (after a command that may have changed
    // what it shows without a refresh).
    virtual void drop_display_list() {}
};

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Commands nobody else serves go to `application_command` (the application's handlers),
    // which tells whether it served the command.
    explicit CMainFrame(std::function<bool(int)> application_command);
    ~CMainFrame() override;

    // The document and view the frame works on; both outlive the frame's use of them.
    void set_document(CveskplotDoc* document) { m_document = document; }
    void set_view(frame_view* view, view_host_widget* window);
    CveskplotDoc* active_document() const { return m_document; }
    frame_view* active_view() const { return m_view; }
    view_host_widget* view_window() const { return m_view_window; }

    // Runs a command as its menu entry, toolbar button or bar button does: the view, then the
    // document, then the frame, then the application. False when none of them serves it.
    bool OnCommand(int id);
    // The menu entry (or toolbar button) of a command, nullptr when there is none.
    QAction* command_action(int id) const;

    // The selector bar's lists and texts.
    selector_bar* dialog_bar() const { return m_wndDlgBar; }
    combo_box* selector_combo(int id) const;
    std::string output_time_text(int id) const;

    // Selector handlers: run when the user changes a list.
    void OnSelchangeXLine();
    void OnSelchangeYLine();
    void OnSelchangeFloor();
    void OnSelchangeMemberFile();
    void OnSelchangeDisplayItem();
    void OnSelchangeStressState();
    void OnSelchangeZoom();
    // Wheel with the framework's key-state flags (MK_*) and delta.
    void OnMouseWheel(unsigned flags, int delta);
    // Key-down with a virtual-key code; the view passes its key-downs here first.
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
    // The results file's and the workbooks' times of the active document.
    void show_output_times();
    // OnInitialUpdate of the view, then invalidate and update at once.
    void refresh_view();
    // Pane 0 of the status bar ("レディ" when idle, the tools' prompts).
    void set_status_text(const std::string& text);
    std::string status_text() const;

    // New document and File > Open; the application points them at the document.
    std::function<void()> m_file_new_hook;
    std::function<void()> m_file_open_hook;

    int m_grid_mode = 0;

    // Commands of the frame served elsewhere (frame_commands.cpp).
    void OnEditXLines();
    void OnEditYLines();
    void OnEditFloors();
    void OnEditMemberFiles();
    void OnEditJoints();
    void OnEditStoreyHeights();
    void OnEditRcBeams();
    void OnEditWalls();
    void OnCalcConditions();
    void OnBatchPrintSettings();
    void OnAnchorInit();
    void OnJointShapeInit();
    void OnCalcSettings();
    void OnDxfOutput();
    void OnEccentricityReport();
    void OnSectionCheck();

    // The table editor over the table of `mode` (stored in m_grid_mode first); IDOK when it
    // wrote its table back, IDCANCEL otherwise.
    int run_table_editor(int mode);
    // Command 1027 with its mode given: 5 plain, 13 (Ctrl), 10 (Ctrl and Shift).
    // OnEditJoints reads the keys and calls it; the menu's variants call it directly.
    void edit_joints(int mode);
    // Command 1046 with its drawing given: the hardware drawing when `hardware` is true.
    // OnDxfOutput reads Shift and calls it; the menu's variants call it directly.
    void dxf_output(bool hardware);

protected:
    // Wheel turns that no child used reach the frame.
    void wheelEvent(QWheelEvent* event) override;

private:
    // OnCommand's dispatch, before the view is told to draw anew.
    bool serve_command(int id);
    QAction* add_command(QMenu* menu, int id, const QString& text,
                         const QKeySequence& shortcut = {});
    void create_menu();
    // The menus of the commands that have no control in the window (menus.cpp).
    void fill_input_menu(QMenu* menu);
    void fill_display_menu(QMenu* menu);
    void fill_tool_menu(QMenu* menu);
    void fill_output_menu(QMenu* menu);
    QAction* add_variant(QMenu* menu, int id, int mode, const QString& text,
                         std::function<void()> run);
    void mark_display_item(QMenu* menu);
    void create_toolbar();
    void create_status_bar();
    void create_selector_bar();
    void fill_fixed_lists();
    bool frame_command(int id);
    void on_selection_changed(int id);
    void select_sheet(int combo_id, int sheet_kind);
    void apply_current_sheet(int sheet_kind, int index);
    bool model_loaded() const { return m_document && m_document->m_loaded != 0; }

    std::function<bool(int)> m_application_command;
    std::map<int, QAction*> m_commands;
    QToolBar* m_wndToolBar = nullptr;
    QLabel* m_status_text = nullptr;
    QWidget* m_selector_holder = nullptr;  // the bar over the view: the central widget
    selector_bar* m_wndDlgBar = nullptr;
    CveskplotDoc* m_document = nullptr;
    frame_view* m_view = nullptr;
    view_host_widget* m_view_window = nullptr;
};
