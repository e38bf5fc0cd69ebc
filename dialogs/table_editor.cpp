// The table editor's window: controls and their layout, the saved placement, the column
// layout of each mode, the filling of the table from the document, and the colours and
// row order at opening.
#include "dialogs/table_editor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>

#include <set>
#include <vector>

#include "dialogs/table_editor_colours.h"
#include "model/document.h"
#include "platform/qt/fonts.h"
#include "platform/qt/screen_fit.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

const char* const placement_key = "table_editor/placement";

struct column_spec {
    int col;
    int twips;
};

struct mode_layout {
    int cols;
    int fixed;
    std::vector<const char*> headings;
    std::vector<column_spec> widths;
};

// Layout of each mode (joint table: below).
const mode_layout& layout_of(int mode) {
    static const mode_layout common{4, 0, {"通り", "座標", "印刷", "サイズ"}, {}};
    static const mode_layout layouts[14] = {
        common,
        common,
        common,
        {5, 0, {"通り", "座標1", "座標2", "印刷", "サイズ"}, {}},
        {6, 0, {"通り", "部材ﾌｧｲﾙ", "方向", "角度", "印刷", "サイズ"}, {{1, 3000}}},
        {35,
         3,
         {"index",    "部材番号",  "断面記号",  "ﾀｲﾌﾟ",   "i長さ\n引耐力", "i本数\nQ耐力",
          "i角度",    "i曲げ耐力", "i曲げ高さ", "ﾀｲﾌﾟ",   "j長さ\n引耐力", "j本数\nQ耐力",
          "j角度",    "j曲げ耐力", "j曲げ高さ", "検定比", "検定比\n記号",  "燃代b(m)",
          "燃代d(m)", "sortid",    "記号",      "部材",   "角度",          "必要長",
          "金物i",    "金物j",     "Ｎ値",      "i検比",  "判定i",         "j検比",
          "判定j",    "i◯検",      "i評検",     "j◯検",   "j評検"},
         {{0, 0},    {3, 600},  {4, 700},  {5, 600},  {6, 600},  {7, 600},  {8, 600},
          {9, 600},  {10, 700}, {11, 600}, {12, 600}, {13, 600}, {14, 600}, {15, 700},
          {16, 700}, {17, 700}, {18, 700}, {19, 0},   {20, 0},   {21, 0},   {22, 500},
          {23, 700}, {24, 600}, {25, 600}, {26, 600}, {27, 700}, {28, 500}, {29, 700},
          {30, 500}, {31, 700}, {32, 700}, {33, 700}, {34, 700}}},
        {4, 1, {"階", "階高", "変形角用\r階高軒高", "Ｎ値計算用\r階高"}, {}},
        {3, 0, {"部材番号", "ly", "lz"}, {}},
        {7, 2, {"材料特性", "名称", "FC", "FT", "FB", "FS", "樹種"}, {}},
        {1, 0, {"座屈止高さ"}, {}},
        {14,
         3,
         {"index", "部材番号", "断面記号", "1階H(m)", "1階A", "1階B", "2階H(m)", "2階A", "2階B",
          "3階H(m)", "3階A", "3階B", "階", ""},
         {{0, 0},
          {13, 0},
          {3, 800},
          {6, 800},
          {9, 800},
          {4, 600},
          {5, 600},
          {7, 600},
          {8, 600},
          {10, 600},
          {11, 600},
          {12, 600}}},
        {8,
         3,
         {"記号", "b", "d", "主筋引張側", "主筋圧縮側", "STP", "フック", "コン種別"},
         {{0, 800}, {1, 600}, {2, 600}, {3, 1000}, {4, 1000}, {5, 1200}}},
        {5, 3, {"index", "番号", "記号", "w", "h"}, {{0, 0}}},
        {20,
         3,
         {"index",   "部材番号", "断面記号", "1階H(m)", "1階Ax",   "1階Ay", "1階B",
          "2階H(m)", "2階Ax",    "2階Ay",    "2階B",    "3階H(m)", "3階Ax", "3階Ay",
          "3階B",    "階",       "反力用B",  "A補正x",  "A補正y",  ""},
         {{0, 0},
          {19, 0},
          {3, 800},
          {7, 800},
          {11, 800},
          {16, 800},
          {17, 800},
          {18, 800},
          {4, 600},
          {5, 600},
          {6, 600},
          {8, 600},
          {9, 600},
          {10, 600},
          {12, 600},
          {13, 600},
          {14, 600},
          {15, 600}}},
    };
    return mode >= 1 && mode <= 13 ? layouts[mode] : common;
}

