// Automatic initial joint data: shape codes from how members meet at a node, default
// lengths from the crossing beams, a second run changing nothing, and the commands'
// questions, backup and atomic save of "_ank.txt".
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "stress_model.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

std::string file_text(const std::filesystem::path& path) {
    return read_file_bytes(path).value_or("<none>");
}

// Refuses the data and the closing step alike, so a save routed through it cannot succeed. The
// failed-save test installs it through the sink factory.
class failing_sink : public byte_sink {
public:
    bool write(const char*, std::size_t) override { return false; }
    bool finish() override { return false; }
};

}  // namespace

// Three nodes on one line along X: only node 2 has a beam on both sides, so only node 2 gets bit
// 2. The code at an end then follows the bit of its own node, which is why the first beam ends up
// with "T" at node 1 and "I" at node 2.
TEST(InitialJoints, CollinearBeamsMarkTheNode) {
    stress_model model;
    model.node(1, 0, 0, 3);
    model.node(2, 3, 0, 3);
    model.node(3, 6, 0, 3);
    const int first = model.placed(1, 1, 2, "g150");
    const int second = model.placed(2, 2, 3, "g150");
    model.at(second).joint_type[1] = "T";  // entered codes stay
    model.doc.set_initial_joint_shapes();
    EXPECT_EQ(model.doc.m_node[2].joint_bits[2], 1);
    EXPECT_EQ(model.doc.m_node[1].joint_bits[2], 0);
    EXPECT_EQ(model.at(first).joint_type[0], "T");  // no B2 at node 1: type 2
    EXPECT_EQ(model.at(first).joint_type[1], "I");  // B2 at node 2: type 1
    EXPECT_EQ(model.at(second).joint_type[0], "I");
    EXPECT_EQ(model.at(second).joint_type[1], "T");
}

// The first three end flags belong to end i and the last three to end j. Both columns are
// therefore free where they meet, at node 2, while their outer ends are fixed.
TEST(InitialJoints, VerticalMembersInLineWithFreeEnds) {
    stress_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.8);
    model.node(3, 0, 0, 5.6);
    model.node(4, 0, 0, 4.0);
    model.placed(1, 1, 2, "c105", {1, 1, 1, 0, 0, 0});
    model.placed(2, 2, 3, "c105", {0, 0, 0, 1, 1, 1});
    // Starts at the shared node 2 and runs up to z = 4.0, alongside the second column. It is
    // placed without flags of its own, so unlike the columns it is not free at node 2.
    const int tie = model.placed(3, 2, 4, "t90");
    model.doc.set_initial_joint_shapes();
    const unsigned char* bits = model.doc.m_node[2].joint_bits;
    EXPECT_EQ(bits[0], 1);
    EXPECT_EQ(bits[1], 1);
    EXPECT_EQ(bits[6], 1);
    EXPECT_EQ(bits[4], 1);                        // set by the vertical tie's own flags
    EXPECT_EQ(model.at(tie).joint_type[0], "I");  // so the tie is type 1, not 2
    EXPECT_EQ(model.at(1).joint_type[1], "");     // free ends get no code
}

TEST(InitialJoints, ColumnOnASupportTakesTypeOneAtEndI) {
    stress_model model;
    model.node(1, 0, 0, 0);
    model.node(2, 0, 0, 2.8);
    const int column = model.placed(1, 1, 2, "c105");
    // Both nodes are supported, so the different codes at the two ends come from the end examined
    // and not from a missing support at node 2.
    model.supports({1, 2});
    model.doc.set_initial_joint_shapes();
    EXPECT_EQ(model.at(column).joint_type[0], "I");
    EXPECT_EQ(model.at(column).joint_type[1], "L");  // node j not examined: type 3 stays
}

// Beam 2 crosses the line of beams 1 and 3 at node 2. Both ends that meet it there get 90, while
// the far end of beam 1 has no crossing beam and gets 100. Section sizes are in metres, so the
// width 0.12 is the 120 mm named below.
TEST(InitialJoints, DefaultLengthBesideACrossingBeam) {
    stress_model model;
    model.node(1, 0, 0, 3);
    model.node(2, 3, 0, 3);
    model.node(3, 3, 3, 3);
    model.node(4, 6, 0, 3);
    model.section("g150", 2, 0.105, 0.15);
    model.section("g180", 2, 0.12, 0.18);
    const int along_x = model.placed(1, 1, 2, "g150");
    model.placed(2, 2, 3, "g180");  // along y, 120 wide, at node 2
    const int beyond = model.placed(3, 2, 4, "g150");
    model.doc.recalc_members();
    model.doc.set_initial_anchor_data();
    EXPECT_EQ(model.at(along_x).joint_length[1], 90.0);  // a = 120 at node 2
    EXPECT_EQ(model.at(along_x).joint_length[0], 100.0);
    EXPECT_EQ(model.at(along_x).joint_count[1], 1.0);
    EXPECT_EQ(model.at(beyond).joint_length[0], 90.0);
}

