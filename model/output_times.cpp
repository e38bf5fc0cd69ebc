// Output times: when the results file and the four report workbooks were last written.
#include "model/document.h"
#include "platform/text.h"

void format_file_time(const fs::path& path, std::int64_t* number, std::string* text) {
    const auto time = file_modification_time(path);
    if (!time) {
        *number = 0;
        text->clear();
        return;
    }
    *text = strprintf("%02d/%02d\r%02d:%02d", time->month, time->day, time->hour, time->minute);
    *number = static_cast<std::int64_t>(time->year) * 100000000 +
              static_cast<std::int64_t>(time->month) * 1000000 + time->day * 10000 +
              time->hour * 100 + time->minute;
}

void CveskplotDoc::update_output_times() {
    format_file_time(m_result_path, &m_file_time[0].number, &m_file_time[0].text);
    const char* workbooks[5] = {nullptr, "断面検定.xlsx", "偏心.xlsx", "継手検定.xlsx", "在来.xlsx"};
    for (int entry : {3, 2, 1, 4}) {
        format_file_time(side_file_path(m_path, workbooks[entry]), &m_file_time[entry].number,
                         &m_file_time[entry].text);
    }
    if (m_frame) m_frame->show_output_times();
}
