// The eccentricity workbook ("偏心.xlsx", the main frame's command 1048). Per storey three
// sheets: the centre of gravity from the long-term vertical forces of the storey's nodes,
// and the centres of rigidity from the storey stiffnesses under Y loading (偏心y) and under
// X loading (偏心x). The summary sheet "偏心率" works the eccentricity ratios, drift angles
// and stiffness ratios out in written formulas; "部変x" and "部変y" list the drift angle of
// every column member. A value whose divisor is 0 is written "-".
#include "reports/eccentricity_workbook.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/workbook_report.h"

namespace {

constexpr const char* question = "偏心出力実行しますか？\r※エクセルファイルは上書きされます！";
constexpr const char* mincho = "ＭＳ 明朝";
constexpr int line_weight = xlThin;
constexpr int heading_rows = 4;

const char* storey_prefix(int storey) {
    static const char* const prefixes[4] = {"", "1階", "2階", "3階"};
    return storey >= 1 && storey <= 3 ? prefixes[storey] : "";
}

cell_variant dash() { return make_string_variant("-"); }

cell_variant real_or_dash(const std::optional<double>& value) {
    return value ? make_double_variant(*value) : dash();
}

// Displacement of the node at an index along an axis (0 x, 1 y) in a load case.
double displacement(const CveskplotDoc& doc, int node, int axis, int load_case) {
    if (node == 0) return 0.0;
    return case_value(doc.m_node[node].displacement[axis], load_case);
}

// A value divided by a divisor and rounded; empty when the divisor is 0.
std::optional<double> rounded_quotient(double value, double divisor, int decimals) {
    if (divisor == 0) return std::nullopt;
    return round_decimals(value / divisor, decimals);
}

// The drift denominator n of a relative displacement over a height: 0 when the displacement
// rounds to 0 or is negative (no drift to show), else the integer part of |h / r|.
std::int64_t drift_denominator(double height, double delta) {
    const double r = round_decimals(delta, 5);
    if (r == 0 || delta < 0) return 0;
    return saturating_int64(std::fabs(height / r));
}

// The smallest non-zero denominator so far takes n when n is not 0 and not greater.
void keep_smallest(std::int64_t& smallest, std::int64_t n) {
    if (n != 0 && (smallest == 0 || n <= smallest)) smallest = n;
}

double& slot(std::vector<double>& values, int index) {
    if (static_cast<int>(values.size()) <= index) values.resize(index + 1, 0.0);
    return values[index];
}

// What a node's row of a rigidity table holds, before any sum.
struct rigidity_values {
    double coordinate = 0, delta = 0, force = 0, stiffness = 0, height = 0;
};

rigidity_values rigidity_values_of(const ecc_report& report, const CveskplotDoc& doc,
                                   const storey_node& row, int kind) {
    const node_data& node = doc.m_node[row.node];
    const bool y_loading = kind == ecc_y_loading;
    const int axis = y_loading ? 1 : 0;
    const int load_case = y_loading ? report.case_ecc_y : report.case_ecc_x;
    rigidity_values v;
    v.coordinate = node.coord[y_loading ? 0 : 1];
    v.delta = displacement(doc, row.top, axis, load_case) -
              displacement(doc, row.node, axis, load_case);
    v.force = y_loading ? node.ecc_force_y : node.ecc_force_x;
    v.stiffness = v.delta > 0.000001 && v.force > 0 ? v.force / v.delta : 0.0;
    v.height = node.chain_length;
    return v;
}

}  // namespace

// ---- node selection and the tables of one storey --------------------------------------------

std::vector<storey_node> ecc_report::select_storey_nodes(const CveskplotDoc& doc, int storey) {
    std::vector<storey_node> nodes;
    for (int i = next_node_on_storey(doc, 0, storey); i != 0;
         i = next_node_on_storey(doc, i, storey)) {
        const node_data& node = doc.m_node[i];
        storey_node row;
        row.node = i;
        row.top = doc.find_node(node.top_node);
        row.counted = row.top != 0 && doc.m_node[row.top].storey >= storey;
        row.self_topped = row.counted && row.top == i;
        if (!row.counted && row.top != i)
            not_counted += strprintf("%d-%d\n", node.top_node, node.number);
        nodes.push_back(row);
    }
    return nodes;
}

