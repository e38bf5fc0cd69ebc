// Workbooks in memory and their save as Office Open XML. Cells are kept compactly (a value
// and a format number); formats are interned, so applying a property to a range rewrites
// format numbers only. SaveAs writes rows in order through libxlsxwriter's constant-memory
// mode into the atomic writer's temporary file beside the target, which then replaces it.
#include "platform/workbook.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include "platform/text.h"
#include "platform/ui.h"

// ---- values ----------------------------------------------------------------------------

cell_variant make_string_variant(std::string text) {
    cell_variant v;
    v.kind = cell_variant::type::text;
    v.text = std::move(text);
    return v;
}

cell_variant make_long_variant(std::int32_t value) {
    cell_variant v;
    v.kind = cell_variant::type::integer;
    v.number = value;
    return v;
}

cell_variant make_short_variant(std::int16_t value) { return make_long_variant(value); }

cell_variant make_double_variant(double value) {
    if (!std::isfinite(value)) return make_string_variant("-");
    cell_variant v;
    v.kind = cell_variant::type::real;
    v.number = value;
    return v;
}

cell_variant make_bool_variant(bool value) {
    cell_variant v;
    v.kind = cell_variant::type::boolean;
    v.number = value ? 1 : 0;
    return v;
}

std::string make_column_letters(int column) {
    column = std::clamp(column, 1, LXW_COL_MAX);
    std::string letters;
    for (int n = column; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

bool remove_old_workbook(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return true;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    return ::access(folder.c_str(), W_OK | X_OK) != 0 && fs::exists(status);
}

long palette_colour(int index) {
    static constexpr long palette[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
    };
    return index >= 1 && index <= 56 ? palette[index - 1] : -1;
}

// ---- tables ----------------------------------------------------------------------------

variant_table::variant_table(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      elements_(static_cast<std::size_t>(rows_) * columns_) {}

void variant_table::set(int row, int column, const cell_variant& value) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
    if (value.kind != cell_variant::type::text && !std::isfinite(value.number)) {
        set(row, column, make_string_variant("-"));
        return;
    }
    element& e = elements_[static_cast<std::size_t>(row) * columns_ + column];
    e.kind = value.kind;
    e.number = value.number;
    if (value.kind == cell_variant::type::text) {
        e.text = static_cast<std::uint32_t>(texts_.size());
        texts_.push_back(value.text);
    }
}

cell_variant variant_table::get(int row, int column) const {
    cell_variant v;
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return v;
    const element& e = elements_[static_cast<std::size_t>(row) * columns_ + column];
    v.kind = e.kind;
    v.number = e.number;
    if (e.kind == cell_variant::type::text) v.text = texts_[e.text];
    return v;
}

// ---- sheets and formats -----------------------------------------------------------------

namespace workbook_detail {

struct border_edge {
    int style = 0;  // 0 none, 1 continuous
    int weight = xlThin;
    int colour = 0;  // palette index; 0 automatic
    bool operator==(const border_edge&) const = default;
};

enum edge_side { edge_left, edge_top, edge_right, edge_bottom };

struct cell_format {
    std::string font_name;
    double font_size = 0;  // 0: the workbook's default
    int font_colour = 0;
    int interior_colour = 0;
    std::string number_format;
    bool shrink = false;
    border_edge edge[4];
    bool operator==(const cell_format&) const = default;
};

std::string format_key(const cell_format& f) {
    std::string key =
        f.font_name + '\x1f' + f.number_format + '\x1f' +
        strprintf("%g,%d,%d,%d", f.font_size, f.font_colour, f.interior_colour, f.shrink ? 1 : 0);
    for (const border_edge& e : f.edge) key += strprintf(";%d,%d,%d", e.style, e.weight, e.colour);
    return key;
}

struct format_pool {
    std::vector<cell_format> formats{cell_format{}};  // 0 is the default format
    std::unordered_map<std::string, std::uint32_t> ids{{format_key(cell_format{}), 0}};

    std::uint32_t intern(const cell_format& f) {
        const auto [found, added] =
            ids.emplace(format_key(f), static_cast<std::uint32_t>(formats.size()));
        if (added) formats.push_back(f);
        return found->second;
    }
};

// A cell: its value (a number, or the index of its text) and its format number.
struct cell {
    union {
        double number;
        std::uint32_t text;
    };
    std::uint32_t format = 0;
    cell_variant::type kind = cell_variant::type::empty;
    cell() : number(0) {}
};

struct column_info {
    double width = -1;  // below 0: the default width
    std::uint32_t format = 0;
};

struct page_settings {
    cell_block print_area;
    int title_first = -1, title_last = -1;
    cell_variant zoom;                    // empty: 100 %
    cell_variant fit_wide;                // empty: 1
    cell_variant fit_tall;                // empty: 1
    double margin[4] = {-1, -1, -1, -1};  // left, right, top, bottom in points; -1 default
    int orientation = 0;
    int paper = 0;
};

struct sheet_data {
    std::string name;
    format_pool* pool = nullptr;
    std::vector<std::vector<cell>> rows;
    std::vector<std::string> texts;
    std::vector<column_info> columns;
    int used_first_row = -1, used_last_row = -1, used_first_column = -1, used_last_column = -1;
    page_settings page;
    std::vector<int> page_breaks;  // 0-based rows with a break above them
    int frozen_rows = 0;

    bool has_cell(int r, int c) const {
        return r >= 0 && r < static_cast<int>(rows.size()) && c >= 0 &&
               c < static_cast<int>(rows[r].size());
    }

    std::uint32_t column_format(int c) const {
        return c < static_cast<int>(columns.size()) ? columns[c].format : 0;
    }

    cell& cell_at(int r, int c) {
        if (r >= static_cast<int>(rows.size())) rows.resize(r + 1);
        std::vector<cell>& row = rows[r];
        if (c >= static_cast<int>(row.size())) {
            const int old = static_cast<int>(row.size());
            row.resize(c + 1);
            for (int k = old; k <= c; ++k) row[k].format = column_format(k);
        }
        if (used_first_row < 0) {
            used_first_row = used_last_row = r;
            used_first_column = used_last_column = c;
        } else {
            used_first_row = std::min(used_first_row, r);
            used_last_row = std::max(used_last_row, r);
            used_first_column = std::min(used_first_column, c);
            used_last_column = std::max(used_last_column, c);
        }
        return row[c];
    }

    // Text typed into a cell: a leading apostrophe keeps it text (and is dropped), a plain
    // decimal number becomes a number, anything else stays text; nothing becomes a date.
    void store(cell& target, const cell_variant& value) {
        if (value.kind != cell_variant::type::text && !std::isfinite(value.number)) {
            store(target, make_string_variant("-"));
            return;
        }
        target.kind = value.kind;
        if (value.kind != cell_variant::type::text) {
            target.number = value.number;
            return;
        }
        // A number too long for a double stays text: no saturated value reaches a cell.
        const double number = is_plain_number(value.text) ? leading_number(value.text) : NAN;
        if (std::isfinite(number)) {
            target.kind = cell_variant::type::real;
            target.number = number;
            return;
        }
        const bool quoted = !value.text.empty() && value.text[0] == '\'';
        target.text = static_cast<std::uint32_t>(texts.size());
        texts.push_back(quoted ? value.text.substr(1) : value.text);
    }

    static bool is_plain_number(const std::string& text) {
        std::size_t i = 0;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t digits = 0, dots = 0;
        for (; i < text.size(); ++i) {
            if (text[i] >= '0' && text[i] <= '9')
                ++digits;
            else if (text[i] == '.' && dots == 0)
                ++dots;
            else
                return false;
        }
        return digits > 0;
    }

    cell_variant value(int r, int c) const {
        cell_variant v;
        if (!has_cell(r, c)) return v;
        const cell& x = rows[r][c];
        v.kind = x.kind;
        if (x.kind == cell_variant::type::text)
            v.text = texts[x.text];
        else if (x.kind != cell_variant::type::empty)
            v.number = x.number;
        return v;
    }

    // Applies `change` to the format of every cell of the block (and, for whole columns,
    // to the columns' own formats).
    template <class Change>
    void change_formats(const cell_block& block, Change change) {
        if (!block.valid()) return;
        std::unordered_map<std::uint32_t, std::uint32_t> changed;
        auto changed_id = [&](std::uint32_t old) {
            const auto found = changed.find(old);
            if (found != changed.end()) return found->second;
            cell_format f = pool->formats[old];
            change(f);
            const std::uint32_t id = pool->intern(f);
            changed.emplace(old, id);
            return id;
        };
        if (block.whole_columns) {
            if (block.last_column >= static_cast<int>(columns.size()))
                columns.resize(block.last_column + 1);
            for (int c = block.first_column; c <= block.last_column; ++c) {
                columns[c].format = changed_id(columns[c].format);
            }
            for (std::vector<cell>& row : rows) {
                const int last = std::min(block.last_column, static_cast<int>(row.size()) - 1);
                for (int c = block.first_column; c <= last; ++c)
                    row[c].format = changed_id(row[c].format);
            }
            return;
        }
        for (int r = block.first_row; r <= block.last_row; ++r) {
            if (block.whole_rows) {  // whole rows change the cells they already hold
                if (r >= static_cast<int>(rows.size())) break;
                for (cell& x : rows[r]) x.format = changed_id(x.format);
                continue;
            }
            cell_at(r, block.last_column);
            std::vector<cell>& row = rows[r];
            for (int c = block.first_column; c <= block.last_column; ++c) {
                row[c].format = changed_id(row[c].format);
            }
        }
    }

    // Changes one edge of the cells along a side of the block; the same line seen from the
    // neighbouring cells outside the block changes with it, so the last call decides a line.
    template <class Change>
    void change_side(const cell_block& block, edge_side side, Change change) {
        cell_block line = block;
        if (side == edge_left) line.last_column = block.first_column;
        if (side == edge_right) line.first_column = block.last_column;
        if (side == edge_top) line.last_row = block.first_row;
        if (side == edge_bottom) line.first_row = block.last_row;
        change_formats(line, [&](cell_format& f) { change(f.edge[side]); });
        change_neighbours(line, side, change);
    }

    // The facing edges of the existing cells just outside one side of a block.
    template <class Change>
    void change_neighbours(const cell_block& line, edge_side side, Change change) {
        const int dr = side == edge_top ? -1 : side == edge_bottom ? 1 : 0;
        const int dc = side == edge_left ? -1 : side == edge_right ? 1 : 0;
        cell_block outside{line.first_row + dr, line.first_column + dc, line.last_row + dr,
                           line.last_column + dc, line.whole_columns};
        const auto opposite = static_cast<edge_side>((side + 2) % 4);
        auto facing = [&](cell_format& f) { change(f.edge[opposite]); };
        if (outside.first_column < 0 || outside.first_row < 0) return;
        if (line.whole_columns) {
            if (dc != 0 && outside.last_column < LXW_COL_MAX) change_formats(outside, facing);
            return;
        }
        for (int r = outside.first_row; r <= outside.last_row; ++r) {
            for (int c = outside.first_column; c <= outside.last_column; ++c) {
                if (has_cell(r, c)) change_formats(cell_block{r, c, r, c, false}, facing);
            }
        }
    }

    // Every inner and outer edge of the block, and the facing edges around it.
    template <class Change>
    void change_all_edges(const cell_block& block, Change change) {
        if (!block.valid()) return;
        change_formats(block, [&](cell_format& f) {
            for (border_edge& e : f.edge) change(e);
        });
        for (edge_side side : {edge_left, edge_top, edge_right, edge_bottom}) {
            cell_block line = block;
            if (side == edge_left) line.last_column = block.first_column;
            if (side == edge_right) line.first_column = block.last_column;
            if (side == edge_top) line.last_row = block.first_row;
            if (side == edge_bottom) line.first_row = block.last_row;
            change_neighbours(line, side, change);
        }
    }
};

struct book_data {
    format_pool pool;
    std::vector<std::unique_ptr<sheet_data>> sheets;
    int active = 0;
    int split_row = 0;

    void add_sheet() {
        auto sheet = std::make_unique<sheet_data>();
        sheet->pool = &pool;
        sheet->name = "Sheet" + std::to_string(sheets.size() + 1);
        sheets.push_back(std::move(sheet));
    }
};

// ---- addresses ---------------------------------------------------------------------------

// One part of an address ("A1", "$AB$12", "C", "$C"): row and column from 0, -1 when absent.
bool parse_reference(const std::string& text, int& row, int& column) {
    std::size_t i = 0;
    row = column = -1;
    if (i < text.size() && text[i] == '$') ++i;
    int c = 0, letters = 0;
    for (; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); ++i, ++letters) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
        if (c > LXW_COL_MAX) return false;
    }
    if (i < text.size() && text[i] == '$') ++i;
    long r = 0;
    int digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        r = r * 10 + (text[i] - '0');
        if (r > LXW_ROW_MAX) return false;
    }
    if (i != text.size() || (letters == 0 && digits == 0)) return false;
    if (digits > 0 && r < 1) return false;
    if (letters > 0) column = c - 1;
    if (digits > 0) row = static_cast<int>(r) - 1;
    return true;
}

