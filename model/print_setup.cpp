// The batch-print settings dialog's copy of the print tables: taken from the document when
// the dialog opens and put back only when it ends with OK, so that Cancel and the close box
// leave the document as it was.
#include <algorithm>

#include "model/dialog_data.h"
#include "model/document.h"

namespace {

// A copy with at least `rows` rows, so the dialog may index every row it shows.
std::vector<print_row> copy_rows(const std::vector<print_row>& table, int rows) {
    std::vector<print_row> copy = table;
    if (static_cast<int>(copy.size()) < rows) copy.resize(rows);
    return copy;
}

}  // namespace

void Cprintsetup::load(const CveskplotDoc& document) {
    m_sheet_row_count = std::max(document.m_sheet_row_count, 0);
    m_case_count = std::max(document.m_case_count, 0);
    m_print_item = document.m_print_item;
    for (int k = 0; k < 13; ++k) {
        m_sheet_select[k] = copy_rows(document.m_sheet_select[k], m_sheet_row_count + 1);
        m_case_select[k] = copy_rows(document.m_case_select[k], m_case_count + 2);
    }
    m_print_order = copy_rows(document.m_print_order, m_sheet_row_count + 1);
    m_case_name = document.m_case_name;
    m_case_name.resize(static_cast<std::size_t>(m_case_count) + 2);
}

void Cprintsetup::store(CveskplotDoc& document) const {
    document.m_print_item = m_print_item;
    for (int k = 0; k < 13; ++k) {
        document.m_sheet_select[k] = m_sheet_select[k];
        document.m_case_select[k] = m_case_select[k];
    }
    document.m_print_order = m_print_order;
}
