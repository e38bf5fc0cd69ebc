// The result blocks run side by side, one load case per task: a load on one thread, on two
// and on several must leave the same document (every number, text and formula text, the
// files written) and show the same warnings in the same order. The sample house on both
// roads, as it is and with faults that make warnings (unknown members, a load case out of
// range, qel pairs that match no member, numbers out of range read on any thread, a file cut
// short) and with load case 1's member
// block after another's, which the loader reads on one thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/tasks.h"
#include "platform/ui.h"
#include "rules/open_model.h"
#include "support/loaded_values.h"
#include "support/recording_prompts.h"
#include "support/sample_house.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> lines_of(const fs::path& path) {
    text_file_reader file;
    std::vector<std::string> lines;
    if (!file.open(path)) return lines;
    for (std::string line; file.read_line(line);) lines.push_back(line);
    return lines;
}

// The index of the first line equal to `line`, or starting with it.
std::size_t find_line(const std::vector<std::string>& lines, const std::string& start) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return i;
    ADD_FAILURE() << "no line " << start;
    return 0;
}

// The third comma field of a line made `value`.
void set_third_field(std::string& line, const std::string& value) {
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    const std::size_t third = line.find(',', second + 1);
    ASSERT_NE(third, std::string::npos) << line;
    line.replace(second + 1, third - second - 1, value);
}

enum class variant { as_is, faults, case_one_late };

// Rewrites the vesk results of the copy as the variant asks.
void change_vesk_results(const fs::path& plt, variant v) {
    std::vector<std::string> lines = lines_of(plt);
    ASSERT_FALSE(lines.empty());
    if (v == variant::faults) {
        // case 3: the first member line names no member; case 2: its lines reversed; case 6:
        // a number out of range
        lines[find_line(lines, "骨組要素応力,3") + 1].replace(0, 2, "999");
        set_third_field(lines[find_line(lines, "骨組要素応力,6") + 3], "1e99");
        const std::size_t two = find_line(lines, "骨組要素応力,2") + 1;
        std::reverse(lines.begin() + two, lines.begin() + two + 87);
        // a block of a load case out of range, then the file cut in its last reaction block
        lines.insert(lines.begin() + find_line(lines, "節点変位,4"), "壁要素応力,99");
        lines.resize(lines.size() - 5);
    } else if (v == variant::case_one_late) {
        // the member blocks of cases 1 and 2 trade load cases: case 2's comes first
        lines[find_line(lines, "骨組要素応力,1")] = "骨組要素応力,2";
        lines[find_line(lines, "骨組要素応力,2")] = "骨組要素応力,1";
    }
    ASSERT_TRUE(write_text_lines(plt, lines));
}

void change_qel_results(const fs::path& csv, variant v) {
    std::vector<std::string> lines = lines_of(csv);
    ASSERT_FALSE(lines.empty());
    const std::size_t part = find_line(lines, "■はり/柱/ﾄﾗｽ");
    std::vector<std::size_t> headers;
    for (std::size_t i = part; i < lines.size(); ++i)
        if (lines[i].find("荷重ｹｰｽの組合せ") != std::string::npos) headers.push_back(i);
    ASSERT_GE(headers.size(), 3u);
    if (v == variant::faults) {
        // case 2: 25 pairs with their ends swapped match no member (20 listed, 5 counted)
        for (int pair = 0; pair < 25; ++pair) std::swap(lines[headers[1] + 4 + 2 * pair],
                                                        lines[headers[1] + 5 + 2 * pair]);
        // a block of no load case, a number out of range, then the file cut in its last block
        lines[headers[2]] = "■荷重ｹｰｽの組合せ [なし]";
        set_third_field(lines[headers[4] + 6], "1e99");
        lines.resize(lines.size() - 3);
    } else if (v == variant::case_one_late) {
        std::swap(lines[headers[0]], lines[headers[1]]);
    }
    ASSERT_TRUE(write_text_lines(csv, lines));
}

// What a load on `threads` threads leaves: its message boxes and the document's dump.
std::string load_dump(bool qel, variant v, int threads) {
    sample_house house;
    const fs::path folder = house.folder.path();
    if (qel) {
        change_qel_results(folder / "houseS.csv", v);
    } else {
        change_vesk_results(folder / "house.plt", v);
        std::filesystem::last_write_time(
            folder / "house.plt",
            std::filesystem::last_write_time(house.model) + std::chrono::seconds(10));
    }
    set_worker_count(threads);
    recording_prompts prompts;
    CveskplotDoc doc;
    const bool loaded = open_model(doc, qel ? folder / "house.w5e" : house.model);
    set_worker_count(0);
    return std::string(loaded ? "loaded\n" : "refused\n") + prompts.all("\n--\n") +
           dump_loaded_values(doc) + dump_folder_files(folder);
}

struct load_case_row {
    bool qel;
    variant v;
    const char* warning;  // a warning the load must show ("" for none)
};

class ParallelLoad : public testing::TestWithParam<load_case_row> {};

TEST_P(ParallelLoad, SameDocumentAndWarningsOnAnyThreadCount) {
    const load_case_row row = GetParam();
    const std::string one = load_dump(row.qel, row.v, 1);
    ASSERT_EQ(one.rfind("loaded\n", 0), 0u) << one.substr(0, 400);
    if (*row.warning) {
        EXPECT_NE(one.find(row.warning), std::string::npos) << one.substr(0, 1200);
    }
    for (const int threads : {2, 5, 0}) {
        const std::string many = load_dump(row.qel, row.v, threads);
        EXPECT_TRUE(many == one) << "threads " << threads << ": the loads differ";
    }
}

std::string row_name(const testing::TestParamInfo<load_case_row>& info) {
    const char* const variants[] = {"AsIs", "Faults", "CaseOneLate"};
    return std::string(info.param.qel ? "Qel" : "Vesk") + variants[int(info.param.v)] +
           std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ParallelLoad,
    testing::Values(load_case_row{false, variant::as_is, ""},
                    load_case_row{false, variant::faults, "範囲外の解析ケース番号"},
                    load_case_row{false, variant::faults, "範囲外の数値"},
                    load_case_row{false, variant::case_one_late, ""},
                    load_case_row{true, variant::as_is, ""},
                    load_case_row{true, variant::faults, "応力読み込みでエラーがほかに5件"},
                    load_case_row{true, variant::faults, "範囲外の数値"},
                    load_case_row{true, variant::case_one_late, ""}),
    row_name);

}  // namespace
