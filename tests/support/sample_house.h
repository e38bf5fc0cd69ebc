// The sample house copied into a temporary folder, its results written after its model
// (git keeps no file times).
#pragma once

#include <chrono>
#include <filesystem>

#include "support/temp_folder.h"

struct sample_house {
    temp_folder folder;
    std::filesystem::path model;

    sample_house() {
        const std::filesystem::path samples = std::filesystem::path(VESK_SOURCE_DIR) / "samples";
        for (const auto& entry : std::filesystem::directory_iterator(samples))
            if (entry.path().filename().string().rfind("house", 0) == 0)
                std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
        model = folder.path() / "house.dat";
        using namespace std::chrono;
        const auto base = floor<minutes>(system_clock::now()) - hours(1);
        std::filesystem::last_write_time(model, file_clock::from_sys(base + seconds(10)));
        std::filesystem::last_write_time(folder.path() / "house.plt",
                                         file_clock::from_sys(base + seconds(20)));
    }
};
