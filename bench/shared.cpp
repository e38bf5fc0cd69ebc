// Small pieces shared by the benchmarks.
#include "bench/shared.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/large_model.h"
#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "rules/open_model.h"

namespace {

// One member line pair of S.csv: N, My, Mz, Qy, Qz, Mx, then the centre My or Mz.
void add_pair(std::vector<std::string>& csv, int k, int node_i, int node_j, const double* i,
              const double* j) {
    csv.push_back(strprintf("%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f", k, node_i, i[0], i[1], i[2],
                            i[3], i[4], i[5], i[6]));
    csv.push_back(strprintf("%d,%d,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f", k, node_j, j[0], j[1], j[2],
                            j[3], j[4], j[5], j[6]));
}

}  // namespace

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t read_and_split(const std::filesystem::path& path) {
    text_file_reader file;
    file.open(path);
    std::string line, fields[21];
    std::size_t lines = 0;
    while (file.read_line(line)) {
        split_fields(line, fields, 20);
        ++lines;
    }
    return lines;
}

std::size_t read_and_split_minimal(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    std::vector<char> block(1 << 16);
    std::size_t fields = 0;
    for (std::size_t count; (count = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        const char* at = block.data();
        const char* const end = at + count;
        while (at < end) {
            const char* line_end = static_cast<const char*>(std::memchr(at, '\n', end - at));
            if (!line_end) line_end = end;
            for (const char* comma = at; comma < line_end; ++fields) {
                comma = static_cast<const char*>(std::memchr(comma, ',', line_end - comma));
                if (!comma) break;
                ++comma;
            }
            at = line_end + 1;
        }
    }
    std::fclose(file);
    return fields;
}

int silent_prompts::message_box(const std::string& text, unsigned) {
    ++m_count;
    if (m_echo) std::fprintf(stderr, "message: %s\n", text.c_str());
    return IDOK;
}

load_timing time_load(const std::filesystem::path& model, const std::filesystem::path& results,
                      int repeats, int expected_members) {
    load_timing timing;
    for (int r = 0; r < repeats && timing.loaded; ++r) {
        auto start = std::chrono::steady_clock::now();
        timing.lines = read_and_split(model) + read_and_split(results);
        timing.bare = std::min(timing.bare, seconds_since(start));

        start = std::chrono::steady_clock::now();
        timing.fields = read_and_split_minimal(model) + read_and_split_minimal(results);
        timing.minimal = std::min(timing.minimal, seconds_since(start));

        CveskplotDoc doc;
        start = std::chrono::steady_clock::now();
        timing.loaded = open_model(doc, model) && doc.m_member.count() == expected_members;
        timing.load = std::min(timing.load, seconds_since(start));
    }
    return timing;
}

void print_load_timing(const load_timing& timing) {
    std::printf("bare read and split: %.3f s\n", timing.bare);
    std::printf("minimal pass:        %.3f s\n", timing.minimal);
    std::printf("open_model:          %.3f s (%.2f x the bare pass, %.2f x the minimal pass)\n",
                timing.load, timing.load / timing.bare, timing.load / timing.minimal);
}

bool load_large_model(const std::filesystem::path& folder, CveskplotDoc& doc) {
    const auto model = write_large_model(folder);
    if (model.empty()) {
        std::fprintf(stderr, "cannot write the model files in %s\n", folder.string().c_str());
        return false;
    }
    if (!open_model(doc, model) || doc.m_member.count() != large_model::member_count) {
        std::fprintf(stderr, "the model did not load\n");
        return false;
    }
    return true;
}

bool write_qel_model(const CveskplotDoc& vesk, const std::filesystem::path& model,
                     const std::filesystem::path& results) {
    std::vector<std::string> w5e = {"JSP/PIN,000111", "JSP/ER,000000", "JSP/EPT,000111"};
    for (int i = 1; i <= vesk.m_node.count(); ++i) {
        const node_data& n = vesk.m_node[i];
        w5e.push_back(strprintf("JNT/%d,%.3f,%.3f,%.3f,1,0,%s", n.number, n.coord[0], n.coord[1],
                                n.coord[2], vesk.find_support(1, n.number) ? "PIN" : ""));
    }
    w5e.push_back("MAT/1,7000000.0,スギE70,466666.7,4.0");
    for (const char* symbol : {"c105", "g150", "br45", "sb10", "gr25"}) {
        w5e.push_back(strprintf("SC1/%s,1,1,0,0,0,0.105,0.150", symbol));
    }
    for (int i = 1; i <= vesk.m_member.count(); ++i) {
        const member_data& m = vesk.m_member[i];
        w5e.push_back(strprintf("MEM/%d,%d,0,%s,ER,ER,0,0", m.node_i, m.node_j, m.symbol.c_str()));
    }
    for (int i = 1; i <= vesk.m_truss.count(); ++i) {
        const truss_data& t = vesk.m_truss[i];
        w5e.push_back(
            strprintf("MEM/%d,%d,0,%s,EPT,EPT,0,0", t.node_i, t.node_j, t.symbol.c_str()));
    }
    for (int i = 1; i <= vesk.m_wall.count(); ++i) {
        const wall_data& w = vesk.m_wall[i];
        w5e.push_back(strprintf("MEM/%d,%d,0,gr25,EPT,EPT,0,0", w.corner[0], w.corner[3]));
    }
    for (int k = 1; k <= vesk.m_case_count; ++k)
        w5e.push_back("CB2/" + vesk.m_case_name[k] + ",1.00");

    std::vector<std::string> csv = {"qel 解析結果", ""};
    auto header = [&](int k) {
        csv.push_back("■荷重ｹｰｽの組合せ [" + vesk.m_case_name[k] + "]");
        csv.insert(csv.end(), {"No.,節点", "-,-", "-----"});
    };
    csv.push_back("■節点変位");
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        header(k);
        for (int i = 1; i <= vesk.m_node.count(); ++i) {
            const node_data& n = vesk.m_node[i];
            csv.push_back(strprintf("%d,%d,%.6f,%.6f,%.6f", i, n.number, n.displacement[0][k],
                                    n.displacement[1][k], n.displacement[2][k]));
        }
    }
    csv.push_back("■はり/柱/ﾄﾗｽ 部材応力");
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        header(k);
        int pair = 0;
        for (int i = 1; i <= vesk.m_member.count(); ++i) {
            const member_data& m = vesk.m_member[i];
            auto f = [&](int value) { return m.case_force[value][k]; };
            const double end_i[7] = {f(force_n_i),  f(force_my_i), f(force_mz_i), f(force_qy_i),
                                     f(force_qz_i), f(force_mx_i), f(force_my_c)};
            const double end_j[7] = {f(force_n_j),  f(force_my_j), f(force_mz_j), f(force_qy_j),
                                     f(force_qz_j), f(force_mx_j), f(force_mz_c)};
            add_pair(csv, ++pair, m.node_i, m.node_j, end_i, end_j);
        }
        for (int i = 1; i <= vesk.m_truss.count(); ++i) {
            const truss_data& t = vesk.m_truss[i];
            const double end_i[7] = {-t.axial[k]}, end_j[7] = {t.axial[k]};
            add_pair(csv, ++pair, t.node_i, t.node_j, end_i, end_j);
        }
        for (int i = 1; i <= vesk.m_wall.count(); ++i) {
            const wall_data& w = vesk.m_wall[i];
            const double end_i[7] = {w.force[k]}, end_j[7] = {-w.force[k]};
            add_pair(csv, ++pair, w.corner[0], w.corner[3], end_i, end_j);
        }
    }
    csv.push_back("■支点反力");
    for (int k = 1; k <= vesk.m_case_count; ++k) {
        header(k);
        for (int r = 1; r <= vesk.m_support[1].count(); ++r) {
            const reaction_data& reaction = vesk.m_reaction[k][r];
            std::string line = strprintf("%d,%d", r, reaction.node);
            for (double c : reaction.component) line += strprintf(",%.3f", c);
            csv.push_back(line);
        }
    }
    return write_text_lines(model, w5e) && write_text_lines(results, csv);
}
