// The eccentricity workbook: its formula texts and rounding, the node selection and tables of
// one storey, the summary sheet of buildings of one to three storeys and the column drift
// sheets read back from the saved file, the flow of the command and the sample house.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "model/document.h"
#include "model/result_model.h"
#include "platform/text.h"
#include "reports/eccentricity_workbook.h"
#include "reports/workbook_fixture.h"
#include "rules/open_model.h"
#include "support/recording_progress.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "偏心出力実行しますか？\r※エクセルファイルは上書きされます！";
const std::string summary = "偏心率";

// ---- formula texts and rounding ---------------------------------------------------------------

TEST(EccentricityFormulas, TextsAndRounding) {
    const struct {
        std::string text, expected;
    } texts[] = {
        {format_minus_formula(1.5, 2.25, 0.75), "'=1.500-2.250=0.750"},
        // integer parts, not rounded values
        {format_plus_formula(1234.9, 56.2, 1291), "'=1234+56=1291"},
        {format_root_formula(1291, 840.7, 1.239), "'=√(1291/840)=1.239"},
        {format_divide_formula(0.875, 2.091, 0.418), "'=0.875/2.091=0.418"},
        {format_drift_ratio(250), "'1/250"},
        {format_drift_ratio(0), "'1/0"},
        {format_drift_formula(2.8, 0.0112), "'=0.0112/2.800=1/250"},
        // a displacement of 0 has no drift angle to write
        {format_drift_formula(2.8, 0), "-"},
        {format_mean_formula(550, 2, 275), "550/2=275"},
        {format_ratio_formula(300, 275, 1.0909), "300/275=1.091"},
        {format_ratio_formula(300, 250, 1.2), "300/250=1.200"},
        // integer parts past the 32-bit range stay whole
        {format_plus_formula(3e9 + 0.7, 5e9, 8000000000LL), "'=3000000000+5000000000=8000000000"},
        {format_drift_formula(3.0, 1e-9), "'=0.0000/3.000=1/3000000000"},
        {format_drift_ratio(4000000000LL), "'1/4000000000"},
    };
    for (const auto& t : texts) EXPECT_EQ(t.text, t.expected);

    const struct {
        double v;
        int n;
        double expected;
    } roundings[] = {
        {2.3455, 3, 2.346},  {-2.3455, 3, -2.346}, {0.0004, 3, 0.0},   {-0.0004, 3, 0.0},
        {0.013333, 5, 0.01333}, {1234.5, 0, 1235.0}, {1250.0, -2, 1300.0}, {7e12 + 0.6, 0, 7e12 + 1},
    };
    for (const auto& r : roundings) {
        EXPECT_EQ(round_decimals(r.v, r.n), r.expected) << r.v << " to " << r.n;
        EXPECT_FALSE(std::signbit(round_decimals(r.v, r.n)) && r.expected == 0) << r.v;
    }
}

TEST(EccentricityFormulas, NextNodeOnStorey) {
    result_model m;
    for (int n = 1; n <= 10; ++n) m.node(n, 0, 0, 0);
    m.done();
    m.doc.m_node[5].storey_mark = 2;
    m.doc.m_node[9].storey_mark = 2;
    m.doc.m_node[7].storey_mark = 1;
    EXPECT_EQ(next_node_on_storey(m.doc, 0, 2), 5);
    EXPECT_EQ(next_node_on_storey(m.doc, 5, 2), 9);
    EXPECT_EQ(next_node_on_storey(m.doc, 9, 2), 0);
}

// ---- one storey's tables ------------------------------------------------------------------------

