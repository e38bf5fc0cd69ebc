// The qel road: the qel model file (".w5e": key/data lines for support types, nodes,
// members, materials, sections and load cases) and its results file ("S.csv": parts of
// displacement, member-force and reaction blocks found by marker and load-case name).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "model/document.h"
#include "model/result_blocks.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

const char* const marker_displacements = "節点変位";
const char* const marker_member_forces = "はり/柱/ﾄﾗｽ";
const char* const marker_reactions = "支点反力";
const char* const marker_block = "荷重ｹｰｽの組合せ";

// A model line: the key before the first "/" and the data up to the next "/".
struct key_data {
    std::string key, data;
};

key_data split_key(const std::string& line) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) return {line, ""};
    const std::size_t next = line.find('/', slash + 1);
    return {
        line.substr(0, slash),
        line.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1)};
}

// A marker counts only where the search finds it after the first character of the line.
bool has_marker(std::string_view line, const char* marker) {
    const std::size_t at = line.find(marker);
    return at != std::string_view::npos && at > 0;
}

// Which part a line opens, or nullptr.
const char* part_marker_of(std::string_view line) {
    for (const char* marker : {marker_displacements, marker_member_forces, marker_reactions}) {
        if (has_marker(line, marker)) return marker;
    }
    return nullptr;
}

// Support codes of a node: 1 free becomes 0, 0 fixed becomes 1, others are copied.
int node_support_code(int type_code) {
    if (type_code == 1) return 0;
    if (type_code == 0) return 1;
    return type_code;
}

struct qel_counts {
    int nodes = 0, members = 0, materials = 0, sections = 0, cases = 0, support_types = 0;
    int supports = 0;
};

// Every table at its final size: one calculation group, no trusses and no walls.
void allocate_qel_model(CveskplotDoc& doc, const qel_counts& counts) {
    doc.m_node.set_count(counts.nodes);
    doc.m_member.set_count(counts.members);
    doc.m_material.set_count(counts.materials);
    doc.m_section.set_count(counts.sections);
    doc.m_case_count = counts.cases;
    doc.m_support_type.set_count(counts.support_types);
    const int supports = counts.supports;
    doc.m_truss.set_count(0);
    doc.m_wall.set_count(0);
    doc.m_group_count = 1;
    const int entries = doc.m_case_count + 1;
    doc.alloc_case_tables(entries, doc.m_node.count() + 1);
    for (int k = 0; k <= doc.m_case_count; ++k) doc.m_case_group[k] = 1;
    doc.m_support_type.hold(doc.m_support_type.count());
    doc.m_member.hold(doc.m_member.count());
    alloc_case_block(doc.m_member, doc.m_member.count(), entries, doc.m_member_cases);
    doc.m_material.hold(doc.m_material.count());
    doc.m_node.hold(doc.m_node.count());
    doc.alloc_node_cases(entries);
    doc.m_support.assign(2, one_based_table<support_data>());
    doc.m_support[0].hold(0);
    doc.m_support[1].hold(supports);
    doc.m_support[1].set_count(supports);
    doc.m_section.hold(doc.m_section.count());
    doc.m_truss.hold(0);
    doc.m_wall.hold(0);
}

std::string missing_records_text(const std::string& file_name, const qel_counts& counts) {
    std::string text;
    if (counts.nodes == 0) text = file_name + ": JNT の行がありません。";
    if (counts.members == 0)
        text += (text.empty() ? "" : "\n") + file_name + ": MEM の行がありません。";
    return text;
}

}  // namespace

// ---- the model file ------------------------------------------------------------------

