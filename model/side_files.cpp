// The side files beside the model: grid lines, floor levels, member-file sheets, storey
// heights, buckling lengths, strengths, restraint heights, print settings, RC bars, wall
// values, joint and anchor data and the options file. One reader and one writer per kind.
#include <algorithm>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

// The kind number 1 to 12 indexes this table as well as the switches in read_side_file and
// side_records, so the three must agree. Reading loads a whole file into side_lines, takes a count
// line, splits each record into 1-based fields and stores them in the document; writing turns the
// tables back into records behind a count. Kind 10 has a sectioned layout with its own reader and
// writer, kind 5 is read by read_ank_file, and "_moji.txt" has no kind. Paths derive from m_path,
// so nothing is read or written while that is empty.
constexpr const char* side_suffix[13] = {
    "",        "_x.txt",  "_y.txt",  "_z.txt",  "_xyz.txt", "_ank.txt",  "_hi.txt",
    "_Lk.txt", "_ff.txt", "_fl.txt", "_pt.txt", "_At.txt",  "_wall.txt",
};

constexpr int buckling_length_kind = 7;
constexpr int print_settings_kind = 10;
// Flag columns run from 1 to 12. Column 0 of the same tables holds the row names, hence the arrays
// of 13.
constexpr int print_item_count = 12;

// The lines of a side file read at once, handed out one by one. Lines past the end read
// as empty; `remaining` bounds every count taken from the file.
class side_lines {
public:
    // Fails only when the file cannot be opened. An empty file opens with no lines, so callers can
    // tell it from a missing one.
    bool open(const fs::path& path) {
        text_file_reader reader;
        if (!reader.open(path)) return false;
        std::string line;
        while (reader.read_line(line)) lines_.push_back(line);
        return true;
    }
    std::string next() { return position_ < lines_.size() ? lines_[position_++] : std::string(); }
    int next_int() { return to_int(trim(next())); }
    // The cap of 2^30 makes the difference fit an int. The subtraction cannot wrap, because next()
    // never moves the position past the end.
    int remaining() const {
        return static_cast<int>(std::min<std::size_t>(lines_.size() - position_, 1u << 30));
    }
    // A count line, clamped to the lines that follow it (records past the end are not made).
    int next_count() {
        // The count line has to be consumed before remaining() is asked, so that it does not count
        // itself. A count of 500 followed by 3 lines gives 3, and a negative count gives 0.
        const int count = next_int();
        return std::clamp(count, 0, remaining());
    }

private:
    std::vector<std::string> lines_;
    // Index of the next unread line; it stops at lines_.size(), however often next() is called
    // after that.
    std::size_t position_ = 0;
};

// Six decimals are all that survives a save: a third is written 0.333333, and values below half a
// millionth come back as zero.
std::string real_text(double value) { return strprintf("%f", value); }
std::string int_text(int value) { return strprintf("%d", value); }
// Texts that may be empty are written "0", since the splitter drops empty fields.
std::string text_or_zero(const std::string& text) { return text.empty() ? "0" : text; }

std::string join_fields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += fields[i];
    }
    return line;
}

void read_grid_line(const std::string* f, grid_line& line, bool is_floor) {
    line.name = f[1];
    line.coord = to_double(f[2]);
    if (is_floor) {
        line.coord_high = to_double(f[3]);
        line.print_flag = to_int(f[4]);
        line.sheet_type = to_int(f[5]);
        return;
    }
    line.print_flag = to_int(f[3]);
    line.sheet_type = to_int(f[4]);
    line.m12_count = to_int(f[5]);
    line.m16_count = to_int(f[6]);
}

// Five fields for a floor, six for a grid line; any change of order has to be made in
// read_grid_line too.
std::string grid_line_record(const grid_line& line, bool is_floor) {
    if (is_floor) {
        return join_fields({line.name, real_text(line.coord), real_text(line.coord_high),
                            int_text(line.print_flag), int_text(line.sheet_type)});
    }
    return join_fields({line.name, real_text(line.coord), int_text(line.print_flag),
                        int_text(line.sheet_type), int_text(line.m12_count),
                        int_text(line.m16_count)});
}

