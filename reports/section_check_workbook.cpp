// The section-check workbook ("断面検定.xlsx", the main frame's command 1052): sheet
// "最大応力" lists the end forces of every checked member per listed load case in a packed
// layout of (case, value) pairs after each position label; sheet "断面検定" gives every checked
// member's section values, stresses, allowable stresses, ratios, verdict and bending
// section-loss type and ratio, one row per check kind.
#include "model/table_rows.h"
#include "reports/section_check_workbook.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/workbook_report.h"
#include "rules/joint_codes.h"

namespace {

constexpr const char* mincho = "ＭＳ 明朝";
constexpr const char* gothic = "ＭＳ Ｐゴシック";

// ---- sheet 1: maximum stresses -------------------------------------------------------------

constexpr const char* quantity_names[7] = {"", "Nc", "Nt", "My", "Mz", "Qy", "Qz"};
// design_force holds Nt, Nc, Qz, Qy, My, Mz; this is the entry of each quantity 1..6.
constexpr int design_force_of[7] = {0, 1, 0, 4, 5, 3, 2};
constexpr const char* position_labels[4] = {"", "i端", "j端", "中"};

int position_count(int quantity) { return quantity == 3 || quantity == 4 ? 3 : 2; }

// Places one quantity row from row r: `put`(row, column, kind, position, case) for each
// label (case 0) and pair; returns the row after the quantity's last row.
template <class Put>
int place_quantity(int r, int quantity, const std::vector<int>& cases, Put put) {
    int c = 4;
    for (int position = 1; position <= position_count(quantity); ++position) {
        if (c > 37) {
            ++r;
            c = 5;
        } else {
            ++c;
        }
        put(r, c, position, 0);
        ++c;
        for (int k : cases) {
            if (c > 39) {
                ++r;
                c = 6;
            }
            put(r, c, position, k);
            c += 2;
        }
    }
    return r + 1;
}

// ---- sheet 2: section check ------------------------------------------------------------------

struct row_values {
    double b, d, area, iy, iz, zy, zz;
    int lambda_y, lambda_z;
    double eta_y, eta_z;
    const double* stress;  // σc, σt, σb z, σb y, σs
    const double* ratio;   // compression, tension, bending z, bending y, shear
    double with_compression, with_tension;
    int case_compression, case_tension;
    double k;
};

row_values values_of(const member_data& m, int kind) {
    row_values v{};
    if (kind == section_row_charred) {
        const charred_section_values& c = m.charred_section;
        v = {c.width,
             c.depth,
             c.area,
             c.iy,
             c.iz,
             c.zy,
             c.zz,
             c.slenderness[0],
             c.slenderness[1],
             c.eta_y,
             c.eta_z,
             m.check_charred.stress,
             m.check_charred.ratio,
             m.check_charred.ratio[5],
             m.check_charred.ratio[6],
             1,
             1,
             2.0 / 3.0};
        return v;
    }
    const bool long_term = kind == section_row_long;
    const stress_check_values& check = long_term ? m.check_long : m.check_short;
    const double* combined = long_term ? m.max_combined_long : m.max_combined_short;
    v = {m.section_width,
         m.section_depth,
         m.section_values[0],
         m.section_values[1],
         m.section_values[2],
         m.section_values[3],
         m.section_values[4],
         m.slenderness[0],
         m.slenderness[1],
         m.buckling_factor[0],
         m.buckling_factor[1],
         check.stress,
         check.ratio,
         combined[0],
         combined[1],
         long_term ? 1 : m.governing_case[0],
         long_term ? 1 : m.governing_case[1],
         long_term ? 1.1 / 3.0 : 2.0 / 3.0};
    return v;
}

bool has_zero_strength(const member_data& m) {
    return std::any_of(std::begin(m.strength), std::end(m.strength),
                       [](double s) { return s == 0.0; });
}

constexpr double depth_bands[10] = {105, 120, 150, 180, 210, 240, 270, 300, 330, 360};
constexpr double ratio_by_depth[11][11] = {
    {0.86, 0.88, 0.89, 0.89, 0.89, 0.89, 0.89, 0.90, 0.90, 0.90, 0.91},
    {0.71, 0.76, 0.78, 0.77, 0.77, 0.78, 0.78, 0.79, 0.80, 0.80, 0.81},
    {0.74, 0.74, 0.74, 0.75, 0.75, 0.75, 0.75, 0.76, 0.76, 0.75, 0.75},
    {0.45, 0.44, 0.44, 0.46, 0.46, 0.46, 0.48, 0.50, 0.49, 0.48, 0.48},
    {0.60, 0.61, 0.61, 0.63, 0.63, 0.63, 0.64, 0.65, 0.65, 0.65, 0.65},
    {0.81, 0.82, 0.84, 0.86, 0.87, 0.89, 0.90, 0.90, 0.91, 0.92, 0.92},
    {0.66, 0.70, 0.73, 0.74, 0.76, 0.77, 0.79, 0.80, 0.81, 0.82, 0.83},
    {0.52, 0.57, 0.60, 0.62, 0.64, 0.66, 0.68, 0.69, 0.71, 0.72, 0.73},
    {0.53, 0.54, 0.58, 0.60, 0.62, 0.63, 0.64, 0.66, 0.66, 0.67, 0.67},
    {0.21, 0.22, 0.25, 0.29, 0.31, 0.33, 0.37, 0.39, 0.39, 0.39, 0.39},
    {0.38, 0.40, 0.43, 0.47, 0.48, 0.50, 0.53, 0.55, 0.55, 0.56, 0.57},
};

double member_depth_mm(const member_data& m) { return m.section_depth * 1000.0; }

}  // namespace

