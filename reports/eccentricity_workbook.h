// The eccentricity workbook ("偏心.xlsx", the main frame's command 1048): per storey the
// centre of gravity and the centres of rigidity under Y and X loading, the summary sheet
// "偏心率" with the eccentricity ratios, drift angles and stiffness ratios, and the drift
// angle of every column member on "部変x" and "部変y".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/workbook.h"

class CveskplotDoc;

// ---- rounding and formula texts ----------------------------------------------------------

// v rounded to n decimals, half away from zero (a negative n rounds to tens, hundreds, ...).
double round_decimals(double v, int n);

// "'=a-b=c", each "%1.3f".
std::string format_minus_formula(double a, double b, double c);
// "'=a+b=c": the integer parts of a and b, then c.
std::string format_plus_formula(double a, double b, std::int64_t c);
// "'=√(a/b)=c": the integer parts of a and b, c "%1.3f".
std::string format_root_formula(double a, double b, double c);
// "'=a/b=c", each "%1.3f".
std::string format_divide_formula(double a, double b, double c);
// "'1/n".
std::string format_drift_ratio(std::int64_t n);
// "'=d/h=1/n" with d "%1.4f", h "%1.3f" and n the integer part of h / d; "-" when d is 0.
std::string format_drift_formula(double h, double d);
// "a/b=c" with c "%1.3f".
std::string format_ratio_formula(std::int64_t a, std::int64_t b, double c);
// "a/b=c".
std::string format_mean_formula(std::int64_t a, std::int64_t b, std::int64_t c);

// The smallest node index above `after` whose storey mark is `storey`; 0 when there is none.
int next_node_on_storey(const CveskplotDoc& doc, int after, int storey);

// ---- one storey --------------------------------------------------------------------------

// Table kinds: the gravity table, the Y-loading (偏心y) and the X-loading (偏心x) table.
constexpr int ecc_gravity = 1;
constexpr int ecc_y_loading = 2;
constexpr int ecc_x_loading = 3;

// A node of the storey being written, in visiting order.
struct storey_node {
    int node = 0;  // index in the document
    int top = 0;   // index of its column top, 0 when the model has no node of that number
    bool counted = false;     // its top lies on this storey of the model or above
    bool self_topped = false;  // counted, and its own top: gravity table only
};

// One run of the report. Value-initialised: no field is read before it is set. A value that
// cannot be computed (its divisor is 0) is empty and shows as "-".
struct ecc_report {
    // centre of gravity of the storey being written (m), rounded to 3 decimals
    std::optional<double> gx, gy;
    double sum_n = 0, sum_nx = 0, sum_ny = 0;
    // centres of rigidity: lx from the Y-loading table, ly from the X-loading table
    std::optional<double> lx, ly;
    double sum_kx = 0, sum_ky = 0;          // X-loading and Y-loading tables (kN/m)
    double sum_kx_y = 0, sum_ky_x = 0;      // stiffness times coordinate
    double sum_kx_y2 = 0, sum_ky_x2 = 0;    // stiffness times squared offset from the centre
    double sum_qy = 0, sum_qx = 0;          // storey forces (kN)
    std::int64_t n_y = 0, n_x = 0;          // smallest non-zero drift denominators
    double sum_dx = 0, sum_dy = 0;          // rounded relative displacements (m)
    std::optional<double> mean_dx, mean_dy;  // over all nodes of the storey, 5 decimals
    double largest_dx = 0, largest_dy = 0;
    int case_ecc_x = 0, case_ecc_y = 0, case_long = 0;
    int node_count[4] = {};  // storeys 1 to 3
    // stiffness and coordinate of each row of the rigidity table being filled
    std::vector<double> stiffness, coordinate;
    int row_count = 0;
    // lines "top-node\n" of the nodes left out, over all storeys
    std::string not_counted;

    // The whole command: question, load cases, path, workbook, messages, output times.
    void write_workbook(CveskplotDoc& doc);

    // The nodes of storey s in visiting order; appends their not-counted lines.
    std::vector<storey_node> select_storey_nodes(const CveskplotDoc& doc, int storey);
    // The value of a cell (column 0..10) of a node's row in a table of `kind`; some cells add
    // to the sums (the gravity sums, ΣQ, ΣK, ΣK·coordinate, the drift and displacement values).
    cell_variant cell_value(const CveskplotDoc& doc, int kind, int column, const storey_node& node);
    // The tables of a storey; each also leaves its centre and sums in the report.
    variant_table build_gravity_table(const CveskplotDoc& doc,
                                      const std::vector<storey_node>& nodes);
    variant_table build_rigidity_table(const CveskplotDoc& doc,
                                       const std::vector<storey_node>& nodes, int storey,
                                       int kind);
    // The two summary rows under a rigidity table of `rows` data rows.
    void put_summary_rows(variant_table& table, int rows, int kind) const;
};

// ---- the summary sheet and the column drift sheets ---------------------------------------

// One single-cell put of sheet 偏心率 (rows and columns from 1).
struct summary_cell {
    int row = 0, column = 0;
    std::string text;
    bool title = false;       // in the title font
    bool page_break = false;  // a page break above the row
};

// What a storey's blocks leave for the stiffness ratios.
struct storey_drift {
    std::int64_t nx = 0, ny = 0;  // drift denominators of the storey (0: none could be made)
};

// The eccentricity and drift blocks of storey s from base row b, with H its drift height;
// `next_base` receives the base row of what follows.
std::vector<summary_cell> storey_summary_cells(const ecc_report& report, int storey, double h,
                                               int base, int* next_base, storey_drift* drift);
// The stiffness-ratio block of a building of two or three storeys from base row b.
std::vector<summary_cell> stiffness_ratio_cells(const std::vector<storey_drift>& storeys,
                                                int base);

// The column drift table of direction 0 (x) or 1 (y): six members per row, each as its
// number and drift text, then "最高の変形角" and the member with the largest drift angle.
variant_table build_column_drift_table(const CveskplotDoc& doc, int direction);
