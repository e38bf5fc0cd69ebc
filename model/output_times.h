// The output times: the results file's and the workbooks' modification times
// (model/output_times.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

// One entry of the output times: text and YYYYMMDDhhmm number.
struct file_time_entry {
    std::string text;
    std::int64_t number = 0;
};

// Modification time of a file: "%02d/%02d\r%02d:%02d" and YYYYMMDDhhmm; "" and 0 when missing.
void format_file_time(const fs::path& path, std::int64_t* number, std::string* text);

struct output_times {
    file_time_entry m_file_time[5];
};
