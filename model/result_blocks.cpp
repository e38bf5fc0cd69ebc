// The result blocks of both results files, read side by side: one task per load case, each
// with its own reader of the file, reading its blocks in file order. A block writes the
// values of its own load case; what it would share with the blocks of other load cases
// (warnings, unmatched pairs, the load cases that got results, drift values, wall sizes,
// the gr and floor values that read load case 1) it keeps in its output, and the outputs
// are applied in the order of the steps, so a load gives the same values, formula texts
// and warnings on any number of threads.
#include "model/result_blocks.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model/line_fields.h"
#include "platform/tasks.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

using kind = CveskplotDoc::result_block_kind;

bool is_member_block(kind k) { return k == kind::member_forces || k == kind::qel_member_forces; }

// Whether every member block of load case 1 comes before every member block of another
// case, so that the other cases may read what load case 1 sets once all blocks have run.
bool case_one_members_first(const std::vector<CveskplotDoc::result_step>& steps) {
    bool other_seen = false;
    for (const auto& step : steps) {
        if (!is_member_block(step.kind)) continue;
        if (step.load_case != 1) {
            other_seen = true;
        } else if (other_seen) {
            return false;
        }
    }
    return true;
}

// The pages of a block, made side by side before the blocks run apart: each task makes a
// stretch of its own, a byte per page changed by nothing (or-ed with 0: one write, so the
// page is made for writing at once). Left to the blocks, which all write into every
// stretch, each page would be made by one of them while the others queue for the same page
// table.
template <class T>
void make_pages(zeroed_vector<T>& values) {
    constexpr std::size_t page = 4096;
    constexpr std::size_t stretch = std::size_t(2) << 20;  // the memory one page table maps
    const std::size_t bytes = values.size() * sizeof(T);
    if (bytes == 0) return;
    auto* const first = reinterpret_cast<unsigned char*>(values.data());
    run_tasks(static_cast<int>((bytes + stretch - 1) / stretch), [&](int s) {
        const std::size_t end = std::min(bytes, (std::size_t(s) + 1) * stretch);
        for (std::size_t at = std::size_t(s) * stretch; at < end; at += page)
            std::atomic_ref<unsigned char>(first[at]).fetch_or(0, std::memory_order_relaxed);
    });
}

// The next result line of a block; false, with the warning, at the end of the file.
bool next_line(text_file_reader& file, std::string_view& line, const std::string& truncated,
               CveskplotDoc::result_block_output& out) {
    if (file.read_line_view(line)) return true;
    out.events.push_back({truncated});
    return false;
}

}  // namespace

