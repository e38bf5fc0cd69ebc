// The joint-check workbook of the large model, written through the workbook layer and, for
// comparison, straight through libxlsxwriter: the same tables (built by the report's own
// builders), the same sort, cells, number formats, borders, marks, widths and page setup,
// with one format object per distinct format, as the layer's save makes them.
#include "bench/joint_check_bench.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "bench/direct_workbook.h"
#include "bench/large_model.h"
#include "bench/shared.h"
#include "model/document.h"
#include "platform/text.h"
#include "reports/joint_check_workbook.h"
#include "rules/open_model.h"

namespace {

constexpr const char* mincho = "ＭＳ 明朝";

// A frame's line: thin and black (the frames name their colour; the grids leave it automatic).
constexpr int frame_line = 0x100 | LXW_BORDER_THIN;

// What a cell's format holds; edges left, top, right, bottom as libxlsxwriter's styles, or
// frame_line.
struct cell_style {
    double size = 10;
    bool marked = false;
    bool two_decimals = false;
    bool shrink = false;
    std::array<int, 4> edge{};
    auto tie() const { return std::tie(size, marked, two_decimals, shrink, edge); }
    bool operator<(const cell_style& other) const { return tie() < other.tie(); }
};

class format_pool {
public:
    explicit format_pool(lxw_workbook* book) : book_(book) {}
    lxw_format* get(const cell_style& s) {
        const auto found = made_.find(s);
        if (found != made_.end()) return found->second;
        lxw_format* f = workbook_add_format(book_);
        format_set_font_name(f, mincho);
        format_set_font_size(f, s.size);
        if (s.marked) {
            format_set_font_color(f, LXW_COLOR_RED);
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_fg_color(f, LXW_COLOR_YELLOW);
        }
        if (s.two_decimals) format_set_num_format(f, "0.00");
        if (s.shrink) format_set_shrink(f);
        using setter = void (*)(lxw_format*, uint8_t);
        using colour_setter = void (*)(lxw_format*, lxw_color_t);
        const setter set_style[4] = {format_set_left, format_set_top, format_set_right,
                                     format_set_bottom};
        const colour_setter set_colour[4] = {format_set_left_color, format_set_top_color,
                                             format_set_right_color, format_set_bottom_color};
        for (int side = 0; side < 4; ++side) {
            if (s.edge[side] == 0) continue;
            set_style[side](f, static_cast<uint8_t>(s.edge[side] & 0xff));
            if (s.edge[side] & 0x100) set_colour[side](f, LXW_COLOR_BLACK);
        }
        made_.emplace(s, f);
        return f;
    }
    std::size_t size() const { return made_.size(); }

private:
    lxw_workbook* book_;
    std::map<cell_style, lxw_format*> made_;
};

// The body of a sheet's table: a grid of `grid` lines, thin frames at the columns given
// (0-based), thin top and bottom lines over the framed columns, "0.00" and shrink-to-fit
// over column ranges.
struct body_layout {
    int grid = LXW_BORDER_HAIR;
    int grid_last = 1 << 20;  // last column with grid lines
    std::set<int> thin_left, thin_right;
    int framed_last = -1;  // last column under the thin top and bottom lines
    int open_bottom = -1;  // a column among them without the bottom line
    int decimals_first = 0, decimals_last = -1;
    int shrink_first = 0, shrink_last = -1;
};

cell_style body_style(const body_layout& b, int row, int rows, int column, bool marked) {
    cell_style s;
    s.marked = marked;
    s.two_decimals = column >= b.decimals_first && column <= b.decimals_last;
    s.shrink = column >= b.shrink_first && column <= b.shrink_last;
    const int g = column <= b.grid_last ? b.grid : 0;
    s.edge = {g, g, g, g};
    if (column == b.grid_last + 1) s.edge[0] = b.grid;  // the grid's last line
    if (b.thin_left.count(column) || b.thin_right.count(column - 1)) s.edge[0] = frame_line;
    if (b.thin_right.count(column) || b.thin_left.count(column + 1)) s.edge[2] = frame_line;
    if (column <= b.framed_last) {
        if (row == 0) s.edge[1] = frame_line;
        if (row == rows - 1 && column != b.open_bottom) s.edge[3] = frame_line;
    }
    return s;
}

// Title, heading rows 3 to the last heading row in every table column, then the table from
// the first data row in `order` (row indexes of the table), its failing cells marked.
void write_sheet(lxw_worksheet* ws, format_pool& formats, const marked_table& table,
                 const std::vector<int>& order, const body_layout& body, int first_row) {
    cell_style title;
    title.size = 15;
    worksheet_write_string(ws, 0, 0, "見出し", formats.get(title));
    cell_style heading;
    heading.edge = {frame_line, frame_line, frame_line, frame_line};
    for (int r = 2; r < first_row; ++r)
        for (int c = 0; c < table.cells.columns(); ++c)
            worksheet_write_string(ws, r, c, "見出し", formats.get(heading));
    std::set<std::pair<int, int>> failing;
    for (const cell_position& p : table.failing) failing.insert({p.row, p.column});
    const int rows = table.cells.rows();
    for (int n = 0; n < rows; ++n) {
        const int r = order[n];
        for (int c = 0; c < table.cells.columns(); ++c) {
            const cell_style s = body_style(body, n, rows, c, failing.count({r, c}) != 0);
            write_direct_cell(ws, first_row + n, c, table.cells.get(r, c), formats.get(s));
        }
    }
}

void usual_page(lxw_worksheet* ws, int last_column, int title_rows) {
    worksheet_print_area(ws, 0, 0, LXW_ROW_MAX - 1, last_column);
    worksheet_repeat_rows(ws, 0, title_rows - 1);
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_set_margins(ws, 0.787, 0.787, 0.59, 0.393);
}

// The workbook straight through libxlsxwriter, from the same tables.
bool write_direct(CveskplotDoc& doc, const std::filesystem::path& path, std::size_t& formats_made) {
    doc.read_ank_file();
    const std::vector<joint_end_row> list = build_joint_end_list(doc);
    const marked_table tension = build_tension_check_table(doc, list);
    const marked_table bending = build_bending_check_table(doc, list);
    const marked_table columns = build_column_head_foot_table(doc, build_column_end_list(doc));
    const std::vector<stress_entry> entries = stress_entries(doc);
    const marked_table stresses{build_joint_max_stress_table(doc, entries), {}};
    // the two joint sheets sorted by their keys, equal keys in the list's order
    std::vector<int> sorted(list.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return cp932_less(list[a].key, list[b].key); });
    auto in_order = [](int n) {
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        return order;
    };

