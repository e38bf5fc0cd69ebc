// The DXF file format: the preamble byte for byte, every entity record's layout, the
// direction angles, the line intersection and the file's atomic write.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "dxf_fixture.h"
#include "support/test_services.h"

namespace {

fs::path fixture(const std::string& name) {
    return fs::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "dxf" / name;
}

// The one item a drawing call wrote.
dxf_item only_item(written_dxf& out) {
    const std::vector<dxf_item> items = out.items();
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? dxf_item{{{"  0", ""}}} : items.front();
}

}  // namespace

TEST(DxfFile, PreambleMatchesTheGoldenFileByteForByte) {
    dxf_model model;
    written_dxf out(model.doc);
    write_dxf_preamble(out.writer);
    const auto golden = read_file_bytes(fixture("preamble.dxf"));
    ASSERT_TRUE(golden.has_value());
    EXPECT_EQ(out.bytes(), *golden);
    EXPECT_TRUE(out.committed);
}

TEST(DxfFile, EntitiesSectionFollowsThePreambleAndTheFileEndsWithEof) {
    dxf_model model;
    written_dxf out(model.doc);
    write_dxf_preamble(out.writer);
    out.writer.begin_entities();
    out.writer.write_point(1, 2);
    out.writer.end_entities();
    const std::string all = out.bytes();
    const std::string golden = read_file_bytes(fixture("preamble.dxf")).value_or("");
    ASSERT_EQ(all.compare(0, golden.size(), golden), 0);
    const std::string rest = all.substr(golden.size());
    const std::string head = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const std::string tail = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    ASSERT_GT(rest.size(), head.size() + tail.size());
    EXPECT_EQ(rest.substr(0, head.size()), head);
    EXPECT_EQ(rest.substr(rest.size() - tail.size()), tail);
}

TEST(DxfRecords, LineLayoutWithEachLineType) {
    const struct {
        int type;
        const char* name;
    } types[] = {{1, "Continuous"}, {2, "CENTER"}, {3, "DOT"}};
    for (const auto& t : types) {
        dxf_model model;
        written_dxf out(model.doc);
        out.writer.write_line(10, t.type, 7, 1.5, -2, 0, 84000);
        const std::vector<std::string> expected = {
            "  0|LINE",     "  8|10",        std::string("  6|") + t.name,
            " 62|7",        "100|AcDbLine",  " 10|1.500000",
            " 20|0.000000", " 11|-2.000000", " 21|84000.000000"};
        EXPECT_EQ(pair_texts(only_item(out)), expected) << t.name;
    }
}

TEST(DxfRecords, TextAlignmentsAndFirstPoints) {
    const struct {
        const char* what;
        const char* text;
        int height, width, alignment;
        double x, y, angle;
        std::vector<std::string> pairs;
    } cases[] = {
        {"bottom left: the caller's point, no alignment groups",
         "AB",
         280,
         0,
         1,
         100,
         200,
         0,
         {"  0|TEXT", "  8|11", " 10|100.000000", " 20|200.000000", " 30|0.0", " 1|AB", " 40|280",
          " 41|1", " 50|0.000000"}},
        // dx = -0.5 x 0.5 x 2 x 410 = -205, dy = -(450 / 2) = -225
        {"middle centre with its own width",
         "AB",
         450,
         410,
         5,
         1000,
         2000,
         0,
         {"  0|TEXT", "  8|11", " 72|     1", " 73|     2", " 10|795.000000", " 20|1775.000000",
          " 30|0.0", " 11|1000.000000", " 21|2000.000000", " 31|0.0", " 1|AB", " 40|450", " 41|1",
          " 50|0.000000"}},
        {"top left: no 72",
         "A",
         2000,
         0,
         7,
         0,
         0,
         0,
         {"  0|TEXT", "  8|11", " 73|     3", " 10|0.000000", " 20|-2000.000000", " 30|0.0",
          " 11|0.000000", " 21|0.000000", " 31|0.0", " 1|A", " 40|2000", " 41|1", " 50|0.000000"}},
        // dy = -(281 / 2) in integers = -140; dx = -0.25 x 1 x 281
        {"odd height in the middle row",
         "A",
         281,
         0,
         5,
         0,
         0,
         0,
         {"  0|TEXT", "  8|11", " 72|     1", " 73|     2", " 10|-70.250000", " 20|-140.000000",
          " 30|0.0", " 11|0.000000", " 21|0.000000", " 31|0.0", " 1|A", " 40|281", " 41|1",
          " 50|0.000000"}},
        // four Shift-JIS bytes: dx = -0.5 x 4 x 300 = -600 along 90 degrees
        {"bottom right, double-byte text, upright",
         "通り",
         300,
         0,
         3,
         500,
         500,
         90,
         {"  0|TEXT", "  8|11", " 72|     2", " 10|500.000000", " 20|-100.000000", " 30|0.0",
          " 11|500.000000", " 21|500.000000", " 31|0.0", " 1|通り", " 40|300", " 41|1",
          " 50|90.000000"}},
        // dx = -0.5 x 1 x 100 = -50 along 90, dy = -100 towards 180
        {"top right turned",
         "A",
         100,
         0,
         9,
         0,
         0,
         90,
         {"  0|TEXT", "  8|11", " 72|     2", " 73|     3", " 10|100.000000", " 20|-50.000000",
          " 30|0.0", " 11|0.000000", " 21|0.000000", " 31|0.0", " 1|A", " 40|100", " 41|1",
          " 50|90.000000"}},
        {"bottom centre of a dimension figure",
         "3,640",
         280,
         0,
         2,
         1820,
         900,
         0,
         {"  0|TEXT", "  8|11", " 72|     1", " 10|1470.000000", " 20|900.000000", " 30|0.0",
          " 11|1820.000000", " 21|900.000000", " 31|0.0", " 1|3,640", " 40|280", " 41|1",
          " 50|0.000000"}},
    };
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.writer.write_text(c.text, c.height, c.width, c.alignment, c.x, c.y, c.angle);
        EXPECT_EQ(pair_texts(only_item(out)), c.pairs) << c.what;
    }
}

