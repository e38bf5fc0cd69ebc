// The N-value CSV: the row forms, the governing end, the verdict, the question and the file
// flow; and a drive from the side files through the N-value method to the file.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/model_fixture.h"
#include "reports/csv_fixture.h"
#include "rules/open_model.h"
#include "rules/stress_model.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"

namespace {

const char* question = "N値計算を出力をしますか？\r※ファイルは上書きされます！";
const std::string heading = "N値計算式\n\n部材番号,計算式,記号,耐力,検定比,判定\n";

std::string completion(const fs::path& path) {
    return "完了\n" + path_to_utf8(path) + "に保存しました";
}

// Columns with N-value results as the method leaves them; T in kN, capacities in kN.
struct n_value_fixture : stress_model {
    n_value_fixture() : stress_model({"長期", "N値"}) {
        doc.m_loaded = 1;
        node(1, 0, 0, 0);
        node(2, 0, 0, 2.9);
    }
    fs::path path() const { return folder.path() / "house_N.CSV"; }
    int column(int number, int flag, double tension, std::string type_i, double capacity_i,
               std::string type_j, double capacity_j) {
        const int index = member(number, 1, 2, "c105");
        member_data& m = at(index);
        m.nvalue_flag = flag;
        m.nvalue_tension = tension;
        m.nvalue_formula[0] = strprintf("F%d", number);
        m.nvalue_formula_x = strprintf("X%d", number);
        m.nvalue_formula_y = strprintf("Y%d", number);
        joint(index, 0, type_i, capacity_i, 0);
        joint(index, 1, type_j, capacity_j, 0);
        return index;
    }
    // The six columns of the governing-end table.
    void columns() {
        column(1, 1, 5.0, "(ほ)", 10.0, "(へ)", 15.0);  // 0.50 against 0.33: end i
        column(2, 1, 6.0, "(に)", 0.0, "(と)", 6.0);    // no capacity at i: end j, 1.00 NG
        column(3, 0, 9.0, "(ほ)", 10.0, "", 0.0);       // no N-value result: not listed
        column(4, 1, 9.0, "(ほ)", 0.0, "(へ)", 0.0);    // no capacity at either end
        column(5, 1, 0.0, "(ほ)", 10.0, "", 0.0);       // T 0: both ratios 0, end j printed
        column(6, 1, 3.0, "(ほ)", 6.0, "(へ)", 6.0);    // equal ratios: end j
        column(7, 1, 5.98, "(ほ)", 6.0, "", 0.0);       // 0.9967 prints 1.00: NG
    }
    std::string run() {
        scripted_ui ui;
        ui.expect_prompt(question, IDOK).expect_prompt(completion(path()));
        doc.OnCmdMsg(ID_NVALUE_CSV);
        expect_script_done(ui);
        return csv_text(path()).value_or("<missing>");
    }
};

TEST(NValueCsv, FormsAndGoverningEnds) {
    const struct {
        const char* what;
        std::function<void(n_value_fixture&)> enter;
        std::string rows;
    } cases[] = {
        {"no storey A: form 1, two lines each", [](n_value_fixture&) {},
         "1,X:X1,(ほ),10.00,0.50,OK\n,Y:Y1,,,,\n"
         "2,X:X2,(と),6.00,1.00,NG\n,Y:Y2,,,,\n"
         "5,X:X5,,0.00,0.00,OK\n,Y:Y5,,,,\n"
         "6,X:X6,(へ),6.00,0.50,OK\n,Y:Y6,,,,\n"
         "7,X:X7,(ほ),6.00,1.00,NG\n,Y:Y7,,,,\n"},
        {"a storey A without direction values: form 2",
         [](n_value_fixture& f) { f.at(3).nv_wall_diff[2] = 1.5; },  // on an unlisted member
         "1,F1,(ほ),10.00,0.50,OK\n2,F2,(と),6.00,1.00,NG\n5,F5,,0.00,0.00,OK\n"
         "6,F6,(へ),6.00,0.50,OK\n7,F7,(ほ),6.00,1.00,NG\n"},
        {"a storey A with an Ax: form 3 lists the members with a storey A only",
         [](n_value_fixture& f) {
             f.at(2).nv_wall_diff[3] = 2.0;
             f.at(6).nv_wall_diff[1] = 1.0;
             f.at(6).nv_wall_diff_xy[2][0] = 0.5;
         },
         "2,F2,(と),6.00,1.00,NG\n6,F6,(へ),6.00,0.50,OK\n"},
        {"an Ay without a storey A changes nothing",
         [](n_value_fixture& f) { f.at(1).nv_wall_diff_xy[1][1] = 0.5; },
         "1,X:X1,(ほ),10.00,0.50,OK\n,Y:Y1,,,,\n"
         "2,X:X2,(と),6.00,1.00,NG\n,Y:Y2,,,,\n"
         "5,X:X5,,0.00,0.00,OK\n,Y:Y5,,,,\n"
         "6,X:X6,(へ),6.00,0.50,OK\n,Y:Y6,,,,\n"
         "7,X:X7,(ほ),6.00,1.00,NG\n,Y:Y7,,,,\n"},
    };
    for (const auto& c : cases) {
        n_value_fixture f;
        f.columns();
        c.enter(f);
        EXPECT_EQ(f.run(), heading + c.rows) << c.what;
    }
}

TEST(NValueCsv, WithoutResultsTheHeadingOnly) {
    n_value_fixture f;
    f.column(1, 0, 0.0, "(ほ)", 10.0, "", 0.0);
    EXPECT_EQ(f.run(), heading);
}

TEST(NValueCsv, CancelAndNoModelWriteNothing) {
    n_value_fixture f;
    f.columns();
    {
        scripted_ui ui;
        ui.expect_prompt(question, IDCANCEL);
        f.doc.OnCmdMsg(ID_NVALUE_CSV);
        expect_script_done(ui);
    }
    f.doc.m_loaded = 0;
    {
        scripted_ui ui;  // no question
        f.doc.OnCmdMsg(ID_NVALUE_CSV);
        expect_script_done(ui);
    }
    EXPECT_FALSE(file_exists(f.path()));
}

// The sample house with joint hardware entered on a column's ends: the side file is saved
// and the house opened again, as the table editor leaves it (the class labels then carry
// their capacities: (ほ) 8.5 kN, (と) 15 kN); the N-value heights are stored and the method
// run, as the editor's write-back runs it; the report then lists that column with the
// hardware of the governing end.
TEST(NValueCsv, TheSampleHouseFromTheSideFilesToTheFile) {
    opened_house house;
    ASSERT_TRUE(house.loaded);
    CveskplotDoc& doc = house.doc;
    auto compute = [&doc]() {
        doc.m_nvalue_height[1] = 2.9, doc.m_nvalue_height[2] = 2.8;
        doc.compute_wall_differences();
    };
    compute();
    int column = 0;
    for (int i : doc.m_member.indices()) {
        if (doc.m_member[i].nvalue_flag > 0) column = i;
    }
    ASSERT_NE(column, 0) << "no column of the house has an N-value";
    doc.m_member[column].joint_type[0] = "(ほ)";
    doc.m_member[column].joint_type[1] = "(と)";
    {
        scripted_ui ui;
        ASSERT_TRUE(doc.write_side_file(5));
        ASSERT_TRUE(open_model(doc, house.sample.model));
    }
    const int number = doc.m_member[column].number;
    ASSERT_EQ(doc.m_member[column].joint_type[1], "(と)");  // read back from the side file
    compute();
    ASSERT_GT(doc.m_member[column].nvalue_flag, 0);

    const fs::path path = house.folder.path() / "house_N.CSV";
    {
        scripted_ui ui;
        ui.expect_prompt(question, IDOK).expect_prompt(completion(path));
        doc.OnCmdMsg(ID_NVALUE_CSV);
        expect_script_done(ui);
    }
    const std::string text = csv_text(path).value_or("");
    ASSERT_EQ(text.rfind(heading, 0), 0u) << text;
    const std::string start = "\n" + std::to_string(number) + ",X:";
    const std::size_t at = text.find(start);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    const std::vector<std::string> fields = split_at_commas(line);
    ASSERT_EQ(fields.size(), 6u) << line;
    EXPECT_EQ(fields[1], "X:" + doc.m_member[column].nvalue_formula_x);
    // The governing end: the larger ratio, T / 8.5 at end i against T / 15 at end j.
    const double tension = doc.m_member[column].nvalue_tension;
    ASSERT_GT(tension, 0.0);
    EXPECT_EQ(fields[2], "(ほ)");
    EXPECT_EQ(fields[3], "8.50");
    EXPECT_EQ(fields[4], strprintf("%1.2f", tension / 8.5));
    EXPECT_EQ(fields[5], tension / 8.5 < 0.995 ? "OK" : "NG");
}

}  // namespace
