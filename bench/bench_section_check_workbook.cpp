// Workbook benchmark: loads the large model, then times the section-check and the
// eccentricity workbooks written through the workbook layer beside libxlsxwriter writing the
// same cells and formats directly (the same tables, one format per column of the body), and
// prints both and their ratio for each; then the same for the joint-check workbook
// (bench/joint_check_bench.cpp).
//   bench_section_check_workbook [folder] [repeats]
#include <xlsxwriter.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/direct_workbook.h"
#include "bench/joint_check_bench.h"
#include "bench/shared.h"
#include "model/document.h"
#include "reports/eccentricity_workbook.h"
#include "reports/section_check_workbook.h"

namespace {

lxw_format* body_format(lxw_workbook* book, const char* font, bool two_decimals,
                        const char* number_format) {
    lxw_format* f = workbook_add_format(book);
    format_set_font_name(f, font);
    format_set_font_size(f, 10);
    format_set_border(f, LXW_BORDER_HAIR);
    format_set_shrink(f);
    if (number_format)
        format_set_num_format(f, number_format);
    else if (two_decimals)
        format_set_num_format(f, "0.00");
    return f;
}

void write_table(lxw_worksheet* ws, const variant_table& table, int first_row,
                 const std::vector<lxw_format*>& column_formats) {
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.columns(); ++c)
            write_direct_cell(ws, first_row + r, c, table.get(r, c), column_formats[c]);
}

void write_headings(lxw_worksheet* ws, int rows, int columns, lxw_format* format) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) worksheet_write_string(ws, r, c, "見出し", format);
}