void read_member_sheet(const std::string* f, member_sheet& sheet) {
    sheet.name = f[1];
    sheet.list_file = f[2];
    sheet.direction = to_int(f[3]);
    sheet.angle = to_double(f[4]);
    sheet.print_flag = to_int(f[5]);
    sheet.sheet_type = to_int(f[6]);
    sheet.m12_count = to_int(f[7]);
    sheet.m16_count = to_int(f[8]);
    sheet.path_family = to_int(f[9]);
}

std::string member_sheet_record(const member_sheet& sheet) {
    return join_fields({sheet.name, sheet.list_file, int_text(sheet.direction),
                        real_text(sheet.angle), int_text(sheet.print_flag),
                        int_text(sheet.sheet_type), int_text(sheet.m12_count),
                        int_text(sheet.m16_count), int_text(sheet.path_family)});
}

// Writes the 36 fields that parse_ank picks up by number: 1 the member number, 2 to 9 the two
// ends, 10 to 18 the three storeys, 19 the storey, 20 to 23 the bending values, 24 the defect, 25
// the text, 26 to 31 the wall differences by direction, and 32 to 36 the char losses, reaction and
// corrections. A field added in the middle shifts everything behind it.
std::string ank_record(const member_data& m) {
    std::vector<std::string> f;
    f.push_back(int_text(m.number));
    for (int end = 0; end < 2; ++end) {
        f.push_back(real_text(m.joint_length[end]));
        f.push_back(real_text(m.joint_count[end]));
        f.push_back(int_text(m.joint_angle[end]));
        f.push_back(text_or_zero(m.joint_type[end]));
    }
    for (int storey = 1; storey <= 3; ++storey) {
        f.push_back(real_text(m.nv_height[storey]));
        f.push_back(real_text(m.nv_wall_diff[storey]));
        f.push_back(real_text(m.nv_factor_b[storey]));
    }
    f.push_back(int_text(m.nv_storey));
    // parse_ank expects exactly four values here, so the length of this array fixes the position
    // of every later field.
    for (double value : m.joint_bending) f.push_back(real_text(value));
    f.push_back(real_text(m.defect_override));
    f.push_back(text_or_zero(m.ank_text));
    for (int storey = 1; storey <= 3; ++storey) {
        f.push_back(real_text(m.nv_wall_diff_xy[storey][0]));
        f.push_back(real_text(m.nv_wall_diff_xy[storey][1]));
    }
    f.push_back(real_text(m.char_loss[0]));
    f.push_back(real_text(m.char_loss[1]));
    f.push_back(real_text(m.nv_reaction_b));
    f.push_back(real_text(m.nv_a_correction[0]));
    f.push_back(real_text(m.nv_a_correction[1]));
    return join_fields(f);
}

// A text field "0" keeps the text the member has; anything else replaces it.
void set_kept_text(std::string& text, const std::string& field) {
    // Counterpart of text_or_zero: since "0" stands for an empty text in the file, reading it must
    // not turn into a visible "0" on the member.
    if (field != "0") text = field;
}

// The row of a print table, or a default row when the table is shorter.
const print_row& row_at(const std::vector<print_row>& table, int row) {
    // Static, so the returned reference stays valid after the call. It lets print_settings_lines
    // write as many lines as its counts promise even when a table is shorter.
    static const print_row empty_row;
    return row >= 0 && row < static_cast<int>(table.size()) ? table[row] : empty_row;
}

