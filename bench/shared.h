// Small pieces shared by the benchmarks: a stopwatch, a bare read-and-split pass over a
// file and a prompt service that answers every message box with IDOK.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/ui.h"

class CveskplotDoc;

double seconds_since(std::chrono::steady_clock::time_point start);

// The best time in seconds of `repeats` runs; -1 as soon as a run returns false.
template <class Run>
double best_of(int repeats, Run run) {
    double best = 1e9;
    for (int k = 0; k < repeats; ++k) {
        const auto start = std::chrono::steady_clock::now();
        if (!run()) return -1;
        best = std::min(best, seconds_since(start));
    }
    return best;
}

// Reads every line of a file and splits it into fields, nothing more; returns the lines.
std::size_t read_and_split(const std::filesystem::path& path);
// The least a reader of the file must do: reads its bytes and finds every line end and
// comma, with no text copied and no number read; returns the fields.
std::size_t read_and_split_minimal(const std::filesystem::path& path);

// Best of `repeats` timings of a bare pass and a minimal pass over both files and of
// open_model on the model; `loaded` is false when a load failed or gave another member
// count than expected.
struct load_timing {
    double bare = 1e9, minimal = 1e9, load = 1e9;
    std::size_t lines = 0, fields = 0;
    bool loaded = true;
};
load_timing time_load(const std::filesystem::path& model, const std::filesystem::path& results,
                      int repeats, int expected_members);
// Prints the timings and the load's ratios to the passes.
void print_load_timing(const load_timing& timing);

// Answers IDOK; with echo the text goes to stderr, otherwise the messages are only counted.
class silent_prompts : public prompt_service {
public:
    explicit silent_prompts(bool echo = true) : m_echo(echo) {}
    int message_box(const std::string& text, unsigned type) override;
    int count() const { return m_count; }

private:
    bool m_echo;
    int m_count = 0;
};

// Writes the model of a loaded vesk document as a qel .w5e/S.csv pair: trusses become
// brace members and walls wall-substitute members, as the qel analysis has them.
bool write_qel_model(const CveskplotDoc& vesk, const std::filesystem::path& model,
                     const std::filesystem::path& results);

// Writes the large model into `folder` and loads it into `doc`; false, with the reason on
// stderr, when the files cannot be written or the model does not load whole.
bool load_large_model(const std::filesystem::path& folder, CveskplotDoc& doc);
