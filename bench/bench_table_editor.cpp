// Table-editor benchmark: loads the large model, opens the joint table of one X line, of a
// member-file sheet holding every member, and the RC bar table, shows each on the offscreen
// screen and writes it back with OK; prints the best of `repeats` runs of each step. The
// aim is an editor that opens in well under a second.
//   bench_table_editor [folder] [repeats]
#include <QApplication>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/shared.h"
#include "dialogs/table_editor.h"
#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

struct step_times {
    double open = 1e9, show = 1e9, write = 1e9;
    int rows = 0;
};

// One opening, first paint and OK of the editor over `mode`.
void time_editor(CveskplotDoc& doc, int mode, step_times& best) {
    Cfgriddlg editor(doc, mode);
    auto start = std::chrono::steady_clock::now();
    const int shown = editor.OnInitDialog();
    best.open = std::min(best.open, seconds_since(start));
    best.rows = editor.grid().Rows() - 1;
    start = std::chrono::steady_clock::now();
    editor.show();
    QApplication::processEvents();
    best.show = std::min(best.show, seconds_since(start));
    start = std::chrono::steady_clock::now();
    if (shown) editor.OnOK();
    best.write = std::min(best.write, seconds_since(start));
}

void print_times(const char* name, const step_times& t) {
    std::printf("  %-28s %6d rows | open %7.3f s | first paint %7.3f s | OK %7.3f s\n", name,
                t.rows, t.open, t.show, t.write);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("vesk-bench"));
    QCoreApplication::setApplicationName(QStringLiteral("table-editor"));
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench-editor";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));

    silent_prompts prompts(false);
    install_prompt_service(&prompts);
    CveskplotDoc doc;
    if (!load_large_model(folder, doc)) return 1;
    std::printf("model: %d members, %d sections, %d load cases; best of %d runs\n",
                doc.m_member.count(), doc.m_section.count(), doc.m_case_count, repeats);

    // One X line, as the grid lines from the columns give it.
    doc.grid_lines_from_columns();
    step_times line, every, bars;
    doc.m_sheet_kind = 1;
    doc.m_sheet_index = 1;
    for (int r = 0; r < repeats; ++r) time_editor(doc, grid_joints, line);

    // A member-file sheet that holds every member: the largest joint table a model can give.
    doc.alloc_sheet_table(2, 3);
    doc.m_member_sheet.set_count(1);
    doc.m_member_sheet[1].name = "all";
    doc.m_member_on_sheet[4].assign(2, std::vector<unsigned char>(doc.m_member.count() + 1, 1));
    doc.m_member_on_sheet[4][1][0] = 0;
    doc.m_sheet_kind = 4;
    for (int r = 0; r < repeats; ++r) time_editor(doc, grid_joints, every);
    for (int r = 0; r < repeats; ++r) time_editor(doc, grid_rc_beams, bars);

    std::printf("\n");
    print_times("joint table, X line 1", line);
    print_times("joint table, every member", every);
    print_times("RC bar table", bars);
    std::printf("(%d messages answered)\n", prompts.count());
    return 0;
}
