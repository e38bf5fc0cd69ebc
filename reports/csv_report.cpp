// What the CSV and clipboard reports share: the output file, the printed numbers and
// verdicts, the clipboard.
#include "reports/csv_report.h"

#include <cmath>

#include "model/document.h"
#include "platform/ui.h"

csv_file::csv_file(const CveskplotDoc& doc, std::string_view suffix)
    : m_path(side_file_path(doc.m_path, suffix)), m_file(m_path) {}

namespace {

void show_file_open_error() { message_box("FilleOpenErr", MB_OK); }

}  // namespace

bool csv_file::opened_or_reported() const {
    if (m_file.ok()) return true;
    show_file_open_error();
    return false;
}

bool csv_file::commit_or_report() {
    m_file.write_bytes(utf8_to_cp932(replace_all(m_text, "\n", "\r\n")));
    if (m_file.commit()) return true;
    show_file_open_error();
    return false;
}

std::string csv_number(double value, const char* format) {
    if (!std::isfinite(value)) return "-";
    return strprintf(format, value);
}

double as_printed(double value) {
    if (!std::isfinite(value)) return value;
    return leading_number(strprintf("%1.2f", value));
}

std::string ratio_verdict(double ratio) { return as_printed(ratio) < 1.0 ? "OK" : "NG"; }

double truncate_decimals(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) <= 1e-9 * std::max(1.0, std::fabs(scaled))) scaled = nearest;
    return std::trunc(scaled) / scale;
}

void show_and_copy(const std::string& text) {
    message_box(text, MB_OK);
    if (!clipboard_set_text(text)) message_box("クリップボードが開けません", MB_OK);
}
