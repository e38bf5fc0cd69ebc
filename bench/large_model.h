// The large model of the benchmarks: a generated vesk model and its results (20,000 members,
// 8,000 nodes on a 20 x 20 x 20 grid, 12 load cases), written into a folder.
#pragma once

#include <filesystem>

namespace large_model {

constexpr int grid = 20;               // nodes along each axis
constexpr double spacing = 0.91;       // m between grid lines in x and y
constexpr double storey_height = 2.9;  // m between levels
constexpr int node_count = grid * grid * grid;
constexpr int member_count = 20000;
constexpr int truss_count = 400;
constexpr int wall_count = 400;
constexpr int case_count = 12;
constexpr int support_count = grid * grid;

// A model of another size: levels of the grid, element counts and load cases (at most 12).
// The default is the large model above.
struct shape {
    int levels = grid;
    int members = member_count;
    int trusses = truss_count;
    int walls = wall_count;
    int cases = case_count;
    int nodes() const { return grid * grid * levels; }
};

}  // namespace large_model

// Writes large.dat and large.plt into folder (made when missing), both with the same write
// time, and returns the path of large.dat; an empty path when a file could not be written.
std::filesystem::path write_large_model(const std::filesystem::path& folder,
                                        const large_model::shape& shape = {});
// A grid line on every grid coordinate of the large model: "_x.txt", "_y.txt" and "_z.txt"
// beside the model; false when a file could not be written.
bool write_large_model_grid_lines(const std::filesystem::path& model);
