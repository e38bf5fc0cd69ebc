// The menus of the commands that have no control in the window: 入力 (table editors, the
// calculation conditions, the joint copies and initialisations), the display items of 表示
// that have no selector-bar button, ツール (connection angles, deflection marks) and 出力
// (reports and drawings). Commands that read Ctrl or Shift when they run get one entry per
// variant instead, which passes its mode and has no shortcut.
#include <QAction>
#include <QMenu>

#include <utility>

#include "app/main_frame.h"

namespace {

struct menu_entry {
    int id;  // 0: a separator
    const char* text;
};

// Display items of the 表示 menu: command and the display item it chooses.
struct display_entry {
    int id;
    int item;
    const char* text;
};

constexpr display_entry display_entries[] = {
    {ID_RATIO_LONG, 9, "検定比（長期）"},
    {ID_RATIO_SHORT, 10, "検定比（短期）"},
    {ID_JOINT_LENGTHS, 11, "継手長"},
    {ID_CONNECTION_STROKES, 12, "継手角度"},
    {ID_JOINT_CHECK_RATIOS, 13, "継手検定比"},
    {ID_NODE_JOINT_VALUES, 1112, "継手長・角度と節点の継手値"},
};

}  // namespace

QAction* CMainFrame::add_variant(QMenu* menu, int id, int mode, const QString& text,
                                 std::function<void()> run) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setProperty("mode", mode);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)]() {
        run();
        if (m_view) m_view->drop_display_list();
    });
    return action;
}

void CMainFrame::fill_input_menu(QMenu* menu) {
    add_command(menu, ID_EDIT_XLINES, QStringLiteral("X通り編集..."));
    add_command(menu, ID_EDIT_YLINES, QStringLiteral("Y通り編集..."));
    add_command(menu, ID_EDIT_FLOORS, QStringLiteral("FL編集..."));
    add_command(menu, ID_EDIT_MEMBER_FILES, QStringLiteral("部材ファイル編集..."));
    // Command 1027: joints (mode 5), N values per direction (13, Ctrl) or per storey (10,
    // Ctrl and Shift).
    add_variant(menu, ID_EDIT_JOINTS, 5, QStringLiteral("継手入力..."),
                [this]() { edit_joints(5); });
    add_variant(menu, ID_EDIT_JOINTS, 13, QStringLiteral("N値入力（方向別）..."),
                [this]() { edit_joints(13); });
    add_variant(menu, ID_EDIT_JOINTS, 10, QStringLiteral("N値入力（階別）..."),
                [this]() { edit_joints(10); });
    const menu_entry entries[] = {
        {ID_EDIT_STOREY_HEIGHTS, "階高入力..."},
        {ID_EDIT_RC_BEAMS, "RC梁配筋入力..."},
        {ID_EDIT_WALLS, "壁入力..."},
        {ID_CALC_CONDITIONS, "算定条件の入力..."},
        {ID_COPY_ANK_X, "アンカーX通りコピー..."},
        {ID_COPY_ANK_Y, "アンカーY通りコピー..."},
        {0, nullptr},
        {ID_ANCHOR_INIT, "アンカー初期設定"},
        {ID_JOINT_SHAPE_INIT, "アンカーイニシャル初期設定"},
    };
    for (const menu_entry& e : entries) {
        if (e.id == 0) {
            menu->addSeparator();
            continue;
        }
        add_command(menu, e.id, QString::fromUtf8(e.text));
    }
}

// After the toolbar and status-bar toggles: the items without a button, the current one
// checked each time the menu opens.
void CMainFrame::fill_display_menu(QMenu* menu) {
    menu->addSeparator();
    for (const display_entry& e : display_entries) {
        QAction* action = add_command(menu, e.id, QString::fromUtf8(e.text));
        action->setCheckable(true);
        action->setProperty("item", e.item);
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu]() { mark_display_item(menu); });
}

void CMainFrame::mark_display_item(QMenu* menu) {
    const int current = m_view ? m_view->item() : -1;
    for (QAction* action : menu->actions()) {
        const QVariant item = action->property("item");
        if (item.isValid()) action->setChecked(item.toInt() == current);
    }
}

void CMainFrame::fill_tool_menu(QMenu* menu) {
    add_command(menu, ID_CONNECTION_INPUT, QStringLiteral("接合角度入力"));
    menu->addSeparator();
    add_command(menu, ID_DEFLECTION_400, QStringLiteral("たわみ 1/400"));
    add_command(menu, ID_DEFLECTION_600, QStringLiteral("たわみ 1/600"));
    add_command(menu, ID_DEFLECTION_INPUT, QStringLiteral("たわみ（制限値入力）..."));
}

void CMainFrame::fill_output_menu(QMenu* menu) {
    const menu_entry entries[] = {
        {ID_JOINT_CHECK, "継手検定（継手検定.xlsx）"},
        {ID_SECTION_CHECK, "断面検定（断面検定.xlsx）"},
        {ID_ECCENTRICITY_REPORT, "偏心率（偏心.xlsx）"},
        {ID_WALL_FLOOR_CHECK, "壁、床倍率の検定（在来.xlsx）"},
        {0, nullptr},
        {ID_NVALUE_CSV, "N値計算（_N.CSV）"},
        {ID_BEAM_SUMMARY, "梁応力集計（_MQmax.CSV）..."},
        {ID_ANCHOR_BOLT_CHECK, "アンカーボルト検定（_Abolt.CSV）"},
        {ID_TRUSS_SUMMARY, "トラス集計（_truss.CSV）"},
        {ID_SECTION_VOLUMES, "断面別材積"},
        {0, nullptr},
    };
    for (const menu_entry& e : entries) {
        if (e.id == 0) {
            menu->addSeparator();
            continue;
        }
        add_command(menu, e.id, QString::fromUtf8(e.text));
    }
    // Command 1046: the section or joint drawing, or (Shift) the hardware drawing.
    add_variant(menu, ID_DXF_OUTPUT, 0, QStringLiteral("DXF出力"), [this]() { dxf_output(false); });
    add_variant(menu, ID_DXF_OUTPUT, 1, QStringLiteral("金物DXF出力"),
                [this]() { dxf_output(true); });
}