cell_variant ecc_report::cell_value(const CveskplotDoc& doc, int kind, int column,
                                    const storey_node& row) {
    const node_data& node = doc.m_node[row.node];
    if (column == 0) return make_long_variant(node.number);
    if (kind == ecc_gravity) {
        const double x = node.coord[0], y = node.coord[1], n = node.long_load;
        switch (column) {
        case 1: return make_double_variant(x);
        case 2: sum_n += n; return make_double_variant(n);
        case 3: sum_nx += n * x; return make_double_variant(n * x);
        case 4: return make_double_variant(y);
        case 5: sum_ny += n * y; return make_double_variant(n * y);
        default: return {};
        }
    }
    const bool y_loading = kind == ecc_y_loading;
    const rigidity_values v = rigidity_values_of(*this, doc, row, kind);
    switch (column) {
    case 1: slot(coordinate, row_count) = v.coordinate; return make_double_variant(v.coordinate);
    case 2: return make_double_variant(doc.m_node[row.node].top_node);
    case 3: {
        const double rounded = round_decimals(v.delta, 5);
        double& largest = y_loading ? largest_dy : largest_dx;
        largest = std::max(largest, rounded);
        (y_loading ? sum_dy : sum_dx) += rounded;
        return make_double_variant(v.delta);
    }
    case 4: (y_loading ? sum_qy : sum_qx) += v.force; return make_double_variant(v.force);
    case 5:
        slot(stiffness, row_count) = v.stiffness;
        (y_loading ? sum_ky : sum_kx) += v.stiffness;
        return make_double_variant(v.stiffness);
    case 6:
        (y_loading ? sum_ky_x : sum_kx_y) += v.coordinate * v.stiffness;
        return make_double_variant(v.coordinate * v.stiffness);
    case 7: return real_or_dash(y_loading ? gx : gy);
    case 9: return make_double_variant(v.height);
    case 10: {
        const std::int64_t n = drift_denominator(v.height, v.delta);
        keep_smallest(y_loading ? n_y : n_x, n);
        return make_string_variant(format_drift_ratio(n));
    }
    default: return {};  // column 8 is filled once the centre is known
    }
}

variant_table ecc_report::build_gravity_table(const CveskplotDoc& doc,
                                              const std::vector<storey_node>& nodes) {
    sum_n = sum_nx = sum_ny = 0;
    std::vector<const storey_node*> rows;
    for (const storey_node& row : nodes)
        if (row.counted) rows.push_back(&row);
    const int count = static_cast<int>(rows.size());
    variant_table table(count + 3, 6);
    for (int r = 0; r < count; ++r)
        for (int column = 0; column < 6; ++column)
            table.set(r, column, cell_value(doc, ecc_gravity, column, *rows[r]));
    gx = rounded_quotient(sum_nx, sum_n, 3);
    gy = rounded_quotient(sum_ny, sum_n, 3);
    table.set(count + 1, 0, make_string_variant("合計"));
    table.set(count + 1, 2, make_double_variant(sum_n));
    table.set(count + 1, 3, make_double_variant(sum_nx));
    table.set(count + 1, 5, make_double_variant(sum_ny));
    table.set(count + 2, 2, make_string_variant("gx=ΣN*X/ΣN"));
    table.set(count + 2, 3, real_or_dash(gx));
    table.set(count + 2, 4, make_string_variant("gy=ΣN*Y/ΣN"));
    table.set(count + 2, 5, real_or_dash(gy));
    return table;
}