// An address "A1", "A1:B2", "C:D" or "3:5" as a block; invalid when it cannot be read.
cell_block parse_address(const std::string& address) {
    cell_block block;
    const std::size_t colon = address.find(':');
    const std::string first = address.substr(0, colon);
    const std::string last = colon == std::string::npos ? first : address.substr(colon + 1);
    int r1, c1, r2, c2;
    if (!parse_reference(first, r1, c1) || !parse_reference(last, r2, c2)) return block;
    if ((r1 < 0) != (r2 < 0) || (c1 < 0) != (c2 < 0)) return block;
    if (r1 < 0) {  // whole columns
        block = {0, std::min(c1, c2), LXW_ROW_MAX - 1, std::max(c1, c2), true};
    } else if (c1 < 0) {  // whole rows
        block = {std::min(r1, r2), 0, std::max(r1, r2), LXW_COL_MAX - 1, false, true};
    } else {
        block = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2), false};
    }
    return block;
}

cell_block join(const cell_block& a, const cell_block& b) {
    if (!a.valid() || !b.valid()) return {};
    return {std::min(a.first_row, b.first_row), std::min(a.first_column, b.first_column),
            std::max(a.last_row, b.last_row),   std::max(a.last_column, b.last_column),
            a.whole_columns || b.whole_columns, a.whole_rows || b.whole_rows};
}

}  // namespace workbook_detail