// Saved rows of "_pt.txt": count, names, then `items` x count flags item by item,
// into a temporary table of 13 columns (items past 12 are read and dropped).
int read_saved_rows(side_lines& file, int items, std::vector<print_row> (&table)[13]) {
    const int rows = file.next_count();
    // All 13 columns are reset, so a table reused for a second block keeps no flags from the
    // first. Row 0 stays unused because rows count from 1.
    for (auto& column : table) column.assign(rows + 1, print_row{});
    for (int i = 1; i <= rows; ++i) table[0][i].text = file.next();
    for (int k = 1; k <= items; ++k) {
        for (int i = 1; i <= rows; ++i) {
            // The line is consumed even when the item is not kept; otherwise the next block would
            // start in the middle of these flags.
            const int flag = file.next_int();
            if (k <= print_item_count) table[k][i].flag = flag;
        }
    }
    return rows;
}

// Kinds 1 to 3: n grid lines or floor levels replace the table.
void read_grid_lines(CveskplotDoc& doc, side_lines& file, int kind, int n) {
    // The table code is the kind less one, and alloc_sheet_table holds one row fewer than its
    // argument: for 3 lines it gets 4 and holds rows 1 to 3.
    doc.alloc_sheet_table(n + 1, kind - 1);
    one_based_table<grid_line>& table = kind == 1   ? doc.m_xline
                                        : kind == 2 ? doc.m_yline
                                                    : doc.m_floor;
    for (int i = 1; i <= n; ++i) {
        split_fields(file.next(), doc.m_field, kind == 3 ? 7 : 6);
        read_grid_line(doc.m_field, table[i], kind == 3);
    }
    table.set_count(n);
}

void read_member_sheets(CveskplotDoc& doc, side_lines& file, int n) {
    doc.alloc_sheet_table(n + 1, 3);
    for (int i = 1; i <= n; ++i) {
        split_fields(file.next(), doc.m_field, 9);
        read_member_sheet(doc.m_field, doc.m_member_sheet[i]);
    }
    doc.m_member_sheet.set_count(n);
}

// Storeys 1 to 3; records past the third are left unread.
void read_storey_heights(CveskplotDoc& doc, side_lines& file, int n) {
    const std::string* f = doc.m_field;
    for (int i = 1; i <= std::min(n, 3); ++i) {
        split_fields(file.next(), doc.m_field, 3);
        doc.m_storey_height[i] = to_double(f[1]);
        doc.m_drift_height[i] = to_double(f[2]);
        doc.m_nvalue_height[i] = to_double(f[3]);
    }
}

void read_buckling_lengths(CveskplotDoc& doc, side_lines& file, int n) {
    const std::string* f = doc.m_field;
    doc.alloc_side_table(n + 1, 0);
    for (int i = 1; i <= n; ++i) {
        split_fields(file.next(), doc.m_field, 3);
        doc.m_lk[i].key = to_int(f[1]);
        doc.m_lk[i].length[0] = to_double(f[2]);
        doc.m_lk[i].length[1] = to_double(f[3]);
    }
    doc.m_lk.set_count(n);
}

void read_restraint_heights(CveskplotDoc& doc, side_lines& file, int n) {
    doc.alloc_side_table(n + 1, 2);
    for (int i = 1; i <= n; ++i) doc.m_fl[i].height = to_double(file.next());
    doc.m_fl.set_count(n);
}

// "_At.txt": the bars of every section whose symbol equals the record's exactly.
void read_bars(CveskplotDoc& doc, side_lines& file, int n) {
    const std::string* f = doc.m_field;
    for (int i = 1; i <= n; ++i) {
        split_fields(file.next(), doc.m_field, 8);
        // The search does not stop at the first match, since several sections may share a symbol.
        // When two records carry the same symbol, the later one overwrites the earlier; sections
        // without a record keep their bars.
        for (int s : doc.m_section.indices()) {
            section_data& section = doc.m_section[s];
            if (section.symbol != f[1]) continue;
            section.bar_tension = f[2];
            section.bar_compression = f[3];
            section.stirrup = f[4];
            section.hook = to_int(f[5]);
            section.concrete = f[6];
        }
    }
}