// Nodes as the storey forces leave them, set by hand: storey 1 holds nodes 1 to 4 and
// storey 2 node 5. Cases 1 長期, 2 偏心X, 3 偏心Y.
struct storey_fixture : result_model {
    storey_fixture() {
        cases({"長期", "偏心X", "偏心Y"});
        node(1, 0, 0, 0);
        node(2, 4, 0, 0);
        node(3, 2, 3, 0);
        node(4, 1, 1, 0);
        node(5, 1, 1, 2.8);
        node(11, 0, 0, 2.8);
        node(12, 4, 0, 2.8);
        node(13, 1, 1, 2.8);
        prepare();
        const struct {
            int number, storey, mark, top;
            double n, qx, qy, dx, dy;
        } nodes[] = {
            {1, 1, 1, 11, 10, 0, 10, 0, 0},  // Kx 0: no force
            {2, 1, 1, 12, 30, 20, 20, 0, 0},  // Kx 0: the drift is negative
            {3, 1, 1, 3, 60, 0, 0, 0, 0},     // its own top: gravity only
            {4, 1, 1, 13, 5, 5, 5, 0, 0},     // its top lies below storey 1
            {5, 1, 2, 5, 7, 0, 0, 0, 0},      // its own top, on model storey 1 < 2
            {11, 2, 0, 0, 0, 0, 0, 0.02, 0.01},
            {12, 2, 0, 0, 0, 0, 0, -0.01, 0.02},
            {13, 0, 0, 0, 0, 0, 0, 0, 0},
        };
        for (const auto& v : nodes) {
            node_data& n = node_record(v.number);
            n.storey = v.storey;
            n.storey_mark = v.mark;
            n.top_node = v.top;
            n.chain_length = v.top == v.number ? 0 : 2.8;
            n.long_load = v.n;
            n.ecc_force_x = v.qx;
            n.ecc_force_y = v.qy;
            n.displacement[0][2] = v.dx;
            n.displacement[1][3] = v.dy;
        }
    }
};

std::string text_of(const variant_table& t, int r, int c) {
    const cell_variant v = t.get(r, c);
    return v.kind == cell_variant::type::text ? v.text : "(not text)";
}

TEST(EccentricityStorey, SelectionGravityAndRigidityTables) {
    storey_fixture f;
    ecc_report report{};
    report.case_ecc_x = 2;
    report.case_ecc_y = 3;
    report.node_count[1] = 4;
    report.node_count[2] = 1;

    const std::vector<storey_node> nodes = report.select_storey_nodes(f.doc, 1);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_TRUE(nodes[0].counted && !nodes[0].self_topped);
    EXPECT_TRUE(nodes[2].counted && nodes[2].self_topped);
    EXPECT_FALSE(nodes[3].counted);
    EXPECT_EQ(report.not_counted, "13-4\n");  // top, "-", node

    // Gravity: nodes 1, 2, 3. ΣN = 10 + 30 + 60 = 100, ΣN·x = 30·4 + 60·2 = 240, ΣN·y = 60·3.
    const variant_table gravity = report.build_gravity_table(f.doc, nodes);
    ASSERT_EQ(gravity.rows(), 6);
    EXPECT_EQ(gravity.get(2, 0).number, 3);
    EXPECT_EQ(gravity.get(1, 3).number, 120);
    EXPECT_TRUE(gravity.get(3, 0).is_empty());  // the row after the nodes stays empty
    EXPECT_EQ(text_of(gravity, 4, 0), "合計");
    EXPECT_EQ(gravity.get(4, 2).number, 100);
    EXPECT_EQ(gravity.get(4, 3).number, 240);
    EXPECT_EQ(gravity.get(4, 5).number, 180);
    EXPECT_EQ(text_of(gravity, 5, 2), "gx=ΣN*X/ΣN");
    EXPECT_EQ(gravity.get(5, 3).number, 2.4);
    EXPECT_EQ(gravity.get(5, 5).number, 1.8);

    // Y loading: nodes 1 and 2. Ky = 10 / 0.01 = 1000 and 20 / 0.02 = 1000, lx = 4000 / 2000
    // = 2.0; column I: 1000·(2 - 0)² = 4000 and 1000·(2 - 4)² = 4000.
    const variant_table y = report.build_rigidity_table(f.doc, nodes, 1, ecc_y_loading);
    ASSERT_EQ(y.rows(), 5);
    EXPECT_EQ(y.get(1, 2).number, 12);  // the top's number
    EXPECT_NEAR(y.get(1, 5).number, 1000, 1e-9);
    EXPECT_NEAR(y.get(1, 6).number, 4000, 1e-9);
    EXPECT_EQ(y.get(0, 7).number, 2.4);  // gx
    EXPECT_NEAR(y.get(0, 8).number, 4000, 1e-9);
    EXPECT_NEAR(y.get(1, 8).number, 4000, 1e-9);
    EXPECT_EQ(text_of(y, 0, 10), "'1/280");  // 2.8 / 0.01
    EXPECT_EQ(text_of(y, 1, 10), "'1/140");
    EXPECT_EQ(y.get(3, 5).number, 2000);
    EXPECT_EQ(y.get(3, 8).number, 8000);
    // mean over the storey's four nodes, not over its two rows: 0.03 / 4
    EXPECT_EQ(y.get(4, 3).number, 0.0075);
    EXPECT_EQ(text_of(y, 4, 5), "X剛心位置=");
    EXPECT_EQ(y.get(4, 6).number, 2.0);
    EXPECT_EQ(text_of(y, 4, 10), "'1/140");
    EXPECT_EQ(report.largest_dy, 0.02);

    // X loading: node 1 has no force and node 2 drifts backwards: every K is 0, so the centre
    // cannot be found; node 2's n is 0 and leaves the smallest n alone.
    const variant_table x = report.build_rigidity_table(f.doc, nodes, 1, ecc_x_loading);
    EXPECT_EQ(x.get(0, 5).number, 0);
    EXPECT_EQ(x.get(1, 5).number, 0);
    EXPECT_EQ(text_of(x, 0, 10), "'1/140");  // 2.8 / 0.02, K 0 all the same
    EXPECT_EQ(text_of(x, 1, 10), "'1/0");
    EXPECT_EQ(x.get(3, 4).number, 20);  // ΣQx
    EXPECT_EQ(x.get(4, 3).number, 0.0025);  // (0.02 - 0.01) / 4
    EXPECT_EQ(text_of(x, 4, 6), "-");      // ly
    EXPECT_EQ(text_of(x, 4, 10), "'1/140");
    EXPECT_FALSE(report.ly.has_value());

    // Storey 2: node 5 is its own top on a lower model storey: no row anywhere and no line;
    // with no force the centre of gravity cannot be found.
    const std::vector<storey_node> second = report.select_storey_nodes(f.doc, 2);
    EXPECT_EQ(report.not_counted, "13-4\n");
    const variant_table g2 = report.build_gravity_table(f.doc, second);
    EXPECT_EQ(g2.rows(), 3);
    EXPECT_EQ(text_of(g2, 2, 3), "-");
    EXPECT_EQ(text_of(g2, 2, 5), "-");
    const variant_table y2 = report.build_rigidity_table(f.doc, second, 2, ecc_y_loading);
    EXPECT_EQ(text_of(y2, 2, 6), "-");
    EXPECT_EQ(text_of(y2, 2, 10), "'1/0");
    EXPECT_EQ(y2.get(2, 3).number, 0);
}