using namespace workbook_detail;

// ---- font, interior, borders -------------------------------------------------------------

void excel_font::SetName(const std::string& name) {
    sheet_->change_formats(block_, [&](cell_format& f) { f.font_name = name; });
}

void excel_font::SetSize(const std::string& size) {
    const double points = to_double(size);
    if (points <= 0) return;
    sheet_->change_formats(block_, [&](cell_format& f) { f.font_size = points; });
}

void excel_font::SetColorIndex(int index) {
    const int colour = palette_colour(index) >= 0 ? index : 0;
    sheet_->change_formats(block_, [&](cell_format& f) { f.font_colour = colour; });
}

void excel_interior::SetColorIndex(int index) {
    const int colour = palette_colour(index) >= 0 ? index : 0;
    sheet_->change_formats(block_, [&](cell_format& f) { f.interior_colour = colour; });
}

void excel_borders::SetLineStyle(int style) {
    const int value = style == xlContinuous ? 1 : 0;
    sheet_->change_all_edges(block_, [&](border_edge& e) { e.style = value; });
}

void excel_borders::SetWeight(int weight) {
    sheet_->change_all_edges(block_, [&](border_edge& e) { e.weight = weight; });
}

// ---- range -------------------------------------------------------------------------------

void excel_range::SetValue2(const variant_table& table) {
    if (!valid() || block_.whole_columns || block_.whole_rows) return;
    const int rows = std::min(row_count(), table.rows());
    const int columns = std::min(column_count(), table.columns());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const variant_table::element& e =
                table.elements_[static_cast<std::size_t>(r) * table.columns() + c];
            if (e.kind == cell_variant::type::empty &&
                !sheet_->has_cell(block_.first_row + r, block_.first_column + c))
                continue;
            cell& target = sheet_->cell_at(block_.first_row + r, block_.first_column + c);
            if (e.kind == cell_variant::type::text) {
                cell_variant v;
                v.kind = e.kind;
                v.text = table.texts_[e.text];
                sheet_->store(target, v);
            } else {
                target.kind = e.kind;
                target.number = e.number;
            }
        }
    }
}

