// The batch-print selections and the print jobs built from them (model/print_tables.cpp).
#pragma once

#include <array>
#include <vector>

#include "model/records.h"
#include "model/table_rows.h"

struct print_tables {
    std::array<print_row, 14> m_print_item;
    std::vector<print_row> m_sheet_select[13];
    std::vector<print_row> m_case_select[13];
    std::vector<print_row> m_print_order;
    int m_sheet_row_count = 0;
    one_based_table<print_job> m_print_job;
};
