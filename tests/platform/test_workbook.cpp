// The workbook layer: small workbooks saved and read back with openpyxl.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/workbook.h"
#include "support/temp_folder.h"
#include "support/test_services.h"
#include "support/xlsx_reader.h"

namespace {

struct saved_workbook {
    temp_folder folder;
    fs::path path = folder.path() / "book.xls";
};

TEST(Workbook, ColumnLettersContinuePastIV) {
    const struct {
        int column;
        const char* letters;
    } cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},     {38, "AL"},     {40, "AN"},
                 {52, "AZ"},  {53, "BA"},   {256, "IV"},    {257, "IW"},    {300, "KN"},
                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}, {20000, "XFD"}, {0, "A"}};
    for (const auto& c : cases) EXPECT_EQ(make_column_letters(c.column), c.letters) << c.column;
}

TEST(Workbook, ValuesKeepTheirTypesAndTypedTextRules) {
    saved_workbook out;
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    excel_worksheet sheet = sheets.GetItem(1);
    sheet.SetName("断面検定");
    variant_table table(2, 6);
    table.set(0, 0, make_long_variant(12));
    table.set(0, 1, make_double_variant(0.125));
    table.set(0, 2, make_string_variant("'0012"));
    table.set(0, 3, make_string_variant("1/12"));
    table.set(0, 4, make_string_variant("-3.5"));
    table.set(0, 5, make_string_variant("柱c105"));
    table.set(1, 0, make_double_variant(std::numeric_limits<double>::quiet_NaN()));
    table.set(1, 1, make_double_variant(std::numeric_limits<double>::infinity()));
    table.set(1, 2, make_string_variant("-"));
    table.set(1, 3, make_string_variant("1e3"));
    table.set(1, 4, make_string_variant("'"));
    sheet.GetRange("B2", "G3").SetValue2(table);
    excel_cells cells = sheet.GetCells();
    cells.SetItem(1, 1, make_string_variant("全角　テキスト"));
    cells.SetItem(5, 2, make_bool_variant(true));
    cell_variant not_finite;  // built by hand, past make_double_variant
    not_finite.kind = cell_variant::type::real;
    not_finite.number = -std::numeric_limits<double>::infinity();
    cells.SetItem(5, 3, not_finite);
    const std::string digits(400, '9');  // too long for a double: stays text, never 1.797e308
    cells.SetItem(6, 1, make_string_variant(digits));
    cells.SetItem(6, 2, make_string_variant("20000000000000"));  // a long number stays a number
    ASSERT_TRUE(sheet.SaveAs(out.path));

    const xlsx_contents book(out.path);
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"], "断面検定");
    const struct {
        const char* cell;
        const char* value;
    } expected[] = {{"A1", "s:全角　テキスト"},
                    {"B2", "n:12.0"},
                    {"C2", "n:0.125"},
                    {"D2", "s:0012"},
                    {"E2", "s:1/12"},
                    {"F2", "n:-3.5"},
                    {"G2", "s:柱c105"},
                    {"B3", "s:-"},
                    {"C3", "s:-"},
                    {"D3", "s:-"},
                    {"E3", "s:1e3"},
                    {"F3", ""},
                    {"B5", "b:True"},
                    {"C5", "s:-"},
                    {"B6", "n:20000000000000.0"}};
    for (const auto& e : expected)
        EXPECT_EQ(book[std::string("断面検定!") + e.cell], e.value) << e.cell;
    EXPECT_EQ(book["断面検定!A6"], "s:" + digits);
}

TEST(Workbook, ScalarFillsEveryCellOfARangeAndTablesAreCutToTheRange) {
    saved_workbook out;
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheet sheet = excel.GetWorksheets().GetItem(1);
    sheet.GetRange("A1:B2").SetValue2(make_double_variant(2.5));
    variant_table table(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) table.set(r, c, make_long_variant(10 * r + c));
    sheet.GetRange("D1", "E2").SetValue2(table);
    ASSERT_TRUE(sheet.SaveAs(out.path));
    const xlsx_contents book(out.path);
    for (const char* cell : {"A1", "A2", "B1", "B2"})
        EXPECT_EQ(book[std::string("Sheet1!") + cell], "n:2.5");
    EXPECT_EQ(book["Sheet1!E2"], "n:11.0");
    EXPECT_EQ(book["Sheet1!F1"], "");
    EXPECT_EQ(book["Sheet1!D3"], "");
}

