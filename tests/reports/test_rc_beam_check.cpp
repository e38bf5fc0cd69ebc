// The RC beam check: bar designations, allowable stresses per bar size and Fc, "fc.csv", the
// shear-span factor of hooked beams, and the section's columns with the arithmetic of each
// figure in a comment.
#include <gtest/gtest.h>

#include <cmath>

#include "model/document.h"
#include "platform/text.h"
#include "reports/rc_beam_check.h"
#include "rules/stress_model.h"

namespace {

struct rc_fixture : stress_model {
    rc_fixture() : stress_model({"長期"}) {}
    // A section b x d (m) with its bar data as "_At.txt" gives it.
    void rc(const std::string& symbol, double b, double d, std::string tension,
            std::string compression, std::string stirrups, int hook, std::string concrete) {
        section(symbol, 1, b, d);
        section_data& s = doc.m_section[doc.find_section(symbol)];
        s.bar_tension = tension, s.bar_compression = compression, s.stirrup = stirrups;
        s.hook = hook, s.concrete = concrete;
    }
    rc_section of(const std::string& symbol) {
        return make_rc_section(doc, symbol, read_fc_csv(doc));
    }
};

TEST(RcBeamCheck, BarDesignations) {
    const struct {
        const char* text;
        double area;
    } bars[] = {
        {"1-D13", 127},   {"2/2-D16", 4 * 199}, {"3-D41", 3 * 1340}, {"2-D6", 64},
        {"-", 0},         {"2-D14", 0},  // no such size
        {"D13", 0},                      // no count
        {"2-13", 0},                     // no "D"
        {"10/-D10", 710},                // an empty second layer
    };
    for (const auto& b : bars) EXPECT_EQ(main_bar_area(b.text), b.area) << b.text;
    EXPECT_EQ(bar_area("D22"), 387);
    // pw = legs x area / pitch / b
    EXPECT_DOUBLE_EQ(stirrup_ratio("1-D10-@200", 300), 71.0 / 200 / 300);
    EXPECT_DOUBLE_EQ(stirrup_ratio("2-D13-@100", 250), 2 * 127.0 / 100 / 250);
    EXPECT_EQ(stirrup_ratio("-", 300), 0.0);
    EXPECT_TRUE(std::isnan(stirrup_ratio("1-D10-@0", 300)));
    EXPECT_TRUE(std::isnan(stirrup_ratio("1-D10", 300)));
}

TEST(RcBeamCheck, SteelStressesBySize) {
    const struct {
        const char* bars;
        double long_term, short_term;
    } cases[] = {
        {"2-D13", 195, 295}, {"2-D16", 195, 295}, {"2-D19", 215, 345}, {"2-D25", 215, 345},
        {"2-D29", 195, 345}, {"2-D32", 195, 345}, {"-", 0, 0},
    };
    for (const auto& c : cases) {
        rc_fixture f;
        f.rc("dg1", 0.3, 0.6, c.bars, "-", c.bars, 0, "Fc21");
        const rc_section s = f.of("dg1");
        EXPECT_EQ(s.stress.Lft, c.long_term) << c.bars;
        EXPECT_EQ(s.stress.sft, c.short_term) << c.bars;
        EXPECT_EQ(s.stress.Lfwt, c.long_term) << c.bars;  // the stirrups by the same rule
        EXPECT_EQ(s.stress.sfwt, c.short_term) << c.bars;
    }
}

TEST(RcBeamCheck, ConcreteStressesAndModulusRatioByFc) {
    const struct {
        const char* concrete;
        double lfs, n;  // NaN: cannot be computed
    } cases[] = {
        {"Fc21", 21.0 / 30, 15},                               // 0.7 by both rules
        {"Fc18", 18.0 / 30, 15},   {"Fc24", 0.24 + 0.49, 15},  // 0.73
        {"Fc27", 0.27 + 0.49, 15}, {"Fc30", 0.30 + 0.49, 13},
        {"Fc36", 0.36 + 0.49, 13}, {"Fc48", 0.48 + 0.49, 11},
        {"Fc60", 0.60 + 0.49, 9},  {"Fc61", 0.61 + 0.49, NAN},  // no n above 60
        {"-", NAN, NAN},           {"", NAN, NAN},
        {"Fc", NAN, NAN},          {"21", NAN, NAN},  // no "Fc": no strength
    };
    for (const auto& c : cases) {
        rc_fixture f;
        f.rc("dg1", 0.3, 0.6, "2-D13", "2-D13", "1-D10-@200", 0, c.concrete);
        const rc_section s = f.of("dg1");
        if (std::isnan(c.lfs)) {
            EXPECT_TRUE(std::isnan(s.stress.Lfs)) << c.concrete;
            EXPECT_TRUE(std::isnan(s.stress.Lfc)) << c.concrete;
        } else {
            EXPECT_DOUBLE_EQ(s.stress.Lfs, c.lfs) << c.concrete;
            EXPECT_DOUBLE_EQ(s.stress.sfs, 2 * c.lfs) << c.concrete;
        }
        if (std::isnan(c.n)) {
            EXPECT_TRUE(std::isnan(s.n)) << c.concrete;
        } else {
            EXPECT_EQ(s.n, c.n) << c.concrete;
        }
    }
}

TEST(RcBeamCheck, DepthsAndLeverArm) {
    rc_fixture f;
    f.rc("dg1", 0.25, 0.5, "2/2-D16", "2-D13", "1-D10-@200", 0, "Fc21");
    f.rc("dg2", 0.25, 0.5, "3-D16", "2-D13", "1-D10-@200", 0, "Fc21");
    const rc_section two_layers = f.of("dg1"), one_layer = f.of("dg2");
    EXPECT_EQ(two_layers.dt, 95);
    EXPECT_EQ(two_layers.At, 4 * 199);
    EXPECT_DOUBLE_EQ(two_layers.j, 7.0 / 8 * (500 - 95));
    EXPECT_EQ(one_layer.dt, 70);
    EXPECT_DOUBLE_EQ(one_layer.j, 376.25);  // 7/8 x 430
}

TEST(RcBeamCheck, FcCsvReplacesTheEightStresses) {
    rc_fixture f;
    f.rc("dg1", 0.3, 0.6, "2-D13", "2-D13", "1-D10-@200", 0, "Fc21");
    ASSERT_TRUE(write_text_lines(f.folder.path() / "fc.csv", {"Lfc,sfc,Lfs,sfs,Lft,sft,Lfwt,sfwt",
                                                              "8,16,0.8,1.6,200,300,210,310,9"}));
    rc_section s = f.of("dg1");
    EXPECT_EQ(s.stress.Lfc, 8);
    EXPECT_EQ(s.stress.sfc, 16);
    EXPECT_EQ(s.stress.Lfs, 0.8);
    EXPECT_EQ(s.stress.sfs, 1.6);
    EXPECT_EQ(s.stress.Lft, 200);
    EXPECT_EQ(s.stress.sft, 300);
    EXPECT_EQ(s.stress.Lfwt, 210);
    EXPECT_EQ(s.stress.sfwt, 310);
    EXPECT_EQ(s.n, 15);  // n still comes from the section's Fc
    // Consecutive commas count as one; missing fields read 0.
    ASSERT_TRUE(write_text_lines(f.folder.path() / "fc.csv", {"x", "8,,16,0.8"}));
    s = f.of("dg1");
    EXPECT_EQ(s.stress.sfc, 16);
    EXPECT_EQ(s.stress.Lft, 0);
    // A file of one line replaces nothing.
    ASSERT_TRUE(write_text_lines(f.folder.path() / "fc.csv", {"Lfc,sfc"}));
    EXPECT_EQ(f.of("dg1").stress.Lfs, 0.7);
}

// b 250, d 500, stirrups 2-D10-@100 with a hook: de 430 mm (0.43 m), j 376.25 mm, bj 94062.5;
// pw = 2 x 71 / 100 / 250 = 0.00568; the stirrup term 0.5 x 195 x (0.00568 - 0.002) = 0.3588.
// LQa = bj (α 0.7 + 0.3588) / 1000: α 2 gives 165.43713, α 1 gives 99.59337.
TEST(RcBeamCheck, HookedShearSpanFactorStaysWithinOneAndTwo) {
    rc_fixture f;
    f.rc("dg1", 0.25, 0.5, "3-D19", "2-D19", "2-D10-@100", 1, "Fc21");
    f.rc("dg2", 0.25, 0.5, "3-D19", "2-D19", "2-D10-@100", 0, "Fc21");
    f.rc("dg3", 0.25, 0.5, "3-D19", "2-D19", "1-D13-@300", 0, "Fc21");
    const struct {
        const char* symbol;
        double moment, shear, capacity;
    } cases[] = {
        {"dg1", 0, 10, 165.43713},      // M / (Q de) = 0: α = 4, within 2
        {"dg1", -2.15, 10, 165.43713},  // -0.5: α = 8, within 2
        {"dg1", -21.5, 10, 99.59337},   // -5: α = -1, within 1
        {"dg1", -100, 10, 99.59337},    // -23.26: α = -0.19, within 1
        {"dg1", 10, 10, 94.0625 * (4 / (10 / 4.3 + 1) * 0.7 + 0.3588)},  // α = 1.2028
        {"dg1", 10, 0, 99.59337},                                        // no shear: α 1
        // without a hook bj x 0.7 / 1000 whatever the stirrups
        {"dg2", 10, 10, 65.84375},
        {"dg3", 10, 10, 65.84375},
    };
    for (const auto& c : cases) {
        const rc_forces forces{c.moment, c.shear, 0, 0};
        const rc_position_check check = check_rc_position(f.of(c.symbol), c.symbol, forces);
        EXPECT_NEAR(check.ratio[1], c.shear / c.capacity, 1e-6)
            << c.symbol << " M " << c.moment << " Q " << c.shear;
    }
}

// One summary row: b 250, d 500, 3-D19 (At 861) over 2-D19 (Ac 574), j 376.25, bj 94062.5.
//   LMa = 215 x 861 x 376.25 / 10^6 = 69.64951875; sMa = 345 x 861 x 376.25 / 10^6 = 111.76318
//   LQa = QL = 94062.5 x 0.7 / 1000 = 65.84375; sQa = QS = 131.6875
//   pt = 861 / (250 x 500) x 100 = 0.6888; γ = 574 / 861, dc1 = 70 / 430, n 15:
//   lPtb (x = 215 / (15 x 7) = 2.047619) = 100 / 158.5459 = 0.6307;
//   sPtb (x = 345 / (15 x 14) = 1.642857) = 100 / 102.1481 = 0.9790.
// The forces: LM = LMa exactly (1.00, NG), the others half their capacities.
TEST(RcBeamCheck, SectionColumns) {
    const rc_forces half{69.64951875, 65.84375 / 2, 111.76318125 / 2, 131.6875 / 2};
    const struct {
        const char* what;
        const char* symbol;
        const char* tension;
        const char* concrete;
        std::vector<std::string> fc_csv;  // empty: no file
        rc_forces forces;
        std::string columns;
    } cases[] = {
        {"LM at its capacity",
         "dg1",
         "3-D19",
         "Fc21",
         {},
         half,
         ",250,500,3-D19,2-D19,1-D10-@200,,なし,Fc21,65.84,69.65,131.69,111.76,0.50,1.00,0.50,"
         "0.50,NG,,,,,dg1,0.69,0.63,0.98,NG,65.84,131.69,OK,dg1,12.50*0.250*0.500*24"},
        {"below it",
         "dg1",
         "3-D19",
         "Fc21",
         {},
         {60, 30, 50, 60},
         ",250,500,3-D19,2-D19,1-D10-@200,,なし,Fc21,65.84,69.65,131.69,111.76,0.46,0.86,0.46,"
         "0.45,OK,,,,,dg1,0.69,0.63,0.98,NG,65.84,131.69,OK,dg1,12.50*0.250*0.500*24"},
        {"a symbol with s: no balanced ratio, no shear ratios, 120 d",
         "dgs1",
         "3-D19",
         "Fc21",
         {},
         {60, 30, 50, 60},
         // QL = 120 x 500 x 0.7 / 1000 = 42; QS = 84
         ",250,500,3-D19,2-D19,1-D10-@200,,なし,Fc21,0.00,69.65,0.00,111.76,0.00,0.86,0.00,"
         "0.45,OK,,,,,dgs1,0.69,0.00,0.00,NG,42.00,84.00,OK,dgs1,12.50*0.250*0.500*24"},
        {"no tension bars: no bending capacity",
         "dg1",
         "-",
         "Fc21",
         {},
         {60, 30, 50, 60},
         ",250,500,-,2-D19,1-D10-@200,,なし,Fc21,65.84,0.00,131.69,0.00,0.46,999.99,0.46,"
         "999.99,NG,,,,,dg1,0.00,-,-,NG,65.84,131.69,OK,dg1,12.50*0.250*0.500*24"},
        {"no concrete grade",
         "dg1",
         "3-D19",
         "-",
         {},
         {60, 30, 50, 60},
         ",250,500,3-D19,2-D19,1-D10-@200,,なし,-,-,69.65,-,111.76,-,0.86,-,0.45,NG,,,,,dg1,"
         "0.69,-,-,NG,-,-,NG,dg1,12.50*0.250*0.500*24"},
        {"Fc above 60: no Young's modulus ratio",
         "dg1",
         "3-D19",
         "Fc61",
         {},
         {60, 30, 50, 60},
         // Lfs = 0.61 + 0.49 = 1.1: LQa = 94062.5 x 1.1 / 1000 = 103.46875
         ",250,500,3-D19,2-D19,1-D10-@200,,なし,Fc61,103.47,69.65,206.94,111.76,0.29,0.86,0.29,"
         "0.45,OK,,,,,dg1,0.69,-,-,NG,103.47,206.94,OK,dg1,12.50*0.250*0.500*24"},
        {"fc.csv over a missing grade",
         "dg1",
         "3-D19",
         "-",
         {"heading", "7,14,0.7,1.4,215,345,195,295"},
         {60, 30, 50, 60},
         ",250,500,3-D19,2-D19,1-D10-@200,,なし,-,65.84,69.65,131.69,111.76,0.46,0.86,0.46,0.45,"
         "OK,,,,,dg1,0.69,-,-,NG,65.84,131.69,OK,dg1,12.50*0.250*0.500*24"},
        {"a symbol without a section",
         "dgx",
         "3-D19",
         "Fc21",
         {},
         {60, 30, 50, 60},
         ",-,-,-,-,-,,-,-,-,-,-,-,-,-,-,-,NG,,,,,dgx,-,-,-,NG,-,-,NG,dgx,12.50*-*-*24"},
    };
    for (const auto& c : cases) {
        rc_fixture f;
        const std::string symbol = c.symbol;
        if (symbol != "dgx")
            f.rc(symbol, 0.25, 0.5, c.tension, "2-D19", "1-D10-@200", 0, c.concrete);
        if (!c.fc_csv.empty()) {
            ASSERT_TRUE(write_text_lines(f.folder.path() / "fc.csv", c.fc_csv));
        }
        EXPECT_EQ(rc_section_columns(f.of(symbol), symbol, c.forces, 12.5), c.columns) << c.what;
    }
}

}  // namespace