std::string real_cell(double value) { return strprintf("%f", value); }
std::string int_cell(int value) { return strprintf("%d", value); }
std::string ratio_cell(double value) { return strprintf("%.2f", value); }

// The membership flag of an element on the current sheet.
bool on_current_sheet(const std::vector<std::vector<unsigned char>>* tables,
                      const CveskplotDoc& doc, int element) {
    const int kind = doc.m_sheet_kind, index = doc.m_sheet_index;
    if (kind < 1 || kind > 4 || index < 0) return false;
    const auto& table = tables[kind];
    if (index >= static_cast<int>(table.size())) return false;
    const auto& flags = table[index];
    return element >= 0 && element < static_cast<int>(flags.size()) && flags[element] != 0;
}

// Grey for a free end at an unsupported node and for the members without joints.
bool end_without_joint(const member_data& m, int end, const std::set<int>& supported) {
    const int* codes = m.end_code + 3 * end;
    const int node = end == 0 ? m.node_i : m.node_j;
    if (codes[0] == 0 && codes[1] == 0 && codes[2] == 0 && supported.count(node) == 0) return true;
    return starts_with_any(m.symbol, {"dodai", "dg", "dc"}) || contains(m.symbol, "gr") ||
           contains(m.symbol, "sr") || contains(m.symbol, "sb") || contains(m.symbol, "yb") ||
           contains(m.symbol, "sa");
}

}  // namespace

int joint_check_mode(const CveskplotDoc& doc) {
    return doc.m_joint_check == 2 || doc.m_joint_check == 3 ? 2 : 1;
}

std::uint32_t trial_ratio_colour(double ratio, std::uint32_t below) {
    if (ratio >= 1.0) return colour_red;
    if (ratio > 0.92) return flex_rgb(255, 102, 0);
    if (ratio > 0.85) return flex_rgb(255, 255, 153);
    if (ratio > 0.8) return flex_rgb(153, 204, 255);
    return below;
}

const char* row_check_verdict(double ratio) {
    return ratio == 0.0 ? "" : ratio >= 1.0 ? "NG" : "OK";
}