// ---- selections ------------------------------------------------------------------------------

std::vector<int> section_check_cases(const CveskplotDoc& doc) {
    std::vector<int> cases;
    for (int k : held_rows(doc.m_case_name, doc.m_case_count)) {
        if (!stress_check_skips_case(doc.m_case_name[k])) cases.push_back(k);
    }
    return cases;
}

std::vector<int> section_check_members(const CveskplotDoc& doc) {
    std::vector<int> members;
    for (int i : doc.m_member.indices()) {
        const std::string& s = doc.m_member[i].symbol;
        if (starts_with_any(s, {"dodai", "dg", "dc"})) continue;
        if (contains(s, "gr") || contains(s, "sr") || contains(s, "sb") || contains(s, "yb") ||
            contains(s, "sa"))
            continue;
        members.push_back(i);
    }
    return members;
}

// ---- sheet 1 cells ---------------------------------------------------------------------------

cell_variant make_stress_variant(const CveskplotDoc& doc, int member, int quantity, int position,
                                 int load_case) {
    const member_data& m = doc.m_member[member];
    const bool end_i = position == 1;
    double value = 0.0;
    switch (quantity) {
    case 1: value = case_value(m.axial_part[end_i ? 0 : 1], load_case); break;
    case 2: value = case_value(m.axial_part[end_i ? 2 : 3], load_case); break;
    case 3:
        value = case_value(m.case_force[position == 1   ? force_my_i
                                        : position == 2 ? force_my_j
                                                        : force_my_c],
                           load_case);
        break;
    case 4:
        value = case_value(m.case_force[position == 1   ? force_mz_i
                                        : position == 2 ? force_mz_j
                                                        : force_mz_c],
                           load_case);
        break;
    case 5: value = case_value(m.case_force[end_i ? force_qy_i : force_qy_j], load_case); break;
    case 6: value = case_value(m.case_force[end_i ? force_qz_i : force_qz_j], load_case); break;
    default: break;
    }
    return make_double_variant(value);
}

cell_variant max_stress_cell(const CveskplotDoc& doc, int column, int member, int quantity) {
    const member_data& m = doc.m_member[member];
    if (quantity < 1 || quantity > 6) return {};
    const case_values& governing = m.design_force[design_force_of[quantity]];
    switch (column) {
    case 0: return make_long_variant(m.number);
    case 1: return make_string_variant(quantity_names[quantity]);
    case 2: return make_double_variant(case_value(governing, 1));
    case 3: return make_double_variant(case_value(governing, 0));
    default: return {};
    }
}

