// Batch-print tables: the printable sheets, the print order and its carry-over, the sheet
// rows by name, and the job lists of the batch print and of the DXF export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/document.h"
#include "sheet_model.h"

namespace {

// Sheets A, B, C as X lines, every flag 1, the tables allocated from the sheets.
void prepare(sheet_model& m, const std::vector<std::string>& sheets,
             const std::vector<std::string>& cases) {
    m.cases(cases);
    m.done();
    for (std::size_t i = 0; i < sheets.size(); ++i) m.xline(sheets[i], static_cast<double>(i));
    m.doc.count_printable_sheets();
    m.doc.alloc_side_table(0, 3);
    m.doc.alloc_side_table(0, 4);
    m.doc.restore_print_order(0, {});
    m.doc.rebuild_sheet_rows(0, 12, nullptr);
    m.doc.rebuild_case_rows(0, 12, nullptr);
    for (int k = 1; k <= 12; ++k) m.doc.m_print_item[k].flag = 0;
}

struct job {
    int kind, index, item, load_case, type;
    bool operator==(const job&) const = default;
};

std::vector<job> jobs_of(const CveskplotDoc& d) {
    std::vector<job> jobs;
    for (int j = 1; j <= d.m_print_job.count(); ++j) {
        const print_job& p = d.m_print_job[j];
        jobs.push_back({p.sheet_kind, p.sheet_index, p.display_item, p.load_case, p.sheet_type});
    }
    return jobs;
}

void PrintTo(const job& j, std::ostream* out) {
    *out << "{" << j.kind << "," << j.index << "," << j.item << "," << j.load_case << "," << j.type
         << "}";
}

}  // namespace

TEST(PrintTables, ItemsOneAndNineGiveTitlesAndSheetsInPrintOrder) {
    sheet_model m;
    prepare(m, {"A", "B", "C"}, {"長期"});
    m.doc.m_xline[2].sheet_type = 3;
    m.doc.m_print_item[1].flag = 1;
    m.doc.m_print_item[9].flag = 1;
    m.doc.build_print_jobs();
    const std::vector<job> expected = {
        {0, 0, 1, 0, 1},  {1, 1, 1, 0, 0},  {1, 2, 1, 0, 3},  {1, 3, 1, 0, 0},
        {0, 0, 9, 0, 1},  {1, 1, 9, 0, 0},  {1, 2, 9, 0, 3},  {1, 3, 9, 0, 0},
        {0, 0, 10, 0, 1}, {1, 1, 10, 0, 0}, {1, 2, 10, 0, 3}, {1, 3, 10, 0, 0},
    };
    EXPECT_EQ(jobs_of(m.doc), expected);
}

TEST(PrintTables, PerCaseItemsRunCasesOutsideSheetsAndTheEnvelopeOnlyForItemFour) {
    sheet_model m;
    prepare(m, {"A", "B"}, {"長期", "地震EX"});
    m.doc.m_print_item[4].flag = 1;
    m.doc.m_print_item[5].flag = 1;
    m.doc.build_print_jobs();
    const std::vector<job> expected = {
        {0, 0, 4, 0, 1}, {1, 1, 4, 1, 0}, {1, 2, 4, 1, 0}, {1, 1, 4, 2, 0},
        {1, 2, 4, 2, 0}, {1, 1, 4, 3, 0}, {1, 2, 4, 3, 0}, {0, 0, 5, 0, 1},
        {1, 1, 5, 1, 0}, {1, 2, 5, 1, 0}, {1, 1, 5, 2, 0}, {1, 2, 5, 2, 0},
    };
    EXPECT_EQ(jobs_of(m.doc), expected);
}

TEST(PrintTables, ItemsElevenAndTwelveUseTheirOwnCodes) {
    sheet_model m;
    prepare(m, {"A"}, {"長期"});
    m.doc.m_print_item[11].flag = 1;
    m.doc.m_print_item[12].flag = 1;
    m.doc.m_sheet_select[12][1].flag = 0;  // item 12 not on sheet A
    m.doc.build_print_jobs();
    const std::vector<job> expected = {{0, 0, 12, 0, 1}, {1, 1, 13, 0, 0}, {0, 0, 13, 0, 1}};
    EXPECT_EQ(jobs_of(m.doc), expected);
}

