// The data dump: the analysis program's printed listing (".prn") printed in three columns
// as an input document and a result document, each opened by a title page, with only the
// result sections of the load cases chosen in the output-case dialog.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/dialog_data.h"
#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "view/primitives.h"
#include "view/view.h"

namespace {

// OnDataDump stores the chosen load cases in the document and runs the host's print command in
// print mode 3. print_data_dump, which needs an active print session, reads the whole listing
// first, because deciding on a result section means looking one line ahead. It then walks the
// lines once: the count of star lines separates input from results, and a print flag set at each
// heading holds for the lines below it. A cursor turns the printed lines into columns and pages.
const std::string star_line(72, '*');

constexpr std::array<const char*, 25> dump_headings = {
    "*** コントロールデータ",
    "*** 解析パラメータ",
    "*** 材料特性データ",
    "*** 節点データ",
    "*** 境界条件・既知変位・弾性支持データ",
    "*** 断面性能データ",
    "*** 剛域データ",
    "*** 材端バネデータ",
    "*** 骨組部材データ",
    "*** 設計用単位荷重",
    "*** 荷重定義データ",
    "*** 部材荷重データ（直接入力）",
    "*** 節点荷重データ（直接入力）",
    "*** 部材荷重データ（自動展開）",
    "*** 部材分布バネデータ",
    "*** トラス部材データ",
    "*** 壁エレメントデータ",
    "*** 傾斜座標データ",
    "*** 同一変位・剛床変位データ",
    "*** 節点変位",
    "*** 骨組部材の部材端力",
    "*** 壁エレメントの応力",
    "*** 支点反力",
    "*** 部材分布バネ支持反力",
    "*** トラス部材の軸力",
};

constexpr int page_width = 2100;
constexpr int page_height = 2970;
constexpr int lines_per_column = 190;
// Three columns of 190 lines. The last line of a column starts at -100 - 14 * 190 = -2760, just
// above the end of the separators at -2770.
constexpr int lines_per_page = 570;
constexpr int line_height = 14;

void fill_page(canvas& dc) {
    dc.fill_rectangle(0, 0, page_width, -page_height, brush::solid(white_color));
}

void draw_separators(canvas& dc) {
    // These are the x positions where the second and third columns of text begin, 100 + 600 *
    // column.
    for (int x : {700, 1300}) {
        dc.move_to(x, -100);
        dc.line_to(x, -2770);
    }
}

std::vector<std::string> read_lines(text_file_reader& file) {
    std::vector<std::string> lines;
    std::string line;
    while (file.read_line(line)) lines.push_back(line);
    return lines;
}

// Where the dump stands on its page: column 0..2, line 1..190, lines on the page 1..570.
struct dump_cursor {
    int column = 0;
    int line = 1;
    int on_page = 1;
};

}  // namespace

// Changes the flag only at lines starting with ***, so ordinary lines inherit the decision of the
// heading above them. The whole line must match: a listed heading with anything after it switches
// printing off.
void is_dump_heading(bool& print, const std::string& line) {
    if (!starts_with(line, "***")) return;
    print = line == star_line || std::any_of(dump_headings.begin(), dump_headings.end(),
                                             [&](const char* heading) { return line == heading; });
}

void CveskplotView::OnDataDump() {
    if (!m_document) return;
    CveskplotDoc& doc = *m_document;
    if (to_lower_ascii(doc.m_ext) == "w5e") {
        message_box(
            "データダンプはveskファイル用です\nqel-3のデータダンプはqel側で出力してください",
            MB_OK);
        return;
    }
    if (doc.m_loaded != 1) return;
    Cveskout_dlg cases;
    // Slot 0 is a filler, since cases are numbered from 1; cases without a name get an empty one
    // so that names and check marks stay aligned.
    cases.case_names.assign(1, "");
    for (int k = 1; k <= doc.m_case_count; ++k)
        cases.case_names.push_back(k < static_cast<int>(doc.m_case_name.size()) ? doc.m_case_name[k]
                                                                                : "");
    cases.checked = doc.m_case_output;
    cases.checked.resize(doc.m_case_count + 1, 0);
    if (run_modal(cases) == IDCANCEL) return;
    // Reached only after the dialog is accepted, so Cancel keeps the previous choice. The list is
    // rebuilt at full size because the one from the dialog may be shorter.
    doc.m_case_output.assign(doc.m_case_count + 1, 0);
    for (int k = 1; k <= doc.m_case_count && k < static_cast<int>(cases.checked.size()); ++k)
        doc.m_case_output[k] = cases.checked[k];
    // Must be set before the print command, since OnBeginPrinting chooses the dump's paper by it.
    m_print_mode = 3;
    if (m_host) m_host->print_command();
    m_print_mode = 0;
}

