// The main window: menu, toolbar, status bar and selector bar; the selector, wheel and key
// handlers that write the view's display state; the output times; command routing.
#include "app/main_frame.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

#include "app/selector_bar.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/view_host_widget.h"

namespace {

const char* const display_items[] = {"無し", "節点番号", "部材番号", "断面記号", "軸力せん断",
                                     "曲げ", "反力(N)",  "反力(M)",  "節点変位"};
const char* const zoom_entries[] = {"800", "700", "600", "500", "400", "350", "300",
                                    "250", "200", "150", "100", "90",  "70",  "50"};
constexpr int zoom_start_index = 10;

// The selection one step back (towards the first entry) or on; -1 when there is none.
int stepped_selection(const combo_box& list, bool back) {
    const int selected = list.current_selection();
    if (back) return selected > 0 ? selected - 1 : -1;
    return selected < list.count() - 1 ? selected + 1 : -1;
}

}  // namespace

CMainFrame::CMainFrame(std::function<bool(int)> application_command)
    : m_application_command(std::move(application_command)) {
    setWindowTitle(QStringLiteral("veskplot"));
    create_menu();
    create_toolbar();
    create_status_bar();
    create_selector_bar();
    fill_fixed_lists();
    m_grid_mode = 0;
    resize_within_screen(*this, QSize(1280, 860));
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::set_view(frame_view* view, view_host_widget* window) {
    m_view = view;
    m_view_window = window;
    if (!window) return;
    auto* column = static_cast<QVBoxLayout*>(m_selector_holder->layout());
    QLayoutItem* place = column->takeAt(column->count() - 1);
    delete place->widget();
    delete place;
    column->addWidget(window, 1);
}

QAction* CMainFrame::add_command(QMenu* menu, int id, const QString& text,
                                 const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, id]() { OnCommand(id); });
    m_commands[id] = action;
    return action;
}