TEST(Workbook, FormatsFontsColoursAndWidths) {
    saved_workbook out;
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheet sheet = excel.GetWorksheets().GetItem(1);
    excel_cells cells = sheet.GetCells();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column)
            cells.SetItem(row, column, make_double_variant(row + column / 8.0));
    sheet.GetRange("C:D").SetNumberFormat("0.00");
    sheet.GetRange("A:D").SetColumnWidth(8.0);
    sheet.GetRange("B:B").SetColumnWidth(5.25);
    sheet.GetRange("A1", "B2").SetShrinkToFit(true);
    excel_font font = sheet.GetUsedRange().GetFont();
    font.SetSize("10");
    font.SetName("ＭＳ 明朝");
    excel_font title = sheet.GetRange("A1", "A1").GetFont();
    title.SetSize("15");
    title.SetColorIndex(3);
    sheet.GetRange("B1").GetInterior().SetColorIndex(6);
    sheet.GetRange("B2").GetInterior().SetColorIndex(1);
    // A cell written after a whole-column format takes the column's format.
    cells.SetItem(9, 3, make_double_variant(1.0 / 3.0));
    ASSERT_TRUE(sheet.SaveAs(out.path));

    const xlsx_contents book(out.path);
    EXPECT_EQ(book["Sheet1!A1.font"], "ＭＳ 明朝/15.0/FFFF0000");
    EXPECT_EQ(book["Sheet1!D4.font"], "ＭＳ 明朝/10.0/theme:1");
    EXPECT_EQ(book["Sheet1!B1.fill"], "FFFFFF00");
    EXPECT_EQ(book["Sheet1!B2.fill"], "FF000000");
    EXPECT_EQ(book["Sheet1!C3.format"], "0.00");
    EXPECT_EQ(book["Sheet1!C9.format"], "0.00");
    EXPECT_EQ(book["Sheet1!B3.format"], "General");
    EXPECT_EQ(book["Sheet1!B2.shrink"], "1");
    EXPECT_FALSE(book.has("Sheet1!C3.shrink"));
    // Widths are stored with the format's padding of about 0.71 characters.
    EXPECT_NEAR(std::stod(book["Sheet1!width.A"]), 8.71, 0.05);
    EXPECT_NEAR(std::stod(book["Sheet1!width.B"]), 5.96, 0.05);
    EXPECT_NEAR(std::stod(book["Sheet1!width.C"]), 8.71, 0.05);
    EXPECT_EQ(book["Sheet1!width.D"], book["Sheet1!width.A"]);
}

TEST(Workbook, GridsAndFramesApplyInCallOrder) {
    saved_workbook out;
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheet sheet = excel.GetWorksheets().GetItem(1);
    excel_cells cells = sheet.GetCells();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 3; ++column)
            cells.SetItem(row, column, make_long_variant(row));
    excel_borders grid = sheet.GetRange("A1", "C4").GetBorders();
    grid.SetLineStyle(xlContinuous);
    grid.SetWeight(xlHairline);
    // A thin frame after the hairline grid: its edges are thin, the inner lines stay hairline.
    sheet.GetRange("A1", "B2").BorderAround(xlContinuous, xlThin, 1);
    ASSERT_TRUE(sheet.SaveAs(out.path));

    const xlsx_contents book(out.path);
    const std::string thin = "thin/FF000000", hair = "hair/auto:True";
    // left, top, right, bottom
    EXPECT_EQ(book["Sheet1!A1.border"], thin + "," + thin + "," + hair + "," + hair);
    EXPECT_EQ(book["Sheet1!B2.border"], hair + "," + hair + "," + thin + "," + thin);
    EXPECT_EQ(book["Sheet1!C2.border"],
              thin + "," + hair + "," + hair + "," + hair);  // facing the frame
    EXPECT_EQ(book["Sheet1!B3.border"], hair + "," + thin + "," + hair + "," + hair);
    EXPECT_EQ(book["Sheet1!C4.border"], hair + "," + hair + "," + hair + "," + hair);
}

