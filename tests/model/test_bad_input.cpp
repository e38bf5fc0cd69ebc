// Bad vesk input: truncated files, blank lines, numbers out of range, garbage. A load
// never crashes or reads out of bounds; faults are named in one warning at the end.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "rules/open_model.h"

namespace {

std::string cut_after(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    return at == std::string::npos ? text : text.substr(0, at + marker.size());
}

struct bad_case {
    const char* name;
    std::function<std::string(const std::string&)> model;
    std::function<std::string(const std::string&)> results;
    bool loads;
    std::string warning;  // part of the warning text; empty: no prompt at all
};

std::string same(const std::string& text) { return text; }

}  // namespace

TEST(BadInput, Table) {
    const std::string dat = fixture_text("tiny.dat");
    const std::string plt = fixture_text("tiny.plt");
    const bad_case cases[] = {
        {"model cut inside MEMBER",
         [](const std::string& t) { return cut_after(t, "MEMBER\n1,1,2"); }, same, true,
         "tiny.dat: MEMBER のデータが途中で終わっています。"},
        {"results cut inside a member block", same,
         [](const std::string& t) { return cut_after(t, "骨組要素応力,2\n2,0,2"); }, true,
         "tiny.plt: 骨組要素応力 のデータが途中で終わっています。"},
        {"model cut inside CALCULATION-CASE",
         [](const std::string& t) { return cut_after(t, "\"長期\",1\n"); }, same, true,
         "CALCULATION-CASE のデータが途中で終わっています。"},
        {"blank line inside NODE",
         [](const std::string& t) { return replace_first(t, "NODE\n", "NODE\n\n"); }, same, true,
         ""},
        {"blank line inside a displacement block", same,
         [](const std::string& t) { return replace_first(t, "節点変位,1\n", "節点変位,1\n\n"); },
         true, ""},
        {"block case out of range", same,
         [](const std::string& t) { return replace_first(t, "骨組要素応力,2", "骨組要素応力,9"); },
         true, "範囲外の解析ケース番号のブロックを読み飛ばしました (骨組要素応力)。"},
        {"block case 0", same,
         [](const std::string& t) { return replace_first(t, "支点反力,2", "支点反力,0"); }, true,
         "(支点反力)"},
        {"negative block case", same,
         [](const std::string& t) { return replace_first(t, "節点変位,3", "節点変位,-3"); }, true,
         "(節点変位)"},
        {"calculation group out of range",
         [](const std::string& t) {
             return replace_first(t, "\"偏心X\",1", "\"偏心X\",2000000000");
         },
         same, true, "範囲外の計算グループ番号があります (CALCULATION-CASE)。"},
        {"BOUNDARY group out of range",
         [](const std::string& t) { return replace_first(t, "BOUNDARY\n1\n", "BOUNDARY\n7\n"); },
         same, true, "範囲外の計算グループ番号の BOUNDARY を読み飛ばしました。"},
        {"more supports than nodes",
         [](const std::string& t) {
             return replace_first(t, "3,1,1,1,0,0,0\n", "3,1,1,1,0,0,0\n2,1\n2,1\n2,1\n2,1\n");
         },
         [](const std::string& t) {
             return replace_first(t, "3,0.500,0.500,8.000,0,0,0\n",
                                  "3,0.500,0.500,8.000,0,0,0\n2,1\n2,1\n2,1\n2,1\n");
         },
         true, "支点反力の行数が節点数を超えています。"},
        {"no NODE line", [](const std::string& t) { return replace_first(t, "NODE\n", "NODES\n"); },
         same, true, "NODE の行がありません。"},
        {"no MATERIAL and no SECTION",
         [](const std::string& t) {
             return replace_first(replace_first(t, "MATERIAL\n", "MATERIALS\n"), "SECTION\n",
                                  "X\n");
         },
         same, true, ""},
        {"negative counts", same,
         [](const std::string& t) { return replace_first(t, "骨組部材数,2", "骨組部材数,-5"); },
         true, ""},
        {"more members than lines", same,
         [](const std::string& t) { return replace_first(t, "骨組部材数,2", "骨組部材数,40"); },
         true, "のデータが途中で終わっています。"},
        {"garbage model", [](const std::string&) { return "START\n" + garbage(3000, 1); }, same,
         true, "NODE の行がありません。"},
        {"garbage results", same,
         [](const std::string&) { return "節点数,3\n解析ケース数,2\n" + garbage(3000, 2); }, true,
         "tiny.plt: 結果の行がない荷重ケースがあります (長期、偏心X)。"},
        {"header kept, garbage after it", same,
         [](const std::string& t) { return cut_after(t, "解析ケース数,3\n") + garbage(3000, 5); },
         true, "tiny.plt: 結果の行がない荷重ケースがあります (長期、偏心X、暴風X+)。"},
        {"no blocks of one case", same,
         [](const std::string& t) {
             std::string results = t;
             for (const char* block : {"節点変位,3", "骨組要素応力,3", "トラス要素応力,3",
                                       "壁要素応力,3", "支点反力,3"})
                 results = replace_first(results, block, std::string("#") + block);
             return results;
         },
         true, "tiny.plt: 結果の行がない荷重ケースがあります (暴風X+)。"},
        {"node coordinate 1e999",
         [](const std::string& t) {
             return replace_first(t, "2,0.0,0.0,3.0,", "2,0.0,0.0,1e999,");
         },
         same, true,
         "tiny.dat: 範囲外の数値 (無限大または絶対値が1e12を超える値) を 0 として読みました。"},
        {"member force beyond 1e12", same,
         [](const std::string& t) { return replace_first(t, "2,0,1.000,", "2,0,-2e12,"); }, true,
         "tiny.plt: 範囲外の数値"},
        {"a count of 1e13 digits in the header", same,
         [](const std::string& t) {
             return replace_first(t, "トラス部材数,1", "トラス部材数,10000000000000");
         },
         true, "tiny.plt: 範囲外の数値"},
        {"exactly 1e12 is accepted",
         [](const std::string& t) { return replace_first(t, "2,0.0,0.0,3.0,", "2,0.0,0.0,1e12,"); },
         same, true, ""},
        {"garbage everywhere", [](const std::string&) { return "START" + garbage(500, 3); },
         [](const std::string&) { return garbage(500, 4); }, false, "解析ケース数がありません"},
    };
    for (const bad_case& c : cases) {
        temp_folder folder;
        fake_frame frame;
        CveskplotDoc doc;
        doc.m_frame = &frame;
        const vesk_pair pair = write_vesk_pair(folder.path(), "tiny", c.model(dat), c.results(plt));
        recording_prompts prompts;
        EXPECT_EQ(open_model(doc, pair.model), c.loads) << c.name;
        if (c.warning.empty()) {
            EXPECT_TRUE(prompts.texts.empty()) << c.name << ": " << prompts.all();
        } else {
            EXPECT_EQ(prompts.texts.size(), 1u) << c.name << ": " << prompts.all();
            EXPECT_NE(prompts.all().find(c.warning), std::string::npos)
                << c.name << ": " << prompts.all();
        }
    }
}