// "_wall.txt": the two values of every wall with the record's number.
void read_wall_values(CveskplotDoc& doc, side_lines& file, int n) {
    const std::string* f = doc.m_field;
    for (int i = 1; i <= n; ++i) {
        split_fields(file.next(), doc.m_field, 4);
        const int number = to_int(f[1]);
        for (int w : doc.m_wall.indices()) {
            if (doc.m_wall[w].number != number) continue;
            doc.m_wall[w].table_value[0] = to_double(f[2]);
            doc.m_wall[w].table_value[1] = to_double(f[3]);
        }
    }
}

// "_ff.txt": the rows are merged into the materials with the same key, the last row winning.
void read_strengths(CveskplotDoc& doc, side_lines& file, int n) {
    std::vector<property_row> rows(n + 1);
    std::string* f = doc.m_field;
    for (int i = 1; i <= n; ++i) {
        split_fields(file.next(), f, 6);
        rows[i].key = to_int(f[1]);
        for (int k = 0; k < 4; ++k) rows[i].strength[k] = to_double(f[2 + k]);
        rows[i].species = to_int(f[6]);
    }
    for (int m : doc.m_material.indices()) {
        property_row& material = doc.m_material[m];
        for (int i = 1; i <= n; ++i) {
            if (rows[i].key != material.key) continue;
            std::copy(std::begin(rows[i].strength), std::end(rows[i].strength),
                      std::begin(material.strength));
            material.species = rows[i].species;
        }
    }
}

// "_pt.txt" into the batch-print tables; without a file (nullptr) the tables are rebuilt
// from the current sheets with the flags the allocation gives.
void read_print_settings(CveskplotDoc& doc, side_lines* file) {
    // Both selection tables are sized from the document's current sheet row and case counts, not
    // from the file, so those counts must be up to date before this call.
    doc.alloc_side_table(0, 3);
    doc.alloc_side_table(0, 4);
    if (file == nullptr) {
        doc.restore_print_order(0, {});
        doc.rebuild_sheet_rows(0, print_item_count, nullptr);
        return;
    }
    const int items = file->next_count();
    // The loop runs over the file's own item count, so that a layout with more than 12 items still
    // leaves the reader at the order block.
    for (int k = 1; k <= items; ++k) {
        const int flag = file->next_int();
        if (k <= print_item_count) doc.m_print_item[k].flag = flag;
    }
    if (items == 10) doc.m_print_item[11].flag = 0;  // the older layout had ten items

    // Starts with one blank row so that the names appended below land at index 1 onwards, as in
    // the other tables.
    std::vector<print_row> order(1);
    const int order_rows = file->next_count();
    for (int i = 1; i <= order_rows; ++i) order.emplace_back().text = file->next();
    doc.restore_print_order(order_rows, order);

    // The number of flag columns that were really read: 10 for a ten-item file, at most 12 for a
    // longer one.
    const int columns = std::min(items, print_item_count);
    std::vector<print_row> saved[13];
    const int sheet_rows = read_saved_rows(*file, items, saved);
    // The sheet rows must be handed over before the next read_saved_rows call, which overwrites
    // the same temporary table with the case rows.
    doc.rebuild_sheet_rows(sheet_rows, columns, saved);
    const int case_rows = read_saved_rows(*file, items, saved);
    doc.rebuild_case_rows(case_rows, columns, saved);
}