TEST(InitialJoints, SecondRunChangesNothing) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    // No prompt is scripted: the setters are expected to run without asking, since the questions
    // belong to the command.
    scripted_ui ui;
    house.doc.recalc_members();
    house.doc.set_initial_joint_shapes();
    house.doc.set_initial_anchor_data();
    const std::string once = file_text(house.ank());
    // Counts members that received a code at end i. Without this the comparison of the two texts
    // would also hold if the setters did nothing at all.
    int coded = 0;
    for (int i = 1; i <= house.doc.m_member.count(); ++i) {
        if (!house.doc.m_member[i].joint_type[0].empty()) ++coded;
    }
    EXPECT_GT(coded, 0);
    house.doc.set_initial_joint_shapes();
    house.doc.set_initial_anchor_data();
    EXPECT_EQ(file_text(house.ank()), once);
    expect_script_done(ui);
}

TEST(InitialJoints, CommandBacksUpThenSaves) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    // Puts the file on disk first, so that the command has something to back up and the test has a
    // known text to compare with.
    ASSERT_TRUE(house.doc.write_side_file(5));
    const std::string before = file_text(house.ank());
    const std::string done = "完了!\nバックアップは\n" + path_to_utf8(house.bak()) + "\nに保存";
    {
        // Each command gets a script of its own in its own block, so the prompts of one cannot be
        // used up by the other. They are listed in the order they must appear: two questions, then
        // the completion message with the backup path.
        scripted_ui ui;
        ui.expect_prompt(
              "アンカー初期設定しますか？\r※アンカーが既に入力されている場合は実行しないで下さい！",
              IDOK)
            .expect_prompt("本当に実行しますか？\r※実行は初期１回のみにして下さい。", IDOK)
            .expect_prompt(done, IDOK);
        house.doc.run_initial_joint_data(1053);
        expect_script_done(ui);
    }
    // The backup must hold the text from before the run and the file itself a new one. A backup
    // taken after the save would fail the first of these checks.
    EXPECT_EQ(file_text(house.bak()), before);
    EXPECT_NE(file_text(house.ank()), before);
    {
        scripted_ui ui;
        ui.expect_prompt(
              "アンカーイニシャル初期設定しますか？\r※アンカーが既に入力されている場合は実行しない"
              "で下さい！",
              IDOK)
            .expect_prompt("本当に実行しますか？", IDOK)
            .expect_prompt(done, IDOK);
        // The second command asks a shorter second question but ends with the same completion
        // message and backup path.
        house.doc.run_initial_joint_data(1072);
        expect_script_done(ui);
    }
}

TEST(InitialJoints, CancelChangesNothing) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    // Pass 0 cancels at the first question, pass 1 accepts it and cancels at the second. Both use
    // the same house, so the second pass also starts from what the first one left.
    for (int answered : {0, 1}) {
        scripted_ui ui;
        ui.expect_prompt(
            "アンカー初期設定しますか？\r※アンカーが既に入力されている場合は実行しないで下さい！",
            answered == 0 ? IDCANCEL : IDOK);
        if (answered == 1)
            ui.expect_prompt("本当に実行しますか？\r※実行は初期１回のみにして下さい。", IDCANCEL);
        house.doc.run_initial_joint_data(1053);
        expect_script_done(ui);
        // Neither the backup nor the joint lengths may appear before both questions are accepted.
        EXPECT_FALSE(std::filesystem::exists(house.bak()));
        EXPECT_EQ(house.doc.m_member[1].joint_length[0], 0.0);
    }
}

// A failed save keeps the old file, is reported, and no completion is shown.
TEST(InitialJoints, FailedSaveIsReportedNotConfirmed) {
    opened_house house;
    ASSERT_TRUE(house.loaded) << "the sample house loads";
    ASSERT_TRUE(house.doc.write_side_file(5));
    const std::string before = file_text(house.ank());
    // Installed only after the starting file is written and read, because that write has to
    // succeed. From here on a save gets the failing sink.
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    scripted_ui ui;
    ui.expect_prompt(
          "アンカー初期設定しますか？\r※アンカーが既に入力されている場合は実行しないで下さい！",
          IDOK)
        .expect_prompt("本当に実行しますか？\r※実行は初期１回のみにして下さい。", IDOK)
        .expect_prompt("FilleOpenErr", IDOK);
    house.doc.run_initial_joint_data(1053);
    // The factory outlives this test's objects, so it is cleared here; left in place, it would
    // make saves in later tests fail too.
    set_sink_factory_for_tests(nullptr);
    expect_script_done(ui);
    EXPECT_EQ(file_text(house.ank()), before);
}