void excel_range::SetValue2(const cell_variant& value) {
    if (!valid() || block_.whole_columns || block_.whole_rows) return;
    for (int r = block_.first_row; r <= block_.last_row; ++r) {
        for (int c = block_.first_column; c <= block_.last_column; ++c) {
            sheet_->store(sheet_->cell_at(r, c), value);
        }
    }
}

excel_font excel_range::GetFont() { return {sheet_, block_}; }
excel_interior excel_range::GetInterior() { return {sheet_, block_}; }
excel_borders excel_range::GetBorders() { return {sheet_, block_}; }

void excel_range::BorderAround(int line_style, int weight, int color_index) {
    border_edge edge;
    edge.style = line_style == xlContinuous ? 1 : 0;
    edge.weight = weight;
    edge.colour = palette_colour(color_index) >= 0 ? color_index : 0;
    if (!valid()) return;
    for (edge_side side : {edge_left, edge_top, edge_right, edge_bottom}) {
        sheet_->change_side(block_, side, [&](border_edge& e) { e = edge; });
    }
}

void excel_range::SetColumnWidth(double width) {
    if (!valid() || !std::isfinite(width) || width < 0) return;
    if (block_.last_column >= static_cast<int>(sheet_->columns.size()))
        sheet_->columns.resize(block_.last_column + 1);
    for (int c = block_.first_column; c <= block_.last_column; ++c)
        sheet_->columns[c].width = width;
}

