// A text of everything a load leaves in the document: every number as %a (exact), every
// text, the formula texts of every node and load case, and the files of the model's folder
// with their sizes and hashes. Two loads that leave the same document give the same text;
// the loader comparisons and the value-dump program (bench/dump_loaded_values.cpp) use it.
#pragma once

#include <filesystem>
#include <string>

class CveskplotDoc;

std::string dump_loaded_values(const CveskplotDoc& doc);
// Name, size and a hash of the bytes of every file in `folder`, in name order.
std::string dump_folder_files(const std::filesystem::path& folder);
