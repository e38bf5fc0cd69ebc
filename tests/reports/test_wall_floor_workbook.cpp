// The wall and floor workbook and the flow of the workbook reports: the questions, the end
// message only after a save, a target that cannot be replaced, the output times.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/model_fixture.h"
#include "platform/text.h"
#include "rules/open_model.h"
#include "support/test_services.h"
#include "support/ui_script.h"
#include "reports/wall_floor_workbook.h"
#include "reports/workbook_fixture.h"
#include "reports/workbook_report.h"
#include "rules/joint_codes.h"
#include "rules/stress_model.h"
#include "support/recording_progress.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/xlsx_reader.h"

namespace {

const char* question = "在来継手出力実行しますか？\r※エクセルファイルは上書きされます！";
const std::string sheet = "壁床倍";

// A model with the four load cases of the selection example, members and walls.
struct wall_floor_fixture : stress_model {
    fake_frame frame;
    wall_floor_fixture() : stress_model({"地震X", "風y", "長期", "偏心X"}) {
        doc.m_loaded = 1;
        doc.m_frame = &frame;
        node(1, 0, 0, 0);
        node(2, 3.64, 0, 0);
        node(3, 3.64, 0, 2.9);
    }
    int wall(int number, const std::string& spec, double length, double multiplier, double capacity,
             std::vector<double> forces) {
        if (doc.m_wall.entries().empty()) doc.m_wall.resize_held(0);
        wall_data w;
        w.number = number;
        w.spec = spec;
        w.length = length;
        w.multiplier = multiplier;
        w.capacity = capacity;
        w.alloc_case_arrays(doc.m_case_count + 1);
        for (std::size_t k = 0; k < forces.size(); ++k) w.force[k + 1] = forces[k];
        doc.m_wall.push_back(w);
        doc.m_wall.set_count(doc.m_wall.held());
        return doc.m_wall.count();
    }
    fs::path path() const { return folder.path() / "house在来.xlsx"; }
    void run_with_ok() {
        scripted_ui ui;
        ui.expect_prompt(question, IDOK).expect_prompt(completion(path()));
        doc.OnCmdMsg(ID_WALL_FLOOR_CHECK);
        expect_script_done(ui);
    }
};

TEST(WallFloorWorkbook, CasesFloorTypesCapsAndRatios) {
    wall_floor_fixture f;
    const int gr = f.member(11, 1, 3, "gr25");
    const int sb = f.member(12, 1, 2, "sb25");
    const int sa = f.member(13, 1, 2, "sa125");
    const int yb = f.member(14, 1, 2, "yb3");
    f.member(15, 1, 2, "sbr45");  // a plan brace, no floor member
    f.member(16, 1, 2, "g150");
    member_data& brace = f.at(gr);
    brace.gr_span = 3.64, brace.gr_multiplier = 9.0, brace.gr_capacity = 3.64 * 1.96 * 7.0;
    brace.gr_force[1] = 20.0, brace.gr_force[2] = 30.0, brace.gr_force[4] = 99.0;  // 偏心X left out
    f.at(sb).floor_spec = 25, f.at(sa).floor_spec = 125, f.at(yb).floor_spec = 3;
    for (int index : {sb, sa, yb}) {
        member_data& m = f.at(index);
        m.floor_extent[0] = 3.64, m.floor_extent[1] = 1.82;
        m.floor_capacity[0] = 10.0, m.floor_capacity[1] = 4.0;
        m.floor_force[0][1] = 5.0, m.floor_force[1][1] = 3.9;  // 地震X: x against 10 = 0.5
        m.floor_force[0][2] = 9.0, m.floor_force[1][2] = 3.0;  // 風y: y against 4 = 0.75
    }
    f.at(yb).floor_force[1][2] = 3.98;  // 0.995 rounds to 1.00: NG
    f.wall(21, "25", 1.82, 2.5, 1.82 * 1.96 * 2.5, {1.0, 8.0, 0, 50.0});
    f.wall(22, "0.", 1.82, 0, 0, {1.0, 1.0, 0, 1.0});
    f.wall(23, "Hi", 0.91, 15.1, 0, {2.0, 2.0, 0, 2.0});  // no capacity: ratio 0
    f.run_with_ok();

    const xlsx_contents book(f.path());
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"], "壁床倍|Sheet2");
    // Two selected cases: 13 columns (M).
    EXPECT_EQ(book.cell(sheet, 4, 6), "s:地震X");
    EXPECT_EQ(book.cell(sheet, 4, 7), "s:風y");
    EXPECT_EQ(book.cell(sheet, 4, 8), "s:壁倍率／");
    EXPECT_EQ(book.cell(sheet, 5, 8), "s:床種別");
    EXPECT_EQ(book.cell(sheet, 4, 13), "s:判");
    // Rows: gr25, sb25, sa125, yb3, then walls 21 and 23.
    const int numbers[] = {11, 12, 13, 14, 21, 23};
    for (int r = 0; r < 6; ++r) expect_number(book, sheet, 6 + r, 1, numbers[r]);
    EXPECT_EQ(book.cell(sheet, 12, 1), "");
    EXPECT_EQ(book[sheet + "!max_row"], "12");
    EXPECT_EQ(book.cell_style(sheet, 12, 13, "border"),
              "thin/auto:True,thin/auto:True,thin/auto:True,thin/auto:True");

    // gr25: multiplier capped at 7.0; ratio 30 / capacity.
    expect_number(book, sheet, 6, 3, 3.64);
    EXPECT_EQ(book.cell(sheet, 6, 4), "s:-");
    expect_number(book, sheet, 6, 6, 20.0);
    expect_number(book, sheet, 6, 7, 30.0);
    expect_number(book, sheet, 6, 8, 7.0);
    expect_number(book, sheet, 6, 9, brace.gr_capacity);
    EXPECT_EQ(book.cell(sheet, 6, 10), "s:-");
    expect_number(book, sheet, 6, 12, round_two_decimals(30.0 / brace.gr_capacity));
    EXPECT_EQ(f.doc.m_member[gr].wall_floor_ratio, check_ratio(30.0, brace.gr_capacity));
    EXPECT_EQ(book.cell(sheet, 6, 13), "s:OK");
    // Floor members: the x force in the x case, the y force in the y case; floor-type texts.
    EXPECT_EQ(book.cell(sheet, 7, 3), "s:-");
    expect_number(book, sheet, 7, 4, 3.64);
    expect_number(book, sheet, 7, 6, 5.0);
    expect_number(book, sheet, 7, 7, 3.0);
    EXPECT_EQ(book.cell(sheet, 7, 8), "s:床倍率2.5");
    EXPECT_EQ(book.cell(sheet, 8, 8), "s:床倍率1.25");
    expect_number(book, sheet, 9, 8, 3);
    expect_number(book, sheet, 7, 10, 10.0);
    expect_number(book, sheet, 7, 11, 4.0);
    expect_number(book, sheet, 7, 12, 0.75);
    expect_number(book, sheet, 9, 12, 1.0);
    EXPECT_EQ(book.cell(sheet, 9, 13), "s:NG");
    // Walls: |force| / capacity over the selected cases; no capacity gives 0.
    EXPECT_EQ(book.cell(sheet, 10, 2),
              "n:25.0");  // typed text: the wall type "25" is a plain number
    expect_number(book, sheet, 10, 7, 8.0);
    expect_number(book, sheet, 10, 12, round_two_decimals(8.0 / (1.82 * 1.96 * 2.5)));
    EXPECT_EQ(book.cell(sheet, 11, 2), "s:Hi");
    expect_number(book, sheet, 11, 8, 7.0);
    expect_number(book, sheet, 11, 12, 0.0);
    EXPECT_EQ(book.cell(sheet, 11, 13), "s:OK");
    // Formats and page setup.
    EXPECT_EQ(book.cell_style(sheet, 7, 4, "format"), "0.00");
    EXPECT_EQ(book.cell_style(sheet, 6, 1, "format"), "General");
    EXPECT_EQ(book.cell_style(sheet, 1, 1, "font"), "ＭＳ 明朝/15.0/theme:1");
    EXPECT_EQ(book.cell_style(sheet, 6, 13, "font"), "ＭＳ 明朝/10.0/theme:1");
    EXPECT_EQ(book[sheet + "!print_area"], "$A:$M");
    EXPECT_EQ(book[sheet + "!print_title_rows"], "$1:$5");
    EXPECT_EQ(book[sheet + "!freeze"], "");
    EXPECT_EQ(book[sheet + "!margins"], "0.787,0.787,0.590,0.393");
}

TEST(WallFloorWorkbook, RoundedRatioDecidesTheVerdict) {
    const struct {
        double ratio;
        double shown;
        const char* verdict;
    } cases[] = {{0.994, 0.99, "OK"},
                 {0.996, 1.00, "NG"},
                 {0.995, 1.00, "NG"},
                 {-0.005, -0.01, "OK"},
                 {999.99, 999.99, "NG"}};
    wall_floor_fixture f;
    const int gr = f.member(1, 1, 3, "gr25");
    wall_floor_report report{};
    report.select_cases(f.doc);
    for (const auto& c : cases) {
        f.at(gr).wall_floor_ratio = c.ratio;
        EXPECT_DOUBLE_EQ(report.member_cell(f.doc, report.column_count - 2, gr).number, c.shown)
            << c.ratio;
        EXPECT_EQ(report.member_cell(f.doc, report.column_count - 1, gr).text, c.verdict)
            << c.ratio;
    }
}

TEST(WallFloorWorkbook, EmptyModelHasHeadingsAndOneEmptyRow) {
    stress_model f({"長期"});
    fake_frame frame;
    f.doc.m_loaded = 1;
    f.doc.m_frame = &frame;
    const fs::path path = f.folder.path() / "house在来.xlsx";
    scripted_ui ui;
    ui.expect_prompt(question).expect_prompt(completion(path));
    f.doc.OnWallFloorCheck();
    expect_script_done(ui);
    const xlsx_contents book(path);
    // No case selected: 11 columns; "耐力" replaces the caption over the case columns.
    EXPECT_EQ(book.cell(sheet, 3, 6), "s:耐力");
    EXPECT_EQ(book.cell(sheet, 4, 6), "s:壁倍率／");
    EXPECT_EQ(book.cell(sheet, 4, 11), "s:判");
    EXPECT_EQ(book[sheet + "!max_row"], "6");
    EXPECT_EQ(book.cell(sheet, 6, 1), "");
    // Its top edge is the heading frame's bottom line, drawn after the grid.
    EXPECT_EQ(book.cell_style(sheet, 6, 11, "border"),
              "thin/auto:True,thin/FF000000,thin/auto:True,thin/auto:True");
    EXPECT_FALSE(book.has(sheet + "!L6.border"));
    EXPECT_EQ(book[sheet + "!print_area"], "$A:$K");
    EXPECT_EQ(frame.output_time_calls, 1);
}

TEST(WallFloorWorkbook, SampleHouseAgainstTheDocument) {
    sample_house house;
    CveskplotDoc doc;
    scripted_ui loading;
    ASSERT_TRUE(open_model(doc, house.model));
    const fs::path path = house.folder.path() / "house在来.xlsx";
    scripted_ui ui;
    ui.expect_prompt(question).expect_prompt(completion(path));
    recording_progress progress;
    doc.OnCmdMsg(ID_WALL_FLOOR_CHECK);
    expect_script_done(ui);
    expect_one_work(progress, "壁、床倍率の検定の書き出し");
    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    std::vector<int> cases;
    for (int k = 1; k <= doc.m_case_count; ++k) {
        const std::string& n = doc.m_case_name[k];
        if ((contains(n, "X") || contains(n, "x") || contains(n, "Y") || contains(n, "y")) &&
            !contains(n, "偏心") && !contains(n, "偏芯"))
            cases.push_back(k);
    }
    ASSERT_EQ(cases.size(), 4u);  // 地震EX, 地震EY, 暴風X, 暴風Y
    const int c = static_cast<int>(cases.size()) + 11;
    int row = 6, braces = 0, floors = 0;
    for (int i = 1; i <= doc.m_member.count(); ++i) {
        const member_data& m = doc.m_member[i];
        if (!starts_with_any(m.symbol, {"gr", "sgr", "sr", "sb", "yb", "sa"}) ||
            starts_with(m.symbol, "sbr"))
            continue;
        const bool floor = !starts_with(m.symbol, "gr");
        (floor ? floors : braces) += 1;
        expect_number(book, sheet, row, 1, m.number);
        EXPECT_EQ(book.cell(sheet, row, 2), "s:" + m.symbol);
        double largest = 0;
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const int lc = cases[k];
            const bool x = contains(doc.m_case_name[lc], "X");
            const double force = floor ? m.floor_force[x ? 0 : 1][lc] : m.gr_force[lc];
            expect_number(book, sheet, row, 6 + static_cast<int>(k), force);
            largest = std::max(
                largest, check_ratio(force, floor ? m.floor_capacity[x ? 0 : 1] : m.gr_capacity));
        }
        if (floor) {
            expect_number(book, sheet, row, c - 3, m.floor_capacity[0]);
            expect_number(book, sheet, row, c - 2, m.floor_capacity[1]);
        } else {
            expect_number(book, sheet, row, c - 4, m.gr_capacity);
        }
        EXPECT_DOUBLE_EQ(m.wall_floor_ratio, largest);
        expect_number(book, sheet, row, c - 1, round_two_decimals(largest));
        EXPECT_EQ(book.cell(sheet, row, c), round_two_decimals(largest) < 1.0 ? "s:OK" : "s:NG");
        ++row;
    }
    for (int w = 1; w <= doc.m_wall.count(); ++w) {
        const wall_data& wall = doc.m_wall[w];
        if (starts_with(wall.spec, "0.")) continue;
        expect_number(book, sheet, row, 1, wall.number);
        expect_number(book, sheet, row, c - 4, wall.capacity);
        expect_number(book, sheet, row, c - 1, round_two_decimals(wall.check_ratio));
        ++row;
    }
    EXPECT_GT(braces + floors, 0);
    EXPECT_EQ(book[sheet + "!max_row"], std::to_string(row));
}