variant_table build_max_stress_table(const CveskplotDoc& doc, const std::vector<int>& members,
                                     const std::vector<int>& cases) {
    int rows = 0;
    auto nothing = [](int, int, int, int) {};
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (int q = 1; q <= 6; ++q) rows = place_quantity(rows, q, cases, nothing);
    }
    variant_table table(rows, 40);
    int r = 0;
    for (int member : members) {
        for (int q = 1; q <= 6; ++q) {
            for (int column = q == 1 ? 0 : 1; column <= 3; ++column)
                table.set(r, column, max_stress_cell(doc, column, member, q));
            r = place_quantity(r, q, cases, [&](int row, int c, int position, int k) {
                if (k == 0) {
                    table.set(row, c, make_string_variant(position_labels[position]));
                    return;
                }
                table.set(row, c, make_long_variant(k));
                table.set(row, c + 1, make_stress_variant(doc, member, q, position, k));
            });
        }
    }
    return table;
}

// ---- sheet 2 cells ---------------------------------------------------------------------------

double defect_ratio_by_depth(int category, double depth_mm) {
    if (category < 1 || category > 11) return 1.0;
    int band = 10;
    for (int b = 0; b < 10; ++b) {
        if (depth_mm <= depth_bands[b]) {
            band = b;
            break;
        }
    }
    return ratio_by_depth[category - 1][band];
}

std::string defect_type_label(int category) {
    static const char* const labels[13] = {"全",  "A",     "A+A", "B",     "B+B",   "A+B", "C",
                                           "A+C", "A+A+C", "B+C", "B+B+C", "A+B+C", "-"};
    return category >= 0 && category <= 12 ? labels[category] : "";
}

int bending_defect_category(const CveskplotDoc& doc, int member) {
    const double depth = member_depth_mm(doc.m_member[member]);
    const int i = doc.defect_category_i(member), j = doc.defect_category_j(member);
    return defect_ratio_by_depth(j, depth) < defect_ratio_by_depth(i, depth) ? j : i;
}

double bending_defect_ratio(const CveskplotDoc& doc, int member) {
    const member_data& m = doc.m_member[member];
    if (m.defect_override > 0) return m.defect_override;
    const double depth = member_depth_mm(m);
    return std::min(defect_ratio_by_depth(doc.defect_category_i(member), depth),
                    defect_ratio_by_depth(doc.defect_category_j(member), depth));
}

namespace {

// A member whose symbol has no section line is checked all the same: its ratios are the
// member pass's (the largest ratio under any force), its verdict "NG", and the cells that
// need the section or its material read "-". Empty for the cells computed as for any member.
std::optional<cell_variant> cell_without_section(const member_data& m, int column) {
    // material, section values, slenderness and buckling factors, stresses and allowable
    // stresses
    static constexpr int need_the_section[] = {2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14,
                                               15, 16, 17, 19, 20, 22, 23, 25, 26, 28, 29};
    const bool section_loss_given = m.defect_override > 0;
    if (std::find(std::begin(need_the_section), std::end(need_the_section), column) !=
            std::end(need_the_section) ||
        ((column == 37 || column == 40) && !section_loss_given))
        return make_string_variant("-");
    if (column == 35) return make_string_variant("NG");
    return std::nullopt;
}

}  // namespace