variant_table ecc_report::build_rigidity_table(const CveskplotDoc& doc,
                                               const std::vector<storey_node>& nodes, int storey,
                                               int kind) {
    const bool y_loading = kind == ecc_y_loading;
    // this direction's sums start again for every storey
    (y_loading ? sum_qy : sum_qx) = 0;
    (y_loading ? sum_ky : sum_kx) = 0;
    (y_loading ? sum_ky_x : sum_kx_y) = 0;
    (y_loading ? sum_ky_x2 : sum_kx_y2) = 0;
    (y_loading ? n_y : n_x) = 0;
    (y_loading ? sum_dy : sum_dx) = 0;
    (y_loading ? largest_dy : largest_dx) = 0;
    row_count = 0;
    stiffness.clear();
    coordinate.clear();

    std::vector<const storey_node*> rows;
    for (const storey_node& row : nodes)
        if (row.counted && !row.self_topped) rows.push_back(&row);
    const int count = static_cast<int>(rows.size());
    variant_table table(count + 3, 11);
    for (const storey_node* row : rows) {
        for (int column = 0; column < 11; ++column)
            table.set(row_count, column, cell_value(doc, kind, column, *row));
        ++row_count;
    }

    std::optional<double>& centre = y_loading ? lx : ly;
    centre = rounded_quotient(y_loading ? sum_ky_x : sum_kx_y, y_loading ? sum_ky : sum_kx, 3);
    // Without a centre every stiffness is 0 (a stiffness is never negative), so is every term.
    const double l = centre.value_or(0.0);
    double& sum_squares = y_loading ? sum_ky_x2 : sum_kx_y2;
    for (int r = 0; r < row_count; ++r) {
        const double k = slot(stiffness, r), offset = l - slot(coordinate, r);
        const double term = k == 0 ? 0.0 : k * offset * offset;
        sum_squares += term;
        table.set(r, 8, make_double_variant(term));
    }
    const int storey_nodes = storey >= 1 && storey <= 3 ? node_count[storey] : 0;
    (y_loading ? mean_dy : mean_dx) =
        rounded_quotient(y_loading ? sum_dy : sum_dx, storey_nodes, 5);
    put_summary_rows(table, count, kind);
    return table;
}

void ecc_report::put_summary_rows(variant_table& table, int rows, int kind) const {
    const bool y_loading = kind == ecc_y_loading;
    table.set(rows + 1, 0, make_string_variant("合計"));
    table.set(rows + 1, 4, make_double_variant(round_decimals(y_loading ? sum_qy : sum_qx, 2)));
    table.set(rows + 1, 5, make_double_variant(round_decimals(y_loading ? sum_ky : sum_kx, 0)));
    table.set(rows + 1, 6,
              make_double_variant(round_decimals(y_loading ? sum_ky_x : sum_kx_y, 0)));
    table.set(rows + 1, 8,
              make_double_variant(round_decimals(y_loading ? sum_ky_x2 : sum_kx_y2, 0)));
    table.set(rows + 2, 2, make_string_variant("平均"));
    table.set(rows + 2, 3, real_or_dash(y_loading ? mean_dy : mean_dx));
    table.set(rows + 2, 5, make_string_variant(y_loading ? "X剛心位置=" : "Y剛心位置="));
    table.set(rows + 2, 6, real_or_dash(y_loading ? lx : ly));
    table.set(rows + 2, 9, make_string_variant("変形角最大値"));
    table.set(rows + 2, 10, make_string_variant(format_drift_ratio(y_loading ? n_y : n_x)));
}

// ---- the summary sheet -------------------------------------------------------------------------

namespace {

struct eccentricity_values {
    std::optional<double> ex, ey, rex, rey, ratio_x, ratio_y;
    std::int64_t kr = 0;
};

eccentricity_values eccentricity_of(const ecc_report& r) {
    eccentricity_values v;
    if (r.gx && r.lx) v.ex = std::fabs(*r.gx - *r.lx);
    if (r.gy && r.ly) v.ey = std::fabs(*r.gy - *r.ly);
    v.kr = saturating_int64(r.sum_kx_y2 + r.sum_ky_x2);
    const double kr = static_cast<double>(v.kr);
    if (r.sum_kx != 0) v.rex = round_decimals(std::sqrt(kr / r.sum_kx), 3);
    if (r.sum_ky != 0) v.rey = round_decimals(std::sqrt(kr / r.sum_ky), 3);
    if (v.ey && v.rex && *v.rex != 0) v.ratio_x = round_decimals(*v.ey / *v.rex, 3);
    if (v.ex && v.rey && *v.rey != 0) v.ratio_y = round_decimals(*v.ex / *v.rey, 3);
    return v;
}

std::string fixed_or_dash(const std::optional<double>& value, const char* format) {
    return value ? strprintf(format, *value) : "-";
}

}  // namespace

