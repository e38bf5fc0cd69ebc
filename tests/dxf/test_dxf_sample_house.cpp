// The sample house exported through the export commands as the section drawing, the joint
// drawing and the hardware drawing, each file read back with ezdxf: no audit error, the
// sheets side by side in print order, the Japanese texts intact, no "nan" or "inf".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "dxf/dxf_export.h"
#include "dxf_fixture.h"
#include "ezdxf_reading.h"
#include "model/dialog_data.h"
#include "loaded_house.h"

namespace {

// The sample house with the initial joint data a user sets before labelling.
struct labelled_house : loaded_house {
    explicit labelled_house(std::function<void(const fs::path& folder)> prepare = nullptr)
        : loaded_house(prepare) {
        set_initial_joints();
    }
};

// Kept in the build folder, so that the drawings can be looked at.
fs::path keep(const fs::path& file) {
    const fs::path kept = fs::path(VESK_BINARY_DIR) / "tests" / file.filename();
    std::error_code error;
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing, error);
    return kept;
}

// The file's text (CP932 decoded) holds no non-finite number.
void expect_finite_numbers(const fs::path& file) {
    const std::string text = to_lower_ascii(cp932_to_utf8(read_file_bytes(file).value_or("")));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("nan"), std::string::npos) << file;
    EXPECT_EQ(text.find("inf"), std::string::npos) << file;
}

// The texts of one height, in file order, with their x.
std::vector<ezdxf_reading::placed_text> texts_of_height(const ezdxf_reading& r, double height) {
    std::vector<ezdxf_reading::placed_text> result;
    for (const auto& p : r.places)
        if (p.height == height) result.push_back(p);
    return result;
}

std::vector<std::string> printed_sheet_names(const CveskplotDoc& doc) {
    std::vector<std::string> names;
    for (int r = 1; r <= doc.m_sheet_row_count; ++r) names.push_back(doc.m_print_order[r].text);
    return names;
}

// Sheet names in the given order, each sheet beginning 10000 mm or more right of the last.
void expect_side_by_side(const ezdxf_reading& r, const std::vector<std::string>& names) {
    const auto shown = texts_of_height(r, 2000);
    ASSERT_EQ(shown.size(), names.size()) << r.all;
    for (std::size_t k = 0; k < names.size(); ++k) {
        EXPECT_EQ(shown[k].text, names[k]);
        if (k > 0) {
            EXPECT_GE(shown[k].x - shown[k - 1].x, 10000) << names[k];
        }
    }
    EXPECT_EQ(shown.front().x, 0);
}

TEST(DxfSampleHouse, SectionDrawing) {
    labelled_house h;
    scripted_ui ui;
    const fs::path path = h.output("_dan.dxf");
    ui.expect_prompt(dxf_question, IDOK)
        .expect_prompt(dxf_drawing_question, IDNO)
        .expect_dialog("dlg_dxf", [](modal_dialog&) { return IDOK; })
        .expect_prompt(path_to_utf8(path) + "\n出力完了");
    output_dxf(h.doc);
    expect_script_done(ui);
    const ezdxf_reading r = read_with_ezdxf(keep(path));
    EXPECT_EQ(r.errors, 0) << r.all;
    EXPECT_EQ(r.encoding, "cp932");
    expect_side_by_side(r, printed_sheet_names(h.doc));
    expect_finite_numbers(path);
    for (const char* text : {"X1通り軸組図　1/100", "FL2伏図　1/100", "2.5", "Hi"})
        EXPECT_TRUE(r.has_text(text)) << text << "\n" << r.all;
}

TEST(DxfSampleHouse, JointDrawing) {
    labelled_house h;
    scripted_ui ui;
    const fs::path path = h.output("_ank.dxf");
    ui.expect_prompt(dxf_question, IDOK)
        .expect_prompt(dxf_drawing_question, IDYES)
        .expect_dialog("dlg_dxf_ank",
                       [](modal_dialog& d) {
                           dynamic_cast<dlg_dxf_ank&>(d).m_check1 = 0;
                           return IDOK;
                       })
        .expect_prompt(path_to_utf8(path) + "\n出力完了");
    output_dxf(h.doc);
    expect_script_done(ui);
    const ezdxf_reading r = read_with_ezdxf(keep(path));
    EXPECT_EQ(r.errors, 0) << r.all;
    expect_side_by_side(r, printed_sheet_names(h.doc));
    expect_finite_numbers(path);
    EXPECT_TRUE(r.has_text("X1通り継手軸図　1/100")) << r.all;
}

// The side files as a user sets them for the hardware drawing: two floor levels spanning
// the posts of each storey and the node-path sheet, all with print flag 2 (hardware only).
void choose_hardware_sheets(const fs::path& folder) {
    EXPECT_TRUE(write_text_lines(
        folder / "house_z.txt",
        {"5", "FL1,0.000000,0.000000,0,0", "FL2,2.900000,2.900000,0,0", "RFL,5.700000,5.700000,0,0",
         "1階柱,0.000000,2.900000,2,0", "2階柱,2.900000,5.700000,2,0"}));
    EXPECT_TRUE(write_text_lines(folder / "house_xyz.txt",
                                 {"1", "外周展開,house_path.mem,3,0.000000,2,0,0,0,1"}));
}

// Hardware labels at the posts' ends, as a user types them in the joint table: feet and heads
// of the ground storey (い), (り×2), of the upper storey (ろ), (は).
void label_posts(CveskplotDoc& doc) {
    for (member_data& m : doc.m_member.entries()) {
        if (m.slope != 90) continue;
        const bool i_low = doc.node_coordinate(3, m.node_i) < doc.node_coordinate(3, m.node_j);
        const bool ground =
            std::min(doc.node_coordinate(3, m.node_i), doc.node_coordinate(3, m.node_j)) < 1;
        m.joint_type[i_low ? 0 : 1] = ground ? "(い)" : "(ろ)";
        m.joint_type[i_low ? 1 : 0] = ground ? "(り×2)" : "(は)";
    }
}

TEST(DxfSampleHouse, HardwareDrawing) {
    labelled_house h(choose_hardware_sheets);
    label_posts(h.doc);
    scripted_ui ui;
    const fs::path path = h.output("_ank_c.dxf");
    ui.expect_prompt(dxf_hardware_question, IDOK).expect_prompt(path_to_utf8(path) + "\n出力完了");
    output_hardware_dxf(h.doc);
    expect_script_done(ui);
    const ezdxf_reading r = read_with_ezdxf(keep(path));
    EXPECT_EQ(r.errors, 0) << r.all;
    expect_side_by_side(r, {"1階柱", "2階柱", "外周展開"});
    expect_finite_numbers(path);
    // per sheet, the labels below and above the posts' middle lines
    const auto sheets = texts_of_height(r, 2000);
    ASSERT_EQ(sheets.size(), 3u);
    auto labels_on = [&](std::size_t sheet) {
        std::set<std::string> labels;
        const double from = sheets[sheet].x;
        const double to = sheet + 1 < sheets.size() ? sheets[sheet + 1].x : 1e12;
        for (const auto& p : texts_of_height(r, 300))
            if (p.x >= from && p.x < to) labels.insert(p.text);
        return labels;
    };
    EXPECT_EQ(labels_on(0), (std::set<std::string>{"い", "リx2"}));
    EXPECT_EQ(labels_on(1), (std::set<std::string>{"ろ", "は"}));
    // the node-path sheet holds both storeys: one symbol a post, the ground foot and the top
    EXPECT_EQ(labels_on(2), (std::set<std::string>{"い", "は"}));
}

}  // namespace
