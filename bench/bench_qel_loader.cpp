// Loading benchmark of the qel road: takes the large vesk model of the benchmarks (written
// into the folder when it is not there yet), writes the same model as a .w5e/S.csv pair (trusses
// become brace members and walls wall-substitute members, as the qel analysis has them), and prints
// the time of a full load beside the time of a bare pass that only reads and splits the lines.
//   bench_qel_loader [folder] [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/shared.h"
#include "bench/large_model.h"
#include "model/document.h"
#include "rules/open_model.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    silent_prompts prompts;
    install_prompt_service(&prompts);
    std::filesystem::path source = folder / "large.dat";
    if (!std::filesystem::exists(source)) source = write_large_model(folder);
    CveskplotDoc vesk;
    if (source.empty() || !open_model(vesk, source)) {
        std::fprintf(stderr, "no large vesk model in %s\n", folder.string().c_str());
        return 1;
    }
    const auto model = folder / "large.w5e";
    const auto results = folder / "largeS.csv";
    write_qel_model(vesk, model, results);
    const int members = vesk.m_member.count() + vesk.m_truss.count() + vesk.m_wall.count();

    const load_timing timing = time_load(model, results, repeats, members);
    if (!timing.loaded) {
        std::fprintf(stderr, "the qel model did not load\n");
        return 1;
    }
    std::printf("qel model: %d nodes, %d members, %d load cases, %zu lines\n", vesk.m_node.count(),
                members, vesk.m_case_count, timing.lines);
    print_load_timing(timing);
    return 0;
}
