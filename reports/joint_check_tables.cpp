// The joint-check workbook's tables: the joint end list shared by "引張検定" and "曲げ検定",
// the column end list of "柱頭柱脚チェック" and the load-case entries of "最大応力", with one
// table builder per sheet and one cell function per column kind.
#include "model/table_rows.h"
#include "reports/joint_check_workbook.h"

#include <algorithm>
#include <cmath>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "rules/joint_check.h"
#include "rules/joint_codes.h"

namespace {

// ---- the joint end list --------------------------------------------------------------------

// An end carries a joint when it has a length or a hardware code; the zero-capacity classes
// "(い)" and "(いa)" are left out alike, as the joint check treats them alike.
bool end_is_listed(const member_data& m, int end) {
    const std::string& code = m.joint_type[end];
    if (code == "(い)" || code == "(いa)") return false;
    return m.joint_length[end] != 0.0 || is_hardware_joint_code(code);
}

}  // namespace

std::vector<joint_end_row> build_joint_end_list(const CveskplotDoc& doc) {
    std::vector<joint_end_row> list;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int sheet = 1; sheet <= doc.sheet_count(kind); ++sheet) {
            if (doc.sheet_print_flag(kind, sheet) != 0) continue;
            // "%10d" pads to ten characters, so the numbers compare correctly as text
            const std::string prefix = strprintf("%10d_%10d_", kind, sheet);
            const std::string& name = doc.sheet_name(kind, sheet);
            const std::size_t first = list.size();
            for (int member : doc.m_member.indices()) {
                if (!doc.member_on_sheet(kind, sheet, member)) continue;
                const member_data& m = doc.m_member[member];
                const bool listed[2] = {end_is_listed(m, 0), end_is_listed(m, 1)};
                if (!listed[0] && !listed[1]) continue;
                const std::string key = prefix + doc.make_member_sort_key(member, kind);
                for (int end = 0; end < 2; ++end) {
                    if (listed[end]) list.push_back({member, name, end, key});
                }
            }
            if (list.size() > first) list.push_back({0, "", 0, prefix + "zzzzzzz"});
        }
    }
    return list;
}