TEST(WorkbookFlow, CancelNoModelBlockedTargetAndFailedSave) {
    {  // no model: nothing is asked
        wall_floor_fixture f;
        f.doc.m_loaded = 0;
        scripted_ui ui;
        f.doc.OnWallFloorCheck();
        expect_script_done(ui);
        EXPECT_FALSE(fs::exists(f.path()));
    }
    {  // Cancel: nothing written, no output times
        wall_floor_fixture f;
        scripted_ui ui;
        ui.expect_prompt(question, IDCANCEL);
        f.doc.OnWallFloorCheck();
        expect_script_done(ui);
        EXPECT_FALSE(fs::exists(f.path()));
        EXPECT_EQ(f.frame.output_time_calls, 0);
    }
    {  // a target that cannot be replaced (a folder of that name)
        wall_floor_fixture f;
        fs::create_directory(f.path());
        scripted_ui ui;
        ui.expect_prompt(question).expect_prompt(path_to_utf8(f.path()) +
                                                 "\rファイルを閉じて下さい");
        f.doc.OnWallFloorCheck();
        expect_script_done(ui);
        EXPECT_TRUE(fs::is_directory(f.path()));
        EXPECT_EQ(f.frame.output_time_calls, 0);
    }
    {  // the save fails: the old workbook stays, no end message, no output times
        wall_floor_fixture f;
        ASSERT_TRUE(write_file_bytes(f.path(), "old workbook"));
        struct failing_sink : byte_sink {
            bool write(const char*, std::size_t) override { return true; }
            bool finish() override { return false; }
        };
        set_sink_factory_for_tests(
            [](const fs::path&) { return std::make_unique<failing_sink>(); });
        scripted_ui ui;
        ui.expect_prompt(question).expect_prompt(path_to_utf8(f.path()) +
                                                 "\rファイルを閉じて下さい");
        f.doc.OnWallFloorCheck();
        set_sink_factory_for_tests(nullptr);
        expect_script_done(ui);
        EXPECT_EQ(read_file_bytes(f.path()).value_or(""), "old workbook");
        EXPECT_EQ(f.frame.output_time_calls, 0);
    }
    {  // a successful run replaces the old workbook and records its time
        wall_floor_fixture f;
        ASSERT_TRUE(write_file_bytes(f.path(), "old workbook"));
        f.doc.m_file_time[4] = {};
        f.run_with_ok();
        EXPECT_NE(read_file_bytes(f.path()).value_or(""), "old workbook");
        EXPECT_EQ(f.frame.output_time_calls, 1);
        EXPECT_NE(f.doc.m_file_time[4].number, 0);
        EXPECT_EQ(std::distance(fs::directory_iterator(f.folder.path()), fs::directory_iterator()),
                  1);
    }
}

}  // namespace

namespace {

TEST(WorkbookFlow, SheetCountAddsOnlyWhatIsMissing) {
    const struct {
        int in_new_workbook, ensured, expected;
    } cases[] = {{1, 2, 2}, {3, 2, 3}, {1, 3, 3}, {2, 3, 3}, {4, 3, 4}};
    for (const auto& c : cases) {
        excel_application excel;
        excel.SetSheetsInNewWorkbook(c.in_new_workbook);
        excel.AddWorkbook();
        excel_worksheets sheets = excel.GetWorksheets();
        ensure_sheet_count(sheets, c.ensured);
        EXPECT_EQ(sheets.GetCount(), c.expected) << c.in_new_workbook << " " << c.ensured;
    }
}

}  // namespace
