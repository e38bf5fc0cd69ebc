// The N-value CSV: formats the N-value results the members hold (the table editor's storey
// heights and N-value data compute them) with the hardware of the governing end.
#include "reports/n_value_csv.h"

#include "model/document.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/csv_report.h"
#include "rules/joint_codes.h"

namespace {

constexpr const char* question = "N値計算を出力をしますか？\r※ファイルは上書きされます！";

// A storey's wall-multiplier difference A entered for the member (storeys 1 to 3).
bool has_storey_a(const member_data& m) {
    return m.nv_wall_diff[1] > 0 || m.nv_wall_diff[2] > 0 || m.nv_wall_diff[3] > 0;
}

bool has_direction_value(const member_data& m) {
    for (int s = 1; s <= 3; ++s) {
        if (m.nv_wall_diff_xy[s][0] != 0 || m.nv_wall_diff_xy[s][1] != 0) return true;
    }
    return false;
}

// 1 no member has a storey A; 2 some have, none with a direction value; 3 one has both.
int row_form(const CveskplotDoc& doc) {
    int form = 1;
    for (int i : doc.m_member.indices()) {
        const member_data& m = doc.m_member[i];
        if (!has_storey_a(m)) continue;
        if (has_direction_value(m)) return 3;
        form = 2;
    }
    return form;
}

// T over an end's capacity; 0 for an end without capacity.
double end_ratio(const member_data& m, int end) {
    return m.joint_length[end] == 0 ? 0.0 : check_ratio(m.nvalue_tension, m.joint_length[end]);
}

// The member's line or lines, "" when it is not listed.
std::string member_lines(const member_data& m, int form) {
    if (m.nvalue_flag <= 0 || (m.joint_length[0] == 0 && m.joint_length[1] == 0)) return "";
    if (form == 3 && !has_storey_a(m)) return "";
    const double ratio_i = end_ratio(m, 0), ratio_j = end_ratio(m, 1);
    const int end = ratio_i != 0 && (ratio_j == 0 || ratio_i > ratio_j) ? 0 : 1;
    const double ratio = end == 0 ? ratio_i : ratio_j;
    const std::string hardware = "," + m.joint_type[end] + "," + csv_number(m.joint_length[end]) +
                                 "," + csv_number(ratio) + "," + ratio_verdict(ratio) + "\n";
    const std::string number = strprintf("%d", m.number);
    if (form == 1)
        return number + ",X:" + m.nvalue_formula_x + hardware + ",Y:" + m.nvalue_formula_y +
               ",,,,\n";
    return number + "," + m.nvalue_formula[0] + hardware;
}

}  // namespace

void write_n_value_csv(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    if (message_box(question, MB_OKCANCEL) != IDOK) return;
    csv_file file(doc, "_N.CSV");
    if (!file.opened_or_reported()) return;
    file << "N値計算式\n\n"
         << "部材番号,計算式,記号,耐力,検定比,判定\n";
    const int form = row_form(doc);
    for (int i : doc.m_member.indices()) file << member_lines(doc.m_member[i], form);
    if (!file.commit_or_report()) return;
    message_box("完了\n" + path_to_utf8(file.path()) + "に保存しました", MB_OK);
}

void CveskplotDoc::OnNValueCsv() { write_n_value_csv(*this); }
