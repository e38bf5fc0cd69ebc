// A fresh empty folder for one test, removed afterwards.
#include "support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

temp_folder::temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

temp_folder::~temp_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