    lxw_workbook* book = open_direct_workbook(path);
    if (!book) return false;
    format_pool formats(book);
    lxw_worksheet* max_sheet = workbook_add_worksheet(book, "最大応力");
    lxw_worksheet* tension_sheet = workbook_add_worksheet(book, "引張検定");
    lxw_worksheet* column_sheet = workbook_add_worksheet(book, "柱頭柱脚チェック");
    lxw_worksheet* bending_sheet = workbook_add_worksheet(book, "曲げ検定");

    const int e = static_cast<int>(entries.size());
    const int z = 3 * e + 5;  // last column, 0-based
    body_layout max_body;
    max_body.thin_left = {0, 2, 3};
    max_body.thin_right = {0, 2, e + 3, 2 * e + 4, 3 * e + 5};
    max_body.framed_last = z;
    max_body.open_bottom = 1;  // B is framed in the headings only
    max_body.decimals_first = 3, max_body.decimals_last = z;
    max_body.shrink_last = z;
    worksheet_set_column(max_sheet, 0, 1, 6.5, nullptr);
    worksheet_set_column(max_sheet, 2, 2, 3.5, nullptr);
    worksheet_set_column(max_sheet, 3, z, 6.5, nullptr);
    worksheet_print_area(max_sheet, 0, 0, LXW_ROW_MAX - 1, z);
    worksheet_repeat_rows(max_sheet, 0, 4);
    worksheet_set_paper(max_sheet, 9);
    if (e <= 6) {
        worksheet_set_print_scale(max_sheet, 50);
        worksheet_set_portrait(max_sheet);
        worksheet_set_margins(max_sheet, 0.787, 0.787, 0.59, 0.393);
    } else {
        worksheet_fit_to_pages(max_sheet, 1, 0);
        worksheet_set_landscape(max_sheet);
        worksheet_set_margins(max_sheet, 0.393, 0.59, 0.787, 0.787);
    }
    worksheet_freeze_panes(max_sheet, 5, 0);
    write_sheet(max_sheet, formats, stresses, in_order(stresses.cells.rows()), max_body, 5);

    const int nc = tension_sheet_columns(doc);
    body_layout tension_body;
    if (nc == 20) {
        tension_body.thin_left = {0, 4, 12, 15, 16};
        tension_body.thin_right = {8, 13, 15, 16};
    } else {
        tension_body.thin_left = {0, 4, 12, 13, 14};
        tension_body.thin_right = {8, 12, 13, 14};
    }
    tension_body.framed_last = nc - 4;
    tension_body.decimals_first = tension_body.shrink_first = 7;
    tension_body.decimals_last = tension_body.shrink_last = nc;
    worksheet_set_column(tension_sheet, 3, 6, 4.75, nullptr);
    worksheet_set_column(tension_sheet, 7, nc - 6, 7.5, nullptr);
    worksheet_set_column(tension_sheet, nc - 5, nc - 4, 4.13, nullptr);
    usual_page(tension_sheet, nc - 4, 6);
    worksheet_freeze_panes(tension_sheet, 6, 0);
    write_sheet(tension_sheet, formats, tension, sorted, tension_body, 6);

