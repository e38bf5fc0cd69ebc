// The load of File > Open and the vesk road: checks of the model and results files, the
// model file's load cases, keyword blocks and records, the result blocks, and the shared end
// of the load. The model is read into a fresh document and taken over only when it loaded;
// what the rules derive from it is the caller's `derive` (open_model, rules/open_model.h).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

const char* const text_too_new =
    "veskで再度解析実行して下さい。\n\r（datファイルが解析出力より新しい）";
const char* const text_not_vesk = "FilleOpenErr(not_veskfile)";
const char* const text_bad_extension = "datファイルまたはw5eファイルを選んで下さい。";
const char* const text_no_case_count = "解析結果ファイルに解析ケース数がありません。";
const char* const text_case_count_first =
    "解析結果ファイルの解析ケース数が節点数より前にあります。";

// The header keys of the results file, as the header pass finds them.
struct results_header {
    std::string unit_system;
    int nodes = 0, members = 0, trusses = 0, walls = 0, cases = 0;
    int nodes_at_cases = 0;  // node count when the last 解析ケース数 line was read
    bool has_cases = false;
    bool cases_before_nodes = false;
    bool nodes_seen = false;
    std::vector<std::int64_t> block_starts;  // 節点変位, 骨組要素応力, 壁要素応力, トラス要素応力
    std::vector<std::int64_t> reaction_starts;  // 支点反力
};

bool is_result_block(const std::string& name) {
    return name == "節点変位" || name == "骨組要素応力" || name == "壁要素応力" ||
           name == "トラス要素応力";
}

enum class results_line { other, header_key, result_block, reaction_block };

// What a line of the results file is, with its first two fields in fields[1..2] unless it
// is plain data. Every key and block name is Japanese: a line whose first character after
// its leading commas is ASCII holds none of them.
results_line kind_of_results_line(std::string_view line, std::string fields[]) {
    const std::size_t first = line.find_first_not_of(',');
    if (first == std::string_view::npos || static_cast<unsigned char>(line[first]) < 0x80)
        return results_line::other;
    split_fields(line, fields, 2);
    const std::string& key = fields[1];
    if (is_result_block(key)) return results_line::result_block;
    if (key == "支点反力") return results_line::reaction_block;
    if (key == "単位系" || key == "節点数" || key == "骨組部材数" || key == "トラス部材数" ||
        key == "壁エレメント数" || key == "解析ケース数") {
        return results_line::header_key;
    }
    return results_line::other;
}

// Adds one line, starting at `start`, to the header; returns its kind.
results_line scan_results_line(const std::string& line, std::int64_t start, std::string fields[],
                               results_header& header) {
    const results_line kind = kind_of_results_line(line, fields);
    const std::string& key = fields[1];
    if (kind == results_line::result_block) {
        header.block_starts.push_back(start);
    } else if (kind == results_line::reaction_block) {
        header.reaction_starts.push_back(start);
    } else if (kind != results_line::header_key) {
    } else if (key == "単位系") {
        header.unit_system = fields[2];
    } else if (key == "節点数") {
        header.nodes = to_int(fields[2]);
        header.nodes_seen = true;
    } else if (key == "骨組部材数") {
        header.members = to_int(fields[2]);
    } else if (key == "トラス部材数") {
        header.trusses = to_int(fields[2]);
    } else if (key == "壁エレメント数") {
        header.walls = to_int(fields[2]);
    } else if (key == "解析ケース数") {
        header.cases = to_int(fields[2]);
        header.nodes_at_cases = header.nodes;
        header.has_cases = true;
        if (!header.nodes_seen) header.cases_before_nodes = true;
    }
    return kind;
}

// Every record and every load case has a line of its own in the model file. Every count
// that sizes a table is checked, also a node count that a later 節点数 line replaced.
bool counts_fit_model(const results_header& h, std::int64_t model_bytes) {
    for (int count : {h.nodes, h.nodes_at_cases, h.members, h.trusses, h.walls, h.cases}) {
        if (count > model_bytes) return false;
    }
    return true;
}

// The elements the results file must hold lines for; past any bound when a count is past
// the model file (a count past the model file counts as past the results file too).
std::int64_t result_elements(const results_header& header, std::int64_t model_bytes) {
    if (!counts_fit_model(header, model_bytes)) return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(std::max({header.nodes, header.nodes_at_cases, 0})) +
           std::max(header.members, 0) + std::max(header.trusses, 0) + std::max(header.walls, 0);
}

