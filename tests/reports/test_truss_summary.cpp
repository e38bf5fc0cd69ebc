// The truss summary (its file, the maxima per symbol and the governing truss of each case
// with the combination with case 1), the section volumes, both clipboard hand-overs, and the
// open-folder command.
#include <gtest/gtest.h>

#include "model/document.h"
#include "model/model_fixture.h"
#include "reports/csv_fixture.h"
#include "rules/open_model.h"
#include "rules/stress_model.h"
#include "support/scripted_ui_check.h"
#include "support/test_services.h"
#include "support/ui_script.h"

namespace {

// The clipboard of a test: what was put on it, or a clipboard that cannot be opened.
class test_clipboard : public clipboard_service {
public:
    test_clipboard() { install_clipboard(this); }
    ~test_clipboard() override { install_clipboard(nullptr); }
    bool set_text(const std::string& text) override {
        if (fail) return false;
        stored = text;
        return true;
    }
    std::string text() override { return stored; }
    std::string stored = "before";
    bool fail = false;
};

struct truss_fixture : stress_model {
    truss_fixture() : stress_model({"長期", "中期", "EX", "L", "偏心X", "S2", "地震EY"}) {
        doc.m_loaded = 1;
    }
    fs::path path() const { return folder.path() / "house_truss.CSV"; }
    // Axial forces of cases 1..7, then entry 0 (短期最大).
    void truss(int number, const std::string& symbol, std::vector<double> forces, double envelope) {
        if (doc.m_truss.entries().empty()) doc.m_truss.resize_held(0);
        truss_data t;
        t.number = number;
        t.symbol = symbol;
        t.alloc_case_arrays(doc.m_case_count + 1);
        for (std::size_t k = 0; k < forces.size(); ++k) t.axial[k + 1] = forces[k];
        t.axial[0] = envelope;
        doc.m_truss.push_back(t);
        doc.m_truss.set_count(doc.m_truss.held());
    }
    void trusses() {
        //     長期  中期  EX   L   偏心X  S2  地震EY | 短期最大
        truss(1, "br45", {-8, 3, 2, 4, 100, -1, 1}, 6);
        truss(2, "br45", {5, -4, -9, -3, 200, 1, -10}, -7);
        truss(7, "ab90", {1, 0.5, 0, 0, 0, 20, 0}, 9);
        truss(8, "ab90", {-1, 0, 0, 0, 0, 0, 0}, -9);  // equal magnitudes: the first stays
    }
};

// The governing truss per case; EX, S2 (an "S" anywhere) and 地震EY add case 1, L does not:
//   長期 |N1|: 8, 5, 1: truss 1.   中期: 3, 4, 0.5: truss 2.
//   EX: 2 - 8 = -6, -9 + 5 = -4, 0 + 1: truss 1, 6.   L: 4, 3, 0: truss 1.
//   S2: -1 - 8 = -9, 1 + 5 = 6, 20 + 1 = 21: truss 7.   地震EY: 1 - 8, -10 + 5, 1: truss 1, 7.
TEST(TrussSummary, FileMaximaAndGoverningTrusses) {
    truss_fixture f;
    f.trusses();
    test_clipboard clipboard;
    const std::string text =
        "長期／部材1／軸力8.00   \n中期／部材2／軸力4.00   \nEX／部材1／軸力6.00   \n"
        "L／部材1／軸力4.00   \nS2／部材7／軸力21.00   \n地震EY／部材1／軸力7.00   \n" +
        path_to_utf8(f.path()) + "にまとめ応力が出力されました";
    {
        scripted_ui ui;
        ui.expect_prompt(text);
        f.doc.OnCmdMsg(ID_TRUSS_SUMMARY);
        expect_script_done(ui);
    }
    EXPECT_EQ(clipboard_text(), text);  // the same text as the message, line ends as stored
    EXPECT_EQ(clipboard.stored, replace_all(text, "\n", "\r\n"));
    // 偏心X has no column; br45's long-term maximum is |-8| of truss 1 (not 5 of truss 2), its
    // short-term one the -7 of truss 2 by magnitude (not the larger value 6); the symbols
    // sorted.
    EXPECT_EQ(csv_text(f.path()),
              "トラス応力のまとめ\n単位(kN)\n\n部材No,断面記号,長期,中期,EX,L,S2,地震EY,短期最大\n"
              "1,br45,-8.00,3.00,2.00,4.00,-1.00,1.00,6.00\n"
              "2,br45,5.00,-4.00,-9.00,-3.00,1.00,-10.00,-7.00\n"
              "7,ab90,1.00,0.50,0.00,0.00,20.00,0.00,9.00\n"
              "8,ab90,-1.00,0.00,0.00,0.00,0.00,0.00,-9.00\n"
              "\n\nトラス応力最大値\n長期,,,短期\n断面記号,No,最大値,No,最大値\n"
              "ab90,7,1.00,7,9.00\n"
              "br45,1,8.00,2,-7.00\n");
}

TEST(TrussSummary, AFileThatCannotBeWrittenOrAClosedClipboard) {
    truss_fixture f;
    f.trusses();
    test_clipboard clipboard;
    ASSERT_TRUE(write_file_bytes(f.path(), "old\r\n"));
    set_sink_factory_for_tests([](const fs::path&) { return nullptr; });
    {
        scripted_ui ui;
        ui.expect_prompt("FilleOpenErr");  // no summary text, nothing on the clipboard
        f.doc.OnCmdMsg(ID_TRUSS_SUMMARY);
        expect_script_done(ui);
    }
    set_sink_factory_for_tests(nullptr);
    EXPECT_EQ(read_file_bytes(f.path()), "old\r\n");
    EXPECT_EQ(clipboard.stored, "before");
    clipboard.fail = true;
    {
        scripted_ui ui;
        ui.expect_prompt(
              "長期／部材1／軸力8.00   \n中期／部材2／軸力4.00   \nEX／部材1／軸力6.00   \n"
              "L／部材1／軸力4.00   \nS2／部材7／軸力21.00   \n地震EY／部材1／軸力7.00   \n" +
              path_to_utf8(f.path()) + "にまとめ応力が出力されました")
            .expect_prompt("クリップボードが開けません");
        f.doc.OnCmdMsg(ID_TRUSS_SUMMARY);
        expect_script_done(ui);
    }
    EXPECT_NE(read_file_bytes(f.path()), "old\r\n");  // the file was written before
}

TEST(TrussSummary, WithoutTrussesEveryCaseNamesNoMember) {
    truss_fixture f;
    test_clipboard clipboard;
    scripted_ui ui;
    ui.expect_prompt(
        "長期／部材0／軸力0.00   \n中期／部材0／軸力0.00   \nEX／部材0／軸力0.00   \n"
        "L／部材0／軸力0.00   \nS2／部材0／軸力0.00   \n地震EY／部材0／軸力0.00   \n" +
        path_to_utf8(f.path()) + "にまとめ応力が出力されました");
    f.doc.OnCmdMsg(ID_TRUSS_SUMMARY);
    expect_script_done(ui);
}

// V = length x b x d per section, a round section (d 0) length x b x b x π / 4:
//   c105: (2.9 + 2.9) x 0.105 x 0.105 = 0.063945
//   pipe: (4 + 6) x 0.3 x 0.3 x 0.25 x π = 0.706858
//   unused and Pipe (symbols match exactly): 0
TEST(SectionVolumes, PerSectionOnTheClipboard) {
    stress_model f({"長期"});
    f.doc.m_loaded = 1;
    f.node(1, 0, 0, 0);
    f.node(2, 0, 0, 2.9);
    f.section("c105", 1, 0.105, 0.105);
    f.section("pipe", 1, 0.3, 0);
    f.section("unused", 1, 0.2, 0.2);
    f.section("Pipe", 1, 0.3, 0);
    f.placed(1, 1, 2, "c105");
    f.placed(2, 1, 2, "c105");
    f.member(3, 1, 2, "pipe");
    f.member(4, 1, 2, "pipe");
    f.at(3).length = 4, f.at(4).length = 6;
    test_clipboard clipboard;
    const std::string text = "c105\t0.063945\npipe\t0.706858\nunused\t0.000000\nPipe\t0.000000\n";
    scripted_ui ui;
    ui.expect_prompt(text);
    f.doc.OnCmdMsg(ID_SECTION_VOLUMES);
    expect_script_done(ui);
    EXPECT_EQ(clipboard_text(), text);
}

TEST(ClipboardReports, NothingWithoutAModel) {
    truss_fixture f;
    f.trusses();
    f.doc.m_loaded = 0;
    test_clipboard clipboard;
    scripted_ui ui;
    for (int id : {ID_TRUSS_SUMMARY, ID_SECTION_VOLUMES}) f.doc.OnCmdMsg(id);
    expect_script_done(ui);
    EXPECT_EQ(clipboard.stored, "before");
    EXPECT_FALSE(file_exists(f.path()));
}

// The folder of the model, even when the folder's own name holds the file's name (cutting
// every "house.dat" out of the full path would leave ".../.d/"); nothing without a model.
TEST(OpenFolder, TheModelsFolder) {
    sample_house sample;
    const fs::path folder = sample.folder.path() / "house.dat.d";
    fs::create_directory(folder);
    for (const char* name : {"house.dat", "house.plt"}) {
        fs::rename(sample.folder.path() / name, folder / name);
    }
    CveskplotDoc doc;
    fake_frame frame;
    doc.m_frame = &frame;
    doc.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_TRUE(frame.opened_folders.empty());
    {
        scripted_ui ui;
        ASSERT_TRUE(open_model(doc, folder / "house.dat"));
    }
    doc.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(frame.opened_folders, std::vector<fs::path>{folder});
}

}  // namespace