Cfgriddlg::Cfgriddlg(CveskplotDoc& document, int mode, QWidget* parent)
    : QDialog(parent), m_doc(document), m_mode(mode) {
    setWindowTitle(QStringLiteral("通り編集"));
    QFont dialog_font = qt_font_for_face("ＭＳ ゴシック");
    dialog_font.setPointSize(9);
    setFont(dialog_font);
    resize_within_screen(*this, QSize(1100, 650));
    m_grid = new CMsflexgrid1(this);
    m_grid->setObjectName(QStringLiteral("1006"));
    m_grid->hide();
    m_grid->SetRows(29);
    m_grid->on_click = [this] { OnClickGrid(); };
    m_grid->on_dbl_click = [this] { OnDblClickGrid(); };
    m_grid->on_key_down = [this](int& key, int shift) { OnKeyDownGrid(key, shift); };
    // No default button: Enter in the grid must not end the editor.
    auto make_button = [this](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setObjectName(QString::fromUtf8(name));
        button->setAutoDefault(false);
        return button;
    };
    m_ok = make_button("OK", "IDOK");
    m_cancel = make_button("キャンセル", "IDCANCEL");
    m_add_rows = make_button("行追加", "1007");
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_add_rows, &QPushButton::clicked, this, [this] { OnAddRows(); });
    static const char* const legend_texts[6] = {
        "方向\n0:X\n1:Y\n2:Z",
        "印刷\n0：印刷する\n1：印刷しない",
        "サイズ\n0:A4ヨコ\n1:A4タテ\n2:A3ヨコ\n3:A3タテ",
        "角度\n1：横方向\n2：縦方向\n3≧：直接入力",
        "検定比色\n赤：1.0以上\n橙：0.92超\n黄：0.85超\n水：0.8超",
        "フック\n0:無し\n1:有り",
    };
    for (int k = 0; k < 6; ++k) {
        m_legends[k] = new QLabel(QString::fromUtf8(legend_texts[k]), this);
        m_legends[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    OnSize(width(), height());
}

Cfgriddlg::~Cfgriddlg() = default;

int Cfgriddlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void Cfgriddlg::restore_placement() {
    const QRect placement = QSettings().value(QString::fromUtf8(placement_key)).toRect();
    if (!placement.isValid()) return;
    const QScreen* screen = QGuiApplication::screenAt(placement.center());
    // a placement kept on a larger screen is cut to what this one shows
    if (screen) place_within_screen(*this, placement, *screen);
}

void Cfgriddlg::save_placement() {
    QSettings().setValue(QString::fromUtf8(placement_key), geometry());
}

int Cfgriddlg::OnInitDialog() {
    restore_placement();
    m_col[0] = 3;
    for (int k = 0; k < 32; ++k) m_col[1 + k] = k;
    m_modified = 0;
    m_grid->SetRedraw(false);
    m_grid->Clear();
    m_grid->SetCols(4);
    lay_out_columns();
    const bool shown = fill_rows();
    m_grid->SetRedraw(true);
    m_grid->fit_to_texts();
    if (shown) m_grid->show();
    return shown ? 1 : 0;
}

void Cfgriddlg::lay_out_columns() {
    const mode_layout& layout = layout_of(m_mode);
    if (m_mode == grid_storey_heights) m_grid->SetRows(4);
    if (m_mode == grid_strengths) m_grid->SetRows(m_doc.m_material.count() + 1);
    if (m_mode == grid_rc_beams) m_grid->SetRows(m_doc.m_section.count() + 1);
    m_grid->SetCols(layout.cols);
    m_grid->SetFixedCols(layout.fixed);
    for (int c = 0; c < static_cast<int>(layout.headings.size()); ++c)
        m_grid->SetTextMatrix(0, c, layout.headings[c]);
    for (const column_spec& spec : layout.widths) m_grid->SetColWidth(spec.col, spec.twips);
    if (m_mode == grid_joints) m_grid->SetRowHeight(0, 400);
    if (m_mode == grid_storey_heights) {
        m_grid->SetRowHeight(0, 500);
        for (int s = 1; s <= 3; ++s) m_grid->SetTextMatrix(s, 0, int_cell(s));
        m_grid->set_cell_back_color(3, 1, flex_rgb(160, 160, 160));
    }
}

// Before a record lands in row 29 or below, one empty row is appended.
void Cfgriddlg::fill_record_row(int& row) {
    ++row;
    if (row >= 29 && m_mode != grid_strengths && m_mode != grid_rc_beams) m_grid->AddItem("");
}

bool Cfgriddlg::fill_rows() {
    CMsflexgrid1& g = *m_grid;
    int row = 0;
    auto grid_lines = [&](const one_based_table<grid_line>& table, bool is_floor) {
        for (int i : table.indices()) {
            fill_record_row(row);
            const grid_line& line = table[i];
            int c = 0;
            g.SetTextMatrix(row, c++, line.name);
            g.SetTextMatrix(row, c++, real_cell(line.coord));
            if (is_floor) g.SetTextMatrix(row, c++, real_cell(line.coord_high));
            g.SetTextMatrix(row, c++, int_cell(line.print_flag));
            g.SetTextMatrix(row, c++, int_cell(line.sheet_type));
        }
    };
    switch (m_mode) {
    case grid_x_lines: grid_lines(m_doc.m_xline, false); return true;
    case grid_y_lines: grid_lines(m_doc.m_yline, false); return true;
    case grid_floors: grid_lines(m_doc.m_floor, true); return true;
    case grid_member_files:
        for (int i : m_doc.m_member_sheet.indices()) {
            fill_record_row(row);
            const member_sheet& sheet = m_doc.m_member_sheet[i];
            g.SetTextMatrix(row, 0, sheet.name);
            g.SetTextMatrix(row, 1, sheet.list_file);
            g.SetTextMatrix(row, 2, int_cell(sheet.direction));
            g.SetTextMatrix(row, 3, real_cell(sheet.angle));
            g.SetTextMatrix(row, 4, int_cell(sheet.print_flag));
            g.SetTextMatrix(row, 5, int_cell(sheet.sheet_type));
        }
        return true;
    case grid_joints: return fill_joint_table();
    case grid_storey_heights:
        for (int s = 1; s <= 3; ++s) {
            g.SetTextMatrix(s, 1, s == 3 ? "---" : real_cell(m_doc.m_storey_height[s]));
            g.SetTextMatrix(s, 2, real_cell(m_doc.m_drift_height[s]));
            g.SetTextMatrix(s, 3, real_cell(m_doc.m_nvalue_height[s]));
        }
        return true;
    case grid_buckling_lengths:
        for (int i : m_doc.m_lk.indices()) {
            fill_record_row(row);
            g.SetTextMatrix(row, 0, int_cell(m_doc.m_lk[i].key));
            g.SetTextMatrix(row, 1, real_cell(m_doc.m_lk[i].length[0]));
            g.SetTextMatrix(row, 2, real_cell(m_doc.m_lk[i].length[1]));
        }
        return true;
    case grid_strengths:
        for (int i : m_doc.m_material.indices()) {
            const property_row& material = m_doc.m_material[i];
            g.SetTextMatrix(i, 0, int_cell(material.key));
            g.SetTextMatrix(i, 1, material.name);
            for (int k = 0; k < 4; ++k) g.SetTextMatrix(i, 2 + k, real_cell(material.strength[k]));
            g.SetTextMatrix(i, 6, int_cell(material.species));
        }
        return true;
    case grid_restraint_levels:
        for (int i : m_doc.m_fl.indices()) {
            fill_record_row(row);
            g.SetTextMatrix(row, 0, real_cell(m_doc.m_fl[i].height));
        }
        return true;
    case grid_n_value:
    case grid_n_value_xy: return fill_n_value_table();
    case grid_rc_beams:
        for (int i : m_doc.m_section.indices()) {
            const section_data& s = m_doc.m_section[i];
            g.SetTextMatrix(i, 0, s.symbol);
            g.SetTextMatrix(i, 1, int_cell(static_cast<int>(s.width() * 1000.0)));
            g.SetTextMatrix(i, 2, int_cell(static_cast<int>(s.depth() * 1000.0)));
            g.SetTextMatrix(i, 3, s.bar_tension);
            g.SetTextMatrix(i, 4, s.bar_compression);
            g.SetTextMatrix(i, 5, s.stirrup);
            g.SetTextMatrix(i, 6, int_cell(s.hook));
            g.SetTextMatrix(i, 7, s.concrete);
        }
        return true;
    case grid_walls: fill_wall_table(); return true;
    default: return true;
    }
}

// ---- joint table ----------------------------------------------------------------------

void Cfgriddlg::fill_joint_row(int row, int member) {
    CMsflexgrid1& g = *m_grid;
    member_data& m = m_doc.m_member[member];
    const int mode = joint_check_mode(m_doc);
    double angle[2], trial[2][2];
    for (int end = 0; end < 2; ++end) {
        angle[end] = m_doc.joint_direction_angle(member, m.joint_angle[end]);
        joint_check_args args;
        args.code = m.joint_type[end];
        args.member = member;
        args.mode = mode;
        args.length = m.joint_length[end];
        args.count = m.joint_count[end];
        args.angle = angle[end];
        args.bend_capacity = m.joint_bending[end];
        args.bend_height = m.joint_bending[2 + end];
        for (int flag = 0; flag < 2; ++flag) {
            args.flag = flag;
            trial[end][flag] =
                end == 0 ? m_doc.trial_joint_ratio_i(args) : m_doc.trial_joint_ratio_j(args);
        }
        m.joint_snapshot[end] = {m.joint_angle[end], m.joint_length[end], m.joint_count[end]};
    }
    const int plane =
        m_doc.m_sheet_kind == 4 && in_range(m_doc.m_member_sheet.entries(), m_doc.m_sheet_index)
            ? m_doc.m_member_sheet[m_doc.m_sheet_index].plane()
            : m_doc.m_sheet_kind;
    g.SetTextMatrix(row, 0, int_cell(member));
    g.SetTextMatrix(row, 1, int_cell(m.number));
    g.SetTextMatrix(row, 2, m.symbol);
    for (int end = 0; end < 2; ++end) {
        const int base = 3 + 6 * end;
        g.SetTextMatrix(row, base, m.joint_type[end]);
        g.SetTextMatrix(row, base + 1, ratio_cell(m.joint_length[end]));
        g.SetTextMatrix(row, base + 2, ratio_cell(m.joint_count[end]));
        g.SetTextMatrix(row, base + 3, int_cell(m.joint_angle[end]));
        g.SetTextMatrix(row, base + 4, ratio_cell(m.joint_bending[end]));
        g.SetTextMatrix(row, base + 5, ratio_cell(m.joint_bending[2 + end]));
    }
    g.SetTextMatrix(row, 15, ratio_cell(m.defect_override));
    g.SetTextMatrix(row, 16, m.ank_text);
    g.SetTextMatrix(row, 17, strprintf("%.3f", m.char_loss[0]));
    g.SetTextMatrix(row, 18, strprintf("%.3f", m.char_loss[1]));
    g.SetTextMatrix(row, 19, m_doc.make_member_sort_key(member, plane));
    g.SetTextMatrix(row, 20, m.symbol);
    g.SetTextMatrix(row, 21, int_cell(m.number));
    g.SetTextMatrix(row, 22, int_cell(static_cast<int>(m.incline)));
    g.SetTextMatrix(row, 23, int_cell(m.required_length));
    g.SetTextMatrix(row, 24, m.hardware_label[0]);
    g.SetTextMatrix(row, 25, m.hardware_label[1]);
    g.SetTextMatrix(row, 26, ratio_cell(m.nvalue_tension));
    g.SetTextMatrix(row, 27, ratio_cell(m.joint_ratio[0]));
    g.SetTextMatrix(row, 28, m.joint_verdict[0]);
    g.SetTextMatrix(row, 29, ratio_cell(m.joint_ratio[1]));
    g.SetTextMatrix(row, 30, m.joint_verdict[1]);
    g.SetTextMatrix(row, 31, ratio_cell(trial[0][0]));
    g.SetTextMatrix(row, 32, ratio_cell(trial[0][1]));
    g.SetTextMatrix(row, 33, ratio_cell(trial[1][0]));
    g.SetTextMatrix(row, 34, ratio_cell(trial[1][1]));
    for (int end = 0; end < 2; ++end) {
        const int col = 31 + 2 * end;
        g.set_cell_back_color(row, col,
                              trial_ratio_colour(trial[end][0], g.cell_back_color(row, col)));
        if (trial[end][1] >= 1.0) g.set_cell_back_color(row, col + 1, colour_red);
    }
}

bool Cfgriddlg::fill_joint_table() {
    int row = 0;
    for (int member : m_doc.m_member.indices()) {
        if (!on_current_sheet(m_doc.m_member_on_sheet, m_doc, member)) continue;
        fill_record_row(row);
        fill_joint_row(row, member);
    }
    if (m_doc.m_sheet_kind != 0) redraw_view();
    if (row == 0) return false;
    colour_joint_rows();
    remove_empty_rows();
    m_grid->SetCol(19);
    m_grid->Sort(flexSortGenericAscending);
    return true;
}

void Cfgriddlg::colour_joint_rows() {
    CMsflexgrid1& g = *m_grid;
    const std::set<int> supported = m_doc.long_term_supported_nodes();
    for (int r = 1; r < g.Rows(); ++r) {
        const int member = to_int(g.TextMatrix(r, 0));
        if (!m_doc.m_member.holds(member)) continue;
        const member_data& m = m_doc.m_member[member];
        const std::uint32_t colour_i =
            end_without_joint(m, 0, supported) ? colour_grey : flex_rgb(250, 240, 200);
        const std::uint32_t colour_j =
            end_without_joint(m, 1, supported) ? colour_grey : flex_rgb(200, 255, 240);
        for (int c = 3; c <= 8; ++c) g.set_cell_back_color(r, c, colour_i);
        for (int c = 9; c <= 14; ++c) g.set_cell_back_color(r, c, colour_j);
        for (int c = 19; c <= 29; ++c) g.set_cell_back_color(r, c, flex_rgb(215, 215, 215));
        for (int c = 23; c <= 26; ++c) g.set_cell_back_color(r, c, colour_light);
        for (int c : {28, 30})
            g.set_cell_back_color(r, c, g.TextMatrix(r, c) == "NG" ? colour_red : colour_light);
    }
}

// ---- N-value and wall tables -------------------------------------------------------------

bool Cfgriddlg::fill_n_value_table() {
    CMsflexgrid1& g = *m_grid;
    const bool per_direction = m_mode == grid_n_value_xy;
    if (m_doc.m_sheet_kind == 0) return true;
    const int plane =
        m_doc.m_sheet_kind == 4 && in_range(m_doc.m_member_sheet.entries(), m_doc.m_sheet_index)
            ? m_doc.m_member_sheet[m_doc.m_sheet_index].plane()
            : m_doc.m_sheet_kind;
    int row = 0;
    for (int member : m_doc.m_member.indices()) {
        const member_data& m = m_doc.m_member[member];
        if (!on_current_sheet(m_doc.m_member_on_sheet, m_doc, member) || !contains(m.symbol, "c"))
            continue;
        fill_record_row(row);
        g.SetTextMatrix(row, 0, int_cell(member));
        g.SetTextMatrix(row, 1, int_cell(m.number));
        g.SetTextMatrix(row, 2, m.symbol);
        for (int s = 1; s <= 3; ++s) {
            const int base = per_direction ? 3 + 4 * (s - 1) : 3 + 3 * (s - 1);
            g.SetTextMatrix(row, base, strprintf("%1.4f", m.nv_height[s]));
            if (per_direction) {
                g.SetTextMatrix(row, base + 1, strprintf("%1.2f", m.nv_wall_diff_xy[s][0]));
                g.SetTextMatrix(row, base + 2, strprintf("%1.2f", m.nv_wall_diff_xy[s][1]));
                g.SetTextMatrix(row, base + 3, strprintf("%1.2f", m.nv_factor_b[s]));
            } else {
                g.SetTextMatrix(row, base + 1, strprintf("%1.2f", m.nv_wall_diff[s]));
                g.SetTextMatrix(row, base + 2, strprintf("%1.2f", m.nv_factor_b[s]));
            }
        }
        const int storey_col = per_direction ? 15 : 12;
        g.SetTextMatrix(row, storey_col, int_cell(m.nv_storey));
        if (per_direction) {
            g.SetTextMatrix(row, 16, strprintf("%1.2f", m.nv_reaction_b));
            g.SetTextMatrix(row, 17, strprintf("%1.2f", m.nv_a_correction[0]));
            g.SetTextMatrix(row, 18, strprintf("%1.2f", m.nv_a_correction[1]));
        }
        g.SetTextMatrix(row, per_direction ? 19 : 13, m_doc.make_member_sort_key(member, plane));
    }
    if (row == 0) return false;
    const std::uint32_t warm = flex_rgb(250, 240, 200), cool = flex_rgb(200, 255, 240);
    struct band {
        int first, last;
        std::uint32_t colour;
    };
    std::vector<band> bands;
    if (per_direction) {
        remove_empty_rows();
        g.SetCol(15);
        g.Sort(flexSortGenericAscending);
        bands = {{3, 6, warm}, {7, 10, cool}, {11, 14, warm}, {15, 15, cool}, {16, 18, warm}};
    } else {
        sort_by_column(12);
        bands = {{3, 5, warm}, {6, 8, cool}, {9, 11, warm}, {12, 12, cool}};
    }
    for (int r = 1; r < g.Rows(); ++r)
        for (const band& b : bands)
            for (int c = b.first; c <= b.last; ++c) g.set_cell_back_color(r, c, b.colour);
    return true;
}

void Cfgriddlg::fill_wall_table() {
    CMsflexgrid1& g = *m_grid;
    if (m_doc.m_sheet_kind == 0) return;
    int row = 0;
    for (int w : m_doc.m_wall.indices()) {
        if (!on_current_sheet(m_doc.m_wall_on_sheet, m_doc, w)) continue;
        fill_record_row(row);
        const wall_data& wall = m_doc.m_wall[w];
        g.SetTextMatrix(row, 0, int_cell(w));
        g.SetTextMatrix(row, 1, int_cell(wall.number));
        g.SetTextMatrix(row, 2, wall.spec);
        g.SetTextMatrix(row, 3, real_cell(wall.table_value[0]));
        g.SetTextMatrix(row, 4, real_cell(wall.table_value[1]));
    }
    sort_by_column(0);
}

// ---- row order ----------------------------------------------------------------------------

// A fixed column is the sort key only for the sort: then the column current before it is
// current again, so that no edit ever lands in a fixed cell.
void Cfgriddlg::sort_by_column(int col) {
    const bool redraw = m_grid->Redraw();
    m_grid->SetRedraw(false);
    remove_empty_rows();
    const int current = m_grid->Col();
    m_grid->SetCol(col);
    m_grid->Sort(flexSortGenericAscending);
    if (col < m_grid->FixedCols()) m_grid->SetCol(current);
    m_grid->SetRedraw(redraw);
}

void Cfgriddlg::remove_empty_rows() {
    CMsflexgrid1& g = *m_grid;
    for (int r = 1; r < g.Rows();) {
        if (g.TextMatrix(r, 0).empty() && g.Rows() > 2) {
            g.RemoveItem(r);
        } else {
            ++r;
        }
    }
}

void Cfgriddlg::redraw_view() {
    if (m_doc.m_frame) m_doc.m_frame->refresh_view();
}

// ---- layout ---------------------------------------------------------------------------------

void Cfgriddlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

void Cfgriddlg::OnSize(int cx, int cy) {
    m_grid->setGeometry(15, 15, cx - 30, cy - 115);
    m_ok->setGeometry(cx - 270, cy - 41, 80, 21);
    m_cancel->setGeometry(cx - 185, cy - 41, 80, 21);
    m_add_rows->setGeometry(cx - 100, cy - 41, 80, 21);
    // Six pixels taller than the legends' 60, upwards, so that their fifth line shows.
    for (int k = 0; k < 6; ++k) m_legends[k]->setGeometry(cx - 985 + 85 * k, cy - 86, 80, 66);
}