void CveskplotView::print_data_dump(canvas& dc) {
    if (!m_document || !m_print_session) return;
    const CveskplotDoc& doc = *m_document;
    print_session& session = *m_print_session;
    text_file_reader file;
    if (!file.open(side_file_path(doc.m_path, ".prn"))) {
        message_box("FilleOpenErr(prnfile)", MB_OK);
        return;
    }
    const std::vector<std::string> lines = read_lines(file);
    file.close();

    dc.set_map_mode(map_mode::lometric);
    const font previous_font =
        dc.select_font(font{"ＭＳ 明朝", line_height, 0, 0, 400, shiftjis_charset});
    const brush previous_brush = dc.select_brush(brush::solid(white_color));
    const pen previous_pen = dc.select_pen(pen{pen_style::solid, 1, black_color});
    const auto draw_title = [&](const char* title) {
        draw_text(dc, 300, -600, title, 80, 0, anchor_top_left);
    };
    // Leaves the cursor alone, so a caller that breaks the page in the middle of the text must
    // reset it as well.
    const auto new_page = [&]() {
        session.end_page();
        session.start_page();
        fill_page(dc);
    };

    fill_page(dc);
    draw_title("データダンプ(入力データ)");
    new_page();
    int stars = 0;
    bool print = true;
    dump_cursor at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i];
        // Tested before the line is counted, so it runs once, at the third star line. That line is
        // not skipped: it becomes the first line of the result document's text.
        if (stars == 2 && text == star_line) {
            draw_separators(dc);
            session.end_document();
            session.start_document("結果出力");
            session.start_page();
            fill_page(dc);
            draw_title("データダンプ(結果出力)");
            new_page();
            at = dump_cursor{};
        }
        if (text == star_line) ++stars;
        is_dump_heading(print, text);
        // Applies from the fifth star line on, that line included. A heading is now printed only
        // if the line after it names a chosen case; otherwise the whole section is dropped up to
        // the next *** line.
        if (stars >= 5 && starts_with(text, "***")) {
            if (!print) continue;
            const std::string next = i + 1 < lines.size() ? lines[i + 1] : std::string();
            print = false;
            for (int k = 1; k <= doc.m_case_count; ++k) {
                if (k >= static_cast<int>(doc.m_case_output.size()) || doc.m_case_output[k] != 1)
                    continue;
                if (k >= static_cast<int>(doc.m_case_name.size())) continue;
                const std::size_t position = next.find(doc.m_case_name[k]);
                // A name at the very start of the line does not count, nor does an empty name,
                // which find reports at position 0.
                if (position != std::string::npos && position > 0) print = true;
            }
        }
        if (!print) continue;
        if (at.line == lines_per_column + 1) {
            ++at.column;
            at.line = 1;
        }
        dc.text_out(100 + 600 * at.column, -100 - line_height * at.line, text);
        ++at.line;
        ++at.on_page;
        // The count starts at 1, so 571 means that 570 lines are drawn. Resetting here keeps the
        // column from ever reaching a fourth.
        if (at.on_page == lines_per_page + 1) {
            draw_separators(dc);
            new_page();
            at = dump_cursor{};
        }
    }
    // The last page gets its separators but is not ended here, unlike the full pages before it.
    draw_separators(dc);
    dc.select_font(previous_font);
    dc.select_brush(previous_brush);
    dc.select_pen(previous_pen);
}
