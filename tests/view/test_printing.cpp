// Printing on a recording print session: the single sheet, the batch job list with its
// title pages, paper per sheet, split sheets and half-page pairs, the batch command, and
// the data dump of a small listing.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/dialog_data.h"
#include "support/recording_progress.h"
#include "support/scripted_ui_check.h"
#include "view_fixture.h"

namespace {

// A host whose print command prints the view on a recording session.
struct print_host : fake_view_host {
    CveskplotView* view = nullptr;
    recording_print_session session{page_setup{paper_size::a4, page_orientation::portrait}};
    int print_commands = 0;
    void print_command() override {
        ++print_commands;
        view->print_through(session);
    }
};

// Four X lines with a column each; sheet types are set per test.
struct print_model : sheet_model {
    print_host host;
    CveskplotView view{&doc, &host};

    print_model() {
        host.view = &view;
        doc.m_case_group = {0};
        for (int k = 0; k < 4; ++k) {
            node(2 * k + 1, k * 3.0, 0, 0);
            node(2 * k + 2, k * 3.0, 0, 3);
            xline("X" + std::to_string(k + 1), k * 3.0);
            member(k + 1, 2 * k + 1, 2 * k + 2, "c105");
        }
        cases({"長期"});
        doc.m_file_name = "house.dat";
        done();
        for (int kind = 1; kind <= 4; ++kind) doc.build_sheet_membership(kind);
        doc.m_loaded = 1;
    }
    void jobs(const std::vector<print_job>& list) {
        doc.m_print_job.hold(0);
        for (const print_job& job : list) doc.m_print_job.push_back(job);
        doc.m_print_job.set_count(static_cast<int>(list.size()));
    }
    const std::vector<recorded_document>& batch() {
        view.m_print_mode = 2;
        view.print_through(host.session);
        return host.session.documents();
    }
};

print_job title(int item) { return print_job{0, 0, item, 0, 1}; }
print_job sheet(int index, int item, int type) { return print_job{1, index, item, 0, type}; }

bool page_has_text(const recorded_page& page, const std::string& text) {
    return std::any_of(page.operations.begin(), page.operations.end(),
                       [&](const recorded_operation& op) {
                           return op.kind == operation_kind::text && op.text == text;
                       });
}

constexpr page_setup a4_portrait{paper_size::a4, page_orientation::portrait};
constexpr page_setup a4_landscape{paper_size::a4, page_orientation::landscape};
constexpr page_setup a3_landscape{paper_size::a3, page_orientation::landscape};

TEST(BatchPrint, HalfPagePairsTitlePagesAndPaperPerSheet) {
    print_model m;
    m.jobs({title(2), sheet(1, 2, 7), sheet(2, 2, 7), sheet(3, 2, 7), title(3), sheet(4, 3, 2),
            sheet(1, 3, 0)});
    const auto& documents = m.batch();
    ASSERT_EQ(documents.size(), 2u) << "one document per display item, no empty framework document";
    EXPECT_EQ(documents[0].name, "部材番号");
    EXPECT_EQ(documents[1].name, "断面記号");
    const auto& first = documents[0].pages;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(page_has_text(first[0], "部材番号"));
    EXPECT_TRUE(page_has_text(first[1], "X1通り")) << "upper half";
    EXPECT_TRUE(page_has_text(first[1], "X2通り")) << "lower half";
    EXPECT_TRUE(page_has_text(first[2], "X3通り"));
    EXPECT_FALSE(page_has_text(first[2], "X4通り"));
    for (const recorded_page& page : first) EXPECT_EQ(page.setup, a4_portrait);
    const auto& second = documents[1].pages;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(page_has_text(second[0], "断面記号"));
    EXPECT_EQ(second[1].setup, a3_landscape);
    EXPECT_EQ(second[2].setup, a4_landscape);
    EXPECT_TRUE(documents[0].ended && documents[1].ended);
    EXPECT_TRUE(m.host.session.refused_calls().empty());
    EXPECT_TRUE(m.host.session.stray_operations().empty());
    EXPECT_EQ(m.view.m_print_mode, 0);
}

TEST(BatchPrint, SplitSheetPrintsEachPageWithItsCount) {
    print_model m;
    m.jobs({title(1), sheet(1, 1, 9)});
    const auto& pages = m.batch().at(0).pages;
    ASSERT_EQ(pages.size(), 5u);
    for (int page = 1; page <= 4; ++page) {
        EXPECT_EQ(pages[page].setup, a4_portrait);
        EXPECT_TRUE(page_has_text(pages[page], "X1通り(" + std::to_string(page) + "/4)")) << page;
    }
}

TEST(BatchPrint, CommandBuildsTheJobsShowsTheAdvertisementAndPrints) {
    print_model m;
    for (print_row& row : m.doc.m_print_item) row.flag = 0;
    scripted_ui ui;
    ui.expect_prompt("印刷する項目がありません");
    m.view.OnBatchPrintAll();
    EXPECT_EQ(m.host.print_commands, 0) << "an empty job list prints nothing";
    EXPECT_TRUE(m.host.session.documents().empty());

    m.doc.m_print_item[1].flag = 1;
    m.doc.m_print_item[3].flag = 1;
    ui.expect_dialog("waku", [](modal_dialog&) { return IDOK; });
    m.view.OnBatchPrintAll();
    expect_script_done(ui);
    ASSERT_EQ(m.host.session.documents().size(), 2u);
    EXPECT_EQ(m.host.session.documents()[0].name, "節点番号");
    EXPECT_EQ(m.host.session.documents()[1].name, "断面記号");
    EXPECT_TRUE(page_has_text(m.host.session.documents()[1].pages.at(0), "断面記号"));
}

// The batch print recomputes the members before it builds its jobs, so that it prints the
// ratios of the settings now in force: a stale combined ratio is recomputed (to 0: no forces).
TEST(BatchPrint, CommandRecomputesTheMembersFirst) {
    print_model m;
    for (print_row& row : m.doc.m_print_item) row.flag = 0;
    m.doc.m_member[1].max_combined_long[0] = 9.0;
    scripted_ui ui;
    ui.expect_prompt("印刷する項目がありません");
    m.view.OnBatchPrintAll();
    expect_script_done(ui);
    EXPECT_EQ(m.doc.m_member[1].max_combined_long[0], 0.0);
}

// The batch walks the view through its jobs; the screen then shows its own sheet again.
TEST(BatchPrint, ScreenShowsAgainTheSheetItemAndCaseOfBefore) {
    print_model m;
    m.doc.m_print_item[1].flag = 1;
    m.doc.m_print_item[3].flag = 1;
    m.view.m_sheet_kind = 1;
    m.view.m_sheet_index = 3;
    m.view.m_item = 5;
    m.view.m_stress_state = 2;
    scripted_ui ui;
    ui.expect_dialog("waku", nullptr);
    recording_progress progress;
    m.view.OnBatchPrintAll();
    expect_script_done(ui);
    const std::size_t batch_documents = m.host.session.documents().size();
    ASSERT_GE(batch_documents, 2u);
    // One long work over the jobs, a step per job.
    expect_one_work(progress, "連続印刷", false);
    const int jobs = m.doc.m_print_job.rows();
    EXPECT_EQ(static_cast<int>(progress.fractions.size()), jobs);
    EXPECT_EQ(progress.calls.at(1).rfind("step ", 0), 0u);
    EXPECT_NE(progress.calls.at(jobs).find(strprintf(" %d/%d", jobs, jobs)), std::string::npos);
    EXPECT_EQ(m.view.m_sheet_kind, 1);
    EXPECT_EQ(m.view.m_sheet_index, 3);
    EXPECT_EQ(m.view.m_item, 5);
    EXPECT_EQ(m.view.m_stress_state, 2);
    EXPECT_EQ(m.view.m_print_mode, 0);
    EXPECT_GT(m.host.invalidations, 0);
    EXPECT_GT(m.host.updates, 0);
    // The next single print prints the sheet on screen.
    m.view.OnCommand(57607);
    ASSERT_EQ(m.host.session.documents().size(), batch_documents + 1);
    const recorded_document& single = m.host.session.documents().back();
    EXPECT_EQ(single.name, "house.dat");
    EXPECT_TRUE(page_has_text(single.pages.at(0), "X3通り"));
}

TEST(SinglePrint, DialogPresetIsThePaperOfTheShownSheet) {
    const struct {
        int sheet_type;
        page_setup setup;
    } cases[] = {{0, a4_landscape},
                 {1, a4_portrait},
                 {2, a3_landscape},
                 {3, page_setup{paper_size::a3, page_orientation::portrait}},
                 {9, a3_landscape}};  // split sheets show as A3 landscape on screen
    for (const auto& c : cases) {
        print_model m;
        m.doc.m_xline[2].sheet_type = c.sheet_type;
        m.view.m_sheet_kind = 1;
        m.view.m_sheet_index = 2;
        page_setup setup{};
        ASSERT_TRUE(m.view.shown_sheet_paper(setup)) << c.sheet_type;
        EXPECT_EQ(setup, c.setup) << c.sheet_type;
    }
    print_model m;
    page_setup setup{};
    EXPECT_FALSE(m.view.shown_sheet_paper(setup)) << "no sheet shown";
    m.view.m_sheet_kind = 1;
    m.view.m_sheet_index = 1;
    m.doc.m_loaded = 0;
    EXPECT_FALSE(m.view.shown_sheet_paper(setup)) << "no model";
}

TEST(SinglePrint, TheShownSheetOnTheDialogsPaperAndNothingWithoutAModel) {
    print_model m;
    m.view.m_sheet_kind = 1;
    m.view.m_sheet_index = 2;
    m.view.OnCommand(57607);
    ASSERT_EQ(m.host.session.documents().size(), 1u);
    const recorded_document& document = m.host.session.documents()[0];
    EXPECT_EQ(document.name, "house.dat");
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.pages[0].setup, a4_portrait);
    EXPECT_TRUE(page_has_text(document.pages[0], "X2通り"));