std::vector<summary_cell> storey_summary_cells(const ecc_report& report, int storey, double h,
                                               int base, int* next_base, storey_drift* drift) {
    const std::string p = storey_prefix(storey);
    const eccentricity_values v = eccentricity_of(report);
    std::vector<summary_cell> cells;
    auto a = [&](int row, const std::string& text) { cells.push_back({base + row, 1, text}); };
    auto b = [&](int row, const std::string& text) { cells.push_back({base + row, 2, text}); };
    auto title = [&](int row, const std::string& text, bool page_break) {
        cells.push_back({base + row, 1, text, true, page_break});
    };

    title(1, p + "偏心率の計算", storey >= 2);
    a(3, "ex=gx-lx：重心x-剛心x");
    b(4, v.ex ? format_minus_formula(*report.gx, *report.lx, *v.ex) : "-");
    a(6, "ey=gy-ly：重心y-剛心y");
    b(7, v.ey ? format_minus_formula(*report.gy, *report.ly, *v.ey) : "-");
    a(9, "KR=Σ(Kx・Y^2)+Σ(Ky・X^2)");
    b(10, format_plus_formula(report.sum_kx_y2, report.sum_ky_x2, v.kr));
    a(12, "rex=√(KR/ΣKx)");
    b(13, v.rex ? format_root_formula(static_cast<double>(v.kr), report.sum_kx, *v.rex) : "-");
    a(15, "rey=√(KR/ΣKy)");
    b(16, v.rey ? format_root_formula(static_cast<double>(v.kr), report.sum_ky, *v.rey) : "-");
    a(19, p + "偏心率");
    a(21, "Rex=ey/rex");
    b(22, v.ratio_x ? format_divide_formula(*v.ey, *v.rex, *v.ratio_x) : "-");
    a(24, "Rey=ex/rey");
    b(25, v.ratio_y ? format_divide_formula(*v.ex, *v.rey, *v.ratio_y) : "-");

    title(28, p + "変形角の計算", false);
    storey_drift d;
    if (h != 0) {
        auto drift_of = [&](const std::optional<double>& mean) -> std::int64_t {
            return mean && *mean != 0 ? saturating_int64(h / *mean) : 0;
        };
        auto drift_text = [&](const std::optional<double>& d) {
            return d ? format_drift_formula(h, *d) : "-";
        };
        a(30, "階高(m)");
        b(31, strprintf("%1.3f", h));
        a(33, "X方向平均変位量(m)");
        b(34, fixed_or_dash(report.mean_dx, "%1.4f"));
        a(36, "X方向剛性率用変形角(平均変位量)");
        b(37, drift_text(report.mean_dx));
        a(39, "Y方向平均変位量(m)");
        b(40, fixed_or_dash(report.mean_dy, "%1.4f"));
        a(42, "Y方向剛性率用変形角(平均変位量)");
        b(43, drift_text(report.mean_dy));
        a(46, "X方向最大変位量(m)");
        b(47, strprintf("%1.4f", report.largest_dx));
        a(49, "X方向最大変形角");
        b(50, format_drift_formula(h, report.largest_dx));
        a(52, "Y方向最大変位量(m)");
        b(53, strprintf("%1.4f", report.largest_dy));
        a(55, "Y方向最大変形角");
        b(56, format_drift_formula(h, report.largest_dy));
        d.nx = drift_of(report.mean_dx);
        d.ny = drift_of(report.mean_dy);
        *next_base = base + 59;
    } else {
        a(30, "X方向変形角");
        a(31, " 1/" + strprintf("%lld", static_cast<long long>(report.n_x)));
        a(33, "y方向変形角");
        a(34, " 1/" + strprintf("%lld", static_cast<long long>(report.n_y)));
        d.nx = report.n_x;
        d.ny = report.n_y;
        *next_base = base + 37;
    }
    if (drift) *drift = d;
    return cells;
}

