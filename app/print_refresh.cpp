// The print tables after a grid edit.
#include "app/print_refresh.h"

#include <vector>

#include "model/document.h"

bool refresh_print_tables(CveskplotDoc& doc) {
    constexpr int print_items = 12;
    // The count, tables and order are copied before anything is recounted, because the restoring
    // calls below need the state from before the edit.
    const int old_count = doc.m_sheet_row_count;
    std::vector<print_row> old_tables[13];
    for (int k = 0; k < 13; ++k) old_tables[k] = doc.m_sheet_select[k];
    const std::vector<print_row> old_order = doc.m_print_order;
    doc.count_printable_sheets();
    doc.alloc_side_table(doc.m_sheet_row_count + 1, 3);
    // This call and the next need the new count and the newly sized tables, so they follow both.
    doc.restore_print_order(old_count, old_order);
    doc.rebuild_sheet_rows(old_count, print_items, old_tables);
    return doc.write_side_file(10);
}