void excel_range::SetNumberFormat(const std::string& format) {
    sheet_->change_formats(block_, [&](cell_format& f) { f.number_format = format; });
}

void excel_range::SetShrinkToFit(bool shrink) {
    sheet_->change_formats(block_, [&](cell_format& f) { f.shrink = shrink; });
}

void excel_range::Sort(const excel_range& key, int order) {
    if (!valid() || !key.valid()) return;
    const int first = block_.first_row;
    const int last = std::min(block_.last_row, static_cast<int>(sheet_->rows.size()) - 1);
    if (last <= first) return;
    const int key_column = key.block_.first_column;
    std::vector<int> order_of_rows(last - first + 1);
    std::iota(order_of_rows.begin(), order_of_rows.end(), first);
    auto rank = [&](const cell_variant& v) {
        return v.kind == cell_variant::type::empty ? 2 : v.kind == cell_variant::type::text ? 1 : 0;
    };
    const bool descending = order == xlDescending;
    std::stable_sort(order_of_rows.begin(), order_of_rows.end(), [&](int a, int b) {
        const cell_variant va = sheet_->value(a, key_column), vb = sheet_->value(b, key_column);
        if (rank(va) != rank(vb)) return rank(va) < rank(vb);
        if (rank(va) == 2) return false;
        if (rank(va) == 1)
            return descending ? cp932_less(vb.text, va.text) : cp932_less(va.text, vb.text);
        return descending ? vb.number < va.number : va.number < vb.number;
    });
    const int c0 = block_.first_column;
    const int c1 = std::min(block_.last_column, LXW_COL_MAX - 1);
    std::vector<std::vector<cell>> moved;
    moved.reserve(order_of_rows.size());
    for (int r : order_of_rows) {
        std::vector<cell> part;
        for (int c = c0; c <= c1 && c < static_cast<int>(sheet_->rows[r].size()); ++c)
            part.push_back(sheet_->rows[r][c]);
        moved.push_back(std::move(part));
    }
    for (int i = 0; i < static_cast<int>(moved.size()); ++i) {
        std::vector<cell>& row = sheet_->rows[first + i];
        const int end = std::min(static_cast<int>(row.size()) - 1, c1);
        for (int c = c0; c <= end; ++c) {
            row[c] = cell();
            row[c].format = sheet_->column_format(c);
        }
        for (int k = 0; k < static_cast<int>(moved[i].size()); ++k) {
            sheet_->cell_at(first + i, c0 + k) = moved[i][k];
        }
    }
}

void excel_range::SetPageBreak(int kind) {
    if (!valid()) return;
    std::vector<int>& breaks = sheet_->page_breaks;
    const int row = block_.first_row;
    breaks.erase(std::remove(breaks.begin(), breaks.end(), row), breaks.end());
    if (kind == xlPageBreakManual && row > 0) breaks.push_back(row);
    std::sort(breaks.begin(), breaks.end());
}