std::vector<summary_cell> stiffness_ratio_cells(const std::vector<storey_drift>& storeys,
                                                int base) {
    const std::int64_t count = static_cast<std::int64_t>(storeys.size());
    std::int64_t nx = 0, ny = 0;
    for (const storey_drift& d : storeys) {
        nx += d.nx;
        ny += d.ny;
    }
    const std::int64_t mx = count == 0 ? 0 : nx / count;
    const std::int64_t my = count == 0 ? 0 : ny / count;
    auto ratio = [](std::int64_t n, std::int64_t mean) {
        if (mean == 0) return std::string("-");
        return format_ratio_formula(n, mean, static_cast<double>(n) / static_cast<double>(mean));
    };
    std::vector<summary_cell> cells;
    cells.push_back({base + 1, 1, "剛性率の計算", true, true});
    cells.push_back({base + 3, 1, "x方向相加平均[rs]"});
    cells.push_back({base + 4, 2, format_mean_formula(nx, count, mx)});
    const int e = base + 2 + 3 * static_cast<int>(count);
    cells.push_back({e + 6, 1, "y方向相加平均[rs]"});
    cells.push_back({e + 7, 2, format_mean_formula(ny, count, my)});
    for (int s = 1; s <= static_cast<int>(count); ++s) {
        const storey_drift& d = storeys[s - 1];
        const int rx = base + 6 + 3 * (s - 1), ry = e + 9 + 3 * (s - 1);
        cells.push_back({rx, 2, storey_prefix(s) + std::string("x方向剛性率")});
        cells.push_back({rx + 1, 2, ratio(d.nx, mx)});
        cells.push_back({ry, 2, storey_prefix(s) + std::string("y方向剛性率")});
        cells.push_back({ry + 1, 2, ratio(d.ny, my)});
    }
    return cells;
}

// ---- the column drift sheets -------------------------------------------------------------------

variant_table build_column_drift_table(const CveskplotDoc& doc, int direction) {
    std::vector<int> columns;
    for (int i : doc.m_member.indices())
        if (is_column_symbol(doc.m_member[i].symbol)) columns.push_back(i);
    int last_row = 0;
    for (int k = 6; k < static_cast<int>(columns.size()); k += 6) ++last_row;
    variant_table table(last_row + 3, 12);
    int row = 0, column = 0;
    std::int64_t smallest = 0;
    int smallest_member = 0;
    for (int i : columns) {
        const member_data& m = doc.m_member[i];
        if (column > 11) {
            column = 0;
            ++row;
        }
        const int n = m.drift_inverse[direction];
        table.set(row, column, make_long_variant(m.number));
        table.set(row, column + 1, make_string_variant(format_drift_ratio(n)));
        column += 2;
        if (n != 0 && (smallest == 0 || n <= smallest)) {
            smallest = n;
            smallest_member = m.number;
        }
    }
    table.set(row + 1, 0, make_string_variant("最高の変形角"));
    table.set(row + 2, 0, make_long_variant(smallest_member));
    table.set(row + 2, 1, make_string_variant(format_drift_ratio(smallest)));
    return table;
}

// ---- the workbook ------------------------------------------------------------------------------