void CveskplotDoc::run_result_steps(const std::vector<result_step>& steps, double progress_from,
                                    double progress_to) {
    // The tasks: the blocks of each load case in file order, load cases in order of their
    // first block; all blocks in one task where the blocks cannot run apart.
    std::vector<int> task_cases;
    std::vector<std::vector<int>> tasks;
    for (int s = 0; s < static_cast<int>(steps.size()); ++s) {
        if (steps[s].kind == result_block_kind::warning) continue;
        const auto task = static_cast<std::size_t>(
            std::find(task_cases.begin(), task_cases.end(), steps[s].load_case) -
            task_cases.begin());
        if (task == task_cases.size()) {
            task_cases.push_back(steps[s].load_case);
            tasks.emplace_back();
        }
        tasks[task].push_back(s);
    }
    const bool apart = worker_count() > 1 && tasks.size() > 1 && case_one_members_first(steps);
    if (!apart && tasks.size() > 1) {
        std::vector<int> all;
        for (int s = 0; s < static_cast<int>(steps.size()); ++s)
            if (steps[s].kind != result_block_kind::warning) all.push_back(s);
        tasks.assign(1, all);
    }
    // Every list a block may add to exists before the blocks run, with room for the most
    // terms its lines can add (a member or truss line four, a wall line eight): made here,
    // on this thread, the lists never grow inside the tasks.
    const std::size_t entries = static_cast<std::size_t>(std::max(m_case_count, 0)) + 1;
    if (m_formula_terms.size() < entries) m_formula_terms.resize(entries);
    if (m_reaction_terms.size() < entries) m_reaction_terms.resize(entries);
    std::vector<std::size_t> most_terms(entries, 0), most_reactions(entries, 0);
    for (const result_step& step : steps) {
        if (step.kind == kind::warning) continue;
        const auto k = static_cast<std::size_t>(step.load_case);
        const auto lines = static_cast<std::size_t>(std::max(step.lines, 0));
        switch (step.kind) {
        case kind::member_forces:
        case kind::truss_forces: most_terms[k] += 4 * lines; break;
        case kind::qel_member_forces: most_terms[k] += 2 * lines; break;
        case kind::wall_forces: most_terms[k] += 8 * lines; break;
        case kind::reactions:
        case kind::qel_reactions: most_reactions[k] += lines; break;
        default: break;
        }
    }
    for (std::size_t k = 0; k < entries; ++k) {
        if (most_terms[k] > 0) m_formula_terms[k].reserve(m_formula_terms[k].size() + most_terms[k]);
        if (most_reactions[k] > 0)
            m_reaction_terms[k].reserve(m_reaction_terms[k].size() + most_reactions[k]);
    }
    std::vector<double> wall_capacity;
    if (std::any_of(steps.begin(), steps.end(),
                    [](const result_step& step) { return step.kind == kind::wall_forces; })) {
        wall_capacity.assign(static_cast<std::size_t>(m_wall.held()) + 1, 0.0);
        for (int w = 1; w <= m_wall.held(); ++w)
            wall_capacity[w] = m_wall[w].capacity_for(wall_dimensions(w).first);
    }

    std::vector<int> member_end_nodes;
    if (std::any_of(steps.begin(), steps.end(),
                    [](const result_step& step) { return is_member_block(step.kind); })) {
        member_end_nodes.assign(2 * (static_cast<std::size_t>(m_member.held()) + 1), 0);
        for (int m = 1; m <= m_member.held(); ++m) {
            member_end_nodes[2 * m] = find_node(m_member[m].node_i);
            member_end_nodes[2 * m + 1] = find_node(m_member[m].node_j);
        }
    }

    if (apart) {
        for (case_block* block : {&m_node_cases, &m_member_cases, &m_truss_cases, &m_wall_cases}) {
            make_pages(block->values);
            make_pages(block->ints);
        }
    }

    std::vector<result_block_output> outputs(steps.size());
    // Numbers out of range are counted per thread: those of the other threads join this one's.
    const std::thread::id calling_thread = std::this_thread::get_id();
    std::atomic<long long> counted_elsewhere{0};
    run_tasks(static_cast<int>(tasks.size()), [&](int t) {
        const out_of_range_count out_of_range;
        text_file_reader file;
        const bool opened = file.open(m_result_path);
        for (const int s : tasks[t]) {
            result_block_output& out = outputs[s];
            out.case_one_runs_apart = apart;
            out.wall_capacity = &wall_capacity;
            out.member_end_nodes = &member_end_nodes;
            read_result_block(steps[s], opened && file.seek(steps[s].start) ? &file : nullptr,
                              out);
        }
        if (std::this_thread::get_id() != calling_thread) counted_elsewhere += out_of_range.count();
    }, [&](int finished) {
        if (progress_to == progress_from) return;
        report_progress("解析結果", progress_from + (progress_to - progress_from) * finished /
                                                  static_cast<double>(tasks.size()));
    });

    count_out_of_range(counted_elsewhere);

    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].kind == result_block_kind::warning) {
            warn_once(steps[s].text);
        } else {
            apply_result_output(steps[s], outputs[s]);
        }
    }
    for (std::size_t s = 0; s < steps.size(); ++s) {
        for (const int member : outputs[s].waiting_members)
            member_case_one_steps(member, steps[s].load_case);
    }
}

void CveskplotDoc::apply_result_output(const result_step& step, const result_block_output& out) {
    for (const auto& event : out.events) {
        if (event.unmatched_pair > 0) {
            note_unmatched_pair(step.load_case, event.unmatched_pair);
        } else {
            warn_once(event.warning);
        }
    }
    if (out.any_result) note_case_result(step.load_case);
    for (const auto& drift : out.drifts) m_member[drift.member].drift_inverse[drift.axis] = drift.value;
    for (const int wall : out.walls) {
        set_wall_dimensions(wall);
        if (in_range(m_wall[wall].force, step.load_case)) m_wall[wall].set_capacity();
    }
}

void CveskplotDoc::read_result_block(const result_step& step, text_file_reader* file,
                                     result_block_output& out) {
    if (!file) {  // the file could not be read again: as if it ended there
        if (step.lines > 0) out.events.push_back({results_truncated_text(step.text)});
        return;
    }
    switch (step.kind) {
    case kind::displacements:
    case kind::qel_displacements: read_displacements(step, *file, out); break;
    case kind::member_forces: read_member_forces(step, *file, out); break;
    case kind::qel_member_forces: read_qel_member_forces(step, *file, out); break;
    case kind::truss_forces: read_truss_forces(step, *file, out); break;
    case kind::wall_forces: read_wall_forces(step, *file, out); break;
    case kind::reactions:
    case kind::qel_reactions: read_reactions(step, *file, out); break;
    case kind::warning: break;
    }
}

