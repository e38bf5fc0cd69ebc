// The large model of the benchmarks, generated with a fixed seed so every run writes the
// same files; other shapes scale the grid's levels and the element and load-case counts.
#include "bench/large_model.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

using namespace large_model;

namespace {

int node_at(int x, int y, int z) { return 1 + x + grid * (y + grid * z); }

struct generated {
    std::vector<std::string> dat, plt;
};

generated generate(const shape& shape) {
    const int node_count = shape.nodes();
    const int member_count = shape.members;
    const int truss_count = shape.trusses;
    const int wall_count = shape.walls;
    const int case_count = shape.cases;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> force(-50, 50);
    generated g;
    auto& d = g.dat;
    d.push_back("START");
    d.push_back("CALCULATION-CASE");
    const char* names[large_model::case_count] = {"長期",    "中期",    "地震EX", "地震EY",
                                                  "暴風X",   "暴風Y",   "偏心X",  "偏心Y",
                                                  "地震EX2", "地震EY2", "暴風X+", "暴風Y+"};
    for (int k = 1; k <= case_count; ++k) d.push_back(strprintf("%d,\"%s\",1", k, names[k - 1]));
    d.push_back("NODE");
    for (int z = 0; z < shape.levels; ++z)
        for (int y = 0; y < grid; ++y)
            for (int x = 0; x < grid; ++x)
                d.push_back(strprintf("%d,%.3f,%.3f,%.3f,0,%d", node_at(x, y, z), x * spacing,
                                      y * spacing, z * storey_height, std::min(z + 1, 3)));
    d.push_back("MATERIAL");
    d.push_back("1,7000000.0,466666.7,0.40,4.0,5e-06,スギE70");
    d.push_back("SECTION");
    for (const char* symbol : {"c105", "g150", "br45", "sb10"})
        d.push_back(strprintf("%s,1,1,1,0.105,0.150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,部材", symbol));
    d.push_back("BOUNDARY");
    d.push_back("1");
    for (int i = 1; i <= support_count; ++i) d.push_back(strprintf("%d,1,1,1,0,0,0", i));
    d.push_back("MEMBER");
    std::vector<std::pair<int, int>> ends;
    for (int m = 0; m < member_count; ++m) {
        const int base = m % (node_count - grid * grid - grid - 1);
        const int kind = m % 4;
        const int other = kind == 0   ? base + grid * grid
                          : kind == 1 ? base + 1
                          : kind == 2 ? base + grid
                                      : base + grid * grid + 1;
        ends.push_back({base + 1, other + 1});
        const char* symbol = kind == 0 ? "c105" : kind == 3 ? "br45" : "g150";
        d.push_back(
            strprintf("%d,%d,%d,0,0,0,0,0,0,%s,0,0,0.0", m + 1, base + 1, other + 1, symbol));
    }
    d.push_back("TRUSS");
    for (int t = 1; t <= truss_count; ++t)
        d.push_back(strprintf("%d,%d,%d,br45,0", t, t, t + grid * grid + 1));
    d.push_back("WALL");
    for (int w = 1; w <= wall_count; ++w)
        d.push_back(strprintf("%d,%d,%d,%d,%d,0,1,ew25", w, w, w + 1, w + grid * grid,
                              w + grid * grid + 1));
    d.push_back("LOAD-DEFINITION");
    d.push_back("1");

    auto& p = g.plt;
    p.push_back("単位系,kN・m");
    p.push_back(strprintf("節点数,%d", node_count));
    p.push_back(strprintf("骨組部材数,%d", member_count));
    p.push_back(strprintf("トラス部材数,%d", truss_count));
    p.push_back(strprintf("壁エレメント数,%d", wall_count));
    p.push_back(strprintf("解析ケース数,%d", case_count));
    std::vector<int> order(member_count);
    for (int m = 0; m < member_count; ++m) order[m] = m + 1;
    std::shuffle(order.begin(), order.end(), random);
    for (int k = 1; k <= case_count; ++k) {
        p.push_back(strprintf("節点変位,%d", k));
        for (int n = 1; n <= node_count; ++n)
            p.push_back(strprintf("%d,%.6f,%.6f,%.6f", n, force(random) * 1e-5,
                                  force(random) * 1e-5, force(random) * 1e-5));
        p.push_back(strprintf("骨組要素応力,%d", k));
        for (int m : order) {
            std::string line = strprintf("%d,%d", m, m);
            for (int v = 0; v < 15; ++v) line += strprintf(",%.3f", force(random));
            p.push_back(line);
        }
        p.push_back(strprintf("トラス要素応力,%d", k));
        for (int t = 1; t <= truss_count; ++t) p.push_back(strprintf("%d,%.3f", t, force(random)));
        p.push_back(strprintf("壁要素応力,%d", k));
        for (int w = 1; w <= wall_count; ++w)
            p.push_back(strprintf("%d,%.3f,%.3f,%.3f,%.3f", w, force(random), force(random),
                                  force(random), force(random)));
        p.push_back(strprintf("支点反力,%d", k));
        for (int s = 1; s <= support_count; ++s)
            p.push_back(strprintf("%d,%.3f,%.3f,%.3f,0,0,0", s, force(random), force(random),
                                  force(random)));
    }
    return g;
}

}  // namespace

std::filesystem::path write_large_model(const std::filesystem::path& folder, const shape& shape) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto model = folder / "large.dat";
    const auto results = folder / "large.plt";
    const generated g = generate(shape);
    if (!write_text_lines(model, g.dat) || !write_text_lines(results, g.plt)) return {};
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(model, now, error);
    std::filesystem::last_write_time(results, now, error);
    return model;
}

bool write_large_model_grid_lines(const std::filesystem::path& model) {
    std::vector<std::string> x{strprintf("%d", grid)}, y{x}, z{x};
    for (int i = 0; i < grid; ++i) {
        const double coord = i * spacing, level = i * storey_height;
        x.push_back(strprintf("X%d,%f,0,0,0,0", i + 1, coord));
        y.push_back(strprintf("Y%d,%f,0,0,0,0", i + 1, coord));
        z.push_back(strprintf("%dFL,%f,%f,0,0", i + 1, level, level));
    }
    const auto side = [&](const char* suffix) {
        auto path = model;
        return path.replace_filename(model.stem().string() + suffix);
    };
    return write_text_lines(side("_x.txt"), x) && write_text_lines(side("_y.txt"), y) &&
           write_text_lines(side("_z.txt"), z);
}