bool CveskplotDoc::load_qel_model(text_file_reader& model_file) {
    const out_of_range_count out_of_range;
    // Counting pass.
    qel_counts counts;
    std::string line;
    while (model_file.read_line(line)) {
        const std::string head = line.substr(0, 3);
        if (head == "JNT") {
            ++counts.nodes;
            split_fields(line, m_field, 7);
            if (!trim(m_field[7]).empty()) ++counts.supports;
        } else if (head == "MEM") {
            ++counts.members;
        } else if (head == "MAT") {
            ++counts.materials;
        } else if (head == "SC1") {
            ++counts.sections;
        } else if (head == "CB2") {
            ++counts.cases;
        } else if (head == "JSP") {
            ++counts.support_types;
        }
    }
    // A file without nodes or members is no qel model: refused, the document unchanged.
    if (counts.nodes == 0 || counts.members == 0) {
        message_box(missing_records_text(m_file_name, counts), MB_OK);
        return false;
    }
    // Every node has a displacement line and every member two force lines per load case.
    if (!result_counts_fit(std::int64_t(counts.nodes) + 2 * std::int64_t(counts.members),
                           counts.cases)) {
        return false;
    }
    allocate_qel_model(*this, counts);

    // Support types.
    model_file.seek(0);
    int types_read = 0;
    while (model_file.read_line(line)) {
        const key_data kd = split_key(line);
        if (kd.key == "JSP" && types_read < m_support_type.count()) {
            m_support_type[++types_read].parse(kd.data);
        }
    }

    read_qel_records(model_file);
    warn_out_of_range(m_path, out_of_range.count());
    report_progress("解析結果", 0.2);
    const out_of_range_count out_of_range_results;
    std::vector<result_step> steps;
    scan_qel_part(1, steps);
    scan_qel_part(2, steps);
    // The first member of each end-node pair, for the member part.
    if (std::any_of(steps.begin(), steps.end(), [](const result_step& step) {
            return step.kind == result_block_kind::qel_member_forces;
        })) {
        m_member_of_ends.reserve(static_cast<std::size_t>(std::max(m_member.count(), 0)));
        for (int i = 1; i <= m_member.count(); ++i)
            m_member_of_ends.emplace(member_end_pair(m_member[i].node_i, m_member[i].node_j), i);
    }
    run_result_steps(steps, 0.25, 0.8);
    warn_out_of_range(m_result_path, out_of_range_results.count());
    m_member_of_ends = {};
    if (m_unmatched_pairs > listed_load_faults) {
        warn_once(path_to_utf8(m_result_path.filename()) + ": 応力読み込みでエラーがほかに" +
                  std::to_string(m_unmatched_pairs - listed_load_faults) + "件あります。");
    }
    return true;
}

void CveskplotDoc::read_qel_records(text_file_reader& model_file) {
    model_file.seek(0);
    int nodes = 0, members = 0, materials = 0, sections = 0, cases = 0, supports = 0;
    int indexed_nodes = -1;
    std::string line, type_i, type_j;
    // The support type of a name; an undefined name reads as free, with one warning.
    const support_type none;
    auto named_type = [&](const std::string& name) -> const support_type& {
        const int index = find_support_type(name);
        if (index != 0) return m_support_type[index];
        if (!name.empty())
            warn_once(m_file_name +
                      ": 定義されていない支点条件名があります（自由として読みました）。");
        return none;
    };
    while (model_file.read_line(line)) {
        const key_data kd = split_key(line);
        if (kd.key == "JNT" && nodes < m_node.count()) {
            node_data& node = m_node[++nodes];
            std::string type_name;
            node.parse_jnt(kd.data, type_name);
            if (type_name.empty()) continue;
            const bool defined = find_support_type(type_name) != 0;
            const support_type& type = named_type(type_name);
            if (supports >= m_support[1].count()) continue;
            support_data& support = m_support[1][++supports];
            support.node = node.number;
            // An undefined type leaves the node free (all codes 0).
            for (int k = 0; k < 6; ++k)
                support.code[k] = defined ? node_support_code(type.code[k]) : 0;
        } else if (kd.key == "MEM" && members < m_member.count()) {
            // Members look their end nodes up: index the nodes read so far.
            if (indexed_nodes != nodes) {
                index_model();
                indexed_nodes = nodes;
            }
            const int m = ++members;
            member_data& member = m_member[m];
            member.parse_mem(kd.data, type_i, type_j);
            member.number = m;
            for (int end = 0; end < 2; ++end) {
                const std::string& name = end == 0 ? type_i : type_j;
                const support_type& type = named_type(name);
                for (int k = 0; k < 3; ++k) member.end_code[3 * end + k] = type.code[3 + k];
            }
            const double dx = node_coordinate(1, member.node_i) - node_coordinate(1, member.node_j);
            const double dy = node_coordinate(2, member.node_i) - node_coordinate(2, member.node_j);
            const double dz = node_coordinate(3, member.node_i) - node_coordinate(3, member.node_j);
            member.length = std::sqrt(dx * dx + dy * dy + dz * dz);
            set_element_geometry(m, 1);
        } else if (kd.key == "MAT" && materials < m_material.count()) {
            property_row& row = m_material[++materials];
            split_fields(kd.data, row.field, 3);
            row.key = to_int(row.field[1]);
            row.name = row.field[3];
        } else if (kd.key == "SC1" && sections < m_section.count()) {
            m_section[++sections].parse_sc1(kd.data);
        } else if (kd.key == "CB2" && cases < m_case_count) {
            split_fields(kd.data, m_field, 1);
            m_case_name[++cases] = trim(m_field[1]);
        }
    }
    m_case_name[m_case_count + 1] = "短期最大";
    index_model();
}

// ---- the results file ----------------------------------------------------------------

