// The DXF export commands: the question, the drawing's options from its dialog (and
// "dxf.ini"), the file beside the model with the sheets side by side, and the end message
// once the file has been written. A file that cannot be written keeps the old one.
#include "dxf/dxf_export.h"

#include <algorithm>
#include <optional>
#include <string>

#include "dxf/hardware_drawing.h"
#include "dxf/joint_drawing.h"
#include "dxf/section_drawing.h"
#include "model/dialog_data.h"
#include "model/document.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

constexpr const char* ini_section = "settings";

std::optional<dxf_options> ask_joint_options() {
    dlg_dxf_ank dialog;
    if (run_modal(dialog) != IDOK) return std::nullopt;
    dxf_options options;
    options.m_joint_plan_only = dialog.m_check1 == 1;
    options.m_old_joint = dialog.m_check2 == 1;
    return options;
}

// The dialog opens with "dxf.ini"'s values; after OK they are kept there for the next time.
std::optional<dxf_options> ask_section_options(const CveskplotDoc& doc) {
    dlg_dxf dialog;
    const fs::path ini = dxf_ini_path(doc);
    read_dxf_ini(ini, dialog);
    if (run_modal(dialog) != IDOK) return std::nullopt;
    dxf_options options;
    options.m_dan = dialog.m_dan == 1;
    options.m_toori = dialog.m_toori == 1;
    options.m_dodai = dialog.m_dodai == 1;
    options.m_cdraw = dialog.m_cdraw == 1;
    options.m_dans = dialog.m_dans == 1;
    options.m_c_bd = dialog.m_c_bd;
    options.m_g_bd = dialog.m_g_bd;
    options.m_dim = dialog.m_dim;
    if (!write_dxf_ini(ini, options)) message_box("FilleOpenErr:dxf.ini");
    return options;
}

// Opens the file and writes everything before the sheets; false after the Part's message.
bool start_file(Cdxf_writer& writer, const fs::path& path, CveskplotDoc& doc) {
    if (!writer.open(path)) {
        message_box("error:dxf_fileopen");
        return false;
    }
    doc.collect_node_trim_sizes();
    write_dxf_preamble(writer);
    writer.begin_entities();
    return true;
}

// The end of the file; the end message only once the file has replaced the old one.
void finish_file(Cdxf_writer& writer, const fs::path& path) {
    writer.end_entities();
    if (!writer.close()) {
        message_box("error:dxf_fileopen");
        return;
    }
    message_box(path_to_utf8(path) + "\n出力完了");
}

// Every job of the print order, one sheet each: a member-file sheet in the plane of its
// direction and at its angle. This loop is the export's long work: one step per job.
template <typename Drawing>
void draw_jobs(Drawing& drawing, const CveskplotDoc& doc, bool plans_only) {
    const int jobs = doc.m_print_job.rows();
    for (int j : doc.m_print_job.indices()) {
        report_progress(strprintf("%d/%d", j, jobs), double(j - 1) / jobs);
        const print_job& job = doc.m_print_job[j];
        if (plans_only && job.sheet_kind != 3 && job.sheet_kind != 4) continue;
        drawing.m_sheet_kind = job.sheet_kind;
        if (job.sheet_kind == 4 && doc.m_member_sheet.holds(job.sheet_index)) {
            const member_sheet& sheet = doc.m_member_sheet[job.sheet_index];
            drawing.draw_sheet(sheet.plane(), job.sheet_index, sheet.angle);
        } else {
            drawing.draw_sheet(job.sheet_kind, job.sheet_index, 0);
        }
    }
}

}  // namespace

fs::path dxf_ini_path(const CveskplotDoc& doc) { return doc.m_folder / "dxf.ini"; }

void read_dxf_ini(const fs::path& file, dlg_dxf& dialog) {
    auto value = [&](const char* key) {
        return to_int(get_profile_string(file, ini_section, key, "").substr(0, 255));
    };
    const int column = value("m_c_bd");
    if (column == 0) return;
    dialog.m_c_bd = column;
    if (const int beam = value("m_g_bd"); beam != 0) dialog.m_g_bd = beam;
    dialog.m_dim = value("m_dim");
    dialog.m_dan = value("m_dan");
    dialog.m_toori = value("m_toori");
    dialog.m_dodai = value("m_dodai");
    dialog.m_cdraw = value("m_cdraw");
    dialog.m_dans = value("m_dans");
}

bool write_dxf_ini(const fs::path& file, const dxf_options& o) {
    const std::pair<const char*, int> keys[] = {
        {"m_c_bd", o.m_c_bd},   {"m_g_bd", o.m_g_bd},   {"m_dim", o.m_dim},
        {"m_dan", o.m_dan},     {"m_toori", o.m_toori}, {"m_dodai", o.m_dodai},
        {"m_cdraw", o.m_cdraw}, {"m_dans", o.m_dans},
    };
    bool written = true;
    for (const auto& [key, value] : keys)
        written = write_profile_string(file, ini_section, key, strprintf("%d", value)) && written;
    return written;
}

void output_dxf(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box("DXF出力をしますか？\r※ファイルは上書きされます！", MB_OKCANCEL) != IDOK)
        return;
    const int answer = message_box("(Yes)継手長,(No)断面寸法", MB_YESNO);
    if (answer != IDYES && answer != IDNO) return;
    const bool joint = answer == IDYES;
    const std::optional<dxf_options> options =
        joint ? ask_joint_options() : ask_section_options(doc);
    if (!options) return;

    const fs::path path = side_file_path(doc.m_path, joint ? "_ank.dxf" : "_dan.dxf");
    Cdxf_writer writer;
    if (!start_file(writer, path, doc)) return;
    const long_work work("DXF出力");
    doc.build_sheet_jobs();
    if (joint) {
        dxf_joint_drawing drawing(writer, doc, *options);
        draw_jobs(drawing, doc, options->m_joint_plan_only);
    } else {
        doc.collect_node_sizes();
        dxf_section_drawing drawing(writer, doc, *options);
        draw_jobs(drawing, doc, false);
    }
    // ready for the next joint drawing, whichever drawing this was
    for (member_data& member : doc.m_member.entries()) member.joint_labelled = 1;
    doc.clear_node_sums();
    finish_file(writer, path);
}

void output_hardware_dxf(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box("金物DXF出力をしますか？\r※ファイルは上書きされます！", MB_OKCANCEL) != IDOK)
        return;
    const fs::path path = side_file_path(doc.m_path, "_ank_c.dxf");
    Cdxf_writer writer;
    if (!start_file(writer, path, doc)) return;
    const long_work work("金物DXF出力");
    dxf_hardware_drawing drawing(writer, doc);
    const double sheets = std::max(doc.m_floor.rows() + doc.m_member_sheet.rows(), 1);
    for (int i : doc.m_floor.indices()) {
        report_progress("FL", (i - 1) / sheets);
        if (doc.m_floor[i].print_flag == 2) drawing.draw_hardware_sheet(i, 0);
    }
    for (int i : doc.m_member_sheet.indices()) {
        report_progress("部材ファイル", (doc.m_floor.rows() + i - 1) / sheets);
        if (doc.m_member_sheet[i].print_flag == 2) drawing.draw_hardware_sheet(i, 1);
    }
    finish_file(writer, path);
}
