// The results file of the vesk analysis: load-case tables, the block pass over node
// displacements, member, truss and wall forces, and the support reactions.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "model/document.h"
#include "platform/text.h"
#include "platform/ui.h"

void CveskplotDoc::alloc_case_tables(int cases_plus_one, int nodes_plus_one) {
    const int cases = std::max(cases_plus_one, 1);
    const int nodes = std::max(nodes_plus_one, 1);
    m_case_name.assign(cases + 1, std::string());
    m_case_group.assign(cases, 0);
    m_case_group[0] = 1;
    m_case_output.assign(cases, 0);
    m_reaction.clear();
    m_reaction.reserve(static_cast<std::size_t>(cases));
    for (int k = 0; k < cases; ++k) m_reaction.push_back(zeros<reaction_data>(nodes));
}

// Every element has a result line per load case in the results file (a qel member two), so
// more element-case pairs than half its bytes cannot be results; the margin lets a model
// with results missing still load. This bounds the tables sized by these counts.
bool CveskplotDoc::result_counts_within(std::int64_t elements, std::int64_t cases) const {
    const std::int64_t limit = file_size_or_zero(m_result_path) / 2 + 200000;
    const std::int64_t entries = std::max<std::int64_t>(cases, 0) + 1;
    return elements <= 0 || elements <= limit / entries;
}

bool CveskplotDoc::result_counts_fit(std::int64_t elements, std::int64_t cases) {
    if (result_counts_within(elements, cases)) return true;
    message_box("解析結果ファイルの節点数、部材数または解析ケース数が大きすぎます。", MB_OK);
    return false;
}

std::string CveskplotDoc::results_truncated_text(const std::string& block) const {
    return path_to_utf8(m_result_path.filename()) + ": " + block + " のデータが途中で終わっています。";
}

// A result block names its load case; one out of range is skipped with one warning.
std::string CveskplotDoc::case_out_of_range_text(const std::string& block) const {
    return path_to_utf8(m_result_path.filename()) +
           ": 範囲外の解析ケース番号のブロックを読み飛ばしました (" + block + ")。";
}

void CveskplotDoc::note_case_result(int load_case) {
    if (load_case < 1 || load_case > m_case_count) return;
    if (m_case_has_results.size() <= static_cast<std::size_t>(m_case_count))
        m_case_has_results.resize(m_case_count + 1, false);
    m_case_has_results[load_case] = true;
}

// A results file whose blocks are missing or unreadable would otherwise load as all zeros:
// one warning names the load cases that got no result line (the first twenty of them).
void CveskplotDoc::warn_cases_without_results() {
    std::string names;
    int listed = 0, more = 0;
    for (int k = 1; k <= m_case_count; ++k) {
        if (k < static_cast<int>(m_case_has_results.size()) && m_case_has_results[k]) continue;
        if (listed == listed_load_faults) {
            ++more;
            continue;
        }
        const std::string& name = m_case_name[k];
        names += (listed++ > 0 ? "、" : "") + (name.empty() ? strprintf("ケース%d", k) : name);
    }
    if (listed == 0) return;
    if (more > 0) names += strprintf("、ほか%d件", more);
    warn_once(path_to_utf8(m_result_path.filename()) + ": 結果の行がない荷重ケースがあります (" +
              names + ")。");
}

namespace {

// The block a result block line names, with the count of its result lines.
struct vesk_block {
    CveskplotDoc::result_block_kind kind;
    int lines;
};

}  // namespace

