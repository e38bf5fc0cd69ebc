// The batch-print selection tables (items, sheet rows, case rows, print order), their
// carry-over by name when the sheets change, and the job lists of the batch print and
// of the DXF export.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"

namespace {

constexpr int print_item_count = 12;

int sheet_layout(const CveskplotDoc& doc, int kind, int index) {
    switch (kind) {
    case 1: return doc.m_xline[index].sheet_type;
    case 2: return doc.m_yline[index].sheet_type;
    case 3: return doc.m_floor[index].sheet_type;
    default: return doc.m_member_sheet[index].sheet_type;
    }
}

// The printable sheet names in sheet order: X lines, Y lines, floor levels, member-file sheets.
std::vector<std::string> printable_names(const CveskplotDoc& doc) {
    std::vector<std::string> names;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int i = 1; i <= doc.sheet_count(kind); ++i) {
            if (doc.sheet_is_printable(kind, i)) names.push_back(doc.sheet_name(kind, i));
        }
    }
    return names;
}

bool has_row_named(const std::vector<print_row>& rows, int row_count, const std::string& name) {
    for (int r : held_rows(rows, row_count)) {
        if (rows[r].text == name) return true;
    }
    return false;
}

// Names into column 0 of a 13-column table, then the flags of same-named old rows.
void rebuild_rows(std::vector<print_row> (&table)[13], const std::vector<std::string>& names,
                  int old_rows, int columns, const std::vector<print_row>* old_table) {
    std::vector<print_row> old[13];
    if (old_table != nullptr) {
        for (int k = 0; k < 13; ++k) old[k] = old_table[k];  // the caller may pass the table itself
    }
    const int rows = static_cast<int>(names.size());
    for (auto& column : table) {
        if (static_cast<int>(column.size()) < rows + 1) column.resize(rows + 1);
    }
    for (int i = 1; i <= rows; ++i) table[0][i].text = names[i - 1];
    if (old_table == nullptr || old_rows <= 0) return;
    columns = std::clamp(columns, 0, print_item_count);
    for (int r = 1; r <= old_rows && r < static_cast<int>(old[0].size()); ++r) {
        for (int i = 1; i <= rows; ++i) {
            if (old[0][r].text != table[0][i].text) continue;
            for (int k = 1; k <= columns; ++k) {
                if (r < static_cast<int>(old[k].size())) table[k][i].flag = old[k][r].flag;
            }
        }
    }
}

// Integer product of flags; only exactly 1 selects.
bool selected(std::int64_t a, std::int64_t b, std::int64_t c = 1) { return a * b * c == 1; }

int row_flag(const std::vector<print_row>& column, int row) {
    return row >= 0 && row < static_cast<int>(column.size()) ? column[row].flag : 0;
}

}  // namespace

void CveskplotDoc::count_printable_sheets() {
    m_sheet_row_count = static_cast<int>(printable_names(*this).size());
}

bool CveskplotDoc::print_rows_cover_lines(int sheet_kind,
                                          const std::vector<print_row>& saved_rows) const {
    for (int i = 1; i <= sheet_count(sheet_kind); ++i) {
        if (!sheet_is_printable(sheet_kind, i)) continue;
        if (!has_row_named(saved_rows, m_sheet_row_count, sheet_name(sheet_kind, i))) return false;
    }
    return true;
}

bool CveskplotDoc::print_rows_cover_files(const std::vector<print_row>& saved_rows) const {
    return print_rows_cover_lines(4, saved_rows);
}

void CveskplotDoc::restore_print_order(int count, const std::vector<print_row>& saved_rows) {
    if (static_cast<int>(m_print_order.size()) < m_sheet_row_count + 1)
        m_print_order.resize(m_sheet_row_count + 1);
    const bool fits = count == m_sheet_row_count && count < static_cast<int>(saved_rows.size()) &&
                      print_rows_cover_lines(1, saved_rows) &&
                      print_rows_cover_lines(2, saved_rows) &&
                      print_rows_cover_lines(3, saved_rows) && print_rows_cover_files(saved_rows);
    if (fits) {
        for (int r = 1; r <= count; ++r) m_print_order[r].text = saved_rows[r].text;
        return;
    }
    const std::vector<std::string> names = printable_names(*this);
    for (std::size_t r = 0; r < names.size() && r + 1 < m_print_order.size(); ++r) {
        m_print_order[r + 1].text = names[r];
    }
}

void CveskplotDoc::rebuild_sheet_rows(int old_rows, int columns,
                                      const std::vector<print_row>* old_table) {
    rebuild_rows(m_sheet_select, printable_names(*this), old_rows, columns, old_table);
}

void CveskplotDoc::rebuild_case_rows(int old_rows, int columns,
                                     const std::vector<print_row>* old_table) {
    std::vector<std::string> names;
    for (int c = 1; c <= m_case_count + 1; ++c) {
        names.push_back(c < static_cast<int>(m_case_name.size()) ? m_case_name[c] : std::string());
    }
    rebuild_rows(m_case_select, names, old_rows, columns, old_table);
}

void CveskplotDoc::find_sheet(const std::string& name, print_job& job) const {
    job.sheet_kind = 0;
    job.sheet_index = 0;
    job.sheet_type = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int i = 1; i <= sheet_count(kind); ++i) {
            if (sheet_name(kind, i) != name) continue;
            job.sheet_kind = kind;
            job.sheet_index = i;
            job.sheet_type = sheet_layout(*this, kind, i);
            return;
        }
    }
}

void CveskplotDoc::build_sheet_jobs() {
    const int rows = std::max(0, m_sheet_row_count);
    m_print_job.hold(rows);
    for (int r = 1; r <= rows; ++r) {
        if (r < static_cast<int>(m_print_order.size()))
            find_sheet(m_print_order[r].text, m_print_job[r]);
    }
    m_print_job.set_count(rows);
}

void CveskplotDoc::build_print_jobs() {
    const int rows = std::max(0, m_sheet_row_count);
    // the column-d flag of the last sheet row with the print-order row's name
    auto sheet_flag = [&](int d, int order_row) {
        const std::string& name = m_print_order[order_row].text;
        int flag = 0;
        for (int j = 1; j <= rows && j < static_cast<int>(m_sheet_select[0].size()); ++j) {
            if (m_sheet_select[0][j].text == name) flag = row_flag(m_sheet_select[d], j);
        }
        return flag;
    };
    const int order_rows = rows_held(m_print_order, rows);
    m_print_job.hold(0);
    for (int e = 1; e <= 13; ++e) {
        const int d = e <= 9 ? e : e - 1;
        const int item_flag = m_print_item[d].flag;
        if (item_flag == 1) {
            print_job title;
            title.display_item = e;
            title.sheet_type = 1;
            m_print_job.push_back(title);
        }
        const int sheet_item = e == 12 ? 13 : e == 13 ? 14 : e;
        auto add_sheet_job = [&](int order_row, int load_case) {
            print_job job;
            find_sheet(m_print_order[order_row].text, job);
            job.display_item = sheet_item;
            job.load_case = load_case;
            m_print_job.push_back(job);
        };
        if (d < 4 || d > 8) {
            for (int r = 1; r <= order_rows; ++r) {
                if (selected(sheet_flag(d, r), item_flag)) add_sheet_job(r, 0);
            }
            continue;
        }
        for (int l = 1; l <= m_case_count + 1; ++l) {
            for (int r = 1; r <= order_rows; ++r) {
                if (selected(row_flag(m_case_select[d], l), item_flag, sheet_flag(d, r)))
                    add_sheet_job(r, l);
            }
        }
    }
    m_print_job.set_count(m_print_job.held());
}
