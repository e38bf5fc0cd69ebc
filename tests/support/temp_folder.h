// A fresh empty folder under the system's temporary folder, removed with its contents
// when the object goes out of scope.
#pragma once

#include <filesystem>

class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