std::string without_quotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

}  // namespace

// ---- the checks of File > Open and the load ------------------------------------------

bool CveskplotDoc::load_model(const fs::path& model_path,
                              const std::function<void(CveskplotDoc&)>& derive) {
    const std::string extension = to_lower_ascii(path_to_utf8(model_path.extension()));
    if (extension != ".dat" && extension != ".w5e") {
        message_box(text_bad_extension, MB_OK);
        return false;
    }
    const bool vesk = extension == ".dat";
    const std::string ext = extension.substr(1);
    const fs::path folder = model_path.parent_path();
    const std::string stem = path_to_utf8(model_path.stem());
    const std::string result_name = stem + (vesk ? ".plt" : "S.csv");
    const fs::path result_path = find_file_case_insensitive(folder, result_name)
                                     .value_or(folder / utf8_to_path(result_name));

    text_file_reader model_file;
    if (!model_file.open(model_path)) {
        message_box("FilleOpenErr(" + ext + "file)", MB_OK);
        return false;
    }
    auto result_file = std::make_unique<text_file_reader>();
    if (!result_file->open(result_path)) {
        message_box("FilleOpenErr(" + path_to_utf8(result_path) + ")", MB_OK);
        return false;
    }
    if (vesk) {
        std::int64_t model_time = 0, result_time = 0;
        std::string unused;
        format_file_time(model_path, &model_time, &unused);
        format_file_time(result_path, &result_time, &unused);
        if (model_time > result_time) {
            message_box(text_too_new, MB_OK);
            return false;
        }
        std::string first_line;
        model_file.read_line(first_line);
        if (!starts_with(first_line, "START")) {
            message_box(text_not_vesk, MB_OK);
            return false;
        }
    }

    // Accepted: the new model is read into a fresh document, as a long work.
    std::optional<long_work> work(std::in_place, "モデルの読み込み");
    report_progress("モデルファイル", 0.0);
    auto start_fresh = [&](std::unique_ptr<text_file_reader> file) {
        auto doc = std::make_unique<CveskplotDoc>();
        doc->m_frame = m_frame;
        doc->m_ext = ext;
        doc->m_path = model_path;
        doc->m_folder = folder;
        doc->m_file_name = path_to_utf8(model_path.filename());
        doc->m_result_path = result_path;
        doc->m_result_file = std::move(file);
        doc->m_print_item = m_print_item;
        std::copy(std::begin(m_membership_count), std::end(m_membership_count),
                  std::begin(doc->m_membership_count));
        doc->m_section.set_count(-1);
        doc->m_material.set_count(-1);
        return doc;
    };
    const std::int64_t model_start = model_file.position();
    auto fresh = start_fresh(std::move(result_file));
    bool read = vesk ? fresh->read_vesk_header() && fresh->read_vesk_model(model_file)
                     : fresh->load_qel_model(model_file);
    if (read && fresh->m_header_after_blocks) {
        // A header key after the first block: read again with the whole file as the header.
        auto file = std::move(fresh->m_result_file);
        fresh = start_fresh(std::move(file));
        fresh->m_whole_file_header = true;
        read = fresh->m_result_file->seek(0) && model_file.seek(model_start) &&
               fresh->read_vesk_header() && fresh->read_vesk_model(model_file);
    }
    if (!read) return false;
    report_progress("集計と検定", 0.8);
    fresh->finish_load();
    derive(*fresh);
    model_file.close();
    fresh->m_result_file.reset();

    *this = std::move(*fresh);
    m_loaded = 1;
    report_progress("表示", 1.0);
    work.reset();
    // The selectors were refilled with nothing selected: the view shows no sheet and the
    // first load case, as after the program's first load, until the user picks a sheet.
    if (m_frame) {
        m_frame->set_view_sheet(0, 0);
        m_frame->set_view_stress_state(1);
        m_frame->refresh_view();
    }
    update_output_times();
    if (m_frame) m_frame->set_window_title(m_file_name);
    if (!m_load_warnings.empty()) {
        std::string text;
        for (const auto& warning : m_load_warnings) text += (text.empty() ? "" : "\n") + warning;
        m_load_warnings.clear();
        message_box(text, MB_OK | MB_ICONWARNING);
    }
    return true;
}

