// Every sheet of the sample house drawn with the display items 0 to 4: something plausible
// on each, inside the paper, with the drawn positions recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "rules/open_model.h"
#include "support/sample_house.h"
#include "model/model_fixture.h"
#include "support/scripted_ui_check.h"
#include "view_fixture.h"

namespace {

TEST(SampleHouse, EverySheetDrawsWithEachDisplayItem) {
    sample_house house;
    const temp_folder& folder = house.folder;
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, folder.path() / "house.dat"));
    expect_script_done(ui);
    ASSERT_GT(doc.m_member_sheet.count(), 0);

    fake_view_host host;
    CveskplotView view(&doc, &host);
    recording_canvas dc;
    const int counts[5] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(),
                           doc.m_member_sheet.count()};
    int sheets = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        ASSERT_GT(counts[kind], 0) << kind;
        for (int index = 1; index <= counts[kind]; ++index) {
            for (int item : {0, 1, 2, 3, 4}) {
                view.m_sheet_kind = kind;
                view.m_sheet_index = index;
                view.m_item = item;
                view.OnInitialUpdate();
                dc.take_operations();
                view.OnDraw(dc);
                const auto ops = dc.take_operations();
                const std::string where = std::to_string(kind) + "/" + std::to_string(index) +
                                          " item " + std::to_string(item);
                const text_size paper = view.scroll_size();
                int lines = 0, nodes = 0;
                for (const auto& op : ops) {
                    if (op.kind == operation_kind::line) ++lines;
                    if (op.kind == operation_kind::fill) ++nodes;
                    for (const point& p : op.points) {
                        ASSERT_TRUE(p.x >= -paper.width && p.x <= 2 * paper.width) << where;
                        ASSERT_TRUE(p.y <= paper.height && p.y >= -2 * paper.height) << where;
                    }
                }
                EXPECT_GT(lines, 0) << where;
                EXPECT_GT(nodes, 0) << where;
                int recorded = 0;
                for (int n = 1; n <= doc.m_node.count(); ++n)
                    if (doc.m_node[n].sheet_pos[0] != 0 || doc.m_node[n].sheet_pos[1] != 0)
                        ++recorded;
                EXPECT_EQ(recorded, nodes) << where;
                // members drawn lie on the paper, inside the margins' reach
                for (int i = 1; i <= doc.m_member.count(); ++i) {
                    const double* pos = doc.m_member[i].sheet_pos;
                    if (pos[0] == 0 && pos[1] == 0 && pos[2] == 0 && pos[3] == 0) continue;
                    for (int e = 0; e < 2; ++e) {
                        EXPECT_GE(pos[e], 0) << where;
                        EXPECT_LE(pos[e], paper.width) << where;
                        EXPECT_LE(pos[2 + e], 0) << where;
                        EXPECT_GE(pos[2 + e], -paper.height) << where;
                    }
                }
                if (item == 1) {
                    EXPECT_GT(dc.texts().size() + of_kind(ops, operation_kind::text).size(), 3u)
                        << where;
                }
            }
            ++sheets;
        }
    }
    EXPECT_EQ(sheets, counts[1] + counts[2] + counts[3] + counts[4]);
}

}  // namespace