namespace {

std::string row_text(int row) { return strprintf("%d", row); }

void put_text(excel_cells& cells, int row, int column, const std::string& text) {
    cells.SetItem(row, column, make_string_variant(text));
}

void frame(excel_worksheet& sheet, const char* block) {
    sheet.GetRange(block).BorderAround(xlContinuous, line_weight, 1);
}

void write_gravity_sheet(excel_application& excel, excel_worksheet sheet, int storey,
                         int node_count, const variant_table& table) {
    const std::string last = row_text(node_count + 7);
    sheet.GetRange("A5", "F" + last).SetValue2(table);
    excel_cells cells = sheet.GetCells();
    put_text(cells, 1, 1, storey_prefix(storey) + std::string("重心位置の計算"));
    const char* const row3[6] = {"節点番号", "X座標(X)", "Nx(支点反力)", "N*X", "Y座標(Y)", "N*Y"};
    for (int c = 0; c < 6; ++c) put_text(cells, 3, c + 1, row3[c]);
    put_text(cells, 4, 2, "(m)");
    put_text(cells, 4, 3, "(kN)");
    put_text(cells, 4, 5, "(m)");
    excel_range body = sheet.GetRange("A5", "F" + last);
    body.SetShrinkToFit(true);
    set_grid(body, line_weight);
    sheet.GetRange("B5", "F" + last).SetNumberFormat("0.000");
    sheet.GetRange("A:F").SetColumnWidth(10.25);
    set_sheet_fonts(sheet, mincho, "15");
    for (const char* block : {"A3:A4", "C3:C4", "E3:E4", "A3:F4"}) frame(sheet, block);
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea("$A:$F");
    page.SetPrintTitleRows("$1:$4");
    set_usual_margins(excel, page);
}

void write_rigidity_sheet(excel_application& excel, excel_worksheet sheet, int storey, int kind,
                          int rows_in_range, double drift_height, const variant_table& table) {
    const bool y_loading = kind == ecc_y_loading;
    const std::string last = row_text(rows_in_range + 4);
    sheet.GetRange("A5", "K" + last).SetValue2(table);
    excel_cells cells = sheet.GetCells();
    put_text(cells, 1, 1,
             storey_prefix(storey) + std::string(y_loading ? "剛心位置の計算(Y加力,X方向位置)"
                                                           : "剛心位置の計算(X加力,Y方向位置)"));
    const char* const row3[11] = {"支点",
                                  y_loading ? "X座標" : "Y座標",
                                  "変位",
                                  y_loading ? "δy" : "δx",
                                  "支点反力",
                                  y_loading ? "Ky=Qy/δy" : "Kx=Qx/δx",
                                  y_loading ? "Ky*X" : "Kx*Y",
                                  y_loading ? "重心gx" : "重心gy",
                                  y_loading ? "Ky*(X-lx)^2" : "Kx*(Y-ly)^2",
                                  "階高",
                                  "変形角"};
    for (int c = 0; c < 11; ++c) put_text(cells, 3, c + 1, row3[c]);
    const struct {
        int column;
        const char* text;
    } row4[] = {{1, "番号"}, {2, y_loading ? "(X)(m)" : "(Y)(m)"}, {3, "節点番号"}, {4, "(m)"},
                {5, y_loading ? "Qy(kN)" : "Qx(kN)"}, {6, "(kN/m)"}, {8, "(m)"}, {10, "(m)"}};
    for (const auto& h : row4) put_text(cells, 4, h.column, h.text);
    excel_range body = sheet.GetRange("A5", "K" + last);
    body.SetShrinkToFit(true);
    set_grid(body, line_weight);
    sheet.GetRange("E5", "K" + last).SetNumberFormat("0.00");
    sheet.GetRange("B:B").SetNumberFormat("0.00");
    sheet.GetRange("D:D").SetNumberFormat("0.0000");
    sheet.GetRange("I:I").SetNumberFormat("0");
    sheet.GetRange("A:E").SetColumnWidth(8.0);
    sheet.GetRange("A:B").SetColumnWidth(9.63);
    sheet.GetRange("H:H").SetColumnWidth(8.0);
    sheet.GetRange("I:I").SetColumnWidth(10.0);
    set_sheet_fonts(sheet, mincho, "15");
    for (const char* block : {"A3:A4", "C3:C4", "E3:E4", "G3:G4", "I3:I4", "K3:K4", "A3:K4"})
        frame(sheet, block);
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea(drift_height != 0 ? "$A:$I" : "$A:$K");
    fit_to_one_page_wide(page);
    page.SetPrintTitleRows("$1:$4");
    set_usual_margins(excel, page);
}

void write_column_drift_sheet(excel_application& excel, excel_worksheet sheet, int direction,
                              const variant_table& table) {
    const std::string last = row_text(table.rows() + 3);
    sheet.GetRange("A4", "L" + last).SetValue2(table);
    excel_cells cells = sheet.GetCells();
    put_text(cells, 1, 1,
             direction == 0 ? "柱部材変形角の計算(x方向)" : "柱部材変形角の計算(y方向)");
    for (int c = 1; c <= 11; c += 2) {
        put_text(cells, 3, c, "部材番号");
        put_text(cells, 3, c + 1, "変形角");
    }
    sheet.GetRange("A3", "L3").SetShrinkToFit(true);
    set_grid(sheet.GetRange("A3", "L" + last), line_weight);
    sheet.GetRange("A:L").SetColumnWidth(6.5);
    set_sheet_fonts(sheet, mincho, "15");
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea("$A:$L");
    page.SetPrintTitleRows("$1:$3");
    set_usual_margins(excel, page);
}

void set_up_summary_sheet(excel_application& excel, excel_worksheet sheet) {
    sheet.GetRange("A:A").SetColumnWidth(2.0);
    set_font(sheet.GetRange("A:F"), mincho, "10");
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea("$A:$F");
    set_usual_margins(excel, page);
}

void put_summary_cells(excel_worksheet sheet, const std::vector<summary_cell>& cells) {
    excel_cells items = sheet.GetCells();
    for (const summary_cell& c : cells) {
        items.SetItem(c.row, c.column, make_string_variant(c.text));
        if (!c.title && !c.page_break) continue;
        const std::string address = make_column_letters(c.column) + row_text(c.row);
        excel_range range = sheet.GetRange(address, address);
        if (c.title) set_font(range, mincho, "15");
        if (c.page_break) range.SetPageBreak(xlPageBreakManual);
    }
}

// The message of the missing load cases, in the order 長期, 偏心y, 偏心x; "" when none is.
std::string missing_cases_message(const ecc_report& r) {
    std::string text;
    if (r.case_long == 0) text += "長期\r";
    if (r.case_ecc_y == 0) text += "偏心y\r";
    if (r.case_ecc_x == 0) text += "偏心x\r";
    return text.empty() ? text : text + "の荷重ケースを用意して下さい";
}

}  // namespace