    body_layout column_body;
    column_body.grid = LXW_BORDER_THIN;
    column_body.grid_last = 13;
    column_body.decimals_first = 6, column_body.decimals_last = 16;
    column_body.shrink_last = 13;
    worksheet_set_column(column_sheet, 0, 2, 6.5, nullptr);
    worksheet_set_column(column_sheet, 3, 3, 3.5, nullptr);
    worksheet_set_column(column_sheet, 4, 5, 4.38, nullptr);
    worksheet_set_column(column_sheet, 6, 8, 6.5, nullptr);
    worksheet_set_column(column_sheet, 9, 9, 40.0, nullptr);
    worksheet_set_column(column_sheet, 10, 10, 6.0, nullptr);
    worksheet_set_column(column_sheet, 12, 13, 4.0, nullptr);
    usual_page(column_sheet, 13, 6);
    write_sheet(column_sheet, formats, columns, in_order(columns.cells.rows()), column_body, 6);

    body_layout bending_body;
    bending_body.thin_left = {0, 4, 9, 13};
    bending_body.thin_right = {8, 12, 13, 14};
    bending_body.framed_last = 14;
    bending_body.decimals_first = bending_body.shrink_first = 6;
    bending_body.decimals_last = bending_body.shrink_last = 14;
    worksheet_set_column(bending_sheet, 3, 5, 4.75, nullptr);
    worksheet_set_column(bending_sheet, 6, 12, 7.5, nullptr);
    worksheet_set_column(bending_sheet, 13, 14, 4.13, nullptr);
    usual_page(bending_sheet, 14, 6);
    worksheet_freeze_panes(bending_sheet, 6, 0);
    worksheet_activate(bending_sheet);
    write_sheet(bending_sheet, formats, bending, sorted, bending_body, 6);
    formats_made = formats.size();
    return workbook_close(book) == LXW_NO_ERROR;
}

// A joint at every member end, saved in "_ank.txt" for the report to read back: plain
// "T" and "I" joints and hardware in turn.
bool give_every_end_a_joint(CveskplotDoc& doc) {
    for (int m : doc.m_member.indices()) {
        member_data& member = doc.m_member[m];
        for (int end = 0; end < 2; ++end) {
            const int kind = (m + end) % 3;
            member.joint_type[end] = kind == 0 ? "T" : kind == 1 ? "I" : "HD-B15";
            member.joint_length[end] = kind == 0 ? 120 : kind == 1 ? 150 : 15;
            member.joint_count[end] = kind == 0 ? 2 : kind == 1 ? 1 : 7.5;
        }
    }
    return doc.write_side_file(5);
}

}  // namespace

bool bench_joint_check_workbook(const std::filesystem::path& folder, int repeats) {
    const std::filesystem::path model = write_large_model(folder);
    CveskplotDoc doc;
    if (model.empty() || !write_large_model_grid_lines(model) || !open_model(doc, model) ||
        !give_every_end_a_joint(doc)) {
        std::fprintf(stderr, "the joint-check model could not be prepared in %s\n",
                     folder.string().c_str());
        return false;
    }
    const std::vector<joint_end_row> list = build_joint_end_list(doc);
    std::printf(
        "joint check: %d members, %zu rows on 引張検定 and 曲げ検定, %zu column ends, "
        "%zu load-case entries\n",
        doc.m_member.count(), list.size(), build_column_end_list(doc).size(),
        stress_entries(doc).size());

    const auto layer_path = folder / "large継手検定.xlsx";
    const auto direct_path = folder / "large_joint_direct.xlsx";
    const double layer = best_of(repeats, [&] {
        write_joint_check_workbook(doc);
        return std::filesystem::exists(layer_path);
    });
    std::size_t formats = 0;
    const double direct = best_of(repeats, [&] { return write_direct(doc, direct_path, formats); });
    if (layer < 0 || direct < 0) {
        std::fprintf(stderr, "a joint-check workbook could not be written\n");
        return false;
    }
    std::printf(
        "  workbook layer (joints reloaded, tables, workbook in memory, save): %.3f s, %.1f MB\n",
        layer, std::filesystem::file_size(layer_path) / 1e6);
    std::printf(
        "  libxlsxwriter directly (the same, %zu formats):                      %.3f s, %.1f MB\n",
        formats, direct, std::filesystem::file_size(direct_path) / 1e6);
    std::printf("  ratio: %.2f\n", layer / direct);
    return true;
}
