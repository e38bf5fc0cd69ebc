// A file with every kind of entity the drawings write, read back by a real DXF reader
// (ezdxf, through /usr/bin/python3): it loads, keeps the Japanese texts and audits clean.
#include <gtest/gtest.h>

#include "dxf_fixture.h"
#include "ezdxf_reading.h"

namespace {

// A small sheet: members of every family, a column box, a wall hatch, a dimension chain,
// a title box, texts in every alignment, labels, circles and points.
void write_every_entity(Cdxf_writer& w, dxf_model& model) {
    write_dxf_preamble(w);
    w.begin_entities();
    dxf_options options;
    options.m_dim = 1;
    dxf_section_drawing section(w, model.doc, options);
    // members on the elevation of an X grid line
    const struct {
        int member;
        double x_i, x_j, y_i, y_j;
    } members[] = {{1, 0, 0, 0, 3000},
                   {2, 3640, 3640, 0, 3000},
                   {3, 0, 3640, 3000, 3000},
                   {4, 0, 3640, 300, 300},
                   {5, 0, 3640, 0, 2800}};
    for (const auto& m : members) {
        section.m_member = m.member;
        section.draw_member(1, 1, model.doc.find_section(model.doc.m_member[m.member].symbol),
                            m.x_i, m.x_j, m.y_i, m.y_j);
    }
    section.draw_wall_hatch({3587.5, 60}, {52.5, 60}, {52.5, 2760}, {3587.5, 2760});
    section.draw_dimension(true, -1500, -200, 0, 3640);
    section.draw_dimension(false, -1500, -200, 3640, 4550.25);
    section.draw_column_box(2, 3, 6000, 1000, 0.12, 0.12, 0);
    section.draw_column_box(1, 4, 7000, 1000, 0.105, 0.105, 30);
    w.write_text("Ｘ１通り", 450, 410, 5, 1820, -2500, 0);
    section.draw_label_box(static_cast<int>(cp932_length("Ｘ１通り")), 1820, -2500);
    const char* aligned[] = {"左下", "中下", "右下", "左中", "中央",
                             "右中", "左上", "中上", "右上"};
    for (int k = 0; k < 9; ++k) {
        w.write_text(aligned[k], 280, 0, k + 1, 9000 + 1500 * (k % 3), 500 + 1000 * (k / 3),
                     k == 4 ? 30 : 0);
        w.write_point(9000 + 1500 * (k % 3), 500 + 1000 * (k / 3));
    }
    w.write_segment_label("継手 L=600", 9000, 4000, 12000, 4500);
    w.write_point_label("(ほ)", 90, 13000, 4000);
    w.write_circle(400, 1, 2, 1820, 4800);
    w.write_text("X1", 280, 0, 5, 1820, 4800, 0);
    w.write_circle(125, 13, 7, 6000, 3000);
    w.write_line(1, 2, 2, 1820, 1820, -3000, 4400);
    w.write_line(10, 3, 7, 0, 3640, -800, -800);
    // the floor plan beside it: foundation girders round a square, a floor beam across it
    const double plan_x = 20000;
    for (int m = 6; m <= 10; ++m) {
        const member_data& member = model.doc.m_member[m];
        const node_data& i = model.node_at(member.node_i);
        const node_data& j = model.node_at(member.node_j);
        section.m_member = m;
        section.draw_member(1, 3, model.doc.find_section(member.symbol), plan_x + 1000 * i.coord[0],
                            plan_x + 1000 * j.coord[0], 1000 * i.coord[1], 1000 * j.coord[1]);
    }
    section.draw_column_box(2, 3, plan_x, 0, 0.105, 0.105, 0);
    w.end_entities();
}

}  // namespace

TEST(DxfReader, EveryEntityKindLoadsWithJapaneseTextsAndAuditsClean) {
    dxf_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 3.64, 0);
    model.node(3, 0, 0, 3);
    model.node(4, 0, 3.64, 3);
    for (int n : {3, 4}) {
        model.node_at(n).beam_depth = 240;
        model.node_at(n).width_y = 105;
    }
    for (int n : {1, 2}) model.node_at(n).width_y = 105;
    model.support(1);
    model.support(2);
    model.material(1, "[杉]");
    model.material(2, "集成材2段");
    model.section("c105", 0.105, 0.105, 1);
    model.section("hc105", 0.105, 0.105, 1);
    model.section("g240", 0.105, 0.24, 2);
    model.section("dodai", 0.105, 0.105, 1);
    model.section("br45", 0.045, 0.09, 1);
    model.frame_member(1, 1, 3, "c105");
    model.at(model.frame_member(2, 2, 4, "hc105")).material = 1;
    model.frame_member(3, 3, 4, "g240", {1, 0, 1, 1, 0, 1});
    model.frame_member(4, 1, 2, "dodai");
    model.frame_member(5, 1, 4, "br45", {0, 0, 0, 0, 0, 0});
    model.node(6, 3.64, 0, 0);
    model.node(7, 3.64, 3.64, 0);
    model.section("FG1", 0.15, 0.6);
    model.section("g120", 0.12, 0.12);
    model.frame_member(6, 1, 6, "FG1", {0, 0, 0, 0, 0, 0});
    model.frame_member(7, 6, 7, "FG1", {0, 0, 0, 0, 0, 0});
    model.frame_member(8, 7, 2, "FG1", {0, 0, 0, 0, 0, 0});
    model.frame_member(9, 2, 1, "FG1", {0, 0, 0, 0, 0, 0});
    model.frame_member(10, 1, 7, "g120", {1, 1, 1, 1, 1, 1});

    // kept in the build folder, so that the drawing can be looked at
    const fs::path path = fs::path(VESK_BINARY_DIR) / "tests" / "dxf_every_entity.dxf";
    Cdxf_writer writer;
    ASSERT_TRUE(writer.open(path));
    write_every_entity(writer, model);
    ASSERT_TRUE(writer.close());

    const ezdxf_reading reading = read_with_ezdxf(path);
    const std::string& all = reading.all;
    for (const std::string& line : reading.error_lines) ADD_FAILURE() << line;
    EXPECT_EQ(reading.encoding, "cp932") << all;
    EXPECT_EQ(reading.errors, 0) << all;
    EXPECT_GT(reading.count("LINE"), 30) << all;
    EXPECT_EQ(reading.count("CIRCLE"), 2) << all;
    EXPECT_EQ(reading.count("POINT"), 11) << all;
    for (const char* text : {"Ｘ１通り", "左下", "中央", "右上", "継手 L=600", "(ほ)", "105*240",
                             "杉105*105", "3,640", "910.3"}) {
        EXPECT_TRUE(reading.has_text(text)) << text << "\n" << all;
    }
}