    m.doc.m_loaded = 0;
    m.view.OnCommand(57607);
    ASSERT_EQ(m.host.session.documents().size(), 2u);
    EXPECT_TRUE(m.host.session.documents()[1].pages.at(0).operations.empty());
}

// ---- data dump --------------------------------------------------------------------------

const std::string stars(72, '*');

struct dump_model : print_model {
    dump_model() {
        cases({"長期", "地震X"});
        doc.m_case_output = {0, 1, 0};
    }
    void listing(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        write("house.prn", text);
    }
    const std::vector<recorded_document>& dump() {
        view.m_print_mode = 3;
        view.print_through(host.session);
        return host.session.documents();
    }
};

std::vector<std::string> page_texts(const recorded_page& page) {
    std::vector<std::string> texts;
    for (const recorded_operation& op : page.operations)
        if (op.kind == operation_kind::text) texts.push_back(op.text);
    return texts;
}

TEST(DataDump, InputAndResultDocumentsWithTheChosenCasesOnly) {
    dump_model m;
    // the listing of a real run holds five star lines before the result sections
    m.listing({"入力の前書き",
               stars,
               "*** 節点データ",
               "  1  0.0",
               stars,
               stars,
               "結果",
               stars,
               stars,
               "*** 節点変位",
               "  ケース 長期",
               "  1  0.001",
               "*** 節点変位",
               "  ケース 地震X",
               "  1  0.009",
               "*** 支点反力",
               "長期",
               "  1  5.0",
               "*** 不明な見出し",
               "  残り",
               "*** 支点反力",
               "  ケース 長期",
               "  2  6.0"});
    const auto& documents = m.dump();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[1].name, "結果出力");
    ASSERT_EQ(documents[0].pages.size(), 2u);
    EXPECT_EQ(page_texts(documents[0].pages[0]),
              (std::vector<std::string>{"データダンプ(入力データ)"}));
    EXPECT_EQ(
        page_texts(documents[0].pages[1]),
        (std::vector<std::string>{"入力の前書き", stars, "*** 節点データ", "  1  0.0", stars}));
    ASSERT_EQ(documents[1].pages.size(), 2u);
    EXPECT_EQ(page_texts(documents[1].pages[0]),
              (std::vector<std::string>{"データダンプ(結果出力)"}));
    EXPECT_EQ(page_texts(documents[1].pages[1]),
              (std::vector<std::string>{stars, "結果", stars, "*** 節点変位", "  ケース 長期",
                                        "  1  0.001", "*** 支点反力", "  ケース 長期", "  2  6.0"}))
        << "the fifth star line opens filtering; 地震X is not chosen, 長期 at position 0 does not "
           "count, an unknown heading stops printing";
    const recorded_operation& first = documents[1].pages[1].operations.at(1);
    EXPECT_EQ(first.selected_font.face, "ＭＳ 明朝");
    EXPECT_EQ(first.selected_font.height, 14);
    EXPECT_EQ(first.points.at(0), (point{100, -114}));
    EXPECT_EQ(m.doc.m_case_output, (std::vector<int>{0, 1, 0}));
}

