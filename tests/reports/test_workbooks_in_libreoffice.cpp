// The workbooks of the sample house open in LibreOffice: its headless Calc converts each to
// PDF; the page count and the orientation of the pages are checked. The PDFs stay in the
// build folder (workbook-pdf/) for a look.
#include <gtest/gtest.h>

#include <cstring>

#include "model/document.h"
#include "rules/open_model.h"
#include "support/ui_script.h"
#include "reports/eccentricity_workbook.h"
#include "reports/section_check_workbook.h"
#include "reports/workbook_fixture.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/xlsx_reader.h"

namespace {

TEST(WorkbooksInLibreOffice, SampleHouseConvertsToPdf) {
    sample_house house;
    CveskplotDoc doc;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, house.model));
    doc.recalc_members();
    auto done = [&](const char* suffix) {
        return completion(house.folder.path() / (std::string("house") + suffix));
    };
    ui.expect_prompt(done("断面検定.xlsx"))
        .expect_prompt("在来継手出力実行しますか？\r※エクセルファイルは上書きされます！")
        .expect_prompt(done("在来.xlsx"))
        .expect_prompt("偏心出力実行しますか？\r※エクセルファイルは上書きされます！")
        .expect_prompt(done("偏心.xlsx"))
        .expect_prompt("検定出力実行しますか？\r※エクセルファイルは上書きされます！")
        .expect_prompt(done("継手検定.xlsx"));
    write_section_check_workbook(doc);
    doc.OnCmdMsg(ID_WALL_FLOOR_CHECK);
    ecc_report eccentricity{};
    eccentricity.write_workbook(doc);
    // the joint data of the automatic initial settings, saved and read back by the report
    ASSERT_TRUE(doc.set_initial_joint_shapes());
    ASSERT_TRUE(doc.set_initial_anchor_data());
    doc.OnCmdMsg(ID_JOINT_CHECK);
    expect_script_done(ui);
    const fs::path folder = fs::path(VESK_BINARY_DIR) / "workbook-pdf";
    fs::create_directories(folder);

    const struct {
        const char* suffix;
        int pages;
        int first_landscape, landscape_pages;  // pages from 0
    } workbooks[] = {
        // 最大応力 portrait (no orientation set) on four pages, 断面検定 landscape on two.
        {"断面検定.xlsx", 6, 4, 2},
        {"在来.xlsx", 1, 0, 0},
        // six storey sheets on a page each; 偏心率 on four (storey 1's 59 rows run past one
        // page, then the breaks before storey 2 and before the stiffness ratios); 部変x and
        // 部変y on two each (no zoom: twelve columns of 6.5 are wider than the page here).
        {"偏心.xlsx", 14, 0, 0},
        // 最大応力 (eight load-case entries) landscape on three pages, then 引張検定 on four,
        // 柱頭柱脚チェック (headings only) on one and 曲げ検定 on five, portrait.
        {"継手検定.xlsx", 13, 0, 3},
    };
    // "断面検定.xlsx" gives house断面検定.pdf
    auto pdf_of = [&](const char* suffix) {
        return folder / ("house" + std::string(suffix, std::strlen(suffix) - 5) + ".pdf");
    };
    std::vector<fs::path> files;
    for (const auto& w : workbooks) {
        files.push_back(house.folder.path() / (std::string("house") + w.suffix));
        fs::remove(pdf_of(w.suffix));
    }
    ASSERT_TRUE(convert_to_pdf(files, folder));
    for (const auto& w : workbooks) {
        const fs::path pdf = pdf_of(w.suffix);
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        const pdf_pages pages = read_pdf_pages(pdf);
        EXPECT_EQ(pages.count, w.pages) << w.suffix;
        ASSERT_EQ(static_cast<int>(pages.landscape.size()), pages.count);
        for (int page = 0; page < pages.count; ++page)
            EXPECT_EQ(pages.landscape[page],
                      page >= w.first_landscape && page < w.first_landscape + w.landscape_pages)
                << w.suffix << " page " << page + 1;
    }
}

}  // namespace
