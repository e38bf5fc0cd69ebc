// Small pieces shared by the benchmarks.
#include "bench/shared.h"

#include <algorithm>
#include <cstdio>

#include "bench/large_model.h"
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

load_timing time_load(const std::filesystem::path& model, const std::filesystem::path& results,
                      int repeats, int expected_members) {
    load_timing timing;
    for (int r = 0; r < repeats && timing.loaded; ++r) {
        auto start = std::chrono::steady_clock::now();
        timing.lines = read_and_split(model) + read_and_split(results);
        timing.bare = std::min(timing.bare, seconds_since(start));

        CveskplotDoc doc;
        start = std::chrono::steady_clock::now();
        timing.loaded = doc.load_model(model) && doc.m_member.count() == expected_members;
        timing.load = std::min(timing.load, seconds_since(start));
    }
    return timing;
}

void print_load_timing(const load_timing& timing) {
    std::printf("bare read and split: %.3f s\n", timing.bare);
    std::printf("load_model:          %.3f s (%.2f x the bare pass)\n", timing.load,
                timing.load / timing.bare);
}

bool load_large_model(const std::filesystem::path& folder, CveskplotDoc& doc) {
    const auto model = write_large_model(folder);
    if (model.empty()) {
        std::fprintf(stderr, "cannot write the model files in %s\n", folder.string().c_str());
        return false;
    }
    if (!doc.load_model(model) || doc.m_member.count() != large_model::member_count) {
        std::fprintf(stderr, "the model did not load\n");
        return false;
    }
    return true;
}