// The lines of "_pt.txt".
std::vector<std::string> print_settings_lines(const CveskplotDoc& doc) {
    std::vector<std::string> lines;
    lines.push_back(int_text(print_item_count));
    for (int k = 1; k <= print_item_count; ++k) lines.push_back(int_text(doc.m_print_item[k].flag));
    const int rows = std::max(doc.m_sheet_row_count, 0);
    lines.push_back(int_text(rows));
    for (int i = 1; i <= rows; ++i) lines.push_back(row_at(doc.m_print_order, i).text);
    lines.push_back(int_text(rows));
    for (int i = 1; i <= rows; ++i) lines.push_back(row_at(doc.m_sheet_select[0], i).text);
    for (int k = 1; k <= print_item_count; ++k) {
        for (int i = 1; i <= rows; ++i)
            lines.push_back(int_text(row_at(doc.m_sheet_select[k], i).flag));
    }
    const int cases = std::max(doc.m_case_count, 0);
    lines.push_back(int_text(cases));
    for (int i = 1; i <= cases; ++i) {
        // A case without a name still gets a blank line, because the reader takes exactly as many
        // name lines as the count says.
        lines.push_back(i < static_cast<int>(doc.m_case_name.size()) ? doc.m_case_name[i]
                                                                     : std::string());
    }
    for (int k = 1; k <= print_item_count; ++k) {
        for (int i = 1; i <= cases; ++i)
            lines.push_back(int_text(row_at(doc.m_case_select[k], i).flag));
    }
    return lines;
}

// Record count and record lines of a side file of the general layout.
int side_records(const CveskplotDoc& doc, int kind, std::vector<std::string>& records) {
    switch (kind) {
    case 1:
    case 2:
    case 3: {
        const auto& table = kind == 1 ? doc.m_xline : kind == 2 ? doc.m_yline : doc.m_floor;
        for (int i : table.indices()) records.push_back(grid_line_record(table[i], kind == 3));
        break;
    }
    case 4:
        for (int i : doc.m_member_sheet.indices()) {
            records.push_back(member_sheet_record(doc.m_member_sheet[i]));
        }
        break;
    case 5:
        for (int i : doc.m_member.indices()) records.push_back(ank_record(doc.m_member[i]));
        break;
    case 6:
        // Always three records, so this file is never removed for being empty.
        for (int i = 1; i <= 3; ++i) {
            records.push_back(
                join_fields({real_text(doc.m_storey_height[i]), real_text(doc.m_drift_height[i]),
                             real_text(doc.m_nvalue_height[i])}));
        }
        break;
    case 7:
        for (int i : doc.m_lk.indices()) {
            const property_row& row = doc.m_lk[i];
            records.push_back(join_fields(
                {int_text(row.key), real_text(row.length[0]), real_text(row.length[1])}));
        }
        break;
    case 8:
        for (int i : doc.m_material.indices()) {
            const property_row& row = doc.m_material[i];
            records.push_back(join_fields({int_text(row.key), real_text(row.strength[0]),
                                           real_text(row.strength[1]), real_text(row.strength[2]),
                                           real_text(row.strength[3]), int_text(row.species)}));
        }
        break;
    case 9:
        for (int i : doc.m_fl.indices()) records.push_back(real_text(doc.m_fl[i].height));
        break;
    case 11:
        for (int i : doc.m_section.indices()) {
            const section_data& s = doc.m_section[i];
            records.push_back(join_fields({s.symbol, s.bar_tension, s.bar_compression, s.stirrup,
                                           int_text(s.hook), s.concrete}));
        }
        break;
    case 12:
        for (int i : doc.m_wall.indices()) {
            const wall_data& w = doc.m_wall[i];
            records.push_back(join_fields(
                {int_text(w.number), real_text(w.table_value[0]), real_text(w.table_value[1])}));
        }
        break;
    default: break;
    }
    return static_cast<int>(records.size());
}

// Removes a side file; the buckling-length file under every case variant of its name.
bool remove_side_file(const fs::path& path, int kind) {
    if (!remove_file(path)) return false;
    if (kind != buckling_length_kind) return true;
    // read_side_file accepts any case variant, so one left behind would bring the deleted lengths
    // back. The search repeats until nothing is found; the limit of 64 ends it if a file keeps
    // turning up after its removal, and that counts as a failure.
    for (int guard = 0; guard < 64; ++guard) {
        const auto found =
            find_file_case_insensitive(path.parent_path(), path_to_utf8(path.filename()));
        if (!found) return true;
        if (!remove_file(*found)) return false;
    }
    return false;
}

