// The reinforced-concrete beam check of the beam stress summary: allowable bending moments
// from the tension bars, allowable shears from the concrete and the stirrups, their ratios
// to the long- and short-term forces, the balanced steel ratio and the plain-concrete shear
// check, from the section's bar data ("_At.txt") or the eight stresses of "fc.csv".
// Lengths mm, areas mm2, stresses N/mm2, forces kN, moments kN·m. A value that cannot be
// computed (a section that is not found, a concrete text without a strength, a Young's
// modulus ratio above Fc 60, a stirrup pitch of 0) is NaN here: the file shows "-" and the
// verdicts that need it "NG".
#pragma once

#include <cmath>
#include <optional>
#include <string>

class CveskplotDoc;

// Area of one bar by the integer after "D" (D6 .. D41); 0 for any other text.
double bar_area(const std::string& designation);
// Total area of a main-bar designation ("2-D16", two layers "2/2-D16"); 0 for "-".
double main_bar_area(const std::string& designation);
// Stirrup ratio pw of "legs-Dsize-@pitch" over a width b (mm): 0 for "-", NaN for a pitch
// or width of 0.
double stirrup_ratio(const std::string& stirrups, double width);
// Fc of a concrete text "Fc21"; NaN when it gives no strength above 0.
double concrete_strength(const std::string& concrete);
// The Young's modulus ratio n by Fc: 15 up to 27, 13 up to 36, 11 up to 48, 9 up to 60; NaN
// above 60 (no value is given there) and for a missing Fc.
double modulus_ratio(double fc);

// The eight allowable stresses of one check.
struct rc_stresses {
    double Lfc = 0, sfc = 0;    // concrete compression
    double Lfs = 0, sfs = 0;    // concrete shear
    double Lft = 0, sft = 0;    // tension bars
    double Lfwt = 0, sfwt = 0;  // stirrups
};

// "fc.csv" in the model's folder: line 2 holds the eight stresses in the order above (a
// ninth field is ignored). nullopt when there is no such file or it has no second line.
std::optional<rc_stresses> read_fc_csv(const CveskplotDoc& doc);

// What the checks take from one section symbol.
struct rc_section {
    bool in_table = false;    // the section table has the symbol
    double b = NAN, d = NAN;  // b NaN for a width of 0
    std::string tension = "-", compression = "-", stirrups = "-", concrete = "-";
    int hook = 0;
    double At = NAN, Ac = NAN;  // tension and compression bar areas
    // cover to the bar centroid, effective depth (NaN when d is not above dt), lever arm
    double dt = NAN, de = NAN, j = NAN;
    double n = NAN;
    double pw = NAN;
    rc_stresses stress;  // derived from the bars and the concrete, or those of "fc.csv"
};
rc_section make_rc_section(const CveskplotDoc& doc, const std::string& symbol,
                           const std::optional<rc_stresses>& fc_csv);

// The strong-axis forces one check compares: long-term moment and shear, short-term moment
// and shear.
struct rc_forces {
    double LM = 0, LQ = 0, sM = 0, sQ = 0;
};

// The check of one member position: ratios LM, LQ, SM, SQ and the largest of them (NaN
// when any cannot be computed). The symbol tells whether it contains "s".
struct rc_position_check {
    double ratio[4] = {};
    double largest = 0;
};
rc_position_check check_rc_position(const rc_section& section, const std::string& symbol,
                                    const rc_forces& forces);
// Its five columns, each followed by a comma.
std::string rc_position_columns(const rc_position_check& check);

// The columns of the section's summary row (each preceded by a comma), from the row's
// maxima and its total member length (m).
std::string rc_section_columns(const rc_section& section, const std::string& symbol,
                               const rc_forces& maxima, double total_length);

// The footnote lines written after the summary rows.
extern const char* const rc_footnotes;
