// DXF export benchmark: loads the large model with a grid line on every grid coordinate,
// exports its section drawing (every X, Y and floor sheet side by side) through the export
// command, counts the LINE and TEXT entities written, and in the same run has ezdxf write
// the same numbers of LINE and TEXT entities (bench/ezdxf_peer.py, /usr/bin/python3).
// Prints both times, best of the repeats, and the ratio; the aim is ten times faster than
// ezdxf.
//   bench_dxf_export [folder] [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/large_model.h"
#include "bench/shared.h"
#include "dxf/dxf_export.h"
#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "rules/open_model.h"

namespace {

// The export's questions answered for the section drawing: OK, then No; the end message OK.
class section_answers : public prompt_service, public modal_driver {
public:
    int message_box(const std::string& text, unsigned type) override {
        if ((type & MB_BUTTON_MASK) == MB_YESNO) return IDNO;
        last = text;
        return IDOK;
    }
    int run_modal(modal_dialog&) override { return IDOK; }  // dlg_dxf with its defaults
    std::string last;
};

struct entity_counts {
    long lines = 0, texts = 0, others = 0;
};

// The entities of the file by type (a group-code line "  0" followed by the type).
entity_counts count_entities(const std::filesystem::path& path) {
    entity_counts counts;
    const std::string bytes = read_file_bytes(path).value_or("");
    const std::size_t start = bytes.find("ENTITIES\r\n");
    for (std::size_t at = bytes.find("  0\r\n", start); at != std::string::npos;
         at = bytes.find("  0\r\n", at + 5)) {
        const std::size_t end = bytes.find("\r\n", at + 5);
        const std::string type = bytes.substr(at + 5, end - at - 5);
        if (type == "LINE")
            ++counts.lines;
        else if (type == "TEXT")
            ++counts.texts;
        else if (type != "ENDSEC" && type != "EOF")
            ++counts.others;
    }
    return counts;
}

// Runs the peer script; its time in seconds, or a negative number when it failed.
double time_ezdxf(const entity_counts& counts, const std::filesystem::path& folder, int repeats) {
    const std::filesystem::path script =
        std::filesystem::path(VESK_SOURCE_DIR) / "bench" / "ezdxf_peer.py";
    const std::string command =
        strprintf("/usr/bin/python3 '%s' %ld %ld %d '%s'", script.string().c_str(), counts.lines,
                  counts.texts, repeats, (folder / "peer.dxf").string().c_str());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[256] = {};
    const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    return pclose(pipe) == 0 && read ? std::atof(buffer) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench-dxf";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    const auto model = write_large_model(folder);
    if (model.empty() || !write_large_model_grid_lines(model)) {
        std::fprintf(stderr, "cannot write the model files in %s\n", folder.string().c_str());
        return 1;
    }
    section_answers answers;
    install_prompt_service(&answers);
    install_modal_driver(&answers);
    CveskplotDoc doc;
    if (!open_model(doc, model) || doc.m_member.count() != large_model::member_count) {
        std::fprintf(stderr, "the model did not load\n");
        return 1;
    }
    const std::filesystem::path drawing = side_file_path(doc.m_path, "_dan.dxf");
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
        answers.last.clear();
        const auto start = std::chrono::steady_clock::now();
        output_dxf(doc);
        best = std::min(best, seconds_since(start));
        if (answers.last != path_to_utf8(drawing) + "\n出力完了") {
            std::fprintf(stderr, "the export failed: %s\n", answers.last.c_str());
            return 1;
        }
    }
    const entity_counts counts = count_entities(drawing);
    std::printf("large model: %d members, %d sheets in print order\n", doc.m_member.count(),
                doc.m_print_job.count());
    std::printf("section drawing: %ld LINE, %ld TEXT, %ld other entities, %.1f MB\n", counts.lines,
                counts.texts, counts.others, file_size_or_zero(drawing) / 1e6);
    std::printf("export (best of %d): %.3f s\n", repeats, best);
    const double peer = time_ezdxf(counts, folder, repeats);
    if (peer < 0) {
        std::fprintf(stderr, "ezdxf did not run (python3-ezdxf)\n");
        return 1;
    }
    std::printf("ezdxf, the same LINE and TEXT entities (best of %d): %.3f s\n", repeats, peer);
    std::printf("ratio: %.1f times faster than ezdxf\n", peer / best);
    install_modal_driver(nullptr);
    install_prompt_service(nullptr);
    return 0;
}