// The blocks of one part (1 displacements, 2 member forces, 3 reactions). A part runs from
// its marker to the next part marker; each block header names its load case in brackets
// and is followed by three heading lines. In the displacement and member parts only the
// first m_case_count headers are taken. The displacement part is scanned from the start of
// the file, noting every line that opens a part; the other parts then skip from line to
// line that opens them, which gives what a pass from the start gives.
void CveskplotDoc::scan_qel_part(int part, std::vector<result_step>& steps) {
    const char* const markers[] = {marker_displacements, marker_member_forces, marker_reactions};
    if (part < 1 || part > 3 || !m_result_file) return;
    // Read from the start: the displacement part, or another part before it was read.
    const bool from_start = part == 1 || !m_qel_part_openings_known;
    const bool noting = part == 1;
    const std::vector<std::int64_t>& openings = m_qel_part_openings[part - 1];
    std::size_t next_opening = 0;
    // On to the next line at or after `from` that opens the part; false when none is left.
    auto skip_to_part = [&](std::int64_t from) {
        while (next_opening < openings.size() && openings[next_opening] < from) ++next_opening;
        return next_opening < openings.size() && m_result_file->seek(openings[next_opening]);
    };
    if (from_start) {
        if (noting) {
            for (auto& starts : m_qel_part_openings) starts.clear();
        }
        if (!m_result_file->seek(0)) return;
    } else if (!skip_to_part(0)) {
        return;
    }
    // Notes where a line that opens a part starts.
    auto note = [&](std::string_view line, std::int64_t start) {
        if (const char* opened = part_marker_of(line)) {
            const int index = opened == marker_displacements   ? 0
                              : opened == marker_member_forces ? 1
                                                               : 2;
            m_qel_part_openings[index].push_back(start);
        }
    };
    const char* const marker = markers[part - 1];
    // A line of a block (a heading or a result line); at the end of the file, false and,
    // for a heading, the warning.
    auto read_line = [&](std::string_view& text, bool heading) {
        const std::int64_t start = m_result_file->position();
        if (!m_result_file->read_line_view(text)) {
            if (heading)
                steps.push_back({result_block_kind::warning, 0, 0, 0, results_truncated_text(marker)});
            return false;
        }
        if (noting) note(text, start);
        return true;
    };
    bool in_part = false;
    int blocks = 0;
    std::string_view line;
    for (std::int64_t start = m_result_file->position(); m_result_file->read_line_view(line);
         start = m_result_file->position()) {
        const char* opened = part_marker_of(line);
        if (opened && noting) note(line, start);
        if (opened) in_part = opened == marker;
        if (!in_part) {
            if (!from_start && !skip_to_part(m_result_file->position())) break;
            continue;
        }
        if (!has_marker(line, marker_block)) continue;
        if (part != 3 && blocks >= m_case_count) continue;
        ++blocks;
        const int load_case = find_case(std::string(line));
        bool headings = true;
        for (int skip = 0; skip < 3 && headings; ++skip) headings = read_line(line, true);
        if (!headings) break;
        if (load_case < 1 || load_case > m_case_count) {
            steps.push_back({result_block_kind::warning, 0, 0, 0,
                             path_to_utf8(m_result_path.filename()) +
                                 ": 荷重ケース名が見つからないブロックを読み飛ばしました (" +
                                 marker + ")。"});
            continue;
        }
        result_step step{result_block_kind::qel_displacements, load_case,
                         m_result_file->position(), m_node.count(), marker};
        if (part == 2) {
            step.kind = result_block_kind::qel_member_forces;
            step.lines = 2 * std::max(m_member.count(), 0);
        } else if (part == 3) {
            if (load_case >= static_cast<int>(m_reaction.size())) continue;
            step.kind = result_block_kind::qel_reactions;
            step.lines = m_support.size() > 1 ? m_support[1].count() : 0;
        }
        steps.push_back(step);
        // A part ends where the file does: a displacement block cut short ends the pass.
        bool whole = true;
        for (int k = 0; k < step.lines && whole; ++k) whole = read_line(line, false);
        if (!whole && part == 1) break;
    }
    // The pass ran to the end of the file: every line that opens a part is noted.
    if (noting) m_qel_part_openings_known = true;
}

// Listed in the one warning after the load instead of a message box per pair.
void CveskplotDoc::note_unmatched_pair(int load_case, int pair) {
    if (++m_unmatched_pairs <= listed_load_faults)
        warn_once(strprintf("応力読み込みでエラー,cs%d,mem%d", load_case, pair));
}

void CveskplotDoc::read_qel_reactions() {
    std::vector<result_step> steps;
    scan_qel_part(3, steps);
    run_result_steps(steps);
}
