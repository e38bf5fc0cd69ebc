// The value items of every sheet of the sample house, for a load case, a short-term case
// and the envelope: texts appear where there are values and nothing lands off the paper.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/sample_house.h"
#include "model/model_fixture.h"
#include "support/scripted_ui_check.h"
#include "view_fixture.h"

namespace {

TEST(SampleHouseValues, EverySheetWithTheValueItems) {
    sample_house house;
    const temp_folder& folder = house.folder;
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(doc.load_model(folder.path() / "house.dat"));
    expect_script_done(ui);
    doc.m_short_display = 1;
    int seismic = 0;
    for (int k = 1; k <= doc.m_case_count; ++k)
        if (doc.m_case_name[k].find("EX") != std::string::npos) seismic = k;
    ASSERT_GT(seismic, 0);

    fake_view_host host;
    CveskplotView view(&doc, &host);
    recording_canvas dc;
    const int counts[5] = {0, doc.m_xline_count, doc.m_yline_count, doc.m_floor_count, doc.m_member_sheet_count};
    int value_texts[15] = {};
    for (int load_case : {1, seismic, doc.m_case_count + 1}) {
        for (int kind = 1; kind <= 4; ++kind) {
            for (int index = 1; index <= counts[kind]; ++index) {
                for (int item : {4, 5, 6, 7, 8, 11, 13, 14}) {
                    view.m_sheet_kind = kind;
                    view.m_sheet_index = index;
                    view.m_item = item;
                    view.m_stress_state = load_case;
                    view.OnInitialUpdate();
                    dc.take_operations();
                    view.OnDraw(dc);
                    const auto ops = dc.take_operations();
                    const text_size paper = view.scroll_size();
                    const std::string where = std::to_string(kind) + "/" + std::to_string(index) + " item " +
                                              std::to_string(item) + " case " + std::to_string(load_case);
                    for (const auto& op : ops) {
                        // an arc's box may be far larger than the paper; its ends may not
                        const std::size_t first = op.kind == operation_kind::arc ? 2 : 0;
                        for (std::size_t k = first; k < op.points.size(); ++k) {
                            const point& p = op.points[k];
                            ASSERT_TRUE(p.x >= -paper.width && p.x <= 2 * paper.width) << where;
                            ASSERT_TRUE(p.y <= paper.height && p.y >= -2 * paper.height) << where;
                        }
                        if (op.kind == operation_kind::text && load_case == 1 &&
                            op.text.find_first_of("0123456789") != std::string::npos)
                            ++value_texts[item];
                    }
                }
            }
        }
    }
    for (int item : {4, 5, 6, 8}) EXPECT_GT(value_texts[item], 20) << "item " << item;
}

}  // namespace
