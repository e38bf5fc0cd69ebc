// The joint-check workbook ("継手検定.xlsx", the document's command 1026): sheet "最大応力"
// with the members' end forces per load case converted to short-term values, "引張検定"
// with the tension and shear check of every listed joint end, "柱頭柱脚チェック" with the
// column ends under tension or shear, and "曲げ検定" with the bending check of the listed
// ends under their governing load case.
#pragma once

#include <string>
#include <vector>

#include "platform/workbook.h"

class CveskplotDoc;

// One row of "引張検定" and "曲げ検定": a member end with a joint on one printed sheet, or
// (member 0) the closing row after a sheet's ends, which holds only its key.
struct joint_end_row {
    int member = 0;          // 1-based member index; 0 for a closing row
    std::string sheet_name;  // the grid line, floor level or member-file sheet
    int end = 0;             // 0 end i, 1 end j
    std::string key;         // sheet kind, sheet index and member key, each after "_"
};

// The listed ends, sheet by sheet (X lines, Y lines, floor levels, member-file sheets, each
// by index) over the sheets with print flag 0, members in array order: every end with a
// joint length or a hardware code, except the zero-capacity classes "(い)" and "(いa)";
// end i before end j, and a closing row after each sheet that listed an end.
std::vector<joint_end_row> build_joint_end_list(const CveskplotDoc& doc);

// Asks, then writes the workbook beside the model; does nothing when no model is loaded.
void write_joint_check_workbook(CveskplotDoc& doc);