// ---- whole workbooks -----------------------------------------------------------------------------

// A tower of three column lines at (0, 0), (4, 0) and (0, 2.5), 3 m per storey, supported at
// the foot, with the forces and displacements of each storey given; the storey forces make
// the storeys and their values.
//   long-term N 10, 30, 60; 偏心Y force Qy 10, 20, 30 at drifts 0.01, 0.02, 0.01 (times the
//   storey's scale); 偏心X force Qx 20, 10, 10 at drift 0.01 (times the scale).
struct tower : result_model {
    static constexpr double xs[3] = {0, 4, 0};
    static constexpr double ys[3] = {0, 0, 2.5};
    int storeys;

    static int number(int level, int line) { return 10 * level + line + 1; }

    // `extra_columns` more columns stand beside the first storey's (they change no storey
    // value: the first column up from a node makes its chain), then one beam.
    explicit tower(int storey_count, int extra_columns = 0,
                   const std::vector<double>& scale = {1, 1.5, 2})
        : storeys(storey_count) {
        cases({"長期", "偏心X", "偏心Y"});
        for (int level = 0; level <= storeys; ++level)
            for (int line = 0; line < 3; ++line)
                node(number(level, line), xs[line], ys[line], 3.0 * level);
        int next = 1;
        for (int level = 0; level < storeys; ++level)
            for (int line = 0; line < 3; ++line)
                member(next++, number(level, line), number(level + 1, line), "c105");
        for (int k = 0; k < extra_columns; ++k)
            member(next++, number(0, k % 3), number(1, k % 3), "c105");
        if (extra_columns > 0) member(next++, number(1, 0), number(1, 1), "g150");
        prepare(3);
        doc.m_loaded = 1;
        doc.m_ecc_method = 1;
        doc.m_case_long = 1;  // as the loader classifies the names
        doc.m_case_ecc_x = 2;
        doc.m_case_ecc_y = 3;
        const double n[3] = {10, 30, 60}, qx[3] = {20, 10, 10}, qy[3] = {10, 20, 30};
        const double drift_x[3] = {0.01, 0.01, 0.01}, drift_y[3] = {0.01, 0.02, 0.01};
        for (int line = 0; line < 3; ++line) {
            for (int k = 1; k <= 3; ++k) doc.m_reaction[k][line + 1].node = number(0, line);
            doc.m_reaction[1][line + 1].component[2] = n[line];
            doc.m_reaction[2][line + 1].component[0] = -qx[line];
            doc.m_reaction[3][line + 1].component[1] = -qy[line];
            double dx = 0, dy = 0;
            for (int level = 1; level <= storeys; ++level) {
                dx += drift_x[line] * scale[level - 1];
                dy += drift_y[line] * scale[level - 1];
                node_data& top = node_record(number(level, line));
                top.storey = level + 1;
                top.displacement[0][2] = dx;
                top.displacement[1][3] = dy;
            }
            node_record(number(0, line)).storey = 1;
            // the column above a floor gives the floor node its forces
            for (int level = 1; level < storeys; ++level) {
                member_data& column = doc.m_member[3 * level + line + 1];
                column.case_force[force_n_i][1] = n[line];
                column.case_force[force_qy_i][2] = -qx[line];
                column.case_force[force_qz_i][3] = -qy[line];
            }
        }
        // drift heights: the level of each storey above, and the top storey's own height
        if (storeys >= 2) doc.m_drift_height[1] = 3.0;
        if (storeys >= 3) {
            doc.m_drift_height[2] = 6.0;
            doc.m_drift_height[3] = 3.0;
        }
    }

