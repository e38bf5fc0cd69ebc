// The section-check workbook ("断面検定.xlsx"): sheet "最大応力" with the end forces of every
// checked member per listed load case and its governing long- and short-term values, and
// sheet "断面検定" with the stress check of every checked member.
#pragma once

#include <string>
#include <vector>

#include "platform/workbook.h"

class CveskplotDoc;

// Row kinds of the section-check sheet.
constexpr int section_row_long = 1;
constexpr int section_row_short = 0;
constexpr int section_row_charred = -1;

// Writes the workbook for the document (no question: the frame's command asks it).
void write_section_check_workbook(CveskplotDoc& doc);

// Load cases whose names do not begin "偏芯", "偏心", "ダミー" or "N値", in order.
std::vector<int> section_check_cases(const CveskplotDoc& doc);
// Members (1-based indexes) whose symbols do not begin "dodai", "dg" or "dc" and contain
// none of "gr", "sr", "sb", "yb" and "sa", in member order.
std::vector<int> section_check_members(const CveskplotDoc& doc);

// The force of quantity 1..6 (Nc, Nt, My, Mz, Qy, Qz) at position 1 i end, 2 j end, 3 centre
// (the shears and axial forces take any position but 1 as the j end) for a load case.
cell_variant make_stress_variant(const CveskplotDoc& doc, int member, int quantity, int position,
                                 int load_case);
// Columns 0..3 of a quantity row: member number, quantity name, long-term and short-term value.
cell_variant max_stress_cell(const CveskplotDoc& doc, int column, int member, int quantity);
// Table 1 of sheet "最大応力" (40 columns) for the members and cases.
variant_table build_max_stress_table(const CveskplotDoc& doc, const std::vector<int>& members,
                                     const std::vector<int>& cases);

// One cell (column 0..40) of the section-check sheet for a member and row kind.
cell_variant section_check_cell(const CveskplotDoc& doc, int column, int member, int kind);
// Table 2 of sheet "断面検定" (41 columns): long, short and, under fire design for symbols
// beginning "m", charred rows.
variant_table build_section_check_table(const CveskplotDoc& doc, const std::vector<int>& members);

// Bending section-loss ratio of a member: its override when above 0, else the smaller of the
// two ends' ratios by depth; its category (the end with the smaller ratio, i on ties).
double bending_defect_ratio(const CveskplotDoc& doc, int member);
int bending_defect_category(const CveskplotDoc& doc, int member);
// Ratio of category 1..11 at a depth in mm; 1.0 for any other category.
double defect_ratio_by_depth(int category, double depth_mm);
// "全", "A", ... "A+B+C", "-" for categories 0..12; "" for any other.
std::string defect_type_label(int category);
