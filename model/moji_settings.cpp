// The calculation and output settings of "_moji.txt" as one array of nineteen values: their
// order in the document, the defaults, the reading for the settings dialog and its writer.
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

// The document field of each line, in line order.
constexpr int CveskplotDoc::*moji_fields[19] = {
    &CveskplotDoc::m_size_node,        &CveskplotDoc::m_size_member,
    &CveskplotDoc::m_size_force,       &CveskplotDoc::m_size_reaction,
    &CveskplotDoc::m_size_ratio,       &CveskplotDoc::m_moment_scale,
    &CveskplotDoc::m_size_section,     &CveskplotDoc::m_size_displacement,
    &CveskplotDoc::m_size_anchor,      &CveskplotDoc::m_joint_kind,
    &CveskplotDoc::m_abbreviated,      &CveskplotDoc::m_joint_check,
    &CveskplotDoc::m_ecc_method,       &CveskplotDoc::m_char_design,
    &CveskplotDoc::m_bend_compression, &CveskplotDoc::m_drift_limit,
    &CveskplotDoc::m_show_node_coords, &CveskplotDoc::m_short_display,
    &CveskplotDoc::m_hide_dc,
};

constexpr int drift_line = 16;
constexpr int default_text_size = 17;
constexpr int default_drift_limit = 150;

}  // namespace

CveskplotDoc::moji_values CveskplotDoc::moji_defaults() {
    moji_values values{};
    for (int line = 1; line <= 9; ++line) values[line - 1] = default_text_size;
    values[drift_line - 1] = default_drift_limit;
    return values;
}

CveskplotDoc::moji_values CveskplotDoc::moji_settings() const {
    moji_values values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = this->*moji_fields[i];
    return values;
}

void CveskplotDoc::set_moji_settings(const moji_values& values) {
    for (std::size_t i = 0; i < values.size(); ++i) this->*moji_fields[i] = values[i];
}

bool CveskplotDoc::read_moji_values(moji_values& values) const {
    if (m_path.empty()) return false;
    text_file_reader reader;
    if (!reader.open(side_file_path(m_path, "_moji.txt"))) return false;
    values.fill(0);
    std::string line;
    for (int& value : values) {
        if (!reader.read_line(line)) break;
        value = to_int(trim(line));
    }
    if (values[drift_line - 1] == 0) values[drift_line - 1] = default_drift_limit;
    return true;
}

CveskplotDoc::moji_values CveskplotDoc::moji_dialog_values() const {
    moji_values values{};
    if (!read_moji_values(values)) return moji_defaults();
    // Files of older versions end after line 6; their text sizes would not pass the dialog.
    for (int line = 7; line <= 9; ++line) {
        if (values[line - 1] == 0) values[line - 1] = default_text_size;
    }
    return values;
}

bool CveskplotDoc::store_moji_settings(const moji_values& values) {
    std::vector<std::string> lines;
    for (int value : values) lines.push_back(strprintf("%d", value));
    if (m_path.empty() || !write_text_lines(side_file_path(m_path, "_moji.txt"), lines)) {
        message_box("FilleOpenErr:moji", MB_OK);
        return false;
    }
    set_moji_settings(values);
    judge_all_joints();
    recalc_members();
    calc_storey_forces();
    make_joint_labels();
    return true;
}