// ---- cells, page setup -------------------------------------------------------------------

void excel_cells::SetItem(int row, int column, const cell_variant& value) {
    if (row < 1 || row > LXW_ROW_MAX || column < 1 || column > LXW_COL_MAX) return;
    sheet_->store(sheet_->cell_at(row - 1, column - 1), value);
}

void excel_page_setup::SetPrintArea(const std::string& area) {
    std::string address;
    for (char ch : area) {
        if (ch != '$') address += ch;
    }
    sheet_->page.print_area = parse_address(address);
}

void excel_page_setup::SetPrintTitleRows(const std::string& rows) {
    std::string address;
    for (char ch : rows) {
        if (ch != '$') address += ch;
    }
    const cell_block block = parse_address(address);
    if (!block.valid() || block.whole_columns) return;
    sheet_->page.title_first = block.first_row;
    sheet_->page.title_last = block.last_row;
}

void excel_page_setup::SetZoom(const cell_variant& zoom) { sheet_->page.zoom = zoom; }
void excel_page_setup::SetFitToPagesWide(const cell_variant& pages) {
    sheet_->page.fit_wide = pages;
}
void excel_page_setup::SetFitToPagesTall(const cell_variant& pages) {
    sheet_->page.fit_tall = pages;
}
void excel_page_setup::SetLeftMargin(double points) { sheet_->page.margin[0] = points; }
void excel_page_setup::SetRightMargin(double points) { sheet_->page.margin[1] = points; }
void excel_page_setup::SetTopMargin(double points) { sheet_->page.margin[2] = points; }
void excel_page_setup::SetBottomMargin(double points) { sheet_->page.margin[3] = points; }
void excel_page_setup::SetOrientation(int orientation) { sheet_->page.orientation = orientation; }
void excel_page_setup::SetPaperSize(int paper) { sheet_->page.paper = paper; }

// ---- worksheet, worksheets, window, application -------------------------------------------

sheet_data* excel_worksheet::sheet() const { return book_->sheets[index_].get(); }

std::string excel_worksheet::GetName() const { return sheet()->name; }
void excel_worksheet::SetName(const std::string& name) { sheet()->name = name; }
void excel_worksheet::Activate() { book_->active = index_; }
excel_page_setup excel_worksheet::GetPageSetup() { return excel_page_setup(sheet()); }
excel_cells excel_worksheet::GetCells() { return excel_cells(sheet()); }

excel_range excel_worksheet::GetRange(const std::string& first, const std::string& last) {
    return excel_range(sheet(), join(parse_address(first), parse_address(last)));
}

excel_range excel_worksheet::GetRange(const std::string& address) {
    return excel_range(sheet(), parse_address(address));
}

excel_range excel_worksheet::GetUsedRange() {
    const sheet_data* s = sheet();
    if (s->used_first_row < 0) return excel_range(sheet(), {0, 0, 0, 0, false});
    return excel_range(sheet(), {s->used_first_row, s->used_first_column, s->used_last_row,
                                 s->used_last_column, false});
}

cell_variant excel_worksheet::value(int row, int column) const {
    return sheet()->value(row - 1, column - 1);
}

int excel_worksheets::GetCount() const { return static_cast<int>(book_->sheets.size()); }

void excel_worksheets::Add(int count) {
    for (int k = 0; k < count; ++k) book_->add_sheet();
}

excel_worksheet excel_worksheets::GetItem(int index) {
    if (index < 1 || index > GetCount()) index = 1;
    return excel_worksheet(book_, index - 1);
}

void excel_window::SetSplitRow(int rows) { book_->split_row = std::max(rows, 0); }

void excel_window::SetFreezePanes(bool freeze) {
    book_->sheets[book_->active]->frozen_rows = freeze ? book_->split_row : 0;
}

excel_application::excel_application() = default;
excel_application::~excel_application() = default;

void excel_application::AddWorkbook() {
    book_ = std::make_unique<book_data>();
    for (int k = 0; k < sheets_in_new_workbook_; ++k) book_->add_sheet();
}

excel_worksheets excel_application::GetWorksheets() {
    if (!book_) AddWorkbook();
    return excel_worksheets(book_.get());
}

excel_window excel_application::GetWindow() {
    if (!book_) AddWorkbook();
    return excel_window(book_.get());
}

