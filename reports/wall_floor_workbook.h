// The wall and floor magnification workbook ("在来.xlsx"): bearing-wall braces, floor members
// and wall elements with their forces per x or y load case, capacities, ratios and verdicts.
#pragma once

#include <vector>

#include "platform/workbook.h"

class CveskplotDoc;

// x rounded to two decimals, half away from zero.
double round_two_decimals(double x);

// One run of the report. Value-initialised: no field is ever read before it is set.
struct wall_floor_report {
    std::vector<int> cases;  // from entry 1: the selected load cases in load-case order
    int column_count = 0;    // selected cases + 11
    int case_count = 0;      // selected cases

    // The whole command: question, path, workbook, save, end message, output times.
    void write_workbook(CveskplotDoc& doc);

    // Load cases whose names contain x, X, y or Y and neither 偏芯 nor 偏心.
    void select_cases(const CveskplotDoc& doc);
    // The members and walls listed, in that order: members first (indexes > 0), then walls
    // (negative indexes, -1 the first wall).
    std::vector<int> listed_elements(const CveskplotDoc& doc) const;
    // The member and wall ratios over the selected cases (stored in the records).
    void fill_ratios(CveskplotDoc& doc) const;
    // Cells of a row, column from 0.
    cell_variant member_cell(const CveskplotDoc& doc, int column, int member) const;
    cell_variant wall_cell(const CveskplotDoc& doc, int column, int wall) const;
};