TEST(DataDump, ColumnsAndPagesOfALongListing) {
    dump_model m;
    std::vector<std::string> lines;
    for (int k = 1; k <= 571; ++k) lines.push_back("line " + std::to_string(k));
    m.listing(lines);
    const auto& pages = m.dump().at(0).pages;
    ASSERT_EQ(pages.size(), 3u);
    const auto at = [&](int page, const std::string& text) {
        for (const recorded_operation& op : pages[page].operations)
            if (op.kind == operation_kind::text && op.text == text) return op.points.at(0);
        return point{-1, -1};
    };
    EXPECT_EQ(at(1, "line 190"), (point{100, -100 - 14 * 190}));
    EXPECT_EQ(at(1, "line 191"), (point{700, -114}));
    EXPECT_EQ(at(1, "line 570"), (point{1300, -100 - 14 * 190}));
    EXPECT_EQ(at(2, "line 571"), (point{100, -114})) << "the 571st line starts page 2";
    EXPECT_EQ(of_kind(pages[1].operations, operation_kind::line).size(), 2u) << "column separators";
}

TEST(DataDump, CommandRefusesQelAsksForCasesAndReportsAMissingListing) {
    dump_model m;
    scripted_ui ui;
    m.doc.m_ext = "w5e";
    ui.expect_prompt(
        "データダンプはveskファイル用です\nqel-3のデータダンプはqel側で出力してください");
    m.view.OnCommand(32783);
    EXPECT_EQ(m.host.print_commands, 0);

    m.doc.m_ext = "dat";
    ui.expect_dialog("Cveskout_dlg", [](modal_dialog&) { return IDCANCEL; });
    m.view.OnCommand(32783);
    EXPECT_EQ(m.host.print_commands, 0) << "cancelled";

    ui.expect_dialog("Cveskout_dlg", [](modal_dialog& dialog) {
        auto& cases = dynamic_cast<Cveskout_dlg&>(dialog);
        EXPECT_EQ(cases.case_names, (std::vector<std::string>{"", "長期", "地震X"}));
        cases.checked = {0, 0, 1};
        return IDOK;
    });
    ui.expect_prompt("FilleOpenErr(prnfile)");
    m.view.OnCommand(32783);
    expect_script_done(ui);
    EXPECT_EQ(m.doc.m_case_output, (std::vector<int>{0, 0, 1}));
    ASSERT_EQ(m.host.session.documents().size(), 1u) << "an empty print document";
    EXPECT_EQ(m.host.session.documents()[0].pages.at(0).setup, a4_portrait);
    EXPECT_EQ(m.view.m_print_mode, 0);
}

TEST(DataDump, HeadingTest) {
    struct heading_case {
        bool before;
        const char* line;
        bool after;
    };
    const heading_case cases[] = {
        {false, "*** 節点変位", true},
        {true, "*** 何か", false},
        {false, "普通の行", false},
        {true, "普通の行", true},
        {false, "************************************************************************", true},
    };
    for (const heading_case& c : cases) {
        bool print = c.before;
        is_dump_heading(print, c.line);
        EXPECT_EQ(print, c.after) << c.line;
    }
}

}  // namespace
