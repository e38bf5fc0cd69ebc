// The value items of every sheet of the sample house, for a load case, a short-term case
// and the envelope: texts appear where there are values and nothing lands off the paper.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "rules/open_model.h"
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
    ASSERT_TRUE(open_model(doc, folder.path() / "house.dat"));
    expect_script_done(ui);
    doc.m_short_display = 1;
    int seismic = 0;
    for (int k = 1; k <= doc.m_case_count; ++k)
        if (doc.m_case_name[k].find("EX") != std::string::npos) seismic = k;
    ASSERT_GT(seismic, 0);

    fake_view_host host;
    CveskplotView view(&doc, &host);
    recording_canvas dc;
    const int counts[5] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(),
                           doc.m_member_sheet.count()};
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
                    const std::string where = std::to_string(kind) + "/" + std::to_string(index) +
                                              " item " + std::to_string(item) + " case " +
                                              std::to_string(load_case);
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

// The envelope (短期換算の最大値) of the first X line: every brace and wall on it carries
// force, so each shows a value with its governing case, never "(c0)".
TEST(SampleHouseValues, EnvelopeShowsTheBraceAndWallForces) {
    sample_house house;
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, house.model));
    expect_script_done(ui);
    int elements = 0;
    for (int t = 1; t <= doc.m_truss.count(); ++t) elements += doc.m_truss_on_sheet[1][1][t];
    for (int w = 1; w <= doc.m_wall.count(); ++w) elements += doc.m_wall_on_sheet[1][1][w];
    ASSERT_GT(elements, 0);

    fake_view_host host;
    CveskplotView view(&doc, &host);
    recording_canvas dc;
    view.m_sheet_kind = 1;
    view.m_sheet_index = 1;
    view.m_item = 4;
    view.m_stress_state = doc.m_case_count + 1;
    view.OnInitialUpdate();
    dc.take_operations();
    view.OnDraw(dc);
    int with_case = 0;
    for (const auto& op : dc.take_operations()) {
        if (op.kind != operation_kind::text || op.text.find("(c") == std::string::npos) continue;
        EXPECT_EQ(op.text.find("(c0)"), std::string::npos) << op.text;
        ++with_case;
    }
    EXPECT_GE(with_case, elements);
    for (int t = 1; t <= doc.m_truss.count(); ++t) {
        if (doc.m_truss_on_sheet[1][1][t]) {
            EXPECT_NE(doc.m_truss[t].axial[0], 0.0) << "truss " << t;
        }
    }
    for (int w = 1; w <= doc.m_wall.count(); ++w) {
        if (doc.m_wall_on_sheet[1][1][w]) {
            EXPECT_NE(doc.m_wall[w].envelope[1], 0.0) << "wall " << w;
        }
    }
}

}  // namespace