    fs::path path() const { return folder.path() / "house偏心.xlsx"; }

    // Runs the report with OK; `between` are the messages expected before the end message.
    void run(const std::vector<std::string>& between = {}) {
        scripted_ui ui;
        ui.expect_prompt(question, IDOK);
        for (const std::string& text : between) ui.expect_prompt(text);
        ui.expect_prompt(completion(path()));
        recording_progress progress;
        ecc_report report{};
        report.write_workbook(doc);
        expect_script_done(ui);
        expect_one_work(progress, "偏心率の書き出し");
    }
};

// The cells of column A and B of the summary sheet from `first` on, as "row:A|B" texts of
// the rows that hold any.
void expect_cells(const xlsx_contents& book, const std::vector<std::pair<std::string, std::string>>& cells) {
    for (const auto& [address, expected] : cells)
        EXPECT_EQ(book[summary + "!" + address], expected) << address;
}

// Storey 1 of the tower (H 3.0): gx = 30·4 / 100 = 1.2, gy = 60·2.5 / 100 = 1.5;
// Ky 1000, 1000, 3000: lx = 4000 / 5000 = 0.8, ΣKy(X-lx)² = 1000·0.64 + 1000·10.24 + 3000·0.64
// = 12800; Kx 2000, 1000, 1000: ly = 2500 / 4000 = 0.625, ΣKx(Y-ly)² = 3000·0.390625 +
// 1000·3.515625 = 4687.5; KR = 17487; rex = √(17487/4000) = 2.0909 → 2.091, rey =
// √(17487/5000) = 1.8701 → 1.870; Rex = 0.875 / 2.091 = 0.4185, Rey = 0.400 / 1.870 = 0.2139.
// Means: δx 0.03 / 3 = 0.01 (1/300), δy 0.04 / 3 = 0.01333 (3.0 / 0.01333 = 225.06: 1/225).
const std::vector<std::pair<std::string, std::string>> storey_one_cells = {
    {"A1", "s:1階偏心率の計算"},
    {"A3", "s:ex=gx-lx：重心x-剛心x"},
    {"B4", "s:=1.200-0.800=0.400"},
    {"B7", "s:=1.500-0.625=0.875"},
    {"A9", "s:KR=Σ(Kx・Y^2)+Σ(Ky・X^2)"},
    {"B10", "s:=4687+12800=17487"},
    {"B13", "s:=√(17487/4000)=2.091"},
    {"B16", "s:=√(17487/5000)=1.870"},
    {"A19", "s:1階偏心率"},
    {"B22", "s:=0.875/2.091=0.418"},
    {"B25", "s:=0.400/1.870=0.214"},
    {"A28", "s:1階変形角の計算"},
    {"A30", "s:階高(m)"},
    {"B31", "n:3.0"},
    {"B34", "n:0.01"},
    {"B37", "s:=0.0100/3.000=1/300"},
    {"B40", "n:0.0133"},
    {"B43", "s:=0.0133/3.000=1/225"},
    {"A46", "s:X方向最大変位量(m)"},
    {"B47", "n:0.01"},
    {"B50", "s:=0.0100/3.000=1/300"},
    {"B53", "n:0.02"},
    {"B56", "s:=0.0200/3.000=1/150"},
};

