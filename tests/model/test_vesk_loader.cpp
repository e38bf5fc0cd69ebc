// Opening a vesk model: what the document holds afterwards, the refusals that leave the
// document as it was, and bad input that must never crash.
#include <gtest/gtest.h>

#include <cmath>

#include "model/dialog_data.h"
#include "model_fixture.h"
#include "rules/open_model.h"
#include "support/scripted_ui_check.h"

namespace {

const double cos36 = std::cos(36 * M_PI / 180);

class VeskLoader : public ::testing::Test {
public:
    temp_folder folder;
    fake_frame frame;
    CveskplotDoc doc;
    std::string dat = fixture_text("tiny.dat");
    std::string plt = fixture_text("tiny.plt");

    void SetUp() override { doc.m_frame = &frame; }

    vesk_pair write(const std::string& stem, const std::string& model, const std::string& results,
                    int model_seconds = 10, int result_seconds = 20) {
        return write_vesk_pair(folder.path(), stem, model, results, model_seconds, result_seconds);
    }

    // Opens a pair that must load without any prompt.
    void open_quietly(const vesk_pair& pair) {
        scripted_ui ui;
        ASSERT_TRUE(open_model(doc, pair.model));
        expect_script_done(ui);
    }
};

}  // namespace

TEST_F(VeskLoader, TinyModelFillsTheDocument) {
    const vesk_pair pair = write("tiny", dat, plt);
    open_quietly(pair);

    EXPECT_EQ(doc.m_loaded, 1);
    EXPECT_EQ(doc.m_ext, "dat");
    EXPECT_EQ(doc.m_path, pair.model);
    EXPECT_EQ(doc.m_result_path, pair.results);
    EXPECT_EQ(doc.m_folder, folder.path());
    EXPECT_EQ(doc.m_file_name, "tiny.dat");
    EXPECT_EQ(doc.m_unit_system, "kN・m");
    EXPECT_EQ(frame.title, "tiny.dat");
    EXPECT_EQ(frame.refresh_calls, 1);
    EXPECT_EQ(frame.output_time_calls, 1);
    EXPECT_FALSE(doc.m_result_file);

    EXPECT_EQ(doc.m_node.count(), 4);
    EXPECT_EQ(doc.m_member.count(), 2);
    EXPECT_EQ(doc.m_truss.count(), 1);
    EXPECT_EQ(doc.m_wall.count(), 1);
    EXPECT_EQ(doc.m_section.count(), 2);
    EXPECT_EQ(doc.m_material.count(), 1);
    EXPECT_EQ(doc.m_group_count, 1);
    EXPECT_EQ(doc.m_support[1].count(), 2);
    EXPECT_EQ(doc.m_case_count, 3);
    EXPECT_EQ(doc.m_case_name,
              (std::vector<std::string>{"", "長期", "偏心X", "暴風X+", "短期最大"}));
    EXPECT_EQ(doc.m_case_group, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(doc.m_case_long, 1);
    EXPECT_EQ(doc.m_case_ecc_x, 2);
    EXPECT_EQ(doc.m_case_ecc_y, 0);
    EXPECT_EQ(doc.m_case_wind_x, 3);
    EXPECT_EQ(doc.m_case_wind_y, 0);

    EXPECT_EQ(doc.m_material[1].key, 1);
    EXPECT_EQ(doc.m_material[1].name, "スギE70");  // the ",," rewrite keeps field 7 in place
    EXPECT_EQ(doc.m_section[2].symbol, "br90");
    EXPECT_EQ(doc.m_section[2].value[4], 0.05);
    EXPECT_EQ(doc.m_support[1][2].node, 3);

    const node_data& node = doc.m_node[4];
    EXPECT_EQ(node.number, 4);
    EXPECT_EQ(node.coord[0], 4.0);
    EXPECT_EQ(node.coord[2], 3.0);
    EXPECT_EQ(node.storey, 2);
    EXPECT_DOUBLE_EQ(node.displacement[0][1], 0.004);
    EXPECT_DOUBLE_EQ(node.displacement[2][3], -0.018);
    EXPECT_EQ(node.result_number[2], 4);

    const member_data& column = doc.m_member[1];
    EXPECT_EQ(column.symbol, "c105");
    EXPECT_EQ(column.end_code[0], 1);
    EXPECT_EQ(column.end_code[3], 0);
    EXPECT_DOUBLE_EQ(column.length, 3.0);
    EXPECT_EQ(column.slope, 90.0);
    EXPECT_DOUBLE_EQ(column.case_force[force_n_i][1], -0.5);
    const member_data& brace = doc.m_member[2];
    EXPECT_EQ(brace.rotation, 90.0);
    EXPECT_DOUBLE_EQ(brace.length, 5.0);
    EXPECT_EQ(brace.plan_kind, 1);
    EXPECT_DOUBLE_EQ(brace.case_force[force_n_j][2], 14.0);  // the lines come in any order
    EXPECT_DOUBLE_EQ(brace.case_force[force_mz_c][3], 45.0);
    EXPECT_DOUBLE_EQ(brace.brace_horizontal[1], 7 * cos36);

    const truss_data& truss = doc.m_truss[1];
    EXPECT_EQ(truss.axial[1], -12.5);
    EXPECT_DOUBLE_EQ(truss.horizontal[1], -12.5 * cos36);
    EXPECT_EQ(truss.axial[2], 0.0);
    EXPECT_EQ(truss.axial[3], 4.0);

    const wall_data& wall = doc.m_wall[1];
    EXPECT_EQ(wall.spec, "ew25");
    EXPECT_DOUBLE_EQ(wall.length, 4.0);
    EXPECT_DOUBLE_EQ(wall.height, 3.0);
    EXPECT_DOUBLE_EQ(wall.capacity, 4.0 * 1.96 * 2.5);
    EXPECT_EQ(wall.force[2], 6.0);
    EXPECT_EQ(wall.case_axial[1], -4.0);
    EXPECT_EQ(wall.case_end_force[3], 15.0);

    const reaction_data& reaction = doc.m_reaction[1][1];
    EXPECT_EQ(reaction.node, 1);
    EXPECT_EQ(std::vector<double>(reaction.component, reaction.component + 3),
              (std::vector<double>{1.5, 0.0, -2.0}));
    EXPECT_EQ(doc.m_reaction[3][2].component[2], 24.0);
    EXPECT_EQ(doc.find_member(2), 2);
}

// The values the settings' OK recomputes are there as soon as a model is open: check
// ratios, storey forces (the third case is made an eccentric Y case for them) and labels.
TEST_F(VeskLoader, RatiosStoreyForcesAndJointLabelsAreReadyAfterTheLoad) {
    open_quietly(write("tiny", replace_first(dat, "暴風X+", "偏心Y"), plt));
    const member_data& column = doc.m_member[1];
    EXPECT_GT(column.check_long.ratio[0], 0.0);
    EXPECT_GT(column.max_combined_long[2], 0.0);
    const node_data& support = doc.m_node[doc.find_node(1)];
    EXPECT_DOUBLE_EQ(support.long_load, -2.0);    // its vertical reaction of case 1
    EXPECT_DOUBLE_EQ(support.ecc_force_x, -3.0);  // minus its x reaction of 偏心X
    // node 3 ends no member: half the wall's 偏心X shear of 6.0
    EXPECT_DOUBLE_EQ(doc.m_node[doc.find_node(3)].ecc_force_x, 3.0);
    EXPECT_EQ(column.member_label, "(ろ)");
}

TEST_F(VeskLoader, FileOpenGoesThroughTheDialog) {
    const vesk_pair pair = write("tiny", dat, plt);
    {
        scripted_ui ui;
        ui.expect_dialog("CFileDialog", [](modal_dialog&) { return IDCANCEL; });
        doc.OnFileOpen();
        expect_script_done(ui);
        EXPECT_EQ(doc.m_loaded, 0);
    }
    scripted_ui ui;
    ui.expect_dialog("CFileDialog", [&](modal_dialog& dialog) {
        auto& open = static_cast<file_open_dialog&>(dialog);
        EXPECT_EQ(open.filter, "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|");
        EXPECT_EQ(open.default_extension, "dat");
        open.chosen = pair.model;
        return IDOK;
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_OPEN));
    expect_script_done(ui);
    EXPECT_EQ(doc.m_loaded, 1);
    // File > Open opens as every open does: the check ratios and labels are there at once.
    EXPECT_GT(doc.m_member[1].check_long.ratio[0], 0.0);
    EXPECT_EQ(doc.m_member[1].member_label, "(ろ)");
}

TEST_F(VeskLoader, CaseClassification) {
    struct row {
        std::vector<std::string> names;
        int long_case, ecc_x, ecc_y, wind_x, wind_y;
    };
    const row rows[] = {
        {{"暴風X", "暴風X+2", "暴風X"}, 0, 0, 0, 2, 0},
        {{"長期", "長期2", "偏心y"}, 2, 0, 3, 0, 0},
        {{"偏心x", "暴風y", "暴風Y+"}, 0, 1, 0, 0, 3},
    };
    for (const row& r : rows) {
        std::string model = dat;
        for (int k = 0; k < 3; ++k) {
            const std::string old_names[] = {"\"長期\"", "\"偏心X\"", "\"暴風X+\""};
            model = replace_first(model, old_names[k], "\"" + r.names[k] + "\"");
        }
        open_quietly(write("cases", model, plt));
        EXPECT_EQ(doc.m_case_long, r.long_case) << r.names[1];
        EXPECT_EQ(doc.m_case_ecc_x, r.ecc_x) << r.names[1];
        EXPECT_EQ(doc.m_case_ecc_y, r.ecc_y) << r.names[1];
        EXPECT_EQ(doc.m_case_wind_x, r.wind_x) << r.names[1];
        EXPECT_EQ(doc.m_case_wind_y, r.wind_y) << r.names[1];
    }
}

TEST_F(VeskLoader, SameMinutePasses) {
    open_quietly(write("tiny", dat, plt, 50, 5));  // model later, but in the same minute
    EXPECT_EQ(doc.m_loaded, 1);
}

TEST_F(VeskLoader, ExtensionInCapitalsIsVesk) {
    const vesk_pair pair = write("tiny", dat, plt);
    const auto upper = folder.path() / "TINY.DAT";
    const auto upper_results = folder.path() / "TINY.PLT";
    std::filesystem::rename(pair.model, upper);
    std::filesystem::rename(pair.results, upper_results);
    open_quietly({upper, upper_results});
    EXPECT_EQ(doc.m_ext, "dat");
    EXPECT_EQ(doc.m_result_path, upper_results);
    EXPECT_EQ(doc.m_member.count(), 2);
}

// Every refusal shows its message and leaves a model loaded before exactly as it was.
TEST_F(VeskLoader, RefusalsLeaveTheDocumentUnchanged) {
    struct row {
        const char* name;
        std::function<vesk_pair(VeskLoader&)> make;
        std::string message;
    };
    const row rows[] = {
        {"model newer by a minute",
         [](VeskLoader& t) { return t.write("newer", t.dat, t.plt, 70, 5); },
         "veskで再度解析実行して下さい。\n\r（datファイルが解析出力より新しい）"},
        {"not beginning START",
         [](VeskLoader& t) { return t.write("start", "STAR\n" + t.dat, t.plt); },
         "FilleOpenErr(not_veskfile)"},
        {"missing results",
         [](VeskLoader& t) {
             vesk_pair pair = t.write("lonely", t.dat, t.plt);
             std::filesystem::remove(pair.results);
             return pair;
         },
         ""},
        {"missing model",
         [](VeskLoader& t) {
             vesk_pair pair = t.write("gone", t.dat, t.plt);
             std::filesystem::remove(pair.model);
             return pair;
         },
         "FilleOpenErr(datfile)"},
        {"no case count",
         [](VeskLoader& t) {
             return t.write("nocases", t.dat, replace_first(t.plt, "解析ケース数,3\n", ""));
         },
         "解析結果ファイルに解析ケース数がありません。"},
        {"case count before node count",
         [](VeskLoader& t) {
             std::string results = replace_first(t.plt, "節点数,4\n", "");
             results = replace_first(results, "解析ケース数,3\n", "解析ケース数,3\n節点数,4\n");
             return t.write("order", t.dat, results);
         },
         "解析結果ファイルの解析ケース数が節点数より前にあります。"},
        {"huge counts",
         [](VeskLoader& t) {
             return t.write("huge", t.dat, replace_first(t.plt, "節点数,4", "節点数,2000000000"));
         },
         "解析結果ファイルの節点数、部材数または解析ケース数が大きすぎます。"},
        {"node count named twice, the first huge",
         [](VeskLoader& t) {
             std::string results = replace_first(t.plt, "節点数,4\n", "節点数,2000000000\n");
             results = replace_first(results, "解析ケース数,3\n", "解析ケース数,3\n節点数,4\n");
             return t.write("twice", t.dat, results);
         },
         "解析結果ファイルの節点数、部材数または解析ケース数が大きすぎます。"},
        {"huge case count",
         [](VeskLoader& t) {
             return t.write("hugecases", t.dat,
                            replace_first(t.plt, "解析ケース数,3", "解析ケース数,2000000000"));
         },
         "解析結果ファイルの節点数、部材数または解析ケース数が大きすぎます。"},
        {"other extension",
         [](VeskLoader& t) {
             vesk_pair pair = t.write("other", t.dat, t.plt);
             const auto renamed = t.folder.path() / "other.txt";
             std::filesystem::rename(pair.model, renamed);
             return vesk_pair{renamed, pair.results};
         },
         "datファイルまたはw5eファイルを選んで下さい。"},
    };

    const vesk_pair first = write("first", dat, plt);
    open_quietly(first);
    frame.combos[4].add_string("marker");  // the load-case selector as the user left it
    frame.combos[4].set_current_selection(1);
    const std::vector<std::string> selector = frame.combos[4].entries();
    for (const row& r : rows) {
        const vesk_pair pair = r.make(*this);
        const std::string message =
            r.message.empty() ? "FilleOpenErr(" + path_to_utf8(pair.results) + ")" : r.message;
        frame.title = "first.dat";
        {
            scripted_ui ui;
            ui.expect_prompt(message);
            EXPECT_FALSE(open_model(doc, pair.model)) << r.name;
            expect_script_done(ui);
        }
        EXPECT_EQ(doc.m_loaded, 1) << r.name;
        EXPECT_EQ(doc.m_path, first.model) << r.name;
        EXPECT_EQ(doc.m_file_name, "first.dat") << r.name;
        EXPECT_EQ(doc.m_node.count(), 4) << r.name;
        EXPECT_EQ(doc.m_member[2].case_force[force_n_j][2], 14.0) << r.name;
        EXPECT_EQ(frame.title, "first.dat") << r.name;
        EXPECT_EQ(frame.refresh_calls, 1) << r.name;
        EXPECT_EQ(frame.combos[4].entries(), selector) << r.name;
        EXPECT_EQ(frame.combos[4].current_selection(), 1) << r.name;
    }
}

// The formula texts as the passes, the combination and the reaction pass leave them: 長期
// combines the sums with the column shears, 偏心X keeps them apart, supports get the
// reaction's text.
TEST_F(VeskLoader, FormulaTextsOfTheLoad) {
    open_quietly(write("tiny", dat, plt));
    const auto describe = [](const node_formula_texts& t) {
        return t.upper_force.resultant + " | " + t.upper_force.x + " | " + t.upper_force.y + " / " +
               t.lower_force.resultant + " | " + t.lower_force.x + " | " + t.lower_force.y + " / " +
               t.column_foot_shear.x + " | " + t.column_foot_shear.y + " / " +
               t.column_head_shear.x + " | " + t.column_head_shear.y;
    };
    const struct {
        int node, load_case;
        node_formula_texts texts;
    } rows[] = {
        {1, 1, {{"r√(1.50^2+0.00^2)", "", ""}, {}, {"1.00c", "1.50c"}, {}}},
        {2,
         1,
         {{},
          {"√{(|-10.11Tr+1.50ew|+4.00c)^2+(4.50c)^2}", "|-10.11Tr+1.50ew|+4.00c", "4.50c"},
          {},
          {"4.00c", "4.50c"}}},
        {2, 2, {{}, {"", "3.00ew", ""}, {}, {"8.00c", "9.00c"}}},
        {4, 1, {{}, {"-5.66br+1.50ew", "-5.66br+1.50ew", ""}, {}, {}}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(describe(doc.formula_texts(doc.find_node(r.node), r.load_case)),
                  describe(r.texts))
            << "node " << r.node << ", case " << r.load_case;
    }
    for (int k = 0; k <= doc.m_case_count; ++k) {
        const std::vector<node_formula_texts> all = doc.formula_texts(k);
        ASSERT_EQ(all.size(), doc.m_node.entries().size());
        for (int i = 1; i <= doc.m_node.count(); ++i) EXPECT_EQ(doc.formula_texts(i, k), all[i]);
    }
    for (const auto& [node, load_case] : {std::pair(0, 1), {99, 1}, {2, 9}, {2, -1}})
        EXPECT_EQ(doc.formula_texts(node, load_case), node_formula_texts{});
}

TEST_F(VeskLoader, SecondOpenReplacesTheModel) {
    open_quietly(write("tiny", dat, plt));
    const std::string fewer = replace_first(replace_first(plt, "骨組部材数,2", "骨組部材数,1"),
                                            "トラス部材数,1", "トラス部材数,0");
    open_quietly(write("second", dat, fewer));
    EXPECT_EQ(doc.m_member.count(), 1);
    EXPECT_EQ(doc.m_member.entries().size(), 2u);
    EXPECT_EQ(doc.m_truss.count(), 0);
    EXPECT_EQ(doc.m_file_name, "second.dat");
    // The first model's results file was closed: it can be opened again.
    open_quietly({folder.path() / "tiny.dat", folder.path() / "tiny.plt"});
    EXPECT_EQ(doc.m_member.count(), 2);
}

TEST_F(VeskLoader, NewDocumentFreesTheModel) {
    open_quietly(write("tiny", dat, plt));
    doc.m_storey_height[1] = 2.9;
    doc.m_xline.set_count(3);
    scripted_ui ui;
    ui.expect_dialog("waku", [](modal_dialog&) { return IDOK; });
    EXPECT_TRUE(doc.OnNewDocument());
    expect_script_done(ui);
    EXPECT_EQ(doc.m_loaded, 0);
    EXPECT_TRUE(doc.m_node.entries().empty());
    EXPECT_TRUE(doc.m_member.entries().empty());
    EXPECT_TRUE(doc.m_reaction.empty());
    EXPECT_EQ(doc.formula_texts(2, 1), node_formula_texts{});
    EXPECT_EQ(doc.m_storey_height[1], 0.0);
    EXPECT_EQ(doc.m_xline.count(), 0);
    EXPECT_EQ(doc.m_membership_count[3], 1);
    EXPECT_EQ(doc.m_file_name, "");
    EXPECT_EQ(doc.find_member(2), 0);
    doc.DeleteContents();  // freeing twice is harmless
}

TEST_F(VeskLoader, OutputTimes) {
    const vesk_pair pair = write("tiny", dat, plt, 10, 20);
    open_quietly(pair);
    EXPECT_EQ(frame.output_time_calls, 1);
    const auto base =
        std::chrono::system_clock::to_time_t(minute_base() + std::chrono::seconds(20));
    std::tm local{};
    localtime_r(&base, &local);
    const std::int64_t number = (local.tm_year + 1900) * 100000000LL +
                                (local.tm_mon + 1) * 1000000LL + local.tm_mday * 10000 +
                                local.tm_hour * 100 + local.tm_min;
    EXPECT_EQ(doc.m_file_time[0].number, number);
    EXPECT_EQ(doc.m_file_time[0].text, strprintf("%02d/%02d\r%02d:%02d", local.tm_mon + 1,
                                                 local.tm_mday, local.tm_hour, local.tm_min));
    for (int entry = 1; entry <= 4; ++entry) {
        EXPECT_EQ(doc.m_file_time[entry].number, 0);
        EXPECT_EQ(doc.m_file_time[entry].text, "");
    }
    // a ".xls" of an older run is not the workbook: it gives no time
    write_file_bytes(folder.path() / "tiny断面検定.xls", "x");
    set_file_time(folder.path() / "tiny断面検定.xls", minute_base() + std::chrono::seconds(50));
    write_file_bytes(folder.path() / "tiny継手検定.xlsx", "x");
    set_file_time(folder.path() / "tiny継手検定.xlsx", minute_base() + std::chrono::seconds(50));
    doc.update_output_times();
    EXPECT_EQ(doc.m_file_time[3].number, number);  // same minute as the results: not older
    EXPECT_EQ(doc.m_file_time[1].number, 0);
}

// The header is read up to the first block and the blocks in one pass from there; a header
// key after the first block, or a header complete only at the end of the file, still loads
// as a header read from every line would: the last value of each key counts.
TEST_F(VeskLoader, HeaderKeysAfterTheBlocksStillCount) {
    auto values_of = [](const CveskplotDoc& d) {
        std::vector<double> values;
        for (int k = 1; k <= d.m_case_count; ++k) {
            for (int i = 1; i <= d.m_node.count(); ++i)
                values.push_back(d.m_node[i].displacement[2][k]);
            for (int i = 1; i <= d.m_member.count(); ++i)
                values.push_back(d.m_member[i].case_force[force_mz_c][k]);
            for (int i = 1; i <= d.m_truss.count(); ++i) values.push_back(d.m_truss[i].axial[k]);
            for (int i = 1; i <= d.m_wall.count(); ++i) values.push_back(d.m_wall[i].force[k]);
            for (int r = 1; r < static_cast<int>(d.m_reaction[k].size()); ++r)
                values.push_back(d.m_reaction[k][r].component[2]);
        }
        return values;
    };
    open_quietly(write("plain", dat, plt));
    const std::vector<double> plain = values_of(doc);
    ASSERT_EQ(doc.m_case_count, 3);
    ASSERT_EQ(doc.m_unit_system, "kN・m");

    const std::string case_line = "解析ケース数,3\n";
    ASSERT_NE(plt.find(case_line), std::string::npos);
    const std::string cases_at_end = replace_first(plt, case_line, "") + case_line;
    const std::string unit_between_blocks =
        replace_first(plt, "骨組要素応力,2\n", "単位系,kN・cm\n骨組要素応力,2\n");
    ASSERT_NE(unit_between_blocks, plt);
    struct variant {
        const char* name;
        std::string results;
        const char* unit;
    };
    for (const variant& v : {variant{"cases_at_end", cases_at_end, "kN・m"},
                             variant{"unit_between_blocks", unit_between_blocks, "kN・cm"}}) {
        SCOPED_TRACE(v.name);
        CveskplotDoc other;
        other.m_frame = &frame;
        scripted_ui ui;
        ASSERT_TRUE(open_model(other, write(v.name, dat, v.results).model));
        expect_script_done(ui);
        EXPECT_EQ(other.m_case_count, 3);
        EXPECT_EQ(other.m_unit_system, v.unit);
        EXPECT_EQ(values_of(other), plain);
    }
}
