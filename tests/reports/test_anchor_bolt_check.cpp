// The anchor-bolt check: the foundation-wall rule, wall lengths truncated to two decimals,
// the sheets in their order and the verdict at equality; the sample house's file byte for
// byte, worked by hand from its walls and the bolt counts of its grid-line files.
#include <gtest/gtest.h>

#include "model/document.h"
#include "reports/csv_fixture.h"
#include "rules/stress_model.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"

namespace {

const char* completion = "アンカーボルトの検討が出力されました。";
const std::string heading =
    "アンカーボルトの検討\n"
    "　アンカーボルトの検討は通りごとに行う物とする。\n"
    "　検討応力は最下層壁耐力のトータルとする\n"
    "　樹種は桧とする。\n"
    "　M16Aboltせん断耐力：15.33(kN)、M12Aboltせん断耐力：8.62(kN)\n"
    "　　(木造軸組工法住宅の許容応力度設計より)\n"
    "　単位(kN)\n"
    "\n"
    "通り,せん断応力,M12本数,M16本数,せん断耐力,判定\n";

std::string run(CveskplotDoc& doc) {
    scripted_ui ui;
    ui.expect_prompt(completion);
    doc.OnCmdMsg(ID_ANCHOR_BOLT_CHECK);
    expect_script_done(ui);
    return csv_text(side_file_path(doc.m_path, "_Abolt.CSV")).value_or("<missing>");
}

struct anchor_fixture : stress_model {
    anchor_fixture() : stress_model({"長期"}) { doc.m_loaded = 1; }
    // A line of a kind (1 X, 2 Y, 3 floor) with its bolt counts.
    void line(int kind, const std::string& name, int m12, int m16) {
        auto& table = kind == 1 ? doc.m_xline : kind == 2 ? doc.m_yline : doc.m_floor;
        if (table.entries().empty()) table.resize_held(0);
        grid_line g;
        g.name = name, g.m12_count = m12, g.m16_count = m16;
        table.push_back(g);
        table.set_count(table.held());
    }
    void member_file_sheet(const std::string& name, int m12, int m16) {
        if (doc.m_member_sheet.entries().empty()) doc.m_member_sheet.resize_held(0);
        member_sheet s;
        s.name = name, s.m12_count = m12, s.m16_count = m16;
        doc.m_member_sheet.push_back(s);
        doc.m_member_sheet.set_count(doc.m_member_sheet.held());
    }
    // Wall w lies on sheet s of a kind.
    void on_sheet(int kind, int s, int w) {
        auto& tables = doc.m_wall_on_sheet[kind];
        if (tables.size() <= std::size_t(s)) tables.resize(s + 1);
        if (tables[s].size() <= std::size_t(w)) tables[s].resize(w + 1);
        tables[s][w] = 1;
    }
};

TEST(AnchorBoltCheck, FoundationWallsPerSheet) {
    anchor_fixture f;
    // Nodes 1..8 on the foundation (supported in case 1), 11..18 above them.
    const double x[] = {1.82, 5.46, 6.37, 7.28, 0, 0, 0, 21.9};
    const double y[] = {0, 0, 0, 0, 0, 3.6449, 1.0, 0};
    for (int k = 0; k < 8; ++k) {
        f.node(k + 1, x[k], y[k], 0);
        f.node(k + 11, x[k], y[k], 2.9);
    }
    f.supports({1, 2, 3, 4, 5, 6, 7, 8});
    // Y1: 5.46 - 1.82 is 3.6399999999999997 in binary, still 3.64; 6.37 to 7.28 is 0.91.
    const int w1 = f.wall(1, {1, 2, 12, 11}, "ew20");
    const int w2 = f.wall(2, {3, 4, 14, 13}, "ew15");
    const int w3 = f.wall(3, {3, 13, 12, 14}, "ew25");  // one corner on a support only
    const int w4 = f.wall(4, {11, 12, 1, 2}, "ew30");   // upside down: corners 3 and 4 count
    const int w5 = f.wall(5, {5, 6, 16, 15}, "ewHi");   // X1: 3.6449 m counts 3.64
    const int w6 = f.wall(6, {5, 7, 17, 15}, "0.5");    // X2: multiplier 0
    const int w7 = f.wall(7, {5, 8, 18, 15}, "ew25");   // Y3: 2.5 x 1.96 x 21.9 = 107.31
    f.line(2, "Y1", 2, 0);
    f.line(2, "Y2", 0, 0);  // no bolts: no row whatever rests on it
    f.line(2, "Y3", 0, 7);  // 7 x 15.33 = 107.31: equal to the demand, NG
    f.line(1, "X1", 3, 1);
    f.line(1, "X2", 5, 0);
    f.line(3, "FL1", 9, 9);  // floor levels get no rows
    f.member_file_sheet("展開1", 0, 1);
    for (int w : {w1, w2, w3}) f.on_sheet(2, 1, w);
    f.on_sheet(2, 2, w1);
    f.on_sheet(2, 3, w7);
    f.on_sheet(1, 1, w5);
    f.on_sheet(1, 2, w6);
    f.on_sheet(3, 1, w1);
    f.on_sheet(4, 1, w1);  // the same wall on a member-file sheet: m x 1.96 alone
    f.on_sheet(4, 1, w4);
    EXPECT_EQ(run(f.doc), heading +
                              // (2.0 x 3.64 + 1.5 x 0.91) x 1.96 = 16.94; 2 x 8.62 = 17.24
                              "Y1,(2.0*3.64+1.5*0.91)*1.96=16.94,2,0,17.24,OK\n"
                              "Y3,(2.5*21.90)*1.96=107.31,0,7,107.31,NG\n"
                              // 15.1 x 1.96 x 3.64 = 107.73; 3 x 8.62 + 15.33 = 41.19
                              "X1,(15.1*3.64)*1.96=107.73,3,1,41.19,NG\n"
                              // (2.0 + 3.0) x 1.96 = 9.80 against 15.33
                              "展開1,(2.0+3.0)*1.96=9.80,0,1,15.33,OK\n");
}

TEST(AnchorBoltCheck, NoModelWritesNothing) {
    anchor_fixture f;
    f.doc.m_loaded = 0;
    scripted_ui ui;
    f.doc.OnCmdMsg(ID_ANCHOR_BOLT_CHECK);
    expect_script_done(ui);
    EXPECT_FALSE(file_exists(f.folder.path() / "house_Abolt.CSV"));
}

// The sample house's first-storey walls rest on the pinned FL1 nodes: ew20 on Y1 (X1-X2,
// 3.64 m), ewHi on Y3 (X2-X3, 3.64 m), ew20 on X1 (Y2-Y3, 6.37 - 2.73 = 3.64 m), ew25 on X4
// (Y1-Y2, 2.73 m); the bolt counts are those of house_x.txt and house_y.txt (M12 only):
// Y1 4, Y3 4, X1 3, X4 3. The lines without a foundation wall and the member-file sheet
// (no counts) get no rows.
TEST(AnchorBoltCheck, TheSampleHouseByteForByte) {
    opened_house house;
    ASSERT_TRUE(house.loaded);
    const std::string text = run(house.doc);
    EXPECT_EQ(text, heading +
                        // 2.0 x 1.96 x 3.64 = 14.2688; 4 x 8.62 = 34.48
                        "Y1,(2.0*3.64)*1.96=14.27,4,0,34.48,OK\n"
                        // 15.1 x 1.96 x 3.64 = 107.72944
                        "Y3,(15.1*3.64)*1.96=107.73,4,0,34.48,NG\n"
                        // 3 x 8.62 = 25.86
                        "X1,(2.0*3.64)*1.96=14.27,3,0,25.86,OK\n"
                        // 2.5 x 1.96 x 2.73 = 13.377
                        "X4,(2.5*2.73)*1.96=13.38,3,0,25.86,OK\n");
}

}  // namespace