void excel_application::Quit() { book_.reset(); }

// ---- saving ------------------------------------------------------------------------------

namespace {

// A palette colour as libxlsxwriter takes it (its 0 means "not set", so black has its own value).
lxw_color_t xlsx_colour(int index) {
    const long rgb = palette_colour(index);
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb);
}

lxw_format* make_format(lxw_workbook* book, const cell_format& f) {
    lxw_format* format = workbook_add_format(book);
    if (!f.font_name.empty()) format_set_font_name(format, f.font_name.c_str());
    if (f.font_size > 0) format_set_font_size(format, f.font_size);
    if (f.font_colour != 0) format_set_font_color(format, xlsx_colour(f.font_colour));
    if (f.interior_colour != 0) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_fg_color(format, xlsx_colour(f.interior_colour));
    }
    if (!f.number_format.empty()) format_set_num_format(format, f.number_format.c_str());
    if (f.shrink) format_set_shrink(format);
    using setter = void (*)(lxw_format*, uint8_t);
    using colour_setter = void (*)(lxw_format*, lxw_color_t);
    const setter set_style[4] = {format_set_left, format_set_top, format_set_right,
                                 format_set_bottom};
    const colour_setter set_colour[4] = {format_set_left_color, format_set_top_color,
                                         format_set_right_color, format_set_bottom_color};
    for (int side = 0; side < 4; ++side) {
        const border_edge& e = f.edge[side];
        if (e.style == 0) continue;
        const uint8_t style = e.weight == xlHairline ? LXW_BORDER_HAIR
                              : e.weight == xlMedium ? LXW_BORDER_MEDIUM
                              : e.weight == xlThick  ? LXW_BORDER_THICK
                                                     : LXW_BORDER_THIN;
        set_style[side](format, style);
        if (e.colour != 0) set_colour[side](format, xlsx_colour(e.colour));
    }
    return format;
}

struct xlsx_formats {
    lxw_workbook* book;
    const format_pool& pool;
    std::vector<lxw_format*> made;

    lxw_format* get(std::uint32_t id) {
        if (id == 0) return nullptr;
        if (made.size() <= id) made.resize(id + 1, nullptr);
        if (!made[id]) made[id] = make_format(book, pool.formats[id]);
        return made[id];
    }
};

bool is_false(const cell_variant& v) {
    return v.kind == cell_variant::type::boolean && v.number == 0;
}

int count_of(const cell_variant& v, int fallback) {
    if (v.is_empty()) return fallback;
    if (is_false(v)) return 0;
    return std::clamp(static_cast<int>(v.number), 0, 32767);
}

void write_page_setup(lxw_worksheet* ws, const sheet_data& s) {
    const page_settings& p = s.page;
    if (p.print_area.valid()) {
        worksheet_print_area(ws, p.print_area.first_row, p.print_area.first_column,
                             p.print_area.last_row, p.print_area.last_column);
    }
    if (p.title_first >= 0) worksheet_repeat_rows(ws, p.title_first, p.title_last);
    if (is_false(p.zoom)) {
        worksheet_fit_to_pages(ws, count_of(p.fit_wide, 1), count_of(p.fit_tall, 1));
    } else if (!p.zoom.is_empty()) {
        worksheet_set_print_scale(ws, std::clamp(static_cast<int>(p.zoom.number), 10, 400));
    }
    if (p.margin[0] >= 0 || p.margin[1] >= 0 || p.margin[2] >= 0 || p.margin[3] >= 0) {
        auto inches = [](double points) { return points >= 0 ? points / 72.0 : -1.0; };
        worksheet_set_margins(ws, inches(p.margin[0]), inches(p.margin[1]), inches(p.margin[2]),
                              inches(p.margin[3]));
    }
    if (p.orientation == xlLandscape) worksheet_set_landscape(ws);
    if (p.orientation == xlPortrait) worksheet_set_portrait(ws);
    if (p.paper > 0 && p.paper < 256) worksheet_set_paper(ws, static_cast<uint8_t>(p.paper));
    if (!s.page_breaks.empty()) {
        std::vector<lxw_row_t> breaks(s.page_breaks.begin(), s.page_breaks.end());
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(ws, breaks.data());
    }
    if (s.frozen_rows > 0) worksheet_freeze_panes(ws, s.frozen_rows, 0);
}

