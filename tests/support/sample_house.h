// The sample house copied into a temporary folder, its results written after its model
// (git keeps no file times). Only the files tools/make_sample writes are copied, so that
// what the program writes beside a model in samples/ changes no test.
#pragma once

#include <chrono>
#include <filesystem>

#include "support/temp_folder.h"

// What tools/make_sample writes (the sample_regenerates test checks the list against it).
inline constexpr const char* sample_house_files[] = {
    "house.dat",   "house.plt",   "house.prn",    "house.w5e",    "houseS.csv",    "house_x.txt",
    "house_y.txt", "house_z.txt", "house_hi.txt", "house_ff.txt", "house_xyz.txt", "house_path.mem",
};

struct sample_house {
    temp_folder folder;
    std::filesystem::path model;

    sample_house() {
        const std::filesystem::path samples = std::filesystem::path(VESK_SOURCE_DIR) / "samples";
        for (const char* name : sample_house_files)
            std::filesystem::copy_file(samples / name, folder.path() / name);
        model = folder.path() / "house.dat";
        using namespace std::chrono;
        const auto base = floor<minutes>(system_clock::now()) - hours(1);
        std::filesystem::last_write_time(model, file_clock::from_sys(base + seconds(10)));
        std::filesystem::last_write_time(folder.path() / "house.plt",
                                         file_clock::from_sys(base + seconds(20)));
    }
};
