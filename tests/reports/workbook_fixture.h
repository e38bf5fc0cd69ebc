// Shared pieces of the workbook report tests: the end message of a saved workbook, and a
// cell read back as the number the report wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/files.h"
#include "support/xlsx_reader.h"

// The end message after the workbook at `path` is saved.
inline std::string completion(const fs::path& path) {
    return "complete!\rファイルは" + path_to_utf8(path) + "に保存されました";
}

// A cell holds the number when they agree to the last few bits.
inline void expect_number(const xlsx_contents& book, const std::string& sheet, int row, int column,
                          double expected) {
    const std::string value = book.cell(sheet, row, column);
    ASSERT_EQ(value.rfind("n:", 0), 0u) << sheet << " " << a1(row, column) << " holds " << value;
    EXPECT_NEAR(book.number(sheet, row, column), expected,
                1e-12 * std::max(1.0, std::fabs(expected)))
        << sheet << " " << a1(row, column);
}
