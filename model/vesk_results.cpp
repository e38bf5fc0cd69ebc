// The results file of the vesk analysis: load-case tables, the block pass over node
// displacements, member, truss and wall forces, and the support reactions.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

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
    m_reaction.assign(cases, std::vector<reaction_data>(nodes));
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

// Reads the next result line of a block; false (and one warning) at the end of the file.
bool CveskplotDoc::read_result_line(std::string& line, const char* block) {
    const std::int64_t start = m_result_file ? m_result_file->position() : 0;
    if (m_result_file && m_result_file->read_line(line)) {
        if (m_scanning_results) {
            std::string fields[3];
            note_results_line(line, start, fields);
        }
        return true;
    }
    warn_once(path_to_utf8(m_result_path.filename()) + ": " + block +
              " のデータが途中で終わっています。");
    return false;
}

// A result block names its load case; one out of range is skipped with one warning.
bool CveskplotDoc::result_case_in_range(int load_case, const char* block) {
    if (load_case >= 1 && load_case <= m_case_count) return true;
    warn_once(path_to_utf8(m_result_path.filename()) +
              ": 範囲外の解析ケース番号のブロックを読み飛ばしました (" + block + ")。");
    return false;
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

// Blocks in file order from their starts (found by the header pass); a block line inside
// lines an earlier block read is not a block, as in a pass over every line.
void CveskplotDoc::read_blocks(const std::vector<std::int64_t>& starts,
                               const std::function<void()>& read_block) {
    if (!m_result_file) return;
    std::string line;
    std::int64_t consumed_until = 0;
    for (const std::int64_t start : starts) {
        if (start < consumed_until || !m_result_file->seek(start) ||
            !m_result_file->read_line(line)) {
            continue;
        }
        split_fields(line, m_field, 2);
        read_block();
        consumed_until = m_result_file->position();
    }
}

// The result blocks: displacements and member, wall and truss forces; in the one pass from
// the first block, or from the starts the header pass found in the whole file.
void CveskplotDoc::read_result_blocks() {
    const auto read_block = [this] {
        const std::string name = m_field[1];
        const int load_case = to_int(m_field[2]);
        if (name == "節点変位") {
            read_displacements(load_case);
        } else if (name == "骨組要素応力") {
            read_member_forces(load_case);
        } else if (name == "壁要素応力") {
            read_wall_forces(load_case);
        } else if (name == "トラス要素応力") {
            read_truss_forces(load_case);
        }
    };
    if (m_whole_file_header) {
        read_blocks(m_result_block_starts, read_block);
    } else {
        read_results_in_one_pass(read_block);
    }
}

// The k-th line of the block belongs to the k-th node record.
void CveskplotDoc::read_displacements(int load_case) {
    if (!result_case_in_range(load_case, "節点変位")) return;
    std::string line;
    for (int k = 1; k <= m_node.count(); ++k) {
        if (!read_result_line(line, "節点変位")) return;
        m_node[k].parse_displacement(line, load_case);
        note_case_result(load_case);
    }
}

void CveskplotDoc::read_member_forces(int load_case) {
    if (m_ext != "dat") return;  // the qel layout is read on the qel road
    if (!result_case_in_range(load_case, "骨組要素応力")) return;
    std::string line;
    for (int k = 1; k <= m_member.count(); ++k) {
        if (!read_result_line(line, "骨組要素応力")) return;
        split_fields(line, m_field, 1);
        const int index = find_member(to_int(m_field[1]));
        if (index == 0) continue;
        m_member[index].parse_stress(line, load_case);
        note_case_result(load_case);
        member_result_pass(index, load_case);
    }
}

void CveskplotDoc::read_truss_forces(int load_case) {
    if (!result_case_in_range(load_case, "トラス要素応力")) return;
    std::string line;
    for (int k = 1; k <= m_truss.count(); ++k) {
        if (!read_result_line(line, "トラス要素応力")) return;
        split_fields(line, m_field, 1);
        const int index = find_truss(to_int(m_field[1]));
        if (index == 0) continue;
        m_truss[index].parse_stress(line, load_case);
        note_case_result(load_case);
        truss_result_pass(index, load_case);
    }
}

void CveskplotDoc::set_wall_dimensions(int wall_index) {
    wall_data& wall = m_wall[wall_index];
    double x[4], y[4], z[4];
    for (int c = 0; c < 4; ++c) {
        x[c] = node_coordinate(1, wall.corner[c]);
        y[c] = node_coordinate(2, wall.corner[c]);
        z[c] = node_coordinate(3, wall.corner[c]);
    }
    wall.length = std::sqrt((x[0] - x[1]) * (x[0] - x[1]) + (y[0] - y[1]) * (y[0] - y[1]));
    wall.height =
        z[0] > z[2] ? std::max(z[0] - z[2], z[1] - z[3]) : std::max(z[2] - z[0], z[3] - z[1]);
}

void CveskplotDoc::read_wall_forces(int load_case) {
    if (!result_case_in_range(load_case, "壁要素応力")) return;
    std::string line;
    for (int k = 1; k <= m_wall.count(); ++k) {
        if (!read_result_line(line, "壁要素応力")) return;
        split_fields(line, m_field, 1);
        const int index = find_wall(to_int(m_field[1]));
        if (index == 0) continue;
        set_wall_dimensions(index);
        m_wall[index].parse_stress(line, load_case);
        note_case_result(load_case);
        wall_result_pass(index, load_case);
    }
}

void CveskplotDoc::read_reactions(int load_case, int count) {
    if (!result_case_in_range(load_case, "支点反力")) return;
    if (load_case >= static_cast<int>(m_reaction.size())) return;
    std::vector<reaction_data>& list = m_reaction[load_case];
    std::string line;
    for (int k = 1; k <= count; ++k) {
        if (!read_result_line(line, "支点反力")) return;
        if (k >= static_cast<int>(list.size())) {
            warn_once(path_to_utf8(m_result_path.filename()) +
                      ": 支点反力の行数が節点数を超えています。");
            continue;
        }
        if (m_ext == "dat") {
            list[k].parse_plt(fill_empty_fields(line));
        } else {
            list[k].parse_csv(line);
        }
        note_case_result(load_case);
        reaction_result_pass(load_case, k);
    }
}