// Column widths and formats, grouped into runs of equal columns.
void write_columns(lxw_worksheet* ws, const sheet_data& s, xlsx_formats& formats) {
    const int count = static_cast<int>(s.columns.size());
    for (int c = 0; c < count;) {
        int end = c;
        while (end + 1 < count && s.columns[end + 1].width == s.columns[c].width &&
               s.columns[end + 1].format == s.columns[c].format)
            ++end;
        const column_info& info = s.columns[c];
        if (info.width >= 0 || info.format != 0) {
            worksheet_set_column(ws, c, end, info.width >= 0 ? info.width : LXW_DEF_COL_WIDTH,
                                 formats.get(info.format));
        }
        c = end + 1;
    }
}

// `done` goes from `from` to `to` as the rows are written.
bool write_cells(lxw_worksheet* ws, const sheet_data& s, xlsx_formats& formats,
                 std::atomic<double>& done, double from, double to) {
    const int rows = static_cast<int>(s.rows.size());
    for (int r = 0; r < rows; ++r) {
        if (r % 1024 == 0) done = from + (to - from) * r / rows;
        const std::vector<cell>& row = s.rows[r];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const cell& x = row[c];
            lxw_format* format = formats.get(x.format);
            lxw_error error = LXW_NO_ERROR;
            switch (x.kind) {
            case cell_variant::type::text:
                error = worksheet_write_string(ws, r, c, s.texts[x.text].c_str(), format);
                break;
            case cell_variant::type::integer:
            case cell_variant::type::real:
                error = worksheet_write_number(ws, r, c, x.number, format);
                break;
            case cell_variant::type::boolean:
                error = worksheet_write_boolean(ws, r, c, x.number != 0, format);
                break;
            case cell_variant::type::empty:
                if (x.format != s.column_format(c) && format)
                    error = worksheet_write_blank(ws, r, c, format);
                break;
            }
            if (error != LXW_NO_ERROR) return false;
        }
    }
    return true;
}

// A sheet name the format accepts: at most 31 characters, none of []:*?/\.
std::string valid_sheet_name(const std::string& name, int index) {
    bool good = !name.empty() && lxw_utf8_strlen(name.c_str()) <= 31 &&
                name.find_first_of("[]:*?/\\") == std::string::npos;
    return good ? name : "Sheet" + std::to_string(index + 1);
}

// `done` goes from 0 to 0.5 as the cells are written; the rest is the file's assembly.
bool write_xlsx(const fs::path& file, const book_data& book, std::atomic<double>& done) {
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const std::string folder = file.parent_path().string();
    options.tmpdir = const_cast<char*>(folder.c_str());
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    if (!workbook) return false;
    xlsx_formats formats{workbook, book.pool, {}};
    bool good = true;
    for (std::size_t i = 0; i < book.sheets.size() && good; ++i) {
        const sheet_data& s = *book.sheets[i];
        lxw_worksheet* ws =
            workbook_add_worksheet(workbook, valid_sheet_name(s.name, static_cast<int>(i)).c_str());
        if (!ws) ws = workbook_add_worksheet(workbook, nullptr);
        good = ws != nullptr;
        if (!good) break;
        if (static_cast<int>(i) == book.active) worksheet_activate(ws);
        write_columns(ws, s, formats);
        write_page_setup(ws, s);
        const double sheets = static_cast<double>(book.sheets.size());
        good = write_cells(ws, s, formats, done, 0.5 * i / sheets, 0.5 * (i + 1) / sheets);
    }
    const lxw_error closed = workbook_close(workbook);
    return good && closed == LXW_NO_ERROR;
}

}  // namespace

// The library writes the workbook by name into the atomic writer's temporary file beside
// the target (its own scratch files, deleted as they are made, go to the same folder).
bool excel_worksheet::SaveAs(const fs::path& path) {
    atomic_file file(path);
    const fs::path temporary = file.temporary_path();
    if (temporary.empty()) return false;
    bool saved = false;
    run_reporting("保存", 0.4, 1.0, [&](std::atomic<double>& done) {
        saved = write_xlsx(temporary, *book_, done) && file.commit();
    });
    return saved;
}
