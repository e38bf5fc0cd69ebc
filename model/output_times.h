// The output times: the results file's and the workbooks' modification times
// (model/output_times.cpp).
#pragma once

#include <cstdint>
#include <string>

// One entry of the output times: text and YYYYMMDDhhmm number.
struct file_time_entry {
    std::string text;
    std::int64_t number = 0;
};

struct output_times {
    file_time_entry m_file_time[5];
};
