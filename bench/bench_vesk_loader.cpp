// Loading benchmark: generates a large vesk model (20,000 members, 8,000 nodes, 12 load
// cases by default) and prints the time of a full load beside the time of a bare pass
// that only reads and splits the lines of the same two files.
//   bench_vesk_loader [folder] [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/shared.h"
#include "bench/large_model.h"
#include "model/document.h"

using namespace large_model;

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const auto model = write_large_model(folder);
    if (model.empty()) {
        std::fprintf(stderr, "cannot write the model files in %s\n", folder.string().c_str());
        return 1;
    }
    auto results = model;
    results.replace_extension(".plt");
    silent_prompts prompts;
    install_prompt_service(&prompts);

    const load_timing timing = time_load(model, results, repeats, member_count);
    if (!timing.loaded) {
        std::fprintf(stderr, "the model did not load\n");
        return 1;
    }
    std::printf("model: %d nodes, %d members, %d trusses, %d walls, %d load cases, %zu lines\n",
                node_count, member_count, truss_count, wall_count, case_count, timing.lines);
    print_load_timing(timing);
    return 0;
}
