// Loading benchmark over model sizes: the large model at 12 and 3 load cases and at half,
// twice and four times its size, on the vesk and the qel road, each loaded on 1, 2, 4 and
// all the machine's threads. Prints per model and thread count the load time beside two
// passes over the same two files on one thread: the bare pass, which reads the lines and
// splits them into texts, and the minimal pass, which only finds the line ends and commas
// in the bytes; and the peak memory of the load beside the files' size. Each row is measured
// in a child process of its own, so one load's freed memory does not hide the next one's peak.
//   bench_loading [folder] [repeats] [models, e.g. large,3-cases] [threads, e.g. 1,2,4,0]
// (thread count 0: all the machine's threads).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "bench/large_model.h"
#include "bench/shared.h"
#include "model/document.h"
#include "platform/tasks.h"
#include "rules/open_model.h"

namespace {

struct model_case {
    const char* name;
    large_model::shape shape;
};

// A field of /proc/self/status in kB, 0 when it cannot be read.
long status_kb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::atol(line.c_str() + prefix.size());
    }
    return 0;
}

// Sets the peak resident size back to the current one (Linux 4.0 and later).
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::uintmax_t bytes_of(const std::filesystem::path& a, const std::filesystem::path& b) {
    return std::filesystem::file_size(a) + std::filesystem::file_size(b);
}

struct model_files {
    std::filesystem::path model, results;
    int elements = 0;
};

// The files of one model and road, as write_files leaves them.
model_files files_of(const std::filesystem::path& folder, const model_case& model, bool qel) {
    const auto dir = folder / model.name;
    const int elements = model.shape.members + model.shape.trusses + model.shape.walls;
    if (qel) return {dir / "qel" / "large.w5e", dir / "qel" / "largeS.csv", elements};
    return {dir / "large.dat", dir / "large.plt", model.shape.members};
}

// Writes both roads' files of one model; the exit status of the child.
int write_files(const std::filesystem::path& folder, const model_case& model) {
    const model_files vesk_files = files_of(folder, model, false);
    if (write_large_model(vesk_files.model.parent_path(), model.shape).empty()) return 1;
    CveskplotDoc vesk;
    if (!open_model(vesk, vesk_files.model)) return 1;
    const model_files qel_files = files_of(folder, model, true);
    std::error_code error;
    std::filesystem::create_directories(qel_files.model.parent_path(), error);
    return write_qel_model(vesk, qel_files.model, qel_files.results) ? 0 : 1;
}

// Measures one model and road on `threads` threads and prints one row; the exit status of
// the child.
int measure(const std::filesystem::path& folder, const model_case& model, bool qel, int threads,
            int repeats) {
    set_worker_count(threads);
    const model_files files = files_of(folder, model, qel);
    const auto& model_path = files.model;
    const auto& results_path = files.results;
    const int expected = files.elements;
    const double files_mb = bytes_of(model_path, results_path) / 1048576.0;

    long peak_kb = 0;
    {
        reset_peak();
        const long before = status_kb("VmRSS");
        CveskplotDoc doc;
        if (!open_model(doc, model_path) || doc.m_member.count() != expected) return 1;
        peak_kb = status_kb("VmHWM") - before;
    }
    const load_timing timing = time_load(model_path, results_path, repeats, expected);
    if (!timing.loaded) return 1;
    const double peak_mb = peak_kb / 1024.0;
    std::printf("%-4s %-10s %6d %6d %3d %8.1f %7.3f %7.3f %3d %7.3f %6.2f %6.2f %8.1f %6.2f\n",
                qel ? "qel" : "vesk", model.name, model.shape.nodes(), expected, model.shape.cases,
                files_mb, timing.bare, timing.minimal, worker_count(), timing.load,
                timing.load / timing.bare, timing.load / timing.minimal, peak_mb,
                peak_mb / files_mb);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench-sizes";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string chosen_models = argc > 3 ? argv[3] : "";
    std::vector<int> thread_counts = {1, 2, 4, 0};
    if (argc > 4) {
        thread_counts.clear();
        for (const char* at = argv[4]; *at;) {
            thread_counts.push_back(std::atoi(at));
            while (*at && *at != ',') ++at;
            if (*at == ',') ++at;
        }
    }
    silent_prompts prompts;
    install_prompt_service(&prompts);

    using large_model::shape;
    const shape large;
    shape few_cases = large;
    few_cases.cases = 3;
    shape half = large;
    half.levels /= 2;
    half.members /= 2;
    half.trusses /= 2;
    half.walls /= 2;
    shape twice = large;
    twice.levels *= 2;
    twice.members *= 2;
    twice.trusses *= 2;
    twice.walls *= 2;
    shape four_times = twice;
    four_times.levels *= 2;
    four_times.members *= 2;
    four_times.trusses *= 2;
    four_times.walls *= 2;
    std::vector<model_case> models = {{"large", large},
                                      {"3-cases", few_cases},
                                      {"half", half},
                                      {"twice", twice},
                                      {"four-times", four_times}};
    if (!chosen_models.empty()) {
        std::erase_if(models, [&](const model_case& model) {
            return ("," + chosen_models + ",").find("," + std::string(model.name) + ",") ==
                   std::string::npos;
        });
    }

    std::printf("threads of the machine: %d; bare and minimal passes on one thread\n",
                worker_count());
    std::printf("%-4s %-10s %6s %6s %3s %8s %7s %7s %3s %7s %6s %6s %8s %6s\n", "road", "model",
                "nodes", "elems", "lc", "files MB", "bare s", "min s", "thr", "load s", "x bare",
                "x min", "peak MB", "x file");
    std::fflush(stdout);
    int failures = 0;
    // Each step in a child process of its own.
    auto in_child = [&](const std::function<int()>& step, const std::string& what) {
        const pid_t child = fork();
        if (child == 0) _exit(step());
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        std::fprintf(stderr, "%s: failed\n", what.c_str());
        ++failures;
    };
    for (const model_case& model : models) {
        if (std::filesystem::exists(files_of(folder, model, true).results)) continue;
        in_child([&] { return write_files(folder, model); }, std::string("writing ") + model.name);
    }
    for (const bool qel : {false, true}) {
        for (const model_case& model : models) {
            for (const int threads : thread_counts) {
                in_child([&] { return measure(folder, model, qel, threads, repeats); },
                         std::string(qel ? "qel " : "vesk ") + model.name);
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