void CMainFrame::create_menu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    add_command(file, ID_FILE_NEW, QStringLiteral("新規作成"), QKeySequence(Qt::CTRL | Qt::Key_N));
    add_command(file, ID_FILE_OPEN, QStringLiteral("開く..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    add_command(file, ID_FILE_PRINT, QStringLiteral("印刷..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    add_command(file, ID_FILE_PRINT_SETUP, QStringLiteral("プリンタの設定(&R)..."));
    add_command(file, ID_BATCH_PRINT_SETTINGS, QStringLiteral("連続印刷の設定"));
    add_command(file, ID_BATCH_PRINT_ALL, QStringLiteral("連続印刷（全部）"));
    add_command(file, ID_OPEN_FOLDER, QStringLiteral("現在のフォルダーを開く"));
    add_command(file, ID_DATA_DUMP, QStringLiteral("データダンプ出力"));
    file->addSeparator();
    add_command(file, ID_APP_EXIT, QStringLiteral("アプリケーションの終了(&X)"));
    fill_input_menu(menuBar()->addMenu(QStringLiteral("入力(&I)")));
    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    for (QAction* toggle :
         {add_command(view, ID_VIEW_TOOLBAR, QStringLiteral("ツール バー(&T)")),
          add_command(view, ID_VIEW_STATUS_BAR, QStringLiteral("ステータス バー(&S)"))}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    fill_display_menu(view);
    fill_tool_menu(menuBar()->addMenu(QStringLiteral("ツール(&T)")));
    fill_output_menu(menuBar()->addMenu(QStringLiteral("出力(&O)")));
    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    add_command(help, ID_APP_ABOUT, QStringLiteral("バージョン情報 veskplot(&A)..."));
}

// The toolbar's buttons run the menu's actions; a prompt goes to the status bar, a tooltip
// to the button.
void CMainFrame::create_toolbar() {
    m_wndToolBar = addToolBar(QStringLiteral("ツール バー"));
    m_wndToolBar->setObjectName(QString::number(ID_VIEW_TOOLBAR));
    m_wndToolBar->setMovable(false);
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        int id;
        const char* label;
        const char* prompt;
        const char* tip;
    } buttons[] = {
        {ID_FILE_NEW, "新規", "新規にファイルを作成", "新規ファイル"},
        {ID_FILE_OPEN, "開く", "既存のファイルを開く", "開く"},
        {0, nullptr, nullptr, nullptr},
        {ID_FILE_PRINT, "印刷", "作業中のファイルを印刷", "印刷"},
        {ID_BATCH_PRINT_SETTINGS, "連続印刷の設定", nullptr, nullptr},
        {ID_BATCH_PRINT_ALL, "連続印刷", nullptr, nullptr},
        {0, nullptr, nullptr, nullptr},
        {ID_DATA_DUMP, "データダンプ", nullptr, nullptr},
        {ID_APP_ABOUT, "?", "プログラム情報、バージョン、著作権を表示します。", "バージョン情報"},
        {0, nullptr, nullptr, nullptr},
        {ID_OPEN_FOLDER, "フォルダー", nullptr, nullptr},
    };
    for (const auto& b : buttons) {
        if (b.id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        auto* button = new QAction(QString::fromUtf8(b.label), m_wndToolBar);
        button->setData(b.id);
        if (b.prompt) button->setStatusTip(QString::fromUtf8(b.prompt));
        button->setToolTip(b.tip ? QString::fromUtf8(b.tip) : QString());
        const int id = b.id;
        connect(button, &QAction::triggered, this, [this, id]() { OnCommand(id); });
        m_wndToolBar->addAction(button);
    }
}

// The idle text sits in the status bar as a widget, so prompts hide it only while shown;
// the key indicators follow it.
void CMainFrame::create_status_bar() {
    statusBar()->setObjectName(QString::number(ID_VIEW_STATUS_BAR));
    m_status_text = new QLabel(QStringLiteral("レディ"), statusBar());
    statusBar()->addWidget(m_status_text, 1);
    for (const char* indicator : {"CAP", "NUM", "SCRL"})
        statusBar()->addPermanentWidget(new QLabel(QString::fromUtf8(indicator), statusBar()));
}

std::string CMainFrame::status_text() const {
    return m_status_text ? m_status_text->text().toStdString() : std::string();
}

void CMainFrame::set_status_text(const std::string& text) {
    if (m_status_text) m_status_text->setText(QString::fromStdString(text));
}

// The bar sits above the view in the central area, where its groups can wrap to further
// rows on a narrow window (a toolbar would keep one row and let them overlap), with a
// border at its bottom.
void CMainFrame::create_selector_bar() {
    m_selector_holder = new QWidget(this);
    m_selector_holder->setObjectName(QStringLiteral("103"));
    auto* column = new QVBoxLayout(m_selector_holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_wndDlgBar = new selector_bar(m_selector_holder);
    column->addWidget(m_wndDlgBar);
    auto* border = new QFrame(m_selector_holder);
    border->setFrameShape(QFrame::HLine);
    border->setFrameShadow(QFrame::Sunken);
    column->addWidget(border);
    column->addWidget(new QWidget(m_selector_holder), 1);  // the view's place until it comes
    setCentralWidget(m_selector_holder);
    connect(m_wndDlgBar, &selector_bar::selection_changed, this,
            [this](int id) { on_selection_changed(id); });
    connect(m_wndDlgBar, &selector_bar::command, this, [this](int id) { OnCommand(id); });
}

void CMainFrame::fill_fixed_lists() {
    combo_box* items = selector_combo(selector_display_item);
    for (const char* entry : display_items) items->add_string(entry);
    combo_box* zoom = selector_combo(selector_zoom);
    for (const char* entry : zoom_entries) zoom->add_string(entry);
    zoom->set_current_selection(zoom_start_index);
}

combo_box* CMainFrame::selector_combo(int id) const { return m_wndDlgBar->combo_control(id); }

std::string CMainFrame::output_time_text(int id) const { return m_wndDlgBar->output_time(id); }

// ---- selector lists ---------------------------------------------------------------------

void CMainFrame::on_selection_changed(int id) {
    switch (id) {
    case selector_xline: OnSelchangeXLine(); return;
    case selector_yline: OnSelchangeYLine(); return;
    case selector_floor: OnSelchangeFloor(); return;
    case selector_member_file: OnSelchangeMemberFile(); return;
    case selector_display_item: OnSelchangeDisplayItem(); return;
    case selector_stress_state: OnSelchangeStressState(); return;
    case selector_zoom: OnSelchangeZoom(); return;
    default: return;
    }
}

void CMainFrame::OnSelchangeXLine() { select_sheet(selector_xline, 1); }
void CMainFrame::OnSelchangeYLine() { select_sheet(selector_yline, 2); }
void CMainFrame::OnSelchangeFloor() { select_sheet(selector_floor, 3); }
void CMainFrame::OnSelchangeMemberFile() { select_sheet(selector_member_file, 4); }

void CMainFrame::select_sheet(int combo_id, int sheet_kind) {
    if (!model_loaded()) return;
    apply_current_sheet(sheet_kind, selector_combo(combo_id)->current_selection());
}

// The view and the document show sheet `index` + 1 of the kind.
void CMainFrame::apply_current_sheet(int sheet_kind, int index) {
    if (m_view) m_view->set_sheet(sheet_kind, index + 1);
    m_document->m_sheet_kind = sheet_kind;
    m_document->m_sheet_index = index + 1;
    refresh_view();
}

void CMainFrame::OnSelchangeDisplayItem() {
    if (!model_loaded()) return;
    if (m_view) m_view->set_item(selector_combo(selector_display_item)->current_selection());
    refresh_view();
}

void CMainFrame::OnSelchangeStressState() {
    if (!model_loaded()) return;
    if (m_view)
        m_view->set_stress_state(selector_combo(selector_stress_state)->current_selection() + 1);
    refresh_view();
}

void CMainFrame::OnSelchangeZoom() { refresh_view(); }

void CMainFrame::refresh_view() {
    if (m_view) m_view->refresh();
}

// One notch (+-120) with exactly Ctrl, Shift or both steps the zoom, the display item or the
// load case; away from the user (+120) is the previous entry.
void CMainFrame::OnMouseWheel(unsigned flags, int delta) {
    if (delta != 120 && delta != -120) return;
    const bool back = delta > 0;
    if (flags == MK_CONTROL) {
        combo_box* zoom = selector_combo(selector_zoom);
        const int next = stepped_selection(*zoom, back);
        if (next >= 0) zoom->set_current_selection(next);
        refresh_view();
    } else if (flags == MK_SHIFT) {
        combo_box* items = selector_combo(selector_display_item);
        const int next = stepped_selection(*items, back);
        if (next < 0) return;
        items->set_current_selection(next);
        OnSelchangeDisplayItem();
    } else if (flags == (MK_CONTROL | MK_SHIFT)) {
        combo_box* cases = selector_combo(selector_stress_state);
        const int next = stepped_selection(*cases, back);
        const int case_count = m_document ? m_document->m_case_count : 0;
        if (next < 0 || next > case_count - 1) return;
        cases->set_current_selection(next);
        OnSelchangeStressState();
    }
}

void CMainFrame::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    OnMouseWheel(input_flags(event->modifiers(), event->buttons()),
                 angle.y() != 0 ? angle.y() : angle.x());
    QMainWindow::wheelEvent(event);
}

// Left and Right step the X grid-line list, Up and Down the Y list; the selected line
// becomes the current sheet, also when the selection stayed where it was.
void CMainFrame::OnKeyDown(unsigned key, unsigned, unsigned) {
    int combo_id = 0;
    int sheet_kind = 0;
    if (key == VK_LEFT || key == VK_RIGHT) {
        combo_id = selector_xline;
        sheet_kind = 1;
    } else if (key == VK_UP || key == VK_DOWN) {
        combo_id = selector_yline;
        sheet_kind = 2;
    } else {
        return;
    }
    combo_box* lines = selector_combo(combo_id);
    const int next = stepped_selection(*lines, key == VK_LEFT || key == VK_UP);
    if (next >= 0) lines->set_current_selection(next);
    if (lines->current_selection() < 0 || !model_loaded()) return;
    apply_current_sheet(sheet_kind, lines->current_selection());
}

// A workbook older than the results reads ">vesk\r" and its time; a missing one "none".
void CMainFrame::show_output_times() {
    if (!m_document) return;
    const file_time_entry* times = m_document->m_file_time;
    m_wndDlgBar->set_output_time(time_results, times[0].text);
    const struct {
        int id;
        int entry;
    } workbooks[] = {{time_section_check, 1},
                     {time_joint_check, 3},
                     {time_eccentricity, 2},
                     {time_wall_floor, 4}};
    for (const auto& w : workbooks) {
        const file_time_entry& time = times[w.entry];
        std::string text = time.text;
        if (time.number == 0) {
            text = "none";
        } else if (time.number < times[0].number) {
            text = ">vesk\r" + time.text;
        }
        m_wndDlgBar->set_output_time(w.id, text);
    }
}

// ---- commands ---------------------------------------------------------------------------

bool CMainFrame::OnCommand(int id) {
    if (long_work_running()) return false;  // one command at a time
    const bool served = serve_command(id);
    if (m_view) m_view->drop_display_list();
    return served;
}

bool CMainFrame::serve_command(int id) {
    if (id == ID_FILE_NEW && m_file_new_hook) {
        m_file_new_hook();
        return true;
    }
    if (id == ID_FILE_OPEN && m_file_open_hook) {
        m_file_open_hook();
        return true;
    }
    if (m_view && m_view->command(id)) return true;
    if (m_document && m_document->OnCmdMsg(id)) return true;
    if (frame_command(id)) return true;
    return m_application_command && m_application_command(id);
}

bool CMainFrame::frame_command(int id) {
    switch (id) {
    case ID_APP_EXIT: close(); return true;
    case ID_VIEW_TOOLBAR:
        m_wndToolBar->setVisible(!m_wndToolBar->isVisible());
        command_action(id)->setChecked(m_wndToolBar->isVisible());
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        command_action(id)->setChecked(statusBar()->isVisible());
        return true;
    case ID_EDIT_XLINES: OnEditXLines(); return true;
    case ID_EDIT_YLINES: OnEditYLines(); return true;
    case ID_EDIT_FLOORS: OnEditFloors(); return true;
    case ID_EDIT_MEMBER_FILES: OnEditMemberFiles(); return true;
    case ID_CALC_CONDITIONS: OnCalcConditions(); return true;
    case ID_CALC_SETTINGS: OnCalcSettings(); return true;
    case ID_EDIT_JOINTS: OnEditJoints(); return true;
    case ID_DXF_OUTPUT: OnDxfOutput(); return true;
    case ID_ECCENTRICITY_REPORT: OnEccentricityReport(); return true;
    case ID_EDIT_STOREY_HEIGHTS: OnEditStoreyHeights(); return true;
    case ID_SECTION_CHECK: OnSectionCheck(); return true;
    case ID_ANCHOR_INIT: OnAnchorInit(); return true;
    case ID_JOINT_SHAPE_INIT: OnJointShapeInit(); return true;
    case ID_BATCH_PRINT_SETTINGS: OnBatchPrintSettings(); return true;
    case ID_EDIT_RC_BEAMS: OnEditRcBeams(); return true;
    case ID_EDIT_WALLS: OnEditWalls(); return true;
    default: return false;
    }
}

QAction* CMainFrame::command_action(int id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}