TEST(Workbook, PageSetupPanesAndPageBreaks) {
    saved_workbook out;
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    sheets.Add(1);
    ASSERT_EQ(sheets.GetCount(), 2);
    excel_worksheet first = sheets.GetItem(1);
    excel_worksheet second = sheets.GetItem(2);
    first.SetName("最大応力");
    second.SetName("断面検定");
    for (int row = 1; row <= 60; ++row) {
        first.GetCells().SetItem(row, 1, make_long_variant(row));
        second.GetCells().SetItem(row, 1, make_long_variant(row));
    }
    excel_page_setup page = first.GetPageSetup();
    page.SetPrintArea("$A:$AN");
    page.SetPrintTitleRows("$1:$4");
    page.SetZoom(make_bool_variant(false));
    page.SetFitToPagesTall(make_bool_variant(false));
    page.SetLeftMargin(excel.InchesToPoints(0.787));
    page.SetRightMargin(excel.InchesToPoints(0.787));
    page.SetTopMargin(excel.InchesToPoints(0.59));
    page.SetBottomMargin(excel.InchesToPoints(0.393));
    excel_page_setup other = second.GetPageSetup();
    other.SetZoom(make_long_variant(50));
    other.SetOrientation(xlLandscape);
    other.SetPaperSize(xlPaperA4);
    second.GetRange("A21", "A21").SetPageBreak(xlPageBreakManual);
    second.GetRange("A41").SetPageBreak(xlPageBreakManual);
    first.Activate();
    excel_window window = excel.GetWindow();
    window.SetSplitRow(4);
    window.SetFreezePanes(true);
    second.Activate();
    window.SetSplitRow(6);
    window.SetFreezePanes(true);
    ASSERT_TRUE(first.SaveAs(out.path));

    const xlsx_contents book(out.path);
    EXPECT_EQ(book["sheets"], "最大応力|断面検定");
    EXPECT_EQ(book["active"], "2");
    EXPECT_EQ(book["最大応力!print_area"], "$A:$AN");
    EXPECT_EQ(book["最大応力!print_title_rows"], "$1:$4");
    EXPECT_EQ(book["最大応力!fit_to_page"], "True");
    EXPECT_EQ(book["最大応力!fit_width"], "1");
    EXPECT_EQ(book["最大応力!fit_height"], "0");
    EXPECT_EQ(book["最大応力!margins"], "0.787,0.787,0.590,0.393");
    EXPECT_EQ(book["最大応力!freeze"], "A5");
    EXPECT_EQ(book["最大応力!orientation"], "portrait");
    EXPECT_EQ(book["断面検定!fit_to_page"], "False");
    EXPECT_EQ(book["断面検定!scale"], "50");
    EXPECT_EQ(book["断面検定!orientation"], "landscape");
    EXPECT_EQ(book["断面検定!paper"], "9");
    EXPECT_EQ(book["断面検定!freeze"], "A7");
    EXPECT_EQ(book["断面検定!row_breaks"], "20,40");
}

TEST(Workbook, SheetsOfANewWorkbookAndBadAddresses) {
    excel_application excel;
    excel.SetSheetsInNewWorkbook(3);
    excel.AddWorkbook();
    excel_worksheets sheets = excel.GetWorksheets();
    EXPECT_EQ(sheets.GetCount(), 3);
    EXPECT_EQ(sheets.GetItem(3).GetName(), "Sheet3");
    excel_worksheet sheet = sheets.GetItem(1);
    for (const char* bad : {"", "A0", "1A", "A1:", "$", "XFE1", "A1048577"}) {
        EXPECT_FALSE(sheet.GetRange(bad).valid()) << bad;
    }
    EXPECT_TRUE(sheet.GetRange("$C$3:$AB$12").valid());
    sheet.GetRange("A0").SetValue2(make_long_variant(1));  // ignored
    EXPECT_TRUE(sheet.value(1, 1).is_empty());
}