// The records of a side file once it is open.
void read_side_records(CveskplotDoc& doc, int kind, side_lines& file) {
    if (kind == print_settings_kind) {
        read_print_settings(doc, &file);
        return;
    }
    const int n = file.next_count();
    if (n <= 0) return;
    switch (kind) {
    case 1:
    case 2:
    case 3: read_grid_lines(doc, file, kind, n); break;
    case 4: read_member_sheets(doc, file, n); break;
    case 6: read_storey_heights(doc, file, n); break;
    case 7: read_buckling_lengths(doc, file, n); break;
    case 8: read_strengths(doc, file, n); break;
    case 9: read_restraint_heights(doc, file, n); break;
    case 11: read_bars(doc, file, n); break;
    case 12: read_wall_values(doc, file, n); break;
    default: break;
    }
}

}  // namespace

// ---- member record of "_ank.txt" --------------------------------------------------------

void member_data::parse_ank(const std::string& line) {
    std::string f[37];
    split_fields(line, f, 36);
    for (int end = 0; end < 2; ++end) {
        const int base = 2 + 4 * end;
        joint_length[end] = to_double(f[base]);
        joint_count[end] = to_double(f[base + 1]);
        joint_angle[end] = to_int(f[base + 2]);
        set_kept_text(joint_type[end], f[base + 3]);
    }
    for (int storey = 1; storey <= 3; ++storey) {
        const int base = 10 + 3 * (storey - 1);
        nv_height[storey] = to_double(f[base]);
        nv_wall_diff[storey] = to_double(f[base + 1]);
        nv_factor_b[storey] = to_double(f[base + 2]);
    }
    nv_storey = to_int(f[19]);
    for (int k = 0; k < 4; ++k) joint_bending[k] = to_double(f[20 + k]);
    defect_override = to_double(f[24]);
    set_kept_text(ank_text, f[25]);
    for (int storey = 1; storey <= 3; ++storey) {
        nv_wall_diff_xy[storey][0] = to_double(f[26 + 2 * (storey - 1)]);
        nv_wall_diff_xy[storey][1] = to_double(f[27 + 2 * (storey - 1)]);
    }
    char_loss[0] = to_double(f[32]);
    char_loss[1] = to_double(f[33]);
    nv_reaction_b = to_double(f[34]);
    nv_a_correction[0] = to_double(f[35]);
    nv_a_correction[1] = to_double(f[36]);
}

// ---- tables -------------------------------------------------------------------------------

void CveskplotDoc::alloc_side_table(int size, int code) {
    // The size counts the unused row 0, so callers pass n + 1 for n rows, and 0 or 1 gives none.
    // Codes 3 and 4 ignore it and take the document's own counts.
    const int rows = std::max(size, 1) - 1;
    switch (code) {
    case 0: m_lk.hold(rows); break;
    case 2: m_fl.hold(rows); break;
    case 3: {
        const std::size_t sheet_rows = static_cast<std::size_t>(std::max(m_sheet_row_count, 0)) + 1;
        m_print_order.assign(sheet_rows, print_row{});
        for (auto& column : m_sheet_select) column.assign(sheet_rows, print_row{});
        break;
    }
    case 4: {
        const int cases = std::max(m_case_count, 0);
        for (int k = 0; k < 13; ++k) {
            // Rows 0 to cases + 1: the cases themselves plus one extra row behind them.
            // print_settings_lines writes only rows 1 to cases, so the extra row's flag is not
            // saved.
            m_case_select[k].assign(cases + 2, print_row{});
            if (k != 4) m_case_select[k][cases + 1].flag = 0;  // "短期最大" only for item 4
        }
        break;
    }
    default: break;
    }
}

// ---- reading ----------------------------------------------------------------------------

