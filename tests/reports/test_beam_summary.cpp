// The beam stress summary: the headings and the listed cases per option, the short-term
// combinations of each position (worked by hand below), the maxima per symbol and their
// order, the RC check's ratios in the members for the view, the dialog's Cancel and a file
// that cannot be written; and the sample house's file against its layout.
#include <gtest/gtest.h>

#include <set>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/model_fixture.h"
#include "reports/csv_fixture.h"
#include "reports/rc_beam_check.h"
#include "rules/stress_model.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"

namespace {

const char* completion = "梁の曲げせん断の最大値が出力されました。";

struct chosen_options {
    int axial = 0, weak_axis = 0;
};

// Answers the options dialog, after checking that it opens with both boxes clear.
std::function<int(modal_dialog&)> choose(chosen_options options, int answer = IDOK) {
    return [options, answer](modal_dialog& dialog) {
        auto& data = dynamic_cast<dlg_MQmax&>(dialog);
        EXPECT_EQ(data.m_axial, 0);
        EXPECT_EQ(data.m_weak_axis, 0);
        data.m_axial = options.axial;
        data.m_weak_axis = options.weak_axis;
        return answer;
    };
}

struct beam_fixture : stress_model {
    fake_frame frame;
    explicit beam_fixture(std::vector<std::string> cases) : stress_model(std::move(cases)) {
        doc.m_loaded = 1;
        doc.m_frame = &frame;
        node(1, 0, 0, 0);
        node(2, 3.64, 0, 0);
    }
    fs::path path() const { return folder.path() / "house_MQmax.CSV"; }
    int beam(int number, const std::string& symbol, double length = 3.64) {
        const int index = member(number, 1, 2, symbol);
        at(index).length = length;
        return index;
    }
    std::string run(chosen_options options) {
        scripted_ui ui;
        ui.expect_dialog("dlg_MQmax", choose(options)).expect_prompt(completion);
        doc.OnCmdMsg(ID_BEAM_SUMMARY);
        expect_script_done(ui);
        return csv_text(path()).value_or("<missing>");
    }
};

// The line of the file that begins with `start`.
std::string line_starting(const std::string& text, const std::string& start) {
    const std::size_t at = text.rfind("\n" + start, text.size());
    if (at == std::string::npos) return "<no line " + start + ">";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

const std::string footnotes = std::string("\n\n") + rc_footnotes;

TEST(BeamSummary, HeadingsAndListedCasesByOption) {
    // 偏心, 積載なし, 架構用 and ダミー anywhere in a name leave the case out.
    const std::vector<std::string> cases = {"長期",      "中期",    "地震EX",  "EX偏心",
                                            "積載なしX", "X架構用", "ダミーY", "地震Y"};
    const struct {
        chosen_options options;
        std::string text;
    } runs[] = {
        {{0, 0},
         "梁応力のまとめ及び梁検定\n\n部材ごとに梁応力をまとめ、最大応力に対して断面検定を行う\n"
         "単位(kN) (kN・m)(m)\n\n"
         ",,,長期,, 中期,, 地震EX,, 地震Y,, 短期max,,,,,,,,,LM,LQ,SM,SQ,max\n"
         "部材No,断面記号,部材位置,Q,M,Q,M,Q,M,Q,M,Q,M,\n"
         "\n\n断面検定,長期最大値,,短期最大値,,,,主筋,主筋,,,,ｺﾝｸﾘｰﾄ,許容耐力,,,,検定比,検定比,"
         "検定比,検定比\n"
         ",Q,M,Q,M,b(mm),d(mm),引張側,圧縮側,STP,,フック,種別,LQa,LMa,sQa,SMa,長期Q,長期M,短期Q,"
         "短期M,判定,,,,,,Pt,lPtb,sPtb,判定,QL,QS,判定,L\n"},
        {{1, 0},
         "梁応力のまとめ\n\n単位(kN),(kN・m)\n"
         ",,,長期,,,, 中期,,,, 地震EX,,,, 地震Y,,,, 短期max\n"
         "部材No,断面記号,部材位置,N+,N-,Q,M,N+,N-,Q,M,N+,N-,Q,M,N+,N-,Q,M,N+,N-,Q,M,\n"
         "\n\n最大値,長期,,,, 短期\n,N+,N-,Q,M,N+,N-,Q,M\n"},
        {{0, 1},
         "梁応力のまとめ\n\n単位(kN),(kN・m)\n"
         ",,,長期,,,, 中期,,,, 地震EX,,,, 地震Y,,,, 短期max\n"
         "部材No,断面記号,部材位置,Q(強),Q(弱),M(強),M(弱),Q(強),Q(弱),M(強),M(弱),Q(強),Q(弱),"
         "M(強),M(弱),Q(強),Q(弱),M(強),M(弱),Q(強),Q(弱),M(強),M(弱)\n"
         "\n\n最大値,長期,,,, 短期\n,Q(強),Q(弱),M(強),M(弱),Q(強),Q(弱),M(強),M(弱)\n"},
        {{1, 1},
         "梁応力のまとめ\n\n単位(kN),(kN・m)\n"
         ",,,長期,,,,,, 中期,,,,,, 地震EX,,,,,, 地震Y,,,,,, 短期max\n"
         "部材No,断面記号,部材位置,N+,N-,Q(強),Q(弱),M(強),M(弱),N+,N-,Q(強),Q(弱),M(強),M(弱),"
         "N+,N-,Q(強),Q(弱),M(強),M(弱),N+,N-,Q(強),Q(弱),M(強),M(弱),N+,N-,Q(強),Q(弱),M(強),"
         "M(弱)\n"
         "\n\n最大値,長期,,,,,, "
         "短期\n,N+,N-,Q(強),Q(弱),M(強),M(弱),N+,N-,Q(強),Q(弱),M(強),M(弱)\n"},
    };
    for (const auto& r : runs) {
        beam_fixture f(cases);
        EXPECT_EQ(f.run(r.options), r.text + footnotes)
            << r.options.axial << " " << r.options.weak_axis;
        EXPECT_EQ(f.frame.view_item, 151);
        EXPECT_EQ(f.frame.refresh_calls, 1);
    }
}

// One member, end I and midspan, per load case (偏心X is left out and must change nothing):
//   case         N+   N-   Qz    Qy     My    Mz    | My centre  Mz centre
//   1 長期        1    0    2    0.5    -3     1    |  2          0.5
//   2 中期        0    2    1   -1       4     0    | -1          1
//   3 地震EX      3    0   -5    2       6    -2    |  5         -1
//   4 偏心X     100  100  100  100     100   100    | 100        100
//   5 地震Y       0    4    3   -0.25  -10    0.5   | -4          2
void enter_forces(beam_fixture& f, int m) {
    const double rows[5][8] = {{1, 0, 2, 0.5, -3, 1, 2, 0.5},
                               {0, 2, 1, -1, 4, 0, -1, 1},
                               {3, 0, -5, 2, 6, -2, 5, -1},
                               {100, 100, 100, 100, 100, 100, 100, 100},
                               {0, 4, 3, -0.25, -10, 0.5, -4, 2}};
    for (int k = 1; k <= 5; ++k) {
        const double* r = rows[k - 1];
        f.compression(m, 0, k, r[0]);
        f.tension(m, 0, k, r[1]);
        f.force(m, k, force_qz_i, r[2]);
        f.force(m, k, force_qy_i, r[3]);
        f.force(m, k, force_my_i, r[4]);
        f.force(m, k, force_mz_i, r[5]);
        f.force(m, k, force_my_c, r[6]);
        f.force(m, k, force_mz_c, r[7]);
    }
}

TEST(BeamSummary, ShortTermCombinationsOfAPosition) {
    const std::vector<std::string> cases = {"長期", "中期", "地震EX", "偏心X", "地震Y"};
    const struct {
        const char* what;
        chosen_options options;
        std::vector<std::string> names;
        std::string end_i, centre;
    } runs[] = {
        // No option: every case with case 1, a seismic shear twice.
        //   end I  Q: 1 + 2 = 3; 2 x -5 + 2 = -8; 2 x 3 + 2 = 8 (not larger): -8
        //          M: 4 - 3 = 1; 6 - 3 = 3; -10 - 3 = -13: -13
        //   centre M: -1 + 2 = 1; 5 + 2 = 7; -4 + 2 = -2: 7
        {"no option",
         {0, 0},
         cases,
         "1,g150,I,2.00,-3.00,1.00,4.00,-5.00,6.00,3.00,-10.00,-8.00,-13.00,",
         "1,g150,中,,2.00,,-1.00,,5.00,,-4.00,0.00,7.00,"},
        // Axial forces: n 1; N+ = N+(c) + N+(1) - N-(1), N- = N-(c) + N-(1) - N+(1), by value:
        //   N+: 0 + 1 = 1; 3 + 1 = 4; 0 + 1 = 1: 4.  N-: 2 - 1 = 1; -1; 4 - 1 = 3: 3
        //   Q: 3; -5 + 2 = -3 (not larger); 3 + 2 = 5: 5.  M: 1; 3; -13: -13
        {"axial forces",
         {1, 0},
         cases,
         "1,g150,I,1.00,0.00,2.00,-3.00,0.00,2.00,1.00,4.00,3.00,0.00,-5.00,6.00,0.00,4.00,3.00,"
         "-10.00,4.00,3.00,5.00,-13.00\n",
         "1,g150,中,,,,2.00,,,,-1.00,,,,5.00,,,,-4.00,0.00,0.00,0.00,7.00\n"},
        // Weak axis: Qy -1 + 0.5, 2 + 0.5 = 2.5, -0.25 + 0.5: 2.5.  Mz 0 + 1 = 1, -2 + 1 = -1
        // (not larger), 0.5 + 1 = 1.5: 1.5.  Centre Mz 1 + 0.5, -1 + 0.5, 2 + 0.5 = 2.5
        {"weak axis",
         {0, 1},
         cases,
         "1,g150,I,2.00,0.50,-3.00,1.00,1.00,-1.00,4.00,0.00,-5.00,2.00,6.00,-2.00,3.00,-0.25,"
         "-10.00,0.50,5.00,2.50,-13.00,1.50\n",
         "1,g150,中,,,2.00,0.50,,,-1.00,1.00,,,5.00,-1.00,,,-4.00,2.00,0.00,0.00,7.00,2.50\n"},
        // Both: 中期 and 地震Y (no EX, EY, WX, WY) alone, 地震EX with case 1.
        //   N+: 0 (alone, by magnitude); 3 + 1 = 4; 0: 4.  N-: 2; 0 - 1 = -1 (by value: no);
        //   4 (alone, |4| > 2): 4.  Q: 1; -3; 3 (not larger): -3.  Qy: -1; 2.5; -0.25: 2.5
        //   M: 4; 3; -10: -10.  Mz: 0; -1; 0.5: -1.  Centre M: -1; 7; -4: 7.  Mz: 1; -0.5; 2: 2
        {"both options",
         {1, 1},
         cases,
         "1,g150,I,1.00,0.00,2.00,0.50,-3.00,1.00,0.00,2.00,1.00,-1.00,4.00,0.00,3.00,0.00,-5.00,"
         "2.00,6.00,-2.00,0.00,4.00,3.00,-0.25,-10.00,0.50,4.00,4.00,-3.00,2.50,-10.00,-1.00\n",
         "1,g150,中,,,,,2.00,0.50,,,,,-1.00,1.00,,,,,5.00,-1.00,,,,,-4.00,2.00,0.00,0.00,0.00,"
         "0.00,7.00,2.00\n"},
        // Case 1 a dummy: no columns, every case alone (a seismic shear still twice):
        //   Q: 1; -10; 6: -10.  M: 4; 6; -10 (larger): -10.  Centre M: -1; 5; -4: 5
        {"case 1 a dummy",
         {0, 0},
         {"ダミー長期", "中期", "地震EX", "偏心X", "地震Y"},
         "1,g150,I,1.00,4.00,-5.00,6.00,3.00,-10.00,-10.00,-10.00,",
         "1,g150,中,,-1.00,,5.00,,-4.00,0.00,5.00,"},
    };
    for (const auto& r : runs) {
        beam_fixture f(r.names);
        enter_forces(f, f.beam(1, "g150"));
        const std::string text = f.run(r.options);
        const std::string i_row = line_starting(text, "1,g150,I,") + "\n";
        const std::string centre_row = line_starting(text, "1,g150,中,") + "\n";
        EXPECT_EQ(i_row.substr(0, r.end_i.size()), r.end_i) << r.what;
        EXPECT_EQ(centre_row.substr(0, r.centre.size()), r.centre) << r.what;
    }
}

// Rows per symbol, sorted in CP932 byte order ("ｱ" 0xB1 before "乕" 0xE5 0x68, the other way
// round in UTF-8); a "dg" symbol has member rows but no summary row, "dc" anywhere neither.
TEST(BeamSummary, MaximaPerSymbolInCp932Order) {
    beam_fixture f({"長期", "地震EX"});
    struct entry {
        int number;
        const char* symbol;
        double length, n_plus_i, n_plus_j, shear_1, shear_2;
    };
    const entry entries[] = {
        // Long-term N+ is the largest value, not magnitude: -1 from member 10 (ends -3, -1),
        // not -2 from member 11 (ends -2, -4); long-term Q 1 (member 10). Short-term, axial
        // option, with case 1: N+ = 0 + N+(1) is -3, -1, -2, -4, none above the kept 0 by
        // value: 0; N- = 0 - N+(1) is 3, 1, 2, 4: 4; Q 4 + 1 = 5 and -7 + 0 = -7: 7
        {10, "g2", 2.0, -3, -1, 1, 4}, {11, "g2", 3.0, -2, -4, 0, -7},
        {12, "乕1", 1.0, 0, 0, 0, 0},  {13, "ｱ1", 1.0, 0, 0, 0, 0},
        {14, "g10", 1.0, 0, 0, 0, 0},  {15, "G1", 1.0, 0, 0, 0, 0},
        {16, "dg1", 1.0, 0, 0, 0, 0},  {17, "xdc", 1.0, 0, 0, 0, 0},
        {18, "sb30", 1.0, 0, 0, 0, 0}, {19, "gyb", 1.0, 0, 0, 0, 0},
    };
    for (const entry& e : entries) {
        const int m = f.beam(e.number, e.symbol, e.length);
        f.compression(m, 0, 1, e.n_plus_i);
        f.compression(m, 1, 1, e.n_plus_j);
        f.force(m, 1, force_qz_i, e.shear_1);
        f.force(m, 2, force_qz_i, e.shear_2);
    }
    const std::string text = f.run({1, 0});
    const std::size_t summary = text.find("\n\n最大値");
    ASSERT_NE(summary, std::string::npos);
    EXPECT_EQ(text.substr(summary, text.size() - summary - footnotes.size()),
              "\n\n最大値,長期,,,, 短期\n,N+,N-,Q,M,N+,N-,Q,M\n"
              "G1,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\n"
              "g10,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\n"
              "g2,-1.00,0.00,1.00,0.00,0.00,4.00,7.00,0.00\n"
              "ｱ1,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\n"
              "乕1,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00\n");
    EXPECT_NE(text.find("\n16,dg1,I,"), std::string::npos);
    EXPECT_EQ(text.find(",xdc,"), std::string::npos);
    EXPECT_EQ(text.find(",sb30,"), std::string::npos);
    EXPECT_EQ(text.find(",gyb,"), std::string::npos);
}

// The RC check of each position with no option: a "dg" beam of b 250, d 500, 3-D19, Fc21
// (LMa 69.64951875, sMa 111.76318125, LQa 65.84375, sQa 131.6875; see the RC tests).
TEST(BeamSummary, PositionChecksGoToTheMembersForTheView) {
    beam_fixture f({"長期", "中期"});
    f.section("dg1", 1, 0.25, 0.5);
    section_data& s = f.doc.m_section[f.doc.find_section("dg1")];
    s.bar_tension = "3-D19", s.bar_compression = "2-D19";
    const int failing = f.beam(1, "dg1", 5.0), passing = f.beam(2, "dg1", 7.5);
    const int timber = f.beam(3, "g150");  // no section: its ratios cannot be computed
    // Member 1, end I: LM -69.64951875 (1.00), LQ 32.921875 (0.50); 中期 adds M 10, Q 2:
    // sM = 10 - 69.64951875 = -59.64951875 (0.53), sQ = 2 + 32.921875 = 34.921875 (0.27).
    f.force(failing, 1, force_my_i, -69.64951875);
    f.force(failing, 1, force_qz_i, 65.84375 / 2);
    f.force(failing, 2, force_my_i, 10);
    f.force(failing, 2, force_qz_i, 2);
    // Member 2: a centre moment of 0.9 LMa long-term (62.684566875), 0.99 sMa with 中期
    // (110.6455494375, of which 47.9609825625 from 中期); no centre shear.
    f.force(passing, 1, force_my_c, 0.9 * 69.64951875);
    f.force(passing, 2, force_my_c, 0.99 * 111.76318125 - 0.9 * 69.64951875);
    f.at(failing).beam_check_ratio = 5, f.at(timber).beam_check_ratio = 5;  // from a last run
    const std::string text = f.run({0, 0});
    EXPECT_EQ(line_starting(text, "1,dg1,I,"),
              "1,dg1,I,32.92,-69.65,2.00,10.00,34.92,-59.65,,,,,,,,1.00,0.50,0.53,0.27,1.00,");
    EXPECT_EQ(line_starting(text, "2,dg1,中,"),
              "2,dg1,中,,62.68,,47.96,0.00,110.65,,,,,,,,0.90,0.00,0.99,0.00,0.99,");
    EXPECT_EQ(line_starting(text, "3,g150,J,"),
              "3,g150,J,0.00,0.00,0.00,0.00,0.00,0.00,,,,,,,,-,-,-,-,-,");
    EXPECT_EQ(f.at(failing).beam_check_ratio, 1.0);
    EXPECT_EQ(f.at(passing).beam_check_ratio, 0.99);
    EXPECT_EQ(f.at(timber).beam_check_ratio, 999.99);  // fails, as the file's "-" does
    EXPECT_EQ(f.frame.view_item, 151);
    // No summary row for "dg1"; the one of "g150" cannot be computed.
    EXPECT_EQ(text.find("\ndg1,"), std::string::npos);
    EXPECT_EQ(line_starting(text, "g150,"),
              "g150,0.00,0.00,0.00,0.00,-,-,-,-,-,,-,-,-,-,-,-,-,-,-,-,NG,,,,,g150,-,-,-,NG,"
              "-,-,NG,g150,3.64*-*-*24");
    // An option leaves every ratio 0.
    f.run({1, 0});
    EXPECT_EQ(f.at(failing).beam_check_ratio, 0.0);
    EXPECT_EQ(f.at(timber).beam_check_ratio, 0.0);
}

// Cancel in the dialog writes nothing (not even an empty file) and changes nothing.
TEST(BeamSummary, CancelChangesNothing) {
    beam_fixture f({"長期"});
    const int m = f.beam(1, "g150");
    f.at(m).beam_check_ratio = 2.5;
    {
        scripted_ui ui;
        ui.expect_dialog("dlg_MQmax", choose({1, 1}, IDCANCEL));
        f.doc.OnCmdMsg(ID_BEAM_SUMMARY);
        expect_script_done(ui);
    }
    EXPECT_FALSE(file_exists(f.path()));
    ASSERT_TRUE(write_file_bytes(f.path(), "old\r\n"));
    {
        scripted_ui ui;
        ui.expect_dialog("dlg_MQmax", choose({0, 0}, IDCANCEL));
        f.doc.OnCmdMsg(ID_BEAM_SUMMARY);
        expect_script_done(ui);
    }
    EXPECT_EQ(read_file_bytes(f.path()), "old\r\n");
    EXPECT_EQ(f.at(m).beam_check_ratio, 2.5);
    EXPECT_EQ(f.frame.view_item, -1);
    EXPECT_EQ(f.frame.refresh_calls, 0);
    f.doc.m_loaded = 0;  // no model: nothing at all
    {
        scripted_ui ui;
        f.doc.OnCmdMsg(ID_BEAM_SUMMARY);
        expect_script_done(ui);
    }
}

// The sample house: every member row and summary row has as many fields as its column line
// (with the position check's columns), the listed cases leave the 偏心 cases out, and the
// members whose positions fail carry their ratios.
TEST(BeamSummary, TheSampleHouseAgainstTheLayout) {
    opened_house house;
    ASSERT_TRUE(house.loaded);
    fake_frame frame;
    house.doc.m_frame = &frame;
    const fs::path path = house.folder.path() / "house_MQmax.CSV";
    {
        scripted_ui ui;
        ui.expect_dialog("dlg_MQmax", choose({0, 0})).expect_prompt(completion);
        house.doc.OnCmdMsg(ID_BEAM_SUMMARY);
        expect_script_done(ui);
    }
    const std::string text = csv_text(path).value_or("");
    EXPECT_EQ(line_starting(text, ",,,"),
              ",,,長期,, 中期,, 地震EX,, 地震EY,, 暴風X,, 暴風Y,, 短期max,,,,,,,,,LM,LQ,SM,SQ,max");
    // 3 + 2 x 6 cases + 2 short-term + 7 empty + 5 check columns + the trailing comma
    const std::size_t member_fields = 3 + 12 + 2 + 7 + 5 + 1;
    int member_rows = 0, summary_rows = 0, marked = 0;
    std::set<std::string> symbols;
    for (int i : house.doc.m_member.indices()) {
        const member_data& m = house.doc.m_member[i];
        const std::string start = std::to_string(m.number) + "," + m.symbol + ",";
        for (const char* position : {"I", "J", "中"}) {
            const std::string row = line_starting(text, start + position + ",");
            if (row[0] == '<') continue;
            ++member_rows;
            EXPECT_EQ(split_at_commas(row).size(), member_fields) << row;
            EXPECT_EQ(row.find('"'), std::string::npos) << row;
            symbols.insert(m.symbol);
        }
        if (m.beam_check_ratio >= 1.0) ++marked;
    }
    EXPECT_EQ(member_rows % 3, 0);
    EXPECT_GT(member_rows, 0);
    for (const std::string& symbol : symbols) {
        const std::string row = line_starting(text, symbol + ",");
        EXPECT_EQ(split_at_commas(row).size(), 36u) << row;
        ++summary_rows;
    }
    EXPECT_EQ(symbols, (std::set<std::string>{"c105", "c120", "g150", "g180", "g240"}));
    EXPECT_EQ(summary_rows, 5);
    // The timber beams hold the default bars 1-D13: far too weak as RC beams.
    EXPECT_GT(marked, 0);
    EXPECT_EQ(text.substr(text.size() - footnotes.size()), footnotes);
}

}  // namespace