// The header pass of the results file; refuses (with a message) a header without
// 解析ケース数, with 解析ケース数 before 節点数, or with counts the files cannot hold. The
// header comes before the blocks: the pass stops at the first block, and the results pass
// reads on from there (scan_result_blocks). A header that would be refused so far,
// or one asked for whole (m_whole_file_header), is read from every line of the file.
bool CveskplotDoc::read_vesk_header() {
    const out_of_range_count out_of_range;
    results_header header;
    std::string line;
    std::int64_t start = m_result_file->position();
    bool stopped = false;
    for (; m_result_file->read_line(line); start = m_result_file->position()) {
        const results_line kind = scan_results_line(line, start, m_field, header);
        if (!m_whole_file_header &&
            (kind == results_line::result_block || kind == results_line::reaction_block)) {
            stopped = true;
            break;
        }
    }
    const std::int64_t model_bytes = file_size_or_zero(m_path);
    if (stopped && (!header.has_cases || header.cases_before_nodes ||
                    !result_counts_within(result_elements(header, model_bytes), header.cases))) {
        stopped = false;
        for (std::int64_t next = m_result_file->position(); m_result_file->read_line(line);
             next = m_result_file->position()) {
            scan_results_line(line, next, m_field, header);
        }
    }
    m_whole_file_header = !stopped;
    if (!header.has_cases) {
        message_box(text_no_case_count, MB_OK);
        return false;
    }
    if (header.cases_before_nodes) {
        message_box(text_case_count_first, MB_OK);
        return false;
    }
    // Counts the files cannot hold are refused before anything is allocated.
    if (!result_counts_fit(result_elements(header, model_bytes), header.cases)) return false;
    warn_out_of_range(m_result_path, out_of_range.count());
    m_unit_system = header.unit_system;
    if (m_whole_file_header) {
        m_result_block_starts = header.block_starts;
        m_reaction_block_starts = header.reaction_starts;
    } else {
        m_results_start = start;
    }
    m_node.set_count(std::max(header.nodes, 0));
    m_member.set_count(std::max(header.members, 0));
    m_truss.set_count(std::max(header.trusses, 0));
    m_wall.set_count(std::max(header.walls, 0));
    m_case_count = std::max(header.cases, 0);
    alloc_case_tables(m_case_count + 1, std::max(header.nodes_at_cases, 0) + 1);
    return true;
}

// Notes a line of the results pass (also one that a block reads): the reaction blocks are
// noted for their pass, and a header key after the first block makes the load read again
// with the whole file as the header. True for a result block.
bool CveskplotDoc::note_results_line(std::string_view line, std::int64_t start,
                                     std::string fields[]) {
    const results_line kind = kind_of_results_line(line, fields);
    if (kind == results_line::reaction_block) m_reaction_block_starts.push_back(start);
    if (kind == results_line::header_key) m_header_after_blocks = true;
    return kind == results_line::result_block;
}

void CveskplotDoc::warn_once(const std::string& text) {
    if (std::find(m_load_warnings.begin(), m_load_warnings.end(), text) == m_load_warnings.end()) {
        m_load_warnings.push_back(text);
    }
}

void CveskplotDoc::warn_out_of_range(const fs::path& file, long long count) {
    if (count > 0)
        warn_once(path_to_utf8(file.filename()) +
                  ": 範囲外の数値 (無限大または絶対値が1e12を超える値) を 0 として読みました。");
}

// ---- the vesk model file ---------------------------------------------------------------

namespace {

enum class block_kind { none, materials, sections, supports };

}  // namespace

