// Small pieces shared by the benchmarks.
#include "bench/shared.h"

#include <cstdio>

#include "model/document.h"
#include "platform/files.h"

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t read_and_split(const std::filesystem::path& path) {
    text_file_reader file;
    file.open(path);
    std::string line, fields[21];
    std::size_t lines = 0;
    while (file.read_line(line)) {
        split_fields(line, fields, 20);
        ++lines;
    }
    return lines;
}

int silent_prompts::message_box(const std::string& text, unsigned) {
    ++m_count;
    if (m_echo) std::fprintf(stderr, "message: %s\n", text.c_str());
    return IDOK;
}