// The same two sheets written straight through libxlsxwriter.
bool write_direct(const CveskplotDoc& doc, const std::filesystem::path& path) {
    const std::vector<int> members = section_check_members(doc);
    const variant_table max_stresses =
        build_max_stress_table(doc, members, section_check_cases(doc));
    const variant_table checks = build_section_check_table(doc, members);
    lxw_workbook* book = open_direct_workbook(path);
    if (!book) return false;

    lxw_worksheet* first = workbook_add_worksheet(book, "最大応力");
    std::vector<lxw_format*> formats1(40);
    for (int c = 0; c < 40; ++c)
        formats1[c] =
            body_format(book, "ＭＳ 明朝", c == 2 || c == 3 || (c >= 5 && c % 2 == 1), nullptr);
    worksheet_set_column(first, 0, 3, 8.0, nullptr);
    worksheet_set_column(first, 1, 1, 5.25, nullptr);
    for (int c = 4; c < 40; ++c) worksheet_set_column(first, c, c, c % 2 == 1 ? 5.0 : 2.0, nullptr);
    worksheet_print_area(first, 0, 0, LXW_ROW_MAX - 1, 39);
    worksheet_repeat_rows(first, 0, 3);
    worksheet_fit_to_pages(first, 1, 0);
    worksheet_freeze_panes(first, 4, 0);
    write_headings(first, 4, 40, formats1[0]);
    write_table(first, max_stresses, 4, formats1);

    lxw_worksheet* second = workbook_add_worksheet(book, "断面検定");
    std::vector<lxw_format*> formats2(41);
    for (int c = 0; c < 41; ++c) {
        const char* number = c == 6 || c == 7     ? "0.000000"
                             : c == 8 || c == 9   ? "0.00000"
                             : c == 10 || c == 11 ? "0.000"
                                                  : nullptr;
        const bool two = c == 13 || c == 15 || (c >= 16 && c <= 30) || c == 32 || c == 34;
        formats2[c] = body_format(book, "ＭＳ Ｐゴシック", two, number);
    }
    worksheet_set_column(second, 0, 40, 4.2, nullptr);
    worksheet_print_area(second, 0, 0, LXW_ROW_MAX - 1, 37);
    worksheet_repeat_rows(second, 0, 5);
    worksheet_fit_to_pages(second, 1, 0);
    worksheet_set_landscape(second);
    worksheet_freeze_panes(second, 6, 0);
    write_headings(second, 6, 41, formats2[0]);
    write_table(second, checks, 6, formats2);
    workbook_add_worksheet(book, nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

// ---- the eccentricity workbook ---------------------------------------------------------------

// The eccentricity workbook's tables and summary cells written straight through
// libxlsxwriter: storey sheets, summary sheet and column drift sheets.
bool write_eccentricity_direct(CveskplotDoc& doc, const std::filesystem::path& path) {
    doc.calc_storey_forces();
    const int storeys = doc.storey_count();
    ecc_report report{};
    report.case_long = doc.m_case_long;
    report.case_ecc_x = doc.m_case_ecc_x;
    report.case_ecc_y = doc.m_case_ecc_y;
    for (int i : doc.m_node.indices()) {
        const int mark = doc.m_node[i].storey_mark;
        if (mark >= 1 && mark <= 3) ++report.node_count[mark];
    }
    lxw_workbook* book = open_direct_workbook(path);
    if (!book) return false;
    lxw_format* body = body_format(book, "ＭＳ 明朝", false, "0.000");
    lxw_format* title = workbook_add_format(book);
    format_set_font_name(title, "ＭＳ 明朝");
    format_set_font_size(title, 15);
    std::vector<lxw_format*> formats(12, body);
    std::vector<lxw_worksheet*> storey_sheets;
    for (int s = 1; s <= storeys; ++s)
        for (const char* kind : {"重心", "偏心x", "偏心y"})
            storey_sheets.push_back(
                workbook_add_worksheet(book, (std::to_string(s) + "f" + kind).c_str()));
    lxw_worksheet* summary = workbook_add_worksheet(book, "偏心率");
    int base = 0;
    std::vector<storey_drift> drifts;
    std::vector<summary_cell> cells;
    for (int s = 1; s <= storeys; ++s) {
        const std::vector<storey_node> nodes = report.select_storey_nodes(doc, s);
        const variant_table tables[3] = {report.build_gravity_table(doc, nodes),
                                         report.build_rigidity_table(doc, nodes, s, ecc_y_loading),
                                         report.build_rigidity_table(doc, nodes, s, ecc_x_loading)};
        for (int k = 0; k < 3; ++k) {
            lxw_worksheet* ws = storey_sheets[3 * (s - 1) + k];
            worksheet_set_column(ws, 0, 10, 9.63, nullptr);
            worksheet_repeat_rows(ws, 0, 3);
            worksheet_freeze_panes(ws, 4, 0);
            write_headings(ws, 4, tables[k].columns(), body);
            write_table(ws, tables[k], 4, formats);
        }
        storey_drift drift;
        const std::vector<summary_cell> block =
            storey_summary_cells(report, s, doc.m_drift_height[s], base, &base, &drift);
        cells.insert(cells.end(), block.begin(), block.end());
        drifts.push_back(drift);
    }
    if (storeys >= 2) {
        const std::vector<summary_cell> block = stiffness_ratio_cells(drifts, base);
        cells.insert(cells.end(), block.begin(), block.end());
    }
    std::vector<lxw_row_t> breaks;
    for (const summary_cell& c : cells) {
        worksheet_write_string(summary, c.row - 1, c.column - 1,
                               c.text.c_str() + (c.text.rfind('\'', 0) == 0 ? 1 : 0),
                               c.title ? title : nullptr);
        if (c.page_break) breaks.push_back(c.row - 1);
    }
    breaks.push_back(0);
    worksheet_set_h_pagebreaks(summary, breaks.data());
    for (int direction = 0; direction < 2; ++direction) {
        lxw_worksheet* ws = workbook_add_worksheet(book, direction == 0 ? "部変x" : "部変y");
        worksheet_set_column(ws, 0, 11, 6.5, nullptr);
        write_headings(ws, 3, 12, body);
        write_table(ws, build_column_drift_table(doc, direction), 3, formats);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

// Times the eccentricity workbook of the model with three storeys (levels 2.9 and 5.8, the
// top storey's drift height 2.9) through the layer and directly; false when one failed.
bool bench_eccentricity_workbook(CveskplotDoc& doc, const std::filesystem::path& folder,
                                 int repeats, silent_prompts& prompts) {
    doc.m_drift_height[1] = 2.9;
    doc.m_drift_height[2] = 5.8;
    doc.m_drift_height[3] = 2.9;
    doc.calc_storey_forces();
    int nodes = 0;
    for (int i : doc.m_node.indices()) nodes += doc.m_node[i].storey_mark >= 1 ? 1 : 0;
    const auto layer_path = folder / "large偏心.xlsx";
    const auto direct_path = folder / "large_direct_ecc.xlsx";
    const double layer = best_of(repeats, [&] {
        const int before = prompts.count();
        ecc_report report{};
        report.write_workbook(doc);
        return prompts.count() >= before + 2 && std::filesystem::exists(layer_path);
    });
    const double direct =
        best_of(repeats, [&] { return write_eccentricity_direct(doc, direct_path); });
    if (layer < 0 || direct < 0) {
        std::fprintf(stderr, "an eccentricity workbook could not be written\n");
        return false;
    }
    std::printf("eccentricity workbook: %d storeys, %d storey nodes\n", doc.storey_count(), nodes);
    std::printf("  workbook layer (storey forces, tables, workbook, save): %.3f s, %.1f MB\n",
                layer, std::filesystem::file_size(layer_path) / 1e6);
    std::printf("  libxlsxwriter directly (storey forces, same tables):     %.3f s, %.1f MB\n",
                direct, std::filesystem::file_size(direct_path) / 1e6);
    std::printf("  ratio: %.2f\n", layer / direct);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    silent_prompts prompts(false);
    install_prompt_service(&prompts);
    CveskplotDoc doc;
    if (!load_large_model(folder, doc)) return 1;
    doc.recalc_members();
    const std::vector<int> members = section_check_members(doc);
    const variant_table table1 = build_max_stress_table(doc, members, section_check_cases(doc));
    const variant_table table2 = build_section_check_table(doc, members);
    std::printf("model: %d members, %zu checked, %zu listed cases; sheet rows %d and %d\n",
                doc.m_member.count(), members.size(), section_check_cases(doc).size(),
                table1.rows(), table2.rows());

    const auto layer_path = folder / "large断面検定.xlsx";
    const auto direct_path = folder / "large_direct.xlsx";
    const double layer = best_of(repeats, [&] {
        const int before = prompts.count();
        write_section_check_workbook(doc);
        return prompts.count() == before + 1 && std::filesystem::exists(layer_path);
    });
    const double direct = best_of(repeats, [&] { return write_direct(doc, direct_path); });
    if (layer < 0 || direct < 0) {
        std::fprintf(stderr, "a workbook could not be written\n");
        return 1;
    }
    std::printf(
        "workbook layer (tables, workbook in memory, save, atomic replace): %.3f s, %.1f MB\n",
        layer, std::filesystem::file_size(layer_path) / 1e6);
    std::printf(
        "libxlsxwriter directly (tables, same cells and formats):          %.3f s, %.1f MB\n",
        direct, std::filesystem::file_size(direct_path) / 1e6);
    std::printf("ratio: %.2f\n", layer / direct);
    const bool eccentricity = bench_eccentricity_workbook(doc, folder, repeats, prompts);
    const bool joints = bench_joint_check_workbook(folder / "joint", repeats);
    return eccentricity && joints ? 0 : 1;
}