TEST(Workbook, SortIsStableOverWholeRowsInByteOrder) {
    saved_workbook out;
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheet sheet = excel.GetWorksheets().GetItem(1);
    const char* keys[] = {"b", "ア", "a", "b", "10"};
    for (int row = 1; row <= 5; ++row) {
        sheet.GetCells().SetItem(row, 1, make_string_variant(keys[row - 1]));
        sheet.GetCells().SetItem(row, 2, make_long_variant(row));
    }
    sheet.GetRange("B1").GetInterior().SetColorIndex(3);  // the format moves with its row
    sheet.GetRange("A1", "B5").Sort(sheet.GetRange("A1"), xlAscending);
    const char* sorted[] = {"10", "a", "b", "b", "ア"};
    const int numbers[] = {5, 3, 1, 4, 2};
    for (int row = 1; row <= 5; ++row) {
        const cell_variant key = sheet.value(row, 1);
        if (row == 1)
            EXPECT_EQ(key.kind, cell_variant::type::real);
        else
            EXPECT_EQ(key.text, sorted[row - 1]);
        EXPECT_EQ(sheet.value(row, 2).number, numbers[row - 1]);
    }
    ASSERT_TRUE(sheet.SaveAs(out.path));
    const xlsx_contents book(out.path);
    EXPECT_EQ(book["Sheet1!B3.fill"], "FFFF0000");
    EXPECT_FALSE(book.has("Sheet1!B1.fill"));
}

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(path_to_utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// TMPDIR pointed at a folder of the test while it runs.
struct shared_temporary_folder {
    temp_folder folder;
    std::optional<std::string> saved;
    shared_temporary_folder() {
        if (const char* value = std::getenv("TMPDIR")) saved = value;
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    ~shared_temporary_folder() {
        if (saved) {
            setenv("TMPDIR", saved->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
};

// A save writes only beside its target, through a temporary file of a name no one can
// guess: links planted in the shared temporary folder under the names of the process id and
// a counter make it overwrite no other file, and a killed save's temporary file is removed
// by the next save. A save that fails leaves no file anywhere and keeps the old workbook.
TEST(Workbook, SaveWritesBesideItsTargetOnlyAndLeavesNothingWhenItFails) {
    temp_folder elsewhere;
    saved_workbook out;
    shared_temporary_folder shared;
    const fs::path victim = elsewhere.path() / "victim.txt";
    ASSERT_TRUE(write_file_bytes(victim, "keep me"));
    const std::string pid = std::to_string(::getpid());
    for (int counter = 0; counter < 64; ++counter)
        fs::create_symlink(victim, shared.folder.path() / ("vesk-workbook." + pid + "." +
                                                           std::to_string(counter) + ".xlsx"));
    const std::vector<std::string> planted = entries(shared.folder.path());

    const std::string killed_save = ".book.xls.0123456789abcdef.tmp";
    ASSERT_TRUE(write_file_bytes(out.folder.path() / killed_save, std::string(1 << 20, 'x')));
    fs::last_write_time(out.folder.path() / killed_save,
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheet sheet = excel.GetWorksheets().GetItem(1);
    sheet.GetCells().SetItem(1, 1, make_long_variant(7));
    ASSERT_TRUE(sheet.SaveAs(out.path));
    const xlsx_contents book(out.path);
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book.number("Sheet1", 1, 1), 7.0);
    EXPECT_EQ(read_file_bytes(victim), "keep me");
    EXPECT_EQ(entries(shared.folder.path()), planted);
    EXPECT_EQ(entries(out.folder.path()), std::vector<std::string>{"book.xls"});

    fs::create_directory(out.folder.path() / "folder.xls");
    const fs::path failing[] = {
        out.folder.path() / "no such folder" / "book.xls",  // no temporary file can be made
        out.folder.path() / "folder.xls",                   // nothing replaces a folder
    };
    for (const fs::path& target : failing) {
        EXPECT_FALSE(sheet.SaveAs(target)) << target;
        EXPECT_EQ(entries(out.folder.path()), (std::vector<std::string>{"book.xls", "folder.xls"}));
        EXPECT_TRUE(fs::is_empty(out.folder.path() / "folder.xls"));
        EXPECT_EQ(entries(shared.folder.path()), planted);
    }
    EXPECT_EQ(read_file_bytes(victim), "keep me");
}

TEST(Workbook, FailedSaveKeepsTheOldFile) {
    saved_workbook out;
    ASSERT_TRUE(write_file_bytes(out.path, "old workbook"));
    excel_application excel;
    excel.AddWorkbook();
    excel_worksheet sheet = excel.GetWorksheets().GetItem(1);
    sheet.GetCells().SetItem(1, 1, make_long_variant(1));
    struct failing_sink : byte_sink {
        bool write(const char*, std::size_t) override { return false; }
        bool finish() override { return false; }
    };
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    const bool saved = sheet.SaveAs(out.path);
    set_sink_factory_for_tests(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(read_file_bytes(out.path).value_or(""), "old workbook");
    EXPECT_EQ(std::distance(fs::directory_iterator(out.folder.path()), fs::directory_iterator()),
              1);
    EXPECT_FALSE(remove_old_workbook(out.path));
    EXPECT_TRUE(remove_old_workbook(out.folder.path()));
    EXPECT_FALSE(remove_old_workbook(out.folder.path() / "missing.xls"));
}

}  // namespace
