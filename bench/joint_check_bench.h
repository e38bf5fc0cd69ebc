// The joint-check workbook part of the workbook benchmark.
#pragma once

#include <filesystem>

// Loads the large model with a grid line on every grid coordinate into `folder` and gives
// every member end a joint, then times the joint-check workbook written through the
// workbook layer beside libxlsxwriter writing the same cells with one format per distinct
// format, best of `repeats`, and prints both and their ratio. False when something failed.
bool bench_joint_check_workbook(const std::filesystem::path& folder, int repeats);