void CveskplotDoc::read_side_file(int kind) {
    if (kind < 1 || kind > 12 || kind == 5 || m_path.empty()) return;
    fs::path path = side_file_path(m_path, side_suffix[kind]);
    if (kind == buckling_length_kind) {
        // written "_Lk.txt", read under any case variant of it
        const auto found =
            find_file_case_insensitive(path.parent_path(), path_to_utf8(path.filename()));
        if (found) path = *found;
    }
    side_lines file;
    if (!file.open(path)) {
        if (kind == 9) {
            alloc_side_table(1, 2);
            m_fl.set_count(0);
        }
        if (kind == print_settings_kind) read_print_settings(*this, nullptr);
        return;
    }
    const out_of_range_count out_of_range;
    read_side_records(*this, kind, file);
    warn_out_of_range(path, out_of_range.count());
}

// ---- writing ----------------------------------------------------------------------------

bool CveskplotDoc::write_side_file(int kind) {
    if (kind < 1 || kind > 12 || m_path.empty()) return false;
    const fs::path path = side_file_path(m_path, side_suffix[kind]);
    std::vector<std::string> lines;
    if (kind == print_settings_kind) {
        lines = print_settings_lines(*this);
    } else {
        std::vector<std::string> records;
        const int count = side_records(*this, kind, records);
        // An old file left in place would bring the deleted rows back at the next reading, so it
        // is removed rather than written with a count of zero.
        if (count == 0) {
            if (remove_side_file(path, kind)) return true;
            message_box("FilleOpenErr", MB_OK);
            return false;
        }
        lines.push_back(int_text(count));
        lines.insert(lines.end(), records.begin(), records.end());
    }
    if (write_text_lines(path, lines)) return true;
    message_box("FilleOpenErr", MB_OK);
    return false;
}

// ---- "_ank.txt" and "_moji.txt" --------------------------------------------------------

bool CveskplotDoc::read_ank_records() {
    if (m_path.empty()) return false;
    const fs::path path = side_file_path(m_path, "_ank.txt");
    side_lines file;
    if (!file.open(path)) {
        // Only a missing file is created: one that exists but cannot be read keeps its data.
        if (file_exists(path) || !write_file_bytes(path, "")) {
            message_box("FilleOpenErr:ank", MB_OK);
            return false;
        }
        return true;
    }
    const out_of_range_count out_of_range;
    const int n = file.next_count();
    if (n <= 0) return false;
    for (int i = 1; i <= n; ++i) {
        const std::string line = file.next();
        std::string f[10];
        split_fields(line, f, 9);
        const int member = find_member(to_int(f[1]));
        if (m_member.holds(member)) m_member[member].parse_ank(line);
    }
    warn_out_of_range(path, out_of_range.count());
    return true;
}

void CveskplotDoc::read_moji_file() {
    if (m_path.empty()) return;
    int* const fields[19] = {
        &m_size_node,        &m_size_member,   &m_size_force,       &m_size_reaction,
        &m_size_ratio,       &m_moment_scale,  &m_size_section,     &m_size_displacement,
        &m_size_anchor,      &m_joint_kind,    &m_abbreviated,      &m_joint_check,
        &m_ecc_method,       &m_char_design,   &m_bend_compression, &m_drift_limit,
        &m_show_node_coords, &m_short_display, &m_hide_dc,
    };
    const fs::path path = side_file_path(m_path, "_moji.txt");
    side_lines file;
    if (!file.open(path)) {
        // The defaults are taken whether or not the file can be made: a fresh document
        // has no values of its own (text sizes of 0 would draw nothing).
        std::vector<std::string> lines(9, "17");
        lines.insert(lines.end(), 6, "0");
        lines.push_back("150");
        for (int i = 0; i < 19; ++i) *fields[i] = i < 16 ? to_int(lines[i]) : 0;
        // Only a missing file is created: one that exists but cannot be read is kept.
        if (file_exists(path) || !write_text_lines(path, lines))
            message_box("FilleOpenErr:moji", MB_OK);
        return;
    }
    const out_of_range_count out_of_range;
    for (int* field : fields) *field = file.next_int();
    warn_out_of_range(path, out_of_range.count());
    if (m_drift_limit == 0) m_drift_limit = 150;
}