cell_variant section_check_cell(const CveskplotDoc& doc, int column, int member, int kind) {
    const member_data& m = doc.m_member[member];
    const bool has_section = doc.find_section(m.symbol) != 0;
    if (!has_section) {
        if (const std::optional<cell_variant> cell = cell_without_section(m, column)) return *cell;
    }
    const row_values v = values_of(m, kind);
    auto real = [](double x) { return make_double_variant(x); };
    switch (column) {
    case 0:
        if (kind == section_row_long) return make_long_variant(m.number);
        return make_string_variant(kind == section_row_short ? m.symbol : "燃え代");
    case 1: return make_string_variant(kind == section_row_short ? "短" : "長");
    case 2: return make_long_variant(m.material);
    case 3: return real(v.b);
    case 4: return real(v.d);
    case 5: return real(v.area);
    case 6: return real(v.iy);
    case 7: return real(v.iz);
    case 8: return real(v.zy);
    case 9: return real(v.zz);
    case 10: return real(m.buckling_length[0]);
    case 11: return real(m.buckling_length[1]);
    case 12: return make_long_variant(v.lambda_y);
    case 13: return real(v.eta_y);
    case 14: return make_long_variant(v.lambda_z);
    case 15: return real(v.eta_z);
    default: break;
    }
    if (has_section && has_zero_strength(m))
        return column == 16 ? make_string_variant("検定外") : cell_variant{};
    const double fc = m.strength[0] * v.k * std::min(v.eta_y, v.eta_z);
    const double ft = m.strength[1] * v.k, fb = m.strength[2] * v.k, fs = m.strength[3] * v.k;
    switch (column) {
    case 16: return real(v.stress[0]);
    case 17: return real(fc);
    case 18: return real(v.ratio[0]);
    case 19: return real(v.stress[1]);
    case 20: return real(ft);
    case 21: return real(v.ratio[1]);
    case 22: return real(v.stress[3]);
    case 23: return real(fb);
    case 24: return real(v.ratio[3]);
    case 25: return real(v.stress[2]);
    case 26: return real(fb);
    case 27: return real(v.ratio[2]);
    case 28: return real(v.stress[4]);
    case 29: return real(fs);
    case 30: return real(v.ratio[4]);
    case 31: return make_long_variant(v.case_compression);
    case 32: return real(v.with_compression);
    case 33: return make_long_variant(v.case_tension);
    case 34: return real(v.with_tension);
    case 35: {
        const bool ok = v.lambda_y < 150 && v.lambda_z < 150 && v.with_compression < 1.0 &&
                        v.with_tension < 1.0 && v.ratio[4] < 1.0;
        return make_string_variant(ok ? "OK" : "NG");
    }
    case 36:
        return make_string_variant(!m.ank_text.empty()
                                       ? m.ank_text
                                       : defect_type_label(bending_defect_category(doc, member)));
    case 37: return real(bending_defect_ratio(doc, member));
    case 38: return make_long_variant(m.number);
    case 39: return make_string_variant(m.symbol);
    case 40:
        return real(check_ratio(std::max(v.with_compression, v.with_tension),
                                bending_defect_ratio(doc, member)));
    default: return {};
    }
}

variant_table build_section_check_table(const CveskplotDoc& doc, const std::vector<int>& members) {
    std::vector<std::pair<int, int>> rows;  // member, kind
    for (int member : members) {
        rows.push_back({member, section_row_long});
        rows.push_back({member, section_row_short});
        if (starts_with(doc.m_member[member].symbol, "m") && doc.m_char_design > 0)
            rows.push_back({member, section_row_charred});
    }
    variant_table table(static_cast<int>(rows.size()), 41);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int column = 0; column < 41; ++column)
            table.set(r, column, section_check_cell(doc, column, rows[r].first, rows[r].second));
    }
    return table;
}

// ---- the workbook ----------------------------------------------------------------------------