TEST(EccentricityWorkbook, OneStoreySixSheetsShortDriftFormNoStiffnessBlock) {
    tower t(1);
    t.run();
    const xlsx_contents book(t.path());
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"], "1f重心|1f偏心x|1f偏心y|偏心率|部変x|部変y");
    // H = 0 (a one-storey building has no drift height): the short form from the tables'
    // smallest n: x 3.0 / 0.01 = 300, y 3.0 / 0.02 = 150.
    expect_cells(book, {{"A1", "s:1階偏心率の計算"},
                        {"B22", "s:=0.875/2.091=0.418"},
                        {"A28", "s:1階変形角の計算"},
                        {"A30", "s:X方向変形角"},
                        {"A31", "s: 1/300"},
                        {"A33", "s:y方向変形角"},
                        {"A34", "s: 1/150"},
                        {"B31", ""}});
    EXPECT_EQ(book[summary + "!max_row"], "34");
    EXPECT_EQ(book[summary + "!row_breaks"], "");
    EXPECT_EQ(book["1f偏心x!print_area"], "$A:$K");  // no drift height: to column K
    EXPECT_EQ(book["1f重心!freeze"], "A5");
    EXPECT_EQ(book["偏心率!freeze"], "");
    EXPECT_EQ(book.cell_style(summary, 1, 1, "font"), "ＭＳ 明朝/15.0/theme:1");
    EXPECT_EQ(book.cell_style(summary, 3, 1, "font"), "ＭＳ 明朝/10.0/theme:1");
}

TEST(EccentricityWorkbook, TwoStoreysLongAndShortFormsAndStiffnessRatios) {
    tower t(2);
    t.run();
    const xlsx_contents book(t.path());
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"],
              "1f重心|1f偏心x|1f偏心y|2f重心|2f偏心x|2f偏心y|偏心率|部変x|部変y");
    expect_cells(book, storey_one_cells);
    // Storey 2 from row 60 (b = 59) on a new page, H 0: the short form; its drifts scale by
    // 1.5: x 3.0 / 0.015 = 200, y 3.0 / 0.03 = 100. The ratios are those of storey 1.
    expect_cells(book, {{"A60", "s:2階偏心率の計算"},
                        {"B81", "s:=0.875/2.091=0.418"},
                        {"A87", "s:2階変形角の計算"},
                        {"A90", "s: 1/200"},
                        {"A93", "s: 1/100"}});
    // b = 59 + 37 = 96: mX = (300 + 200) div 2 = 250, mY = (225 + 100) div 2 = 162.
    expect_cells(book, {{"A97", "s:剛性率の計算"},
                        {"A99", "s:x方向相加平均[rs]"},
                        {"B100", "s:500/2=250"},
                        {"B102", "s:1階x方向剛性率"},
                        {"B103", "s:300/250=1.200"},
                        {"B105", "s:2階x方向剛性率"},
                        {"B106", "s:200/250=0.800"},
                        {"A110", "s:y方向相加平均[rs]"},
                        {"B111", "s:325/2=162"},
                        {"B113", "s:1階y方向剛性率"},
                        {"B114", "s:225/162=1.389"},
                        {"B117", "s:100/162=0.617"}});
    EXPECT_EQ(book[summary + "!row_breaks"], "59,96");
    EXPECT_EQ(book.cell_style(summary, 97, 1, "font"), "ＭＳ 明朝/15.0/theme:1");
    EXPECT_EQ(book["1f偏心x!print_area"], "$A:$I");
    EXPECT_EQ(book["2f偏心y!print_area"], "$A:$K");
    // The 2f rigidity table: three rows, its sums and centre (Ky 666.7, 666.7, 2000).
    EXPECT_EQ(book.cell("2f偏心x", 5, 1), "n:11.0");
    EXPECT_EQ(book.cell("2f偏心x", 5, 3), "n:21.0");  // top node
    EXPECT_EQ(book.cell("2f偏心x", 9, 6), "n:3333.0");
    EXPECT_EQ(book.cell("2f偏心x", 10, 7), "n:0.8");
    EXPECT_EQ(book.cell("2f偏心x", 10, 11), "s:1/100");
}

