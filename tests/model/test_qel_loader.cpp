// The qel road: a small .w5e/S.csv pair read record by record, its bad variants (messages
// and warnings, never a crash), and the sample house read in both formats.
#include <gtest/gtest.h>

#include <cmath>

#include "model/dialog_data.h"
#include "model_fixture.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"

namespace {

std::string qel_fixture_text(const std::string& name) {
    const auto path = std::filesystem::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "qel" / name;
    return replace_all(cp932_to_utf8(read_file_bytes(path).value_or("")), "\r\n", "\n");
}

// Writes tiny.w5e and tinyS.csv (UTF-8 text stored as CP932) and returns the model path.
std::filesystem::path write_qel_pair(const std::filesystem::path& folder, const std::string& w5e,
                                     const std::string& csv) {
    write_file_bytes(folder / "tiny.w5e", utf8_to_cp932(replace_all(w5e, "\n", "\r\n")));
    write_file_bytes(folder / "tinyS.csv", utf8_to_cp932(replace_all(csv, "\n", "\r\n")));
    return folder / "tiny.w5e";
}

std::string cut_after(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    return at == std::string::npos ? text : text.substr(0, at + marker.size());
}

struct qel_load {
    temp_folder folder;
    fake_frame frame;
    CveskplotDoc doc;
    bool loaded = false;

    // Loads the pair; `prompts` are the message boxes it must show, in order.
    qel_load(const std::string& w5e, const std::string& csv,
             const std::vector<std::string>& prompts = {}) {
        doc.m_frame = &frame;
        scripted_ui ui;
        for (const auto& text : prompts) ui.expect_prompt(text);
        loaded = open_model(doc, write_qel_pair(folder.path(), w5e, csv));
        expect_script_done(ui);
    }
    node_data& node(int number) { return doc.m_node[doc.find_node(number)]; }
};

}  // namespace