TEST(BadInput, BlankLinesYieldEmptyRecords) {
    temp_folder folder;
    CveskplotDoc doc;
    const std::string dat = replace_first(fixture_text("tiny.dat"), "NODE\n", "NODE\n\n");
    const vesk_pair pair = write_vesk_pair(folder.path(), "tiny", dat, fixture_text("tiny.plt"));
    recording_prompts prompts;
    ASSERT_TRUE(open_model(doc, pair.model));
    EXPECT_EQ(doc.m_node[1].number, 0);  // the blank line is a record, not the previous line
    EXPECT_EQ(doc.m_node[2].number, 1);
    EXPECT_EQ(doc.m_node[4].number, 3);
}

TEST(BadInput, TruncatedResultsLeaveRecordsAsConstructed) {
    temp_folder folder;
    CveskplotDoc doc;
    const std::string plt =
        cut_after(fixture_text("tiny.plt"), "節点変位,2\n1,0.000000,0.000000,0.000000\n");
    const vesk_pair pair = write_vesk_pair(folder.path(), "tiny", fixture_text("tiny.dat"), plt);
    recording_prompts prompts;
    ASSERT_TRUE(open_model(doc, pair.model));
    EXPECT_EQ(doc.m_node[4].displacement[0][2], 0.0);
    EXPECT_DOUBLE_EQ(doc.m_node[4].displacement[0][1], 0.004);
    EXPECT_EQ(doc.m_reaction[2][1].node, 0);
    EXPECT_EQ(doc.m_reaction[1][1].node, 1);
}

TEST(BadInput, OutOfRangeNumbersReadAsZeroWithOneWarningNamingEachFile) {
    temp_folder folder;
    fake_frame frame;
    CveskplotDoc doc;
    doc.m_frame = &frame;
    const std::string dat =
        replace_first(fixture_text("tiny.dat"), "4,4.0,0.0,3.0,", "4,4.0,-1e999,3.0,");
    const std::string plt = replace_first(fixture_text("tiny.plt"), "4,0.004000,0.005000,",
                                          "4,0.004000,5000000000000,");
    const vesk_pair pair = write_vesk_pair(folder.path(), "tiny", dat, plt);
    write_file_bytes(folder.path() / "tiny_x.txt", "2\r\nX1,0,0,0\r\nX2,1e400,0,0\r\n");
    recording_prompts prompts;
    ASSERT_TRUE(open_model(doc, pair.model));
    ASSERT_EQ(prompts.texts.size(), 1u) << prompts.all();
    for (const char* file : {"tiny.dat", "tiny.plt", "tiny_x.txt"}) {
        EXPECT_NE(prompts.all().find(std::string(file) + ": 範囲外の数値"), std::string::npos)
            << file << ": " << prompts.all();
    }
    EXPECT_EQ(doc.m_node[4].coord[1], 0.0);
    EXPECT_EQ(doc.m_node[4].coord[2], 3.0);
    EXPECT_EQ(doc.m_node[4].displacement[1][1], 0.0);
    EXPECT_EQ(doc.m_node[4].displacement[1][2], 0.010);  // the next case is read as it stands
    ASSERT_EQ(doc.m_xline.count(), 2);
    EXPECT_EQ(doc.m_xline[2].coord, 0.0);
}