TEST(EccentricityWorkbook, ThreeStoreysAllLongFormsAndPageBreaks) {
    tower t(3);
    t.run();
    const xlsx_contents book(t.path());
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"],
              "1f重心|1f偏心x|1f偏心y|2f重心|2f偏心x|2f偏心y|3f重心|3f偏心x|3f偏心y|偏心率|部変x|部変y");
    expect_cells(book, storey_one_cells);
    // Storey 2 (b = 59, H 6.0): means 0.015 and 0.02: 6.0 / 0.015 = 400, 6.0 / 0.02 = 300.
    // Storey 3 (b = 118, H 3.0): means 0.02 and 0.02667: 150 and 112.
    expect_cells(book, {{"A60", "s:2階偏心率の計算"},
                        {"B90", "n:6.0"},
                        {"B96", "s:=0.0150/6.000=1/400"},
                        {"B102", "s:=0.0200/6.000=1/300"},
                        {"A119", "s:3階偏心率の計算"},
                        {"B155", "s:=0.0200/3.000=1/150"},
                        {"B161", "s:=0.0267/3.000=1/112"}});
    // b = 177: mX = 850 div 3 = 283, mY = 637 div 3 = 212.
    expect_cells(book, {{"A178", "s:剛性率の計算"},
                        {"B181", "s:850/3=283"},
                        {"B184", "s:300/283=1.060"},
                        {"B187", "s:400/283=1.413"},
                        {"B190", "s:150/283=0.530"},
                        {"B192", ""},
                        {"A194", "s:y方向相加平均[rs]"},
                        {"B195", "s:637/3=212"},
                        {"B198", "s:225/212=1.061"},
                        {"B201", "s:300/212=1.415"},
                        {"B204", "s:112/212=0.528"}});
    EXPECT_EQ(book[summary + "!row_breaks"], "59,118,177");
}

TEST(EccentricityWorkbook, ColumnDriftSheetsSixMembersPerRowAndTheLargestDrift) {
    tower t(1, 4);  // columns 1 to 7, beam 8
    const int x[7] = {300, 0, 200, 250, 200, 400, 500};
    const int y[7] = {100, 300, 0, 200, 150, 120, 110};
    const char* symbols[7] = {"c105", "hc120", "mc105", "mhc120", "c105", "c105", "c105"};
    for (int m = 1; m <= 7; ++m) {
        t.doc.m_member[m].symbol = symbols[m - 1];
        t.doc.m_member[m].drift_inverse[0] = x[m - 1];
        t.doc.m_member[m].drift_inverse[1] = y[m - 1];
    }
    t.doc.m_member[8].drift_inverse[0] = 50;  // a beam: not listed, never the largest
    t.run();
    const xlsx_contents book(t.path());
    ASSERT_TRUE(book.read());
    const std::string sheet = "部変x";
    EXPECT_EQ(book.cell(sheet, 1, 1), "s:柱部材変形角の計算(x方向)");
    EXPECT_EQ(book.cell(sheet, 3, 11), "s:部材番号");
    EXPECT_EQ(book.cell(sheet, 3, 12), "s:変形角");
    // six members a row: number and drift text
    const char* row4[12] = {"n:1.0", "s:1/300", "n:2.0", "s:1/0",   "n:3.0", "s:1/200",
                            "n:4.0", "s:1/250", "n:5.0", "s:1/200", "n:6.0", "s:1/400"};
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(book.cell(sheet, 4, c), row4[c - 1]) << c;
    EXPECT_EQ(book.cell(sheet, 5, 1), "n:7.0");
    EXPECT_EQ(book.cell(sheet, 5, 2), "s:1/500");
    EXPECT_EQ(book.cell(sheet, 5, 3), "");
    EXPECT_EQ(book.cell(sheet, 6, 1), "s:最高の変形角");
    // 200 twice: the last column member with the smallest non-zero n is shown
    EXPECT_EQ(book.cell(sheet, 7, 1), "n:5.0");
    EXPECT_EQ(book.cell(sheet, 7, 2), "s:1/200");
    EXPECT_EQ(book[sheet + "!max_row"], "7");  // the range written is A4:L7
    EXPECT_NE(book.cell_style(sheet, 7, 12, "border").find("thin"), std::string::npos);
    EXPECT_EQ(book[sheet + "!print_area"], "$A:$L");
    EXPECT_EQ(book[sheet + "!print_title_rows"], "$1:$3");
    // y: the first member alone has the smallest
    EXPECT_EQ(book.cell("部変y", 1, 1), "s:柱部材変形角の計算(y方向)");
    EXPECT_EQ(book.cell("部変y", 7, 1), "n:1.0");
    EXPECT_EQ(book.cell("部変y", 7, 2), "s:1/100");
}