void ecc_report::write_workbook(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box(question, MB_OKCANCEL) == IDCANCEL) return;
    case_long = doc.m_case_long;
    case_ecc_x = doc.m_case_ecc_x;
    case_ecc_y = doc.m_case_ecc_y;
    const std::string missing = missing_cases_message(*this);
    if (!missing.empty()) {
        message_box(missing, MB_OK);
        return;
    }
    const fs::path path = workbook_output_path(doc, "偏心.xlsx");
    if (previous_workbook_blocks(path)) return;
    const long_work work("偏心率の書き出し");
    report_progress("層の集計", 0.0);

    doc.calc_storey_forces();
    const int storeys = doc.storey_count();
    for (int s = 1; s <= 3; ++s) node_count[s] = 0;
    for (int i : doc.m_node.indices()) {
        const int mark = doc.m_node[i].storey_mark;
        if (mark >= 1 && mark <= 3) ++node_count[mark];
    }

    excel_application excel;
    excel.SetVisible(true);
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    ensure_sheet_count(sheets, 3 * storeys + 3);
    excel_worksheet summary = sheets.GetItem(3 * storeys + 1);
    summary.SetName("偏心率");
    set_up_summary_sheet(excel, summary);
    for (int direction = 0; direction < 2; ++direction) {
        excel_worksheet sheet = sheets.GetItem(3 * storeys + 2 + direction);
        sheet.SetName(direction == 0 ? "部変x" : "部変y");
        write_column_drift_sheet(excel, sheet, direction, build_column_drift_table(doc, direction));
    }

    not_counted.clear();
    int base = 0;
    std::vector<storey_drift> drifts;
    // One pass per storey, a step of the long work each.
    for (int s = 1; s <= storeys; ++s) {
        report_progress(strprintf("%d階", s), 0.1 + 0.3 * (s - 1) / storeys);
        const std::vector<storey_node> nodes = select_storey_nodes(doc, s);
        const variant_table gravity = build_gravity_table(doc, nodes);
        const variant_table y_table = build_rigidity_table(doc, nodes, s, ecc_y_loading);
        const variant_table x_table = build_rigidity_table(doc, nodes, s, ecc_x_loading);
        int self_topped = 0;
        for (const storey_node& row : nodes) self_topped += row.self_topped ? 1 : 0;
        const int n = node_count[s];
        const std::string prefix = strprintf("%df", s);
        excel_worksheet gravity_sheet = sheets.GetItem(3 * s - 2);
        excel_worksheet y_sheet = sheets.GetItem(3 * s - 1);
        excel_worksheet x_sheet = sheets.GetItem(3 * s);
        gravity_sheet.SetName(prefix + "重心");
        y_sheet.SetName(prefix + "偏心x");
        x_sheet.SetName(prefix + "偏心y");
        const double h = doc.m_drift_height[s];
        write_gravity_sheet(excel, gravity_sheet, s, n, gravity);
        write_rigidity_sheet(excel, y_sheet, s, ecc_y_loading, n - self_topped + 3, h, y_table);
        write_rigidity_sheet(excel, x_sheet, s, ecc_x_loading, n - self_topped + 3, h, x_table);
        for (excel_worksheet sheet : {gravity_sheet, y_sheet, x_sheet})
            freeze_heading_rows(excel, sheet, heading_rows);
        storey_drift drift;
        put_summary_cells(summary, storey_summary_cells(*this, s, h, base, &base, &drift));
        drifts.push_back(drift);
    }
    if (storeys >= 2) put_summary_cells(summary, stiffness_ratio_cells(drifts, base));

    const std::string note =
        not_counted.empty() ? "" : not_counted + "の節点が不算入と判定されました。";
    save_workbook(doc, excel, sheets.GetItem(3 * storeys - 2), path, note);
}
