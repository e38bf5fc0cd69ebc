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

// A cell of a table (row and column from 0) that fails its check.
struct cell_position {
    int row = 0, column = 0;
};

// A sheet's table and its failing cells, which are shown red on yellow.
struct marked_table {
    variant_table cells;
    std::vector<cell_position> failing;
};

// Columns of "引張検定" before the "ト" capacity: 18 in check methods 1 and 2, 20 in methods
// 0 and 3, which add the compression columns.
int tension_sheet_columns(const CveskplotDoc& doc);
// One row per listed end: joint, capacities, short-term forces, the joint ratio and the
// column head and foot ratio with their verdicts (the ratio routines set the ends'
// governing load cases).
marked_table build_tension_check_table(CveskplotDoc& doc, const std::vector<joint_end_row>& list);

// One row per listed end: the bending ratio (max_joint_ratio with flag 1), and the governing
// load case that the ratio routine leaves in the end with that case's short-term forces.
marked_table build_bending_check_table(CveskplotDoc& doc, const std::vector<joint_end_row>& list);

// One row of "柱頭柱脚チェック": a column end with a joint length that carries the tension
// of its node at the column's foot (foot 1) or a shear of its own (foot 0).
struct column_end_row {
    int member = 0;  // 1-based member index
    int node = 0;    // 1-based index of the end's node; 0 when the model lacks it
    int end = 0;     // 0 end i, 1 end j
    int foot = 0;
};
// The column members (symbols beginning "c", "hc", "mc", "mhc") in array order, end i then j.
std::vector<column_end_row> build_column_end_list(const CveskplotDoc& doc);
// The larger of the tension and shear ratios, and per load case the interaction
// (T/Ta)^2 + (Q/Qa)^2 with its largest value and case; the ratio cell is marked.
marked_table build_column_head_foot_table(const CveskplotDoc& doc,
                                          const std::vector<column_end_row>& rows);

// One group column of "最大応力": a load case and its factor.
struct stress_entry {
    int load_case = 0;
    double factor = 1.0;
};
// The cases the joint check examines, each as it is, cases 1 and 2 also converted
// (x 1/0.55, x 1.25): case 1, case 1 converted, case 2, case 2 converted, case 3, ...
std::vector<stress_entry> stress_entries(const CveskplotDoc& doc);
// Two rows per member (end i, end j) except the sills and foundation beams, in 3E + 6
// columns for E entries: number, symbol, end, then the tension, compression and shear
// groups, each with one column per entry and the end's stored maximum.
variant_table build_joint_max_stress_table(const CveskplotDoc& doc,
                                           const std::vector<stress_entry>& entries);

// Asks, then writes the workbook beside the model; does nothing when no model is loaded.
void write_joint_check_workbook(CveskplotDoc& doc);