TEST(EccentricityWorkbook, NoColumnMemberLeavesOnlyTheHeadingOfTheLargest) {
    storey_fixture f;  // nodes only
    const variant_table table = build_column_drift_table(f.doc, 0);
    ASSERT_EQ(table.rows(), 3);
    EXPECT_TRUE(table.get(0, 0).is_empty());
    EXPECT_EQ(text_of(table, 1, 0), "最高の変形角");
    EXPECT_EQ(table.get(2, 0).number, 0);
    EXPECT_EQ(text_of(table, 2, 1), "'1/0");
}

// ---- the flow ------------------------------------------------------------------------------------

TEST(EccentricityWorkbook, NoModelCancelAndMissingCasesWriteNothing) {
    tower t(1);
    write_file_bytes(t.path(), "old");
    {  // no model: not even the question
        t.doc.m_loaded = 0;
        scripted_ui ui;
        ecc_report report{};
        report.write_workbook(t.doc);
        expect_script_done(ui);
        t.doc.m_loaded = 1;
    }
    {
        scripted_ui ui;
        ui.expect_prompt(question, IDCANCEL);
        ecc_report report{};
        report.write_workbook(t.doc);
        expect_script_done(ui);
    }
    const struct {
        int long_term, ecc_x, ecc_y;
        const char* message;
    } missing[] = {
        {1, 2, 0, "偏心y\rの荷重ケースを用意して下さい"},
        {0, 0, 0, "長期\r偏心y\r偏心x\rの荷重ケースを用意して下さい"},
        {1, 0, 3, "偏心x\rの荷重ケースを用意して下さい"},
    };
    for (const auto& m : missing) {
        t.doc.m_case_long = m.long_term;
        t.doc.m_case_ecc_x = m.ecc_x;
        t.doc.m_case_ecc_y = m.ecc_y;
        scripted_ui ui;
        ui.expect_prompt(question, IDOK).expect_prompt(m.message);
        ecc_report report{};
        report.write_workbook(t.doc);
        expect_script_done(ui);
    }
    EXPECT_EQ(read_file_bytes(t.path()).value_or(""), "old");
    EXPECT_EQ(t.frame.output_time_calls, 0);
}

TEST(EccentricityWorkbook, NodesLeftOutAreNamedBeforeTheEndMessage) {
    tower t(2);
    // Two floor nodes on model storey 0: the nodes below them are left out.
    t.node_record(tower::number(1, 1)).storey = 0;
    t.node_record(tower::number(1, 2)).storey = 0;
    t.run({"12-2\n13-3\nの節点が不算入と判定されました。"});
    EXPECT_EQ(t.frame.output_time_calls, 1);
    const xlsx_contents book(t.path());
    ASSERT_TRUE(book.read());
    // one row left in storey 1's tables; the mean still divides by all three nodes
    EXPECT_EQ(book.cell("1f重心", 5, 1), "n:1.0");
    EXPECT_EQ(book.cell("1f重心", 7, 1), "s:合計");
    EXPECT_EQ(book.cell("1f偏心y", 8, 4), "n:0.00333");  // 0.01 / 3
}

TEST(EccentricityWorkbook, ATargetThatCannotBeReplacedEndsBeforeAnythingIsWritten) {
    tower t(1);
    fs::create_directories(t.path());
    scripted_ui ui;
    ui.expect_prompt(question, IDOK)
        .expect_prompt(path_to_utf8(t.path()) + "\rファイルを閉じて下さい");
    ecc_report report{};
    report.write_workbook(t.doc);
    expect_script_done(ui);
    EXPECT_TRUE(fs::is_directory(t.path()));
    EXPECT_EQ(t.frame.output_time_calls, 0);
}