TEST(PrintTables, OnePredicateKeepsRowsNamesAndOrderAligned) {
    sheet_model m;
    m.done();
    m.xline("X1", 0, 0);
    m.xline("X2", 1, 2);      // hardware output: printed
    m.xline("X3", 2, 1);      // not printed
    m.floor("FL1", 0, 0, 2);  // floor level with hardware output: not printed
    m.floor("FL2", 3, 3, 0);
    m.sheet("S1", "s.mem", 0, 0, 2);
    m.doc.count_printable_sheets();
    m.doc.alloc_side_table(0, 3);
    m.doc.restore_print_order(0, {});
    m.doc.rebuild_sheet_rows(0, 12, nullptr);
    const std::vector<std::string> expected = {"X1", "X2", "FL2", "S1"};
    ASSERT_EQ(m.doc.m_sheet_row_count, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(m.doc.m_sheet_select[0][i].text, expected[i - 1]);
        EXPECT_EQ(m.doc.m_print_order[i].text, expected[i - 1]);
    }
    m.doc.build_sheet_jobs();
    ASSERT_EQ(m.doc.m_print_job.count(), 4);
    EXPECT_EQ(m.doc.m_print_job[3].sheet_kind, 3);
    EXPECT_EQ(m.doc.m_print_job[3].sheet_index, 2);
    EXPECT_EQ(m.doc.m_print_job[4].sheet_kind, 4);
}

TEST(PrintTables, ASavedOrderIsKeptOnlyWhileItStillCoversTheSheets) {
    struct order_case {
        int count;
        std::vector<std::string> saved;
        std::vector<std::string> expected;
    };
    const order_case cases[] = {
        {3, {"FL1", "X1", "Y1"}, {"FL1", "X1", "Y1"}},  // kept
        {3, {"FL1", "X9", "Y1"}, {"X1", "Y1", "FL1"}},  // a renamed line: rebuilt
        {2, {"FL1", "X1"}, {"X1", "Y1", "FL1"}},        // wrong count: rebuilt
        {0, {}, {"X1", "Y1", "FL1"}},
    };
    for (const auto& c : cases) {
        sheet_model m;
        m.done();
        m.xline("X1", 0);
        m.yline("Y1", 0);
        m.floor("FL1", 0, 0);
        m.floor("FL9", 1, 1, 2);  // not printable: need not be in the saved order
        m.doc.count_printable_sheets();
        m.doc.alloc_side_table(0, 3);
        std::vector<print_row> saved(1);
        for (const auto& name : c.saved) saved.emplace_back().text = name;
        m.doc.restore_print_order(c.count, saved);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(m.doc.m_print_order[i].text, c.expected[i - 1]) << c.count;
    }
}

TEST(PrintTables, SheetRowFlagsFollowTheirNames) {
    sheet_model m;
    prepare(m, {"A", "B"}, {"長期"});
    m.doc.m_sheet_select[3][2].flag = 0;  // item 3 off on B
    m.doc.m_sheet_select[12][2].flag = 0;
    std::vector<print_row> old[13];
    for (int k = 0; k < 13; ++k) old[k] = m.doc.m_sheet_select[k];
    // A is renamed C: only B finds its old row
    m.doc.m_xline[1].name = "C";
    m.doc.alloc_side_table(0, 3);
    m.doc.rebuild_sheet_rows(2, 11, old);
    EXPECT_EQ(m.doc.m_sheet_select[0][1].text, "C");
    EXPECT_EQ(m.doc.m_sheet_select[3][1].flag, 1);
    EXPECT_EQ(m.doc.m_sheet_select[3][2].flag, 0);
    EXPECT_EQ(m.doc.m_sheet_select[12][2].flag, 1);  // columns past 11 are not carried over
    // the table itself may be passed as the old table
    m.doc.rebuild_sheet_rows(2, 12, m.doc.m_sheet_select);
    EXPECT_EQ(m.doc.m_sheet_select[3][2].flag, 0);
}

TEST(PrintTables, NamesThatMatchNoSheetGiveKindZero) {
    sheet_model m;
    prepare(m, {"A", "B"}, {"長期"});
    m.doc.m_print_order[2].text = "gone";
    m.doc.build_sheet_jobs();
    EXPECT_EQ(m.doc.m_print_job[1].sheet_kind, 1);
    EXPECT_EQ(m.doc.m_print_job[2].sheet_kind, 0);
    EXPECT_EQ(m.doc.m_print_job[2].sheet_index, 0);
    // the batch print gives no job for a print-order name that no sheet row has
    m.doc.m_print_item[1].flag = 1;
    m.doc.build_print_jobs();
    EXPECT_EQ(m.doc.m_print_job.count(), 2);  // title and A
}