// The k-th line of the block belongs to the k-th node record.
void CveskplotDoc::read_displacements(const result_step& step, text_file_reader& file,
                                      result_block_output& out) {
    const std::string truncated = results_truncated_text(step.text);
    const bool qel = step.kind == kind::qel_displacements;
    std::string_view line;
    for (int k = 1; k <= step.lines; ++k) {
        if (!next_line(file, line, truncated, out)) return;
        if (qel) {
            m_node[k].parse_displacement_csv(line, step.load_case);
        } else {
            m_node[k].parse_displacement(line, step.load_case);
        }
        out.any_result = true;
    }
}

// Each line to the first member with the number in its first field.
void CveskplotDoc::read_member_forces(const result_step& step, text_file_reader& file,
                                      result_block_output& out) {
    const std::string truncated = results_truncated_text(step.text);
    std::string_view line;
    for (int k = 1; k <= step.lines; ++k) {
        if (!next_line(file, line, truncated, out)) return;
        const line_fields<17> fields(line);
        const int index = find_member_indexed(fields.integer(1));
        if (index == 0) continue;
        m_member[index].parse_stress(fields, step.load_case);
        out.any_result = true;
        member_case_pass(index, step.load_case, &out);
    }
}

// A pair of lines (end i, end j) per member, each pair going to the first member with these
// end nodes in this order.
void CveskplotDoc::read_qel_member_forces(const result_step& step, text_file_reader& file,
                                          result_block_output& out) {
    const std::string truncated = results_truncated_text(step.text);
    std::string_view line;
    std::string line_i;  // kept while the second line is read
    for (int k = 1; 2 * k <= step.lines; ++k) {
        if (!next_line(file, line, truncated, out)) return;
        line_i.assign(line);
        if (!next_line(file, line, truncated, out)) return;
        const line_fields<9> fields_i(line_i);
        const line_fields<9> fields_j(line);
        const auto found =
            m_member_of_ends.find(member_end_pair(fields_i.integer(2), fields_j.integer(2)));
        if (found == m_member_of_ends.end()) {
            out.events.push_back({std::string(), k});
            continue;
        }
        m_member[found->second].parse_stress_csv(fields_i, fields_j, step.load_case);
        out.any_result = true;
        member_case_pass(found->second, step.load_case, &out);
    }
}

void CveskplotDoc::read_truss_forces(const result_step& step, text_file_reader& file,
                                     result_block_output& out) {
    const std::string truncated = results_truncated_text(step.text);
    std::string_view line;
    for (int k = 1; k <= step.lines; ++k) {
        if (!next_line(file, line, truncated, out)) return;
        const line_fields<2> fields(line);
        const int index = find_truss(fields.integer(1));
        if (index == 0) continue;
        m_truss[index].parse_stress(fields, step.load_case);
        out.any_result = true;
        truss_result_pass(index, step.load_case);
    }
}

// The wall's plan length and height come before its line (its capacity reads them); they
// are set once the blocks have run, from the same corners.
void CveskplotDoc::read_wall_forces(const result_step& step, text_file_reader& file,
                                    result_block_output& out) {
    const std::string truncated = results_truncated_text(step.text);
    std::string_view line;
    for (int k = 1; k <= step.lines; ++k) {
        if (!next_line(file, line, truncated, out)) return;
        const line_fields<5> fields(line);
        const int index = find_wall(fields.integer(1));
        if (index == 0) continue;
        out.walls.push_back(index);
        m_wall[index].store_stress(fields, step.load_case);
        out.any_result = true;
        wall_case_pass(index, step.load_case, (*out.wall_capacity)[index]);
    }
}

void CveskplotDoc::read_reactions(const result_step& step, text_file_reader& file,
                                  result_block_output& out) {
    const std::string truncated = results_truncated_text(step.text);
    reaction_list& list = m_reaction[step.load_case];
    std::string_view line;
    for (int k = 1; k <= step.lines; ++k) {
        if (!next_line(file, line, truncated, out)) return;
        if (k >= static_cast<int>(list.size())) {
            out.events.push_back({path_to_utf8(m_result_path.filename()) +
                                  ": 支点反力の行数が節点数を超えています。"});
            continue;
        }
        if (step.kind == kind::reactions) {
            list[k].parse_plt(fill_empty_fields(line));
        } else {
            list[k].parse_csv(line);
        }
        out.any_result = true;
        reaction_result_pass(step.load_case, k);
    }
}