bool CveskplotDoc::read_vesk_model(text_file_reader& model_file) {
    const out_of_range_count out_of_range;
    const std::string model_name = m_file_name;
    auto truncated = [&](const std::string& block) {
        warn_once(model_name + ": " + block + " のデータが途中で終わっています。");
    };
    const std::int64_t model_bytes = file_size_or_zero(m_path);
    std::string line;

    // Load cases and their calculation groups.
    while (model_file.read_line(line)) {
        if (line != "CALCULATION-CASE") continue;
        for (int k = 1; k <= m_case_count; ++k) {
            if (!model_file.read_line(line)) {
                truncated("CALCULATION-CASE");
                break;
            }
            split_fields(line, m_field, 3);
            m_case_name[k] = without_quotes(m_field[2]);
            int group = to_int(m_field[3]);
            if (group < 1 || group > model_bytes) {
                warn_once(model_name + ": 範囲外の計算グループ番号があります (CALCULATION-CASE)。");
                group = 0;
            }
            m_case_group[k] = group;
            m_group_count = std::max(m_group_count, group);
        }
    }
    m_case_name[m_case_count + 1] = "短期最大";

    // Keyword pass: block positions and the counted blocks.
    vesk_block_positions positions;
    std::vector<bool> group_seen(m_group_count + 1, false);
    positions.group.assign(m_group_count + 1, 0);
    m_support.assign(m_group_count + 1, one_based_table<support_data>());
    for (auto& supports : m_support) supports.set_count(-1);  // counted by the keyword pass
    m_support[0].set_count(0);
    bool node_seen = false, material_seen = false, section_seen = false, member_seen = false;
    model_file.seek(0);
    block_kind block = block_kind::none;
    int block_group = 0;
    while (model_file.read_line(line)) {
        if (line == "NODE") {
            positions.node = model_file.position();
            node_seen = true;
            block = block_kind::none;
        } else if (line == "SAME-MOVE" || line == "RIGID-ZONE" || line == "MEM1-SPRING" ||
                   line == "M-MATERIAL") {
            block = block_kind::none;
        } else if (line == "MATERIAL") {
            positions.material = model_file.position();
            material_seen = true;
            block = block_kind::materials;
        } else if (line == "SECTION") {
            positions.section = model_file.position();
            section_seen = true;
            block = block_kind::sections;
        } else if (line == "BOUNDARY") {
            if (!model_file.read_line(line)) {
                truncated("BOUNDARY");
                break;
            }
            split_fields(line, m_field, 2);
            const int group = to_int(m_field[1]);
            if (group >= 1 && group <= m_group_count) {
                positions.group[group] = model_file.position();
                group_seen[group] = true;
                block = block_kind::supports;
                block_group = group;
            } else {
                warn_once(model_name +
                          ": 範囲外の計算グループ番号の BOUNDARY を読み飛ばしました。");
                block = block_kind::none;
            }
        } else if (line == "MEMBER") {
            positions.member = model_file.position();
            member_seen = true;
            block = block_kind::none;
        } else if (line == "TRUSS") {
            positions.truss = model_file.position();
            positions.has_truss = true;
            block = block_kind::none;
        } else if (line == "WALL") {
            positions.wall = model_file.position();
            positions.has_wall = true;
            block = block_kind::none;
        } else if (line == "LOAD-DEFINITION") {
            model_file.read_line(line);
        }
        switch (block) {
        case block_kind::materials: m_material.set_count(m_material.count() + 1); break;
        case block_kind::sections: m_section.set_count(m_section.count() + 1); break;
        case block_kind::supports:
            m_support[block_group].set_count(m_support[block_group].count() + 1);
            break;
        case block_kind::none: break;
        }
    }

    // Reads the next record line of a block; false (and one warning) at the end of the file.
    auto next_line = [&](const char* block_name) {
        if (model_file.read_line(line)) return true;
        truncated(block_name);
        return false;
    };
    auto missing = [&](const char* keyword, int count) {
        if (count > 0) warn_once(model_name + ": " + keyword + " の行がありません。");
    };
    const int case_entries = m_case_count + 1;

    // Records.
    m_member.hold(m_member.count());
    alloc_case_block(m_member, m_member.count(), case_entries, m_member_cases);

    const int material_rows = std::max(m_material.count(), 0);
    m_material.hold(material_rows);
    if (material_seen && model_file.seek(positions.material)) {
        for (int i = 1; i <= material_rows && next_line("MATERIAL"); ++i) {
            property_row& row = m_material[i];
            split_fields(fill_empty_fields(line), row.field, 7);
            row.key = to_int(row.field[1]);
            row.name = row.field[7];
        }
    }

    m_node.hold(m_node.count());
    alloc_node_cases(case_entries);
    if (!node_seen) missing("NODE", m_node.count());
    if (node_seen && model_file.seek(positions.node)) {
        for (int i = 1; i <= m_node.count() && next_line("NODE"); ++i) m_node[i].parse(line);
    }
    index_model();

    m_support[0].hold(0);
    for (int group = 1; group <= m_group_count; ++group) {
        const int count = std::max(m_support[group].count(), 0);
        m_support[group].hold(count);
        if (count < 1 || !group_seen[group] || !model_file.seek(positions.group[group])) continue;
        for (int i = 1; i <= count && next_line("BOUNDARY"); ++i) m_support[group][i].parse(line);
    }

    const int section_rows = std::max(m_section.count(), 0);
    m_section.hold(section_rows);
    if (section_seen && model_file.seek(positions.section)) {
        for (int i = 1; i <= section_rows && next_line("SECTION"); ++i) m_section[i].parse(line);
    }

    if (!member_seen) missing("MEMBER", m_member.count());
    if (member_seen && model_file.seek(positions.member)) {
        for (int i = 1; i <= m_member.count() && next_line("MEMBER"); ++i) {
            member_data& member = m_member[i];
            member.parse(line);
            const double dx = node_coordinate(1, member.node_i) - node_coordinate(1, member.node_j);
            const double dy = node_coordinate(2, member.node_i) - node_coordinate(2, member.node_j);
            const double dz = node_coordinate(3, member.node_i) - node_coordinate(3, member.node_j);
            member.length = std::sqrt(dx * dx + dy * dy + dz * dz);
            set_element_geometry(i, 1);
        }
    }

    if (!positions.has_wall) m_wall.set_count(0);
    m_wall.hold(m_wall.count());
    alloc_case_block(m_wall, m_wall.count(), case_entries, m_wall_cases);
    if (positions.has_wall && model_file.seek(positions.wall)) {
        for (int i = 1; i <= m_wall.count() && next_line("WALL"); ++i) {
            m_wall[i].parse(line);
            set_element_geometry(i, 3);
        }
    }

    if (!positions.has_truss) m_truss.set_count(0);
    m_truss.hold(m_truss.count());
    alloc_case_block(m_truss, m_truss.count(), case_entries, m_truss_cases);
    if (positions.has_truss && model_file.seek(positions.truss)) {
        for (int i = 1; i <= m_truss.count() && next_line("TRUSS"); ++i) {
            m_truss[i].parse(line);
            set_element_geometry(i, 2);
        }
    }
    index_model();
    warn_out_of_range(m_path, out_of_range.count());

    report_progress("解析結果", 0.2);
    const out_of_range_count out_of_range_results;
    const std::vector<result_step> steps = scan_result_blocks();
    // A header key after the first block: the load starts again, these blocks unread.
    if (!m_header_after_blocks) run_result_steps(steps, 0.25, 0.8);
    warn_out_of_range(m_result_path, out_of_range_results.count());
    return true;
}