TEST(QelLoader, RecordsOfTheModelFile) {
    qel_load load(qel_fixture_text("tiny.w5e"), qel_fixture_text("tinyS.csv"));
    const CveskplotDoc& doc = load.doc;
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(doc.m_loaded, 1);
    EXPECT_EQ(load.frame.title, "tiny.w5e");
    EXPECT_EQ(doc.m_ext, "w5e");
    EXPECT_EQ(doc.m_node.count(), 4);
    EXPECT_EQ(doc.m_member.count(), 4);
    EXPECT_EQ(doc.m_section.count(), 3);
    EXPECT_EQ(doc.m_material.count(), 1);
    EXPECT_EQ(doc.m_support_type.count(), 4);
    EXPECT_EQ(doc.m_truss.count(), 0);
    EXPECT_EQ(doc.m_wall.count(), 0);
    EXPECT_EQ(doc.m_group_count, 1);
    ASSERT_EQ(doc.m_case_count, 2);
    EXPECT_EQ(doc.m_case_name[1], "長期");
    EXPECT_EQ(doc.m_case_name[2], "偏心X");
    EXPECT_EQ(doc.m_case_name[3], "短期最大");
    EXPECT_EQ(doc.m_case_group[2], 1);
    EXPECT_EQ(doc.m_case_long, 1);
    EXPECT_EQ(doc.m_case_ecc_x, 2);
    EXPECT_EQ(doc.m_material[1].key, 1);
    EXPECT_EQ(doc.m_material[1].name, "スギE70");
    EXPECT_EQ(doc.m_section[1].symbol, "c105");
    EXPECT_DOUBLE_EQ(doc.m_section[2].dim[1], 0.150);

    // Supports: the type's 0 (fixed) becomes 1, its 1 (free) becomes 0; names are trimmed.
    ASSERT_EQ(doc.m_support[1].count(), 2);
    EXPECT_EQ(doc.m_support[1][1].node, 1);
    EXPECT_EQ(doc.m_support[1][2].node, 4);
    for (const support_data* s : {&doc.m_support[1][1], &doc.m_support[1][2]}) {
        EXPECT_EQ(std::vector<int>(s->code, s->code + 6), (std::vector<int>{1, 1, 1, 0, 0, 0}));
    }

    // Members: numbered in file order, symbols lower-cased and trimmed, end codes from the
    // rotation digits of the types as they stand.
    const member_data& column = doc.m_member[1];
    EXPECT_EQ(column.number, 1);
    EXPECT_EQ(column.symbol, "c105");
    EXPECT_EQ(std::vector<int>(column.end_code, column.end_code + 6),
              (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(column.length, 3.0);
    EXPECT_EQ(column.slope, 90);
    EXPECT_DOUBLE_EQ(doc.m_member[2].length, 2.0);
    EXPECT_EQ(std::vector<int>(doc.m_member[4].end_code, doc.m_member[4].end_code + 6),
              (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST(QelLoader, ResultsAndTheirPasses) {
    qel_load load(qel_fixture_text("tiny.w5e"), qel_fixture_text("tinyS.csv"));
    ASSERT_TRUE(load.loaded);
    const CveskplotDoc& doc = load.doc;
    EXPECT_DOUBLE_EQ(load.node(2).displacement[0][1], 0.0001);
    EXPECT_DOUBLE_EQ(load.node(3).displacement[2][1], -0.0004);
    EXPECT_EQ(load.node(3).result_number[2], 3);

    // Pair layout: N, My, Mz, Qy, Qz, Mx, then the centre My (end i line) or Mz (end j line).
    const member_data& girder = doc.m_member[2];
    EXPECT_DOUBLE_EQ(girder.case_force[force_n_i][1], 0.5);
    EXPECT_DOUBLE_EQ(girder.case_force[force_my_i][1], -1.5);
    EXPECT_DOUBLE_EQ(girder.case_force[force_qz_i][1], 10);
    EXPECT_DOUBLE_EQ(girder.case_force[force_my_c][1], 8.5);
    EXPECT_DOUBLE_EQ(girder.case_force[force_my_j][1], 1.5);
    EXPECT_DOUBLE_EQ(girder.case_force[force_qz_j][2], -3);
    EXPECT_EQ(girder.case_force[force_mx_c][1], 0);
    // Pairs in any order reach their members: the brace was listed first in case 2.
    EXPECT_DOUBLE_EQ(doc.m_member[4].case_force[force_n_i][2], -6);
    EXPECT_DOUBLE_EQ(doc.m_member[3].case_force[force_qy_j][2], -1);

    // Passes: drifts under 偏心X, column shears, the brace term, reactions and uplift.
    EXPECT_EQ(doc.m_member[1].drift_inverse[0], 768);
    EXPECT_EQ(doc.m_member[3].drift_inverse[0], 768);
    EXPECT_EQ(doc.formula_texts(doc.find_node(2), 1).column_head_shear.x, "0.50c");
    EXPECT_EQ(doc.formula_texts(doc.find_node(3), 2).lower_force.x, "3.36br");
    EXPECT_EQ(doc.m_reaction[1][2].node, 4);
    EXPECT_DOUBLE_EQ(doc.m_reaction[2][1].component[2], -7.8);
    EXPECT_EQ(doc.formula_texts(doc.find_node(1), 1).upper_force.resultant, "r√(0.50^2+0.00^2)");
    EXPECT_DOUBLE_EQ(load.node(1).uplift[2], 7.8);
    EXPECT_EQ(load.node(4).uplift[2], 0);
    // The member pass ran with the load: the girder's long-term check is there at once.
    EXPECT_GT(girder.max_combined_long[2], 0.0);
}

TEST(QelLoader, BadInput) {
    const std::string w5e = qel_fixture_text("tiny.w5e");
    const std::string csv = qel_fixture_text("tinyS.csv");
    const std::string first_block = "■荷重ｹｰｽの組合せ [長期]";
    const struct {
        const char* name;
        std::string w5e, csv;
        std::vector<std::string> prompts;
        std::function<void(qel_load&)> check;
    } cases[] = {
        {"unknown support type",
         replace_first(w5e, " SPIN ", "NOPE"),
         csv,
         {"tiny.w5e: 定義されていない支点条件名があります（自由として読みました）。"},
         [](qel_load& l) {
             const int* code = l.doc.m_support[1][2].code;
             EXPECT_EQ(std::vector<int>(code, code + 6), std::vector<int>(6, 0));
         }},
        {"unknown type at a member end",
         replace_first(w5e, "g150,EP,EP", "g150,EP,XX"),
         csv,
         {"tiny.w5e: 定義されていない支点条件名があります（自由として読みました）。"},
         [](qel_load& l) { EXPECT_EQ(l.doc.m_member[2].end_code[4], 0); }},
        {"member pair with its ends swapped",
         w5e,
         replace_first(csv, "2,2,0.500,-1.500,0.000,0.000,10.000,0.000,8.500\n2,3,",
                       "2,3,0.500,-1.500,0.000,0.000,10.000,0.000,8.500\n2,2,"),
         {"応力読み込みでエラー,cs1,mem2"},
         [](qel_load& l) {
             EXPECT_EQ(l.doc.m_member[2].case_force[force_my_c][1], 0);
             EXPECT_DOUBLE_EQ(l.doc.m_member[3].case_force[force_n_i][1], 10);  // reading goes on
         }},
        {"short displacement part",
         w5e,
         cut_after(csv, "3,3,0.000100,0.000000,-0.000400"),
         {"tinyS.csv: 節点変位 のデータが途中で終わっています。\n"
          "tinyS.csv: 結果の行がない荷重ケースがあります (偏心X)。"},
         [](qel_load& l) {
             EXPECT_DOUBLE_EQ(l.node(3).displacement[0][1], 0.0001);
             EXPECT_EQ(l.node(4).result_number[1], 0);
         }},
        {"short member part",
         w5e,
         cut_after(csv, "2,2,0.500,-1.500,0.000,0.000,10.000,0.000,8.500"),
         {"tinyS.csv: はり/柱/ﾄﾗｽ のデータが途中で終わっています。"},
         [](qel_load& l) { EXPECT_DOUBLE_EQ(l.doc.m_member[1].case_force[force_n_i][1], 10); }},
        {"block header at byte 0",
         w5e,
         replace_first(csv, first_block, "荷重ｹｰｽの組合せ [長期]"),
         {},
         [](qel_load& l) {
             EXPECT_EQ(l.node(2).displacement[0][1], 0);
             EXPECT_DOUBLE_EQ(l.node(2).displacement[0][2], 0.003906);
         }},
        {"block of an unknown case",
         w5e,
         replace_first(csv, first_block, "■荷重ｹｰｽの組合せ [短期]"),
         {"tinyS.csv: 荷重ケース名が見つからないブロックを読み飛ばしました (節点変位)。"},
         [](qel_load& l) { EXPECT_EQ(l.node(2).displacement[0][1], 0); }},
        {"part with fewer blocks than cases ends at the next part",
         w5e,
         replace_first(csv, "■荷重ｹｰｽの組合せ [偏心X]\nNo.,節点,δx", "■備考\nNo.,節点,δx"),
         {},
         [](qel_load& l) {
             EXPECT_EQ(l.node(2).displacement[0][2], 0);
             EXPECT_EQ(l.node(2).result_number[2], 0);
             EXPECT_DOUBLE_EQ(l.doc.m_member[4].case_force[force_n_i][2], -6);
         }},
        {"empty results file",
         w5e,
         "",
         {"tinyS.csv: 結果の行がない荷重ケースがあります (長期、偏心X)。"},
         [](qel_load& l) { EXPECT_EQ(l.doc.m_reaction[1][1].node, 0); }},
        // A JNT line of fewer than six fields names the support type "0" (fields past the
        // end read as "0"), which no JSP line defines.
        {"model lines without data",
         "JNT\nMEM\nJSP\nSC1\nMAT\nCB2\n",
         csv,
         {"tiny.w5e: 定義されていない支点条件名があります（自由として読みました）。\n"
          "tinyS.csv: 荷重ケース名が見つからないブロックを読み飛ばしました (節点変位)。\n"
          "tinyS.csv: 荷重ケース名が見つからないブロックを読み飛ばしました (はり/柱/ﾄﾗｽ)。\n"
          "tinyS.csv: 荷重ケース名が見つからないブロックを読み飛ばしました (支点反力)。\n"
          "tinyS.csv: 結果の行がない荷重ケースがあります (ケース1)。"},
         [](qel_load& l) { EXPECT_EQ(l.doc.m_member.count(), 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qel_load load(c.w5e, c.csv, c.prompts);
        EXPECT_TRUE(load.loaded);
        c.check(load);
    }
}

namespace {

// A chain of `members` members under two load cases whose MEM lines name their ends the
// other way round from the results file: every member pair of every case matches nothing.
std::pair<std::string, std::string> reversed_chain(int members) {
    std::string w5e = "JSP/ER,000000\nSC1/c105,1,1,0,0,0,0.105,0.105\n";
    for (int n = 1; n <= members + 1; ++n) w5e += strprintf("JNT/%d,%d.0,0.0,0.0,1,0,\n", n, n);
    for (int m = 1; m <= members; ++m) w5e += strprintf("MEM/%d,%d,0,c105,ER,ER,0,0\n", m + 1, m);
    w5e += "CB2/長期,1.00\nCB2/偏心X,1.00\n";
    std::string csv;
    for (const bool displacements : {true, false}) {
        csv += displacements ? "■節点変位\n" : "■はり/柱/ﾄﾗｽ 部材応力\n";
        for (const char* name : {"長期", "偏心X"}) {
            csv += std::string("■荷重ｹｰｽの組合せ [") + name + "]\nh\nu\n-----\n";
            if (displacements) {
                for (int n = 1; n <= members + 1; ++n) csv += strprintf("%d,%d,0.001,0,0\n", n, n);
            } else {
                for (int m = 1; m <= members; ++m)
                    csv += strprintf("%d,%d,1,0,0,0,0,0,0\n%d,%d,-1,0,0,0,0,0,0\n", m, m, m, m + 1);
            }
        }
    }
    return {w5e, csv};
}

}  // namespace

// Reversed member ends give the Part's message per pair, all in the one warning after the
// load: the first twenty listed, the rest counted.
TEST(QelLoader, UnmatchedPairsInOneWarning) {
    const struct {
        int members;
        std::string count_line;
    } cases[] = {
        {10, ""},  // 2 x 10 = 20 messages: all listed
        {11, "\ntinyS.csv: 応力読み込みでエラーがほかに2件あります。"},
        {400, "\ntinyS.csv: 応力読み込みでエラーがほかに780件あります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        std::string expected;
        for (int k = 0; k < 20; ++k) {
            const int load_case = k < c.members ? 1 : 2;
            const int pair = k < c.members ? k + 1 : k - c.members + 1;
            expected +=
                strprintf("%s応力読み込みでエラー,cs%d,mem%d", k ? "\n" : "", load_case, pair);
        }
        const auto [w5e, csv] = reversed_chain(c.members);
        qel_load load(w5e, csv, {expected + c.count_line});
        ASSERT_TRUE(load.loaded);
        EXPECT_DOUBLE_EQ(load.node(2).displacement[0][2], 0.001);  // the rest of the file is read
        EXPECT_EQ(load.doc.m_member[1].case_force[force_n_i][1], 0);
    }
}

// A results file without a single block it can read loads, with one warning that names
// every load case left without results.
TEST(QelLoader, RandomResultsFileNamesTheCasesWithoutResults) {
    temp_folder folder;
    const auto model = write_qel_pair(folder.path(), qel_fixture_text("tiny.w5e"), "");
    write_file_bytes(folder.path() / "tinyS.csv", garbage(5000, 7));
    CveskplotDoc doc;
    scripted_ui ui;
    ui.expect_prompt("tinyS.csv: 結果の行がない荷重ケースがあります (長期、偏心X)。");
    EXPECT_TRUE(open_model(doc, model));
    expect_script_done(ui);
    EXPECT_EQ(doc.m_node.count(), 4);
}

// A model file that yields no node or no member is refused, and a model loaded before
// stays as it was.
TEST(QelLoader, ModelWithoutNodesOrMembersIsRefused) {
    const std::string w5e = qel_fixture_text("tiny.w5e");
    const std::string csv = qel_fixture_text("tinyS.csv");
    auto without = [](const std::string& text, const std::string& key) {
        std::string kept;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            if (text.compare(at, key.size(), key) != 0) kept += text.substr(at, end - at) + "\n";
            at = end + 1;
        }
        return kept;
    };
    const struct {
        const char* stem;
        std::string model;
        std::string message;
    } cases[] = {
        {"nojnt", without(w5e, "JNT/"), "nojnt.w5e: JNT の行がありません。"},
        {"nomem", without(w5e, "MEM/"), "nomem.w5e: MEM の行がありません。"},
        {"empty", "", "empty.w5e: JNT の行がありません。\nempty.w5e: MEM の行がありません。"},
        {"random", garbage(4000, 8),
         "random.w5e: JNT の行がありません。\nrandom.w5e: MEM の行がありません。"},
    };
    qel_load first(w5e, csv);
    ASSERT_TRUE(first.loaded);
    CveskplotDoc& doc = first.doc;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        const auto model = first.folder.path() / (std::string(c.stem) + ".w5e");
        write_file_bytes(model, c.stem == std::string("random") ? c.model : utf8_to_cp932(c.model));
        write_file_bytes(first.folder.path() / (std::string(c.stem) + "S.csv"), utf8_to_cp932(csv));
        first.frame.title = "tiny.w5e";
        scripted_ui ui;
        ui.expect_prompt(c.message);
        EXPECT_FALSE(open_model(doc, model));
        expect_script_done(ui);
        EXPECT_EQ(doc.m_loaded, 1);
        EXPECT_EQ(doc.m_file_name, "tiny.w5e");
        EXPECT_EQ(doc.m_node.count(), 4);
        EXPECT_EQ(doc.m_member.count(), 4);
        EXPECT_DOUBLE_EQ(doc.m_member[4].case_force[force_n_i][2], -6);
        EXPECT_EQ(first.frame.title, "tiny.w5e");
        EXPECT_EQ(first.frame.refresh_calls, 1);
    }
}

// The sample house in both formats: the same nodes and frame members. (The two analyses
// model braces and walls differently, so their forces are compared on the converted pair
// below, not here.)
TEST(QelLoader, SampleHouseInBothFormats) {
    sample_house house;
    const temp_folder& folder = house.folder;
    fake_frame frame;
    CveskplotDoc vesk, qel;
    vesk.m_frame = qel.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(vesk, folder.path() / "house.dat"));
    ASSERT_TRUE(open_model(qel, folder.path() / "house.w5e"));
    expect_script_done(ui);

    ASSERT_EQ(qel.m_node.count(), vesk.m_node.count());
    for (int i = 1; i <= vesk.m_node.count(); ++i) {
        EXPECT_EQ(qel.m_node[i].number, vesk.m_node[i].number);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_DOUBLE_EQ(qel.m_node[i].coord[axis], vesk.m_node[i].coord[axis]);
        }
    }
    ASSERT_EQ(qel.m_case_count, vesk.m_case_count);
    for (int k = 1; k <= vesk.m_case_count + 1; ++k)
        EXPECT_EQ(qel.m_case_name[k], vesk.m_case_name[k]);
    // Every vesk frame member is a qel member with the same ends and section; the qel
    // model adds the braces (vesk trusses) and the wall-substitute members.
    EXPECT_EQ(qel.m_member.count(),
              vesk.m_member.count() + vesk.m_truss.count() + vesk.m_wall.count());
    for (int i = 1; i <= vesk.m_member.count(); ++i) {
        const member_data& v = vesk.m_member[i];
        const member_data& q = qel.m_member[i];
        EXPECT_EQ(q.node_i, v.node_i);
        EXPECT_EQ(q.node_j, v.node_j);
        EXPECT_EQ(q.symbol, v.symbol);
        EXPECT_DOUBLE_EQ(q.length, v.length);
    }
    ASSERT_EQ(qel.m_support[1].count(), vesk.m_support[1].count());
    for (int k = 1; k <= qel.m_support[1].count(); ++k) {
        EXPECT_EQ(qel.m_support[1][k].node, vesk.m_support[1][k].node);
        EXPECT_EQ(qel.m_reaction[1][k].node, vesk.m_reaction[1][k].node);
    }
    // gr members carry the walls: capacity from the symbol, ratios in the wind cases.
    int gr = 0;
    for (int i = 1; i <= qel.m_member.count(); ++i) {
        const member_data& m = qel.m_member[i];
        if (!starts_with(m.symbol, "gr")) continue;
        ++gr;
        EXPECT_NEAR(m.gr_capacity, m.gr_span * 1.96 * std::min(m.gr_multiplier, 7.0), 1e-9);
        EXPECT_GT(m.gr_span, 0);
    }
    EXPECT_EQ(gr, vesk.m_wall.count());
}

namespace {

// The frame of a loaded vesk model with its results, written as a qel pair: supports and
// member ends become named support types, member pairs are listed in reverse order.
void write_as_qel(const CveskplotDoc& vesk, const std::filesystem::path& folder) {
    std::string w5e, csv;
    auto digits = [](const int* codes, int count, bool node) {
        std::string text;
        for (int k = 0; k < count; ++k) {
            const int c = codes[k];
            text += std::to_string(node ? (c == 1 ? 0 : c == 0 ? 1 : c) : c);
        }
        return text;
    };
    for (int k = 1; k <= vesk.m_support[1].count(); ++k) {
        const std::string code = digits(vesk.m_support[1][k].code, 6, true);
        w5e += "JSP/S" + code + "," + code + "\n";
    }
    for (int end_code = 0; end_code < 8; ++end_code) {
        const int codes[3] = {end_code >> 2 & 1, end_code >> 1 & 1, end_code & 1};
        w5e += "JSP/E" + digits(codes, 3, false) + ",000" + digits(codes, 3, false) + "\n";
    }
    for (int i = 1; i <= vesk.m_node.count(); ++i) {
        const node_data& n = vesk.m_node[i];
        const int s = vesk.find_support(1, n.number);
        w5e += strprintf("JNT/%d,%.17g,%.17g,%.17g,1,0,", n.number, n.coord[0], n.coord[1],
                         n.coord[2]) +
               (s ? "S" + digits(vesk.m_support[1][s].code, 6, true) : "") + "\n";
    }
    for (int i = 1; i <= vesk.m_section.count(); ++i) {
        const section_data& s = vesk.m_section[i];
        w5e += strprintf("SC1/%s,%d,1,0,0,0,%.17g,%.17g\n", s.symbol.c_str(), s.material, s.dim[0],
                         s.dim[1]);
    }
    for (int i = 1; i <= vesk.m_member.count(); ++i) {
        const member_data& m = vesk.m_member[i];
        w5e += strprintf("MEM/%d,%d,0,%s,E%s,E%s,0,0\n", m.node_i, m.node_j, m.symbol.c_str(),
                         digits(m.end_code, 3, false).c_str(),
                         digits(m.end_code + 3, 3, false).c_str());
    }
    for (int k = 1; k <= vesk.m_case_count; ++k) w5e += "CB2/" + vesk.m_case_name[k] + ",1.00\n";

    auto header = [&](int k) {
        return "■荷重ｹｰｽの組合せ [" + vesk.m_case_name[k] + "]\nh\nu\n-----\n";
    };
    csv += "■節点変位\n";
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        csv += header(k);
        for (int i = 1; i <= vesk.m_node.count(); ++i) {
            const node_data& n = vesk.m_node[i];
            csv += strprintf("%d,%d,%.17g,%.17g,%.17g\n", i, n.number, n.displacement[0][k],
                             n.displacement[1][k], n.displacement[2][k]);
        }
    }
    csv += "■はり/柱/ﾄﾗｽ 部材応力\n";
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        csv += header(k);
        for (int i = vesk.m_member.count(); i >= 1; --i) {
            const member_data& m = vesk.m_member[i];
            auto f = [&](int value) { return m.case_force[value][k]; };
            csv += strprintf("%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", i, m.node_i,
                             f(force_n_i), f(force_my_i), f(force_mz_i), f(force_qy_i),
                             f(force_qz_i), f(force_mx_i), f(force_my_c));
            csv += strprintf("%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", i, m.node_j,
                             f(force_n_j), f(force_my_j), f(force_mz_j), f(force_qy_j),
                             f(force_qz_j), f(force_mx_j), f(force_mz_c));
        }
    }
    csv += "■支点反力\n";
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        csv += header(k);
        for (int r = 1; r <= vesk.m_support[1].count(); ++r) {
            const reaction_data& reaction = vesk.m_reaction[k][r];
            csv += strprintf("%d,%d", r, reaction.node);
            for (double c : reaction.component) csv += strprintf(",%.17g", c);
            csv += "\n";
        }
    }
    write_file_bytes(folder / "frame.w5e", utf8_to_cp932(w5e));
    write_file_bytes(folder / "frameS.csv", utf8_to_cp932(csv));
}

}  // namespace

// Where both formats carry the same data (the sample's frame and its results written as a
// qel pair), the two loads agree: forces, displacements, reactions and the derived values.
TEST(QelLoader, SameDataInBothFormatsLoadsAlike) {
    sample_house house;
    const temp_folder& folder = house.folder;
    fake_frame frame;
    CveskplotDoc vesk, qel;
    vesk.m_frame = qel.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(vesk, folder.path() / "house.dat"));
    write_as_qel(vesk, folder.path());
    ASSERT_TRUE(open_model(qel, folder.path() / "frame.w5e"));
    expect_script_done(ui);

    ASSERT_EQ(qel.m_member.count(), vesk.m_member.count());
    ASSERT_EQ(qel.m_case_count, vesk.m_case_count);
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        SCOPED_TRACE(vesk.m_case_name[k]);
        const auto qel_texts = qel.formula_texts(k), vesk_texts = vesk.formula_texts(k);
        ASSERT_EQ(qel_texts.size(), vesk_texts.size());
        for (int i = 1; i <= vesk.m_node.count(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(qel.m_node[i].displacement[axis][k],
                          vesk.m_node[i].displacement[axis][k]);
            }
            EXPECT_EQ(qel_texts[i].column_foot_shear, vesk_texts[i].column_foot_shear) << i;
            EXPECT_EQ(qel_texts[i].column_head_shear, vesk_texts[i].column_head_shear) << i;
            EXPECT_EQ(qel.m_node[i].uplift[k], vesk.m_node[i].uplift[k]);
        }
        for (int i = 1; i <= vesk.m_member.count(); ++i) {
            const member_data& v = vesk.m_member[i];
            const member_data& q = qel.m_member[i];
            for (int value = 0; value < 15; ++value) {
                if (value == force_mx_c) continue;  // not in the qel layout
                EXPECT_EQ(q.case_force[value][k], v.case_force[value][k]) << i << " " << value;
            }
            EXPECT_EQ(q.floor_ratio[0][k], v.floor_ratio[0][k]);
            EXPECT_EQ(q.floor_ratio[1][k], v.floor_ratio[1][k]);
            EXPECT_EQ(std::vector<int>(q.end_code, q.end_code + 6),
                      std::vector<int>(v.end_code, v.end_code + 6));
        }
        for (int r = 1; r <= vesk.m_support[1].count(); ++r) {
            EXPECT_EQ(qel.m_reaction[k][r].node, vesk.m_reaction[k][r].node);
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(qel.m_reaction[k][r].component[c], vesk.m_reaction[k][r].component[c]);
            }
        }
    }
    for (int i = 1; i <= vesk.m_member.count(); ++i) {
        EXPECT_EQ(qel.m_member[i].drift_inverse[0], vesk.m_member[i].drift_inverse[0]);
        EXPECT_EQ(qel.m_member[i].drift_inverse[1], vesk.m_member[i].drift_inverse[1]);
        EXPECT_EQ(qel.m_member[i].floor_capacity[0], vesk.m_member[i].floor_capacity[0]);
    }
}