// The result blocks: displacements and member, wall and truss forces; in the one pass from
// the first block (a block line among the lines an earlier block reads is no block, and
// every line is noted), or from the starts the header pass found in the whole file (a start
// inside the lines an earlier block reads is no block).
std::vector<CveskplotDoc::result_step> CveskplotDoc::scan_result_blocks() {
    std::vector<result_step> steps;
    if (!m_result_file) return steps;
    // The step of a block line split into `fields`; the result lines it reads.
    auto add_block = [&](const std::string fields[]) {
        const std::string& name = fields[1];
        const int load_case = to_int(fields[2]);
        vesk_block block{result_block_kind::displacements, m_node.count()};
        if (name == "骨組要素応力") {
            if (m_ext != "dat") return 0;  // the qel layout is read on the qel road
            block = {result_block_kind::member_forces, m_member.count()};
        } else if (name == "壁要素応力") {
            block = {result_block_kind::wall_forces, m_wall.count()};
        } else if (name == "トラス要素応力") {
            block = {result_block_kind::truss_forces, m_truss.count()};
        } else if (name != "節点変位") {
            return 0;
        }
        if (!case_in_range(load_case)) {
            steps.push_back({result_block_kind::warning, 0, 0, 0, case_out_of_range_text(name)});
            return 0;
        }
        steps.push_back({block.kind, load_case, m_result_file->position(), block.lines, name});
        return std::max(block.lines, 0);
    };
    if (m_whole_file_header) {
        scan_block_starts(m_result_block_starts, add_block);
        return steps;
    }
    std::string fields[3];
    std::string_view line;
    if (m_results_start < 0 || !m_result_file->seek(m_results_start)) return steps;
    for (std::int64_t start = m_result_file->position(); m_result_file->read_line_view(line);
         start = m_result_file->position()) {
        if (!note_results_line(line, start, fields)) continue;
        const int lines = add_block(fields);
        std::string unused[3];
        for (int k = 0; k < lines; ++k) {
            const std::int64_t at = m_result_file->position();
            if (!m_result_file->read_line_view(line)) break;
            note_results_line(line, at, unused);
        }
    }
    return steps;
}

// Every reaction block from its start (a start inside the lines an earlier reaction block
// reads is no block), with the supports of its load case's group.
std::vector<CveskplotDoc::result_step> CveskplotDoc::scan_vesk_reactions() {
    std::vector<result_step> steps;
    if (!m_result_file) return steps;
    scan_block_starts(m_reaction_block_starts, [&](const std::string fields[]) {
        const int load_case = to_int(fields[2]);
        if (!case_in_range(load_case)) {
            steps.push_back(
                {result_block_kind::warning, 0, 0, 0, case_out_of_range_text("支点反力")});
            return 0;
        }
        if (load_case >= static_cast<int>(m_reaction.size())) return 0;
        const int group = m_case_group[load_case];
        const int count = in_range(m_support, group) ? m_support[group].count() : 0;
        steps.push_back(
            {result_block_kind::reactions, load_case, m_result_file->position(), count, "支点反力"});
        return count;
    });
    return steps;
}

// Blocks in file order from their starts (found by the header pass); a block line inside
// the lines an earlier block reads is no block, as in a pass over every line.
void CveskplotDoc::scan_block_starts(const std::vector<std::int64_t>& starts,
                                     const std::function<int(const std::string fields[])>& block) {
    std::string fields[3];
    std::string_view line;
    std::int64_t consumed_until = 0;
    for (const std::int64_t start : starts) {
        if (start < consumed_until || !m_result_file->seek(start) ||
            !m_result_file->read_line_view(line)) {
            continue;
        }
        split_fields(line, fields, 2);
        const int lines = block(fields);
        for (int k = 0; k < lines && m_result_file->read_line_view(line); ++k) {
        }
        consumed_until = m_result_file->position();
    }
}

std::pair<double, double> CveskplotDoc::wall_dimensions(int wall_index) const {
    const wall_data& wall = m_wall[wall_index];
    double x[4], y[4], z[4];
    for (int c = 0; c < 4; ++c) {
        x[c] = node_coordinate(1, wall.corner[c]);
        y[c] = node_coordinate(2, wall.corner[c]);
        z[c] = node_coordinate(3, wall.corner[c]);
    }
    const double length = std::sqrt((x[0] - x[1]) * (x[0] - x[1]) + (y[0] - y[1]) * (y[0] - y[1]));
    const double height =
        z[0] > z[2] ? std::max(z[0] - z[2], z[1] - z[3]) : std::max(z[2] - z[0], z[3] - z[1]);
    return {length, height};
}

void CveskplotDoc::set_wall_dimensions(int wall_index) {
    std::tie(m_wall[wall_index].length, m_wall[wall_index].height) = wall_dimensions(wall_index);
}