namespace {

void put(excel_cells& cells, int row, int column, const std::string& text) {
    cells.SetItem(row, column, make_string_variant(text));
}

void write_max_stress_sheet(excel_application& excel, excel_worksheet sheet,
                            const variant_table& table) {
    excel_cells cells = sheet.GetCells();
    const std::string last_row = strprintf("%d", table.rows() + 4);
    const std::string last = make_column_letters(40);
    sheet.GetRange("A5", last + last_row).SetValue2(table);
    put(cells, 1, 1, "最大応力の一覧");
    put(cells, 1, 5, "単位(kN)(kN・m)");
    put(cells, 2, 1,
        "　　Lcase： "
        "Nc：圧縮(kN)　Nt：引張(kN)　Qz：せん断(kN)　Qy：せん断(kN)　Mz：曲げ(kN・m)　My：曲げ("
        "kN・m)");
    put(cells, 3, 1,
        "　　短期最大値：長期を含まない短期換算の最大値（せん断はy軸z軸のmax)　cs:荷重ケース");
    put(cells, 4, 1, "部材番号");
    put(cells, 4, 2, "Lcase");
    put(cells, 4, 3, "長期最大値");
    put(cells, 4, 4, "短期最大値");
    for (int column = 5; column <= 39; column += 2) {
        put(cells, 4, column, "cs");
        put(cells, 4, column + 1, "値");
    }
    excel_range block = sheet.GetRange("A4", last + last_row);
    block.SetShrinkToFit(true);
    set_grid(block, xlHairline);
    sheet.GetRange("C:D").SetNumberFormat("0.00");
    sheet.GetRange("A:D").SetColumnWidth(8.0);
    sheet.GetRange("B:B").SetColumnWidth(5.25);
    sheet.GetRange("E:" + last).SetColumnWidth(2.0);
    for (int column = 6; column <= 40; column += 2) {
        const std::string letters = make_column_letters(column);
        excel_range values = sheet.GetRange(letters + ":" + letters);
        values.SetNumberFormat("0.00");
        values.SetColumnWidth(5.0);
    }
    set_sheet_fonts(sheet, mincho, "15");
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea("$A:$" + last);
    fit_to_one_page_wide(page);
    page.SetPrintTitleRows("$1:$4");
    set_usual_margins(excel, page);
}

void write_section_headings(excel_cells& cells) {
    put(cells, 1, 1, "断面検定");
    put(cells, 2, 1, "　　応力度の単位は(N/mm2)とする。");
    put(cells, 3, 1, "断面");
    put(cells, 4, 1, "部材No");
    put(cells, 5, 1, "断面No");
    put(cells, 4, 2, "長");
    put(cells, 5, 2, "短");
    put(cells, 4, 3, "材");
    put(cells, 5, 3, "特");
    put(cells, 6, 3, "性");
    const char* const row4[] = {"B",   "D",   "A",  "Iy", "Iz", "Zy", "Zz",
                                "Lkz", "Lky", "λy", "ηy", "λz", "ηz"};
    for (int k = 0; k < 13; ++k) put(cells, 4, 4 + k, row4[k]);
    const struct {
        int column;
        const char* text;
    } stresses[] = {{17, "σc"}, {18, "fc"}, {20, "σt"}, {21, "ft"}, {23, "σb"},
                    {24, "fb"}, {26, "σb"}, {27, "fb"}, {29, "σs"}, {30, "fs"},
                    {32, "cs"}, {34, "cs"}, {36, "判"}, {37, "タ"}, {38, "欠"}};
    for (const auto& s : stresses) put(cells, 4, s.column, s.text);
    put(cells, 5, 36, "定");
    put(cells, 5, 37, "イ");
    put(cells, 5, 38, "損");
    put(cells, 6, 37, "プ");
    put(cells, 6, 38, "率");
    const char* const units[] = {"(m)",  "(m)",  "(m2)", "(m4)", "(m4)",
                                 "(m3)", "(m3)", "(m)",  "(m)"};
    for (int k = 0; k < 9; ++k) put(cells, 5, 4 + k, units[k]);
    const struct {
        int column;
        const char* text;
    } captions[] = {{17, "　圧縮検定（y,z)"}, {20, "　引張検定（y,z)"}, {23, "　曲検定(y)"},
                    {26, "　曲検定(z)"},      {29, "　剪断検定（y,z)"}, {32, "　曲+圧"},
                    {34, "　曲+引"},          {37, "曲げ欠損"}};
    for (const auto& c : captions) put(cells, 3, c.column, c.text);
    for (int column : {19, 22, 25, 28, 31, 33, 35}) {
        put(cells, 4, column, "検");
        put(cells, 5, column, "定");
        put(cells, 6, column, "比");
    }
}

void write_section_sheet(excel_application& excel, excel_worksheet sheet,
                         const variant_table& table) {
    excel_cells cells = sheet.GetCells();
    const std::string last_row = strprintf("%d", table.rows() + 6);
    sheet.GetRange("A7", "AO" + last_row).SetValue2(table);
    write_section_headings(cells);
    sheet.GetRange("A4", "AO" + last_row).SetShrinkToFit(true);
    set_grid(sheet.GetRange("A7", "AO" + last_row), xlHairline);
    auto frame = [&](const std::string& first, const std::string& last) {
        sheet.GetRange(first, last).BorderAround(xlContinuous, xlHairline, 1);
    };
    for (int column = 1; column <= 35; ++column) {
        const std::string letters = make_column_letters(column);
        frame(letters + "4", letters + "6");
    }
    for (const char* block : {"A3:P3", "Q3:S3", "T3:V3", "W3:Y3", "Z3:AB3", "AC3:AE3", "AF3:AG3",
                              "AH3:AI3", "AJ3:AJ6", "AK3:AL3", "AK4:AK6", "AL4:AL6"}) {
        frame(block, block);
    }
    const struct {
        const char* columns;
        double width;
    } widths[] = {{"A:A", 5.0},   {"B:C", 2.0},   {"D:E", 4.0},   {"F:J", 6.0},
                  {"K:AE", 4.2},  {"AF:AF", 2.0}, {"AH:AH", 2.0}, {"AG:AG", 4.2},
                  {"AI:AI", 4.2}, {"AJ:AJ", 3.0}, {"AH:AH", 2.0}, {"AK:AL", 4.2}};
    for (const auto& w : widths) sheet.GetRange(w.columns).SetColumnWidth(w.width);
    const struct {
        const char* columns;
        const char* format;
    } formats[] = {{"G:H", "0.000000"}, {"I:J", "0.00000"}, {"K:L", "0.000"},  {"N:N", "0.00"},
                   {"P:P", "0.00"},     {"Q:AE", "0.00"},   {"AG:AG", "0.00"}, {"AI:AI", "0.00"}};
    for (const auto& f : formats) sheet.GetRange(f.columns).SetNumberFormat(f.format);
    set_sheet_fonts(sheet, gothic, "20");
    excel_page_setup page = sheet.GetPageSetup();
    page.SetPrintArea("$A:$AL");
    fit_to_one_page_wide(page);
    page.SetPrintTitleRows("$1:$6");
    set_margins(excel, page, 0.708, 0.708, 0.59, 0.393);
    page.SetOrientation(xlLandscape);
}

}  // namespace

void write_section_check_workbook(CveskplotDoc& doc) {
    const fs::path path = workbook_output_path(doc, "断面検定.xlsx");
    if (previous_workbook_blocks(path)) return;
    const long_work work("断面検定の書き出し");
    report_progress("最大応力", 0.0);
    const std::vector<int> cases = section_check_cases(doc);
    const std::vector<int> members = section_check_members(doc);
    const variant_table max_stresses = build_max_stress_table(doc, members, cases);
    report_progress("断面検定", 0.2);
    const variant_table section_checks = build_section_check_table(doc, members);
    report_progress("書式", 0.3);

    excel_application excel;
    excel.SetVisible(true);
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    ensure_sheet_count(sheets, 3);
    sheets.GetItem(1).SetName("最大応力");
    sheets.GetItem(2).SetName("断面検定");
    write_max_stress_sheet(excel, sheets.GetItem(1), max_stresses);
    write_section_sheet(excel, sheets.GetItem(2), section_checks);
    freeze_heading_rows(excel, sheets.GetItem(1), 4);
    freeze_heading_rows(excel, sheets.GetItem(2), 6);
    save_workbook(doc, excel, sheets.GetItem(1), path);
}