// File > Open takes a .w5e through the same command and load as a .dat; a second open of
// the same pair works (the results file was closed), and no time check is made.
TEST(QelLoader, FileOpenCommand) {
    temp_folder folder;
    const auto model =
        write_qel_pair(folder.path(), qel_fixture_text("tiny.w5e"), qel_fixture_text("tinyS.csv"));
    set_file_time(folder.path() / "tinyS.csv", minute_base());
    set_file_time(model, minute_base() + std::chrono::minutes(5));  // newer than its results
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    for (int open = 0; open < 2; ++open) {
        scripted_ui ui;
        ui.expect_dialog("CFileDialog", [&](modal_dialog& dialog) {
            static_cast<file_open_dialog&>(dialog).chosen = model;
            return IDOK;
        });
        EXPECT_TRUE(doc.OnCmdMsg(ID_FILE_OPEN));
        expect_script_done(ui);
        EXPECT_EQ(doc.m_loaded, 1);
        EXPECT_EQ(doc.m_member.count(), 4);
        EXPECT_FALSE(doc.m_result_file);
        EXPECT_EQ(frame.title, "tiny.w5e");
    }
}

// The parts of S.csv may come in any order and a part may be split: the sample's parts
// reordered (reactions first, the member part in two pieces around the displacements) load
// exactly as the sample does.
TEST(QelLoader, PartsInAnyOrderLoadAsInFileOrder) {
    sample_house house;
    const auto& folder = house.folder.path();
    std::string csv = cp932_to_utf8(read_file_bytes(folder / "houseS.csv").value_or(""));
    if (!csv.empty() && csv.back() != '\n') csv += "\r\n";
    const std::size_t displacements = csv.find("■節点変位"), members = csv.find("■はり/柱/ﾄﾗｽ"),
                      reactions = csv.find("■支点反力");
    ASSERT_LT(displacements, members);
    ASSERT_LT(members, reactions);
    ASSERT_NE(reactions, std::string::npos);
    const std::string member_part = csv.substr(members, reactions - members);
    const std::string marker_line = member_part.substr(0, member_part.find('\n') + 1);
    std::size_t split = 0;
    for (int block = 0; block < 3; ++block) split = member_part.find("■荷重ｹｰｽの組合せ", split + 1);
    ASSERT_NE(split, std::string::npos);
    const std::string mixed = csv.substr(0, displacements) + csv.substr(reactions) +
                              member_part.substr(0, split) +
                              csv.substr(displacements, members - displacements) + marker_line +
                              member_part.substr(split);
    std::filesystem::copy_file(folder / "house.w5e", folder / "mixed.w5e");
    write_file_bytes(folder / "mixedS.csv", utf8_to_cp932(mixed));

    fake_frame frame;
    CveskplotDoc sample, reordered;
    sample.m_frame = reordered.m_frame = &frame;
    scripted_ui ui;
    ASSERT_TRUE(open_model(sample, folder / "house.w5e"));
    ASSERT_TRUE(open_model(reordered, folder / "mixed.w5e"));
    expect_script_done(ui);
    ASSERT_EQ(reordered.m_node.count(), sample.m_node.count());
    ASSERT_EQ(reordered.m_member.count(), sample.m_member.count());
    ASSERT_GT(sample.m_case_count, 3);
    for (int k = 0; k <= sample.m_case_count; ++k) {
        SCOPED_TRACE(k);
        const auto sample_texts = sample.formula_texts(k);
        const auto reordered_texts = reordered.formula_texts(k);
        ASSERT_EQ(reordered_texts.size(), sample_texts.size());
        for (int i = 1; i <= sample.m_node.count(); ++i) {
            const node_data& a = sample.m_node[i];
            const node_data& b = reordered.m_node[i];
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_EQ(b.displacement[axis][k], a.displacement[axis][k]);
            EXPECT_EQ(b.upper_force.resultant[k], a.upper_force.resultant[k]);
            EXPECT_EQ(reordered_texts[i], sample_texts[i]) << "formula texts of node " << i;
            EXPECT_EQ(b.uplift[k], a.uplift[k]);
        }
        for (int i = 1; i <= sample.m_member.count(); ++i) {
            for (int value = 0; value < 15; ++value) {
                EXPECT_EQ(reordered.m_member[i].case_force[value][k],
                          sample.m_member[i].case_force[value][k]);
            }
        }
        if (k == 0) continue;
        for (int r = 1; r <= sample.m_support[1].count(); ++r) {
            for (int c = 0; c < 6; ++c) {
                EXPECT_EQ(reordered.m_reaction[k][r].component[c],
                          sample.m_reaction[k][r].component[c]);
            }
        }
    }
}
