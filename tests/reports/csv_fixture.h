// Shared pieces of the CSV and clipboard report tests: a written file read back as the
// program's own texts, with its line ends checked.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/text.h"

// The file as UTF-8 with "\n" line ends; nullopt when it does not exist. Every line end on
// disk must be CR LF.
inline std::optional<std::string> csv_text(const fs::path& path) {
    const std::optional<std::string> bytes = read_file_bytes(path);
    if (!bytes) return std::nullopt;
    const std::string unix_ends = replace_all(*bytes, "\r\n", "\n");
    EXPECT_EQ(unix_ends.find('\r'), std::string::npos) << path << ": a lone CR";
    EXPECT_EQ(replace_all(unix_ends, "\n", "\r\n"), *bytes) << path << ": a lone LF";
    return cp932_to_utf8(unix_ends);
}