TEST(DxfRecords, EmptyTextWritesNothingButEmptyLabelsAreWritten) {
    dxf_model model;
    written_dxf out(model.doc);
    out.writer.write_text("", 280, 0, 5, 0, 0, 0);
    out.writer.write_segment_label("", 0, 0, 3000, 0);
    out.writer.write_point_label("", 0, 0, 0);
    const std::vector<dxf_item> items = out.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].value(1), "");
    EXPECT_TRUE(items[0].has(1));
    EXPECT_EQ(items[1].type(), "TEXT");
}

// Labels carry their first point, equal to the label point, so that readers placing texts
// by it do not put them at the origin.
TEST(DxfRecords, SegmentLabelsReadUprightBesideTheMiddle) {
    const struct {
        const char* what;
        double x1, y1, x2, y2;
        std::vector<std::string> pairs;
    } cases[] = {
        {"level",
         0,
         0,
         3000,
         0,
         {"  0|TEXT", " 72|     1", " 10|1500.000000", " 20|20.000000", " 30|0.0",
          " 11|1500.000000", " 21|20.000000", " 1|105*240", " 40|280", " 50|0.000000"}},
        {"level, drawn right to left: 180 becomes 0",
         3000,
         0,
         0,
         0,
         {"  0|TEXT", " 72|     1", " 10|1500.000000", " 20|20.000000", " 30|0.0",
          " 11|1500.000000", " 21|20.000000", " 1|105*240", " 40|280", " 50|0.000000"}},
        {"plumb, drawn downwards: 270 becomes 90",
         0,
         3000,
         0,
         0,
         {"  0|TEXT", " 72|     1", " 10|-20.000000", " 20|1500.000000", " 30|0.0",
          " 11|-20.000000", " 21|1500.000000", " 1|105*240", " 40|280", " 50|90.000000"}},
        // the slope is taken from its left end: -45 degrees, normal towards 45 degrees
        {"falling slope drawn right to left",
         2000,
         0,
         0,
         2000,
         {"  0|TEXT", " 72|     1", " 10|1014.142136", " 20|1014.142136", " 30|0.0",
          " 11|1014.142136", " 21|1014.142136", " 1|105*240", " 40|280", " 50|-45.000000"}},
    };
    for (const auto& c : cases) {
        dxf_model model;
        written_dxf out(model.doc);
        out.writer.write_segment_label("105*240", c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(pair_texts(only_item(out)), c.pairs) << c.what;
    }
}

TEST(DxfRecords, PointLabelKeepsItsAngle) {
    dxf_model model;
    written_dxf out(model.doc);
    out.writer.write_point_label("120角", 180, 100, 100);
    const std::vector<std::string> expected = {
        "  0|TEXT",       " 72|     1",    " 10|100.000000", " 20|80.000000", " 30|0.0",
        " 11|100.000000", " 21|80.000000", " 1|120角",       " 40|280",       " 50|180.000000"};
    EXPECT_EQ(pair_texts(only_item(out)), expected);
}

TEST(DxfRecords, CircleAndPointLayouts) {
    dxf_model model;
    written_dxf out(model.doc);
    out.writer.write_circle(400, 1, 7, 10, 20.25);
    out.writer.write_point(-12.5, 0);
    const std::vector<dxf_item> items = out.items();
    ASSERT_EQ(items.size(), 2u);
    const std::vector<std::string> circle = {"  0|CIRCLE",    "  8|1",         "  6|Continuous",
                                             " 62|     7",    "100|AcDbPoint", " 10|10.000000",
                                             " 20|20.250000", " 40|400"};
    const std::vector<std::string> point = {"  0|POINT",   "  8|11",        "  6|Continuous",
                                            " 62|     6",  "100|AcDbPoint", " 10|-12.500000",
                                            " 20|0.000000"};
    EXPECT_EQ(pair_texts(items[0]), circle);
    EXPECT_EQ(pair_texts(items[1]), point);
}

TEST(DxfAngles, SegmentAngleSnapsWithinOneMillimetreAndReadsLeftToRight) {
    const struct {
        double x1, y1, x2, y2, angle;
    } cases[] = {
        {0, 0, 0, 10, 90},    {0, 10, 0, 0, 270},
        {0, 0, 0.9, 10, 90},  {0, 0, 0, 0, 270},
        {0, 0, 10, 0, 0},     {10, 0, 0, 0.5, 180},
        {0, 0, 10, 10, 45},   {10, 10, 0, 0, 45},
        {0, 0, -10, 10, -45}, {3000, 0, 0, 1732.0508075688772, -30},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Cdxf_writer::segment_angle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-9)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(DxfAngles, SegmentAngleFineGivesTheFullCircle) {
    const struct {
        double x1, y1, x2, y2, angle;
    } cases[] = {
        {0, 0, -1, -1, 225}, {0, 0, 0.005, 1, 90}, {0, 0, 0, 0, 90},
        {0, 1, 0, 0, 270},   {0, 0, 1, 0.005, 0},  {1, 0, 0, 0, 180},
        {0, 0, 1, 1, 45},    {0, 0, -1, 1, 135},   {0, 0, 1, -1, 315},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Cdxf_writer::segment_angle_fine(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-9)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(DxfAngles, IntersectLines) {
    const struct {
        const char* what;
        double x1, y1, x2, y2, x3, y3, x4, y4, x, y;
    } cases[] = {
        {"crossing", 0, 0, 10, 10, 0, 10, 10, 0, 5, 5},
        {"parallel", 0, 0, 10, 10, 0, 1, 10, 11, 0, 0},
        {"two verticals", 1, 0, 1, 10, 2, 5, 2, 0, 0, 0},
        {"first vertical", 3, 0, 3, 10, 0, 0, 10, 5, 3, 1.5},
        {"second vertical", 0, 0, 10, 5, 4, 0, 4, 100, 4, 2},
        {"level and vertical", 0, 7, 100, 7, 2, 0, 2, 100, 2, 7},
    };
    for (const auto& c : cases) {
        const dxf_point p =
            Cdxf_writer::intersect_lines(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
    }
}

TEST(DxfFile, FileThatCannotBeCreatedIsReported) {
    dxf_model model;
    Cdxf_writer writer;
    EXPECT_FALSE(writer.open(model.folder.path() / "missing-folder" / "drawing.dxf"));
    EXPECT_FALSE(writer.is_open());
    EXPECT_FALSE(writer.close());
}

namespace {

class failing_sink : public byte_sink {
public:
    explicit failing_sink(const fs::path& path) : file_(path, std::ios::binary) {}
    bool write(const char* data, std::size_t size) override {
        file_.write(data, static_cast<std::streamsize>(size));
        return ++writes_ < 3;  // the third write fails, as on a full disk
    }
    bool finish() override {
        file_.close();
        return true;
    }

private:
    std::ofstream file_;
    int writes_ = 0;
};

}  // namespace

TEST(DxfFile, FailedWriteKeepsTheOldFileAndIsReported) {
    dxf_model model;
    const fs::path path = model.folder.path() / "house_dan.dxf";
    ASSERT_TRUE(write_file_bytes(path, "old drawing"));
    set_sink_factory_for_tests(
        [](const fs::path& temporary) { return std::make_unique<failing_sink>(temporary); });
    Cdxf_writer writer;
    const bool opened = writer.open(path);
    write_dxf_preamble(writer);
    writer.begin_entities();
    writer.write_line(1, 1, 1, 0, 1, 0, 1);
    writer.end_entities();
    const bool closed = writer.close();
    set_sink_factory_for_tests(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(closed);
    EXPECT_EQ(read_file_bytes(path).value_or(""), "old drawing");
    for (const auto& entry : fs::directory_iterator(model.folder.path())) {
        EXPECT_EQ(entry.path().filename(), "house_dan.dxf") << "left behind: " << entry.path();
    }
}

TEST(DxfRecords, EntitiesWithANumberThatIsNotFiniteAreLeftOut) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    dxf_model model;
    written_dxf out(model.doc);
    out.writer.write_line(1, 1, 2, 0, nan, 0, 10);
    out.writer.write_text("X1", 450, 410, 5, inf, 0, 0);
    out.writer.write_text("X1", 280, 0, 1, 0, 0, nan);
    out.writer.write_segment_label("105*240", 0, 0, inf, 0);
    out.writer.write_point_label("105*240", nan, 0, 0);
    out.writer.write_circle(400, 1, 2, 0, -inf);
    out.writer.write_point(nan, 0);
    out.writer.write_point(1, 2);  // finite: written
    const std::vector<dxf_item> items = out.items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].type(), "POINT");
    const std::string text = to_lower_ascii(out.bytes());
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}
