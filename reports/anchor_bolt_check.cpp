// The anchor-bolt check: the demand of each sheet is the sum of m x 1.96 x L over its walls
// with two or more corners on supports of load case 1 (m alone on member-file sheets), the
// capacity 8.62 kN per M12 and 15.33 kN per M16 bolt.
#include "reports/anchor_bolt_check.h"

#include <cmath>
#include <set>

#include "model/document.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/csv_report.h"

namespace {

constexpr double m12_shear = 8.62;
constexpr double m16_shear = 15.33;
constexpr double shear_per_multiplier = 1.96;  // kN/m

constexpr const char* heading =
    "アンカーボルトの検討\n"
    "　アンカーボルトの検討は通りごとに行う物とする。\n"
    "　検討応力は最下層壁耐力のトータルとする\n"
    "　樹種は桧とする。\n"
    "　M16Aboltせん断耐力：15.33(kN)、M12Aboltせん断耐力：8.62(kN)\n"
    "　　(木造軸組工法住宅の許容応力度設計より)\n"
    "　単位(kN)\n"
    "\n"
    "通り,せん断応力,M12本数,M16本数,せん断耐力,判定\n";

struct anchor_sheet {
    int kind;  // sheet_kind: 1 X line, 2 Y line, 4 member-file sheet
    int index;
    const std::string& name;
    int m12, m16;
};

bool wall_on_sheet(const CveskplotDoc& doc, int kind, int sheet, int wall) {
    const auto& tables = doc.m_wall_on_sheet[kind];
    if (sheet < 0 || sheet >= static_cast<int>(tables.size())) return false;
    const std::vector<unsigned char>& flags = tables[sheet];
    return wall >= 0 && wall < static_cast<int>(flags.size()) && flags[wall] != 0;
}

// A wall rests on the foundation when two or more of its corners are supported in case 1.
bool on_foundation(const wall_data& wall, const std::set<int>& supported) {
    int corners = 0;
    for (int node : wall.corner) corners += supported.count(node) ? 1 : 0;
    return corners >= 2;
}

// Plan length between corners 1 and 2, truncated to two decimals.
double wall_plan_length(const CveskplotDoc& doc, const wall_data& wall) {
    const double dx =
        doc.node_coordinate(1, wall.corner[1]) - doc.node_coordinate(1, wall.corner[0]);
    const double dy =
        doc.node_coordinate(2, wall.corner[1]) - doc.node_coordinate(2, wall.corner[0]);
    return truncate_decimals(std::sqrt(dx * dx + dy * dy), 2);
}

// The sheet's row, "" when it has no bolts or its foundation walls add nothing.
std::string sheet_row(const CveskplotDoc& doc, const anchor_sheet& sheet,
                      const std::set<int>& supported) {
    if (sheet.m12 == 0 && sheet.m16 == 0) return "";
    double demand = 0;
    std::string formula;
    for (int w : doc.m_wall.indices()) {
        const wall_data& wall = doc.m_wall[w];
        if (!wall_on_sheet(doc, sheet.kind, sheet.index, w) || !on_foundation(wall, supported))
            continue;
        const double multiplier = wall_spec_multiplier(wall.spec);
        formula += (formula.empty() ? "(" : "+") + csv_number(multiplier, "%1.1f");
        if (sheet.kind == 4) {
            demand += multiplier * shear_per_multiplier;
        } else {
            const double length = wall_plan_length(doc, wall);
            demand += multiplier * shear_per_multiplier * length;
            formula += "*" + csv_number(length);
        }
    }
    if (demand == 0) return "";
    formula += ")*1.96=" + csv_number(demand);
    const double capacity = sheet.m12 * m12_shear + sheet.m16 * m16_shear;
    const bool passes = as_printed(capacity) > as_printed(demand);
    return sheet.name + "," + formula + "," + strprintf("%d", sheet.m12) + "," +
           strprintf("%d", sheet.m16) + "," + csv_number(capacity) + "," + (passes ? "OK" : "NG") +
           "\n";
}

}  // namespace

void write_anchor_bolt_check(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    csv_file file(doc, "_Abolt.CSV");
    if (!file.opened_or_reported()) return;
    file << heading;
    const std::set<int> supported = doc.long_term_supported_nodes();
    for (int s : doc.m_yline.indices()) {
        const grid_line& line = doc.m_yline[s];
        file << sheet_row(doc, {2, s, line.name, line.m12_count, line.m16_count}, supported);
    }
    for (int s : doc.m_xline.indices()) {
        const grid_line& line = doc.m_xline[s];
        file << sheet_row(doc, {1, s, line.name, line.m12_count, line.m16_count}, supported);
    }
    for (int s : doc.m_member_sheet.indices()) {
        const member_sheet& sheet = doc.m_member_sheet[s];
        file << sheet_row(doc, {4, s, sheet.name, sheet.m12_count, sheet.m16_count}, supported);
    }
    if (!file.commit_or_report()) return;
    message_box("アンカーボルトの検討が出力されました。", MB_OK);
}

void CveskplotDoc::OnAnchorBoltCheck() { write_anchor_bolt_check(*this); }