// ---- the shared end of the load --------------------------------------------------------

void model_tables::classify_load_cases() {
    m_case_long = m_case_ecc_x = m_case_ecc_y = m_case_wind_x = m_case_wind_y = 0;
    for (int k = 1; k <= m_case_count; ++k) {
        const std::string& name = m_case_name[k];
        if (is_long_term_case(name)) m_case_long = k;
        if (is_eccentric_y_case(name)) m_case_ecc_y = k;
        if (is_eccentric_x_case(name)) m_case_ecc_x = k;
        if (is_wind_x_plus_case(name)) {
            m_case_wind_x = k;
        } else if (m_case_wind_x == 0 && is_wind_x_case(name)) {
            m_case_wind_x = k;
        }
        if (is_wind_y_plus_case(name)) {
            m_case_wind_y = k;
        } else if (m_case_wind_y == 0 && is_wind_y_case(name)) {
            m_case_wind_y = k;
        }
    }
}

void model_tables::combine_node_resultants() {
    std::vector<int> cases;
    for (int k = 1; k <= m_case_count; ++k) {
        if (combines_resultants(k)) cases.push_back(k);
    }
    for (int i = 1; i <= m_node.count(); ++i) {
        for (int k : cases) m_node[i].combine_xy_values(k);
    }
    m_sums_combined = true;
}

// Every reaction block, with the supports of its load case's group.
void CveskplotDoc::read_vesk_reactions() { run_result_steps(scan_vesk_reactions()); }

// Steps after the model and its results are read, in the order the load runs them.
void CveskplotDoc::finish_load() {
    classify_load_cases();
    combine_node_resultants();
    const out_of_range_count out_of_range;
    if (m_ext == "dat") {
        read_vesk_reactions();
    } else {
        read_qel_reactions();
    }
    warn_out_of_range(m_result_path, out_of_range.count());
    warn_cases_without_results();
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9}) read_side_file(kind);
    for (int selector : {1, 2, 3, 4, 6}) fill_selector_combo(selector);
    for (int kind : {1, 2, 3, 4}) build_sheet_membership(kind);
    count_printable_sheets();
    read_side_file(10);
    read_moji_file();
    // Bar and wall data are kept in memory and written back by the editors, so they are read
    // at every load ("_At.txt", "_wall.txt"); the joint data of "_ank.txt" come with the
    // judgement of the joints, in the load's `derive`.
    read_side_file(11);
    read_side_file(12);
}
