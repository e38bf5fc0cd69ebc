// The calculation and output settings of "_moji.txt" as one array of nineteen values: their
// order in the document, the defaults, the reading for the settings dialog and its writer.
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

// The field of each line, in line order.
constexpr int moji_setting_fields::*moji_fields[19] = {
    &moji_setting_fields::m_size_node,        &moji_setting_fields::m_size_member,
    &moji_setting_fields::m_size_force,       &moji_setting_fields::m_size_reaction,
    &moji_setting_fields::m_size_ratio,       &moji_setting_fields::m_moment_scale,
    &moji_setting_fields::m_size_section,     &moji_setting_fields::m_size_displacement,
    &moji_setting_fields::m_size_anchor,      &moji_setting_fields::m_joint_kind,
    &moji_setting_fields::m_abbreviated,      &moji_setting_fields::m_joint_check,
    &moji_setting_fields::m_ecc_method,       &moji_setting_fields::m_char_design,
    &moji_setting_fields::m_bend_compression, &moji_setting_fields::m_drift_limit,
    &moji_setting_fields::m_show_node_coords, &moji_setting_fields::m_short_display,
    &moji_setting_fields::m_hide_dc,
};

constexpr int drift_line = 16;
constexpr int default_text_size = 17;
constexpr int default_drift_limit = 150;

}  // namespace

moji_setting_fields::moji_values moji_setting_fields::moji_defaults() {
    moji_values values{};
    for (int line = 1; line <= 9; ++line) values[line - 1] = default_text_size;
    values[drift_line - 1] = default_drift_limit;
    return values;
}

moji_setting_fields::moji_values moji_setting_fields::moji_settings() const {
    moji_values values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = this->*moji_fields[i];
    return values;
}

void moji_setting_fields::set_moji_settings(const moji_values& values) {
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
    return true;
}