// No row limit: a storey of 5001 supported columns gives rigidity tables of 5001 rows.
TEST(EccentricityWorkbook, AStoreyOfMoreThan5000NodesIsWrittenWhole) {
    constexpr int lines = 5001;
    result_model m;
    m.cases({"長期", "偏心X", "偏心Y"});
    for (int i = 1; i <= lines; ++i) {
        m.node(i, 0.91 * (i % 100), 0.91 * (i / 100), 0);
        m.node(lines + i, 0.91 * (i % 100), 0.91 * (i / 100), 3.0);
    }
    for (int i = 1; i <= lines; ++i) m.member(i, i, lines + i, "c105");
    m.prepare(lines);
    m.doc.m_loaded = 1;
    m.doc.m_case_long = 1, m.doc.m_case_ecc_x = 2, m.doc.m_case_ecc_y = 3;
    for (int i = 1; i <= lines; ++i) {
        for (int k = 1; k <= 3; ++k) m.doc.m_reaction[k][i].node = i;
        m.doc.m_node[i].storey = 1;
        m.doc.m_node[lines + i].storey = 2;
    }
    const fs::path path = m.folder.path() / "house偏心.xlsx";
    scripted_ui ui;
    ui.expect_prompt(question, IDOK).expect_prompt(completion(path));
    ecc_report report{};
    report.write_workbook(m.doc);
    expect_script_done(ui);
    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book.cell("1f偏心x", 5 + lines - 1, 1), "n:5001.0");
    EXPECT_EQ(book.cell("1f偏心x", 5 + lines + 1, 1), "s:合計");
    EXPECT_EQ(book.cell("1f偏心y", 5 + lines + 2, 10), "s:変形角最大値");
}

// ---- the sample house ----------------------------------------------------------------------------

// The number after the last "=" of a formula cell.
double result_of(const xlsx_contents& book, const std::string& address) {
    const std::string text = book[summary + "!" + address];
    return std::strtod(text.c_str() + text.rfind('=') + 1, nullptr);
}

TEST(EccentricityWorkbook, SampleHouseCentresInsideThePlanAndPlausibleRatios) {
    sample_house house;
    CveskplotDoc doc;
    ASSERT_TRUE(open_model(doc, house.model));
    const fs::path path = house.folder.path() / "house偏心.xlsx";
    scripted_ui ui;
    ui.expect_prompt(question, IDOK).expect_prompt(completion(path));
    ecc_report report{};
    report.write_workbook(doc);
    expect_script_done(ui);
    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"], "1f重心|1f偏心x|1f偏心y|2f重心|2f偏心x|2f偏心y|偏心率|部変x|部変y");

    // Storey 1: the twelve supports, with the long-term reactions of load case 1 as N.
    double sum_n = 0, sum_nx = 0, sum_ny = 0;
    for (int r = 1; r <= 12; ++r) {
        const reaction_data& reaction = doc.m_reaction[1][r];
        const node_data& node = doc.m_node[doc.find_node(reaction.node)];
        sum_n += reaction.component[2];
        sum_nx += reaction.component[2] * node.coord[0];
        sum_ny += reaction.component[2] * node.coord[1];
    }
    EXPECT_EQ(book.cell("1f重心", 18, 1), "s:合計");
    EXPECT_NEAR(book.number("1f重心", 18, 3), sum_n, 1e-9);
    // The floors carry uniform loads over the 9.10 x 6.37 plan, so the centre of gravity is
    // the plan's middle: gx = 1608.878 / 353.6 = 4.550, gy = 1126.213 / 353.6 = 3.185.
    EXPECT_NEAR(book.number("1f重心", 19, 4), 4.550, 1e-12);
    EXPECT_NEAR(book.number("1f重心", 19, 6), 3.185, 1e-12);
    EXPECT_NEAR(sum_nx / sum_n, 4.55, 5e-4);
    EXPECT_NEAR(sum_ny / sum_n, 3.185, 5e-4);
    for (const char* sheet : {"1f偏心x", "2f偏心x"}) {
        const double lx = book.number(sheet, 19, 7);
        EXPECT_GT(lx, 0.0) << sheet;
        EXPECT_LT(lx, 9.10) << sheet;
    }
    for (const char* sheet : {"1f偏心y", "2f偏心y"}) {
        const double ly = book.number(sheet, 19, 7);
        EXPECT_GT(ly, 0.0) << sheet;
        EXPECT_LT(ly, 6.37) << sheet;
    }
    for (const char* address : {"B22", "B25", "B81", "B84"}) {
        const double ratio = result_of(book, address);
        EXPECT_GE(ratio, 0.0) << address;
        EXPECT_LT(ratio, 1.0) << address;
    }
    // storey 2 in the short form (no drift height for the top storey), then the ratios
    EXPECT_EQ(book[summary + "!A87"], "s:2階変形角の計算");
    EXPECT_EQ(book[summary + "!A97"], "s:剛性率の計算");
    for (const char* address : {"B103", "B106", "B114", "B117"}) {
        const double ratio = result_of(book, address);
        EXPECT_GT(ratio, 0.3) << address;
        EXPECT_LT(ratio, 2.0) << address;
    }
}

}  // namespace
