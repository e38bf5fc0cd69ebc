// Copy of joint data between grid lines: the commands, the copy over the members of one
// X or Y grid line to another line (or all lines) and the copy of one member's ends.
#include <algorithm>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/table_rows.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

constexpr double plane_tolerance = 0.01;

struct plane_ends {
    double h_i = 0, h_j = 0, v_i = 0, v_j = 0;
};

// The third coordinate pair is dropped, so members at the same place on different parallel lines
// compare equal; which line a member belongs to is decided by on_line.
plane_ends plane_coords(const CveskplotDoc& doc, int member, int kind) {
    plane_ends ends;
    double d_i = 0, d_j = 0;
    doc.get_member_plane_coords(ends.h_i, ends.h_j, ends.v_i, ends.v_j, d_i, d_j, member, kind - 1);
    return ends;
}

// 1 when the target runs as the source, 2 when reversed, 0 when it is elsewhere.
int match_of(const plane_ends& s, const plane_ends& t) {
    auto same = [](double a, double b) { return nearly_equal(a, b, plane_tolerance); };
    // The same direction is tested first, so a member whose two ends coincide in the plane counts
    // as 1, not as reversed.
    if (same(s.h_i, t.h_i) && same(s.h_j, t.h_j) && same(s.v_i, t.v_i) && same(s.v_j, t.v_j))
        return 1;
    if (same(s.h_i, t.h_j) && same(s.h_j, t.h_i) && same(s.v_i, t.v_j) && same(s.v_j, t.v_i))
        return 2;
    return 0;
}

bool on_any_line(const CveskplotDoc& doc, int kind, int lines, int member) {
    for (int line = 1; line <= lines; ++line) {
        if (doc.member_on_sheet(kind, line, member)) return true;
    }
    return false;
}

// A member whose joints are still blank and whose end i is restrained by all three codes.
bool takes_blank_copy(const member_data& m) {
    return m.joint_length[0] == 0.0 && m.joint_length[1] == 0.0 && m.end_code[0] != 0 &&
           m.end_code[1] != 0 && m.end_code[2] != 0;
}

void run_copy_command(CveskplotDoc& doc, int kind) {
    if (doc.m_loaded == 0) return;
    Ccopy_dlg dialog;
    dialog.m_direction = kind;
    const one_based_table<grid_line>& lines = kind == 1 ? doc.m_xline : doc.m_yline;
    for (int line : lines.indices()) {
        dialog.from_names.push_back(lines[line].name);
    }
    dialog.to_names = dialog.from_names;
    // This extra entry comes after the last line name, and copy_ank_line reads a target above the
    // line count as all lines.
    dialog.to_names.push_back("全");
    if (run_modal(dialog) != IDOK) return;
    if (message_box("コピー実行しますか？", MB_OKCANCEL) != IDOK) return;
    doc.copy_ank_line(kind, dialog.m_from, dialog.m_to, dialog.m_overwrite);
}

}  // namespace

void CveskplotDoc::OnCopyAnkX() { run_copy_command(*this, 1); }

void CveskplotDoc::OnCopyAnkY() { run_copy_command(*this, 2); }

void CveskplotDoc::copy_ank_line(int kind, int source, int target, int overwrite) {
    if (kind != 1 && kind != 2) return;
    const int lines = kind == 1 ? m_xline.count() : m_yline.count();
    if (source < 1 || source > lines || target < 1) return;

    const fs::path side_path = side_file_path(m_path, "_ank.txt");
    const fs::path backup_path = side_file_path(m_path, "_ank.bak");
    const bool backed_up = copy_file_overwrite(side_path, backup_path);

    const int mode = m_joint_check == 2 || m_joint_check == 3 ? 2 : 1;
    const int members = m_member.rows();
    int count = 0;
    for (int s = 1; s <= members; ++s) {
        if (!member_on_sheet(kind, source, s)) continue;
        const plane_ends source_ends = plane_coords(*this, s, kind);
        for (int t = 1; t <= members; ++t) {
            const int match = match_of(source_ends, plane_coords(*this, t, kind));
            if (match == 0) continue;
            const bool on_target = target > lines ? on_any_line(*this, kind, lines, t)
                                                  : member_on_sheet(kind, target, t);
            if (!on_target) continue;
            if (overwrite == 0 && !takes_blank_copy(m_member[t])) continue;
            copy_member_ank(s, t, match);
            // Judged in both modes, so that no stale ratio is left on an overwritten member.
            judge_member_joints(t, mode);
            ++count;
        }
    }

    if (!write_side_file(5)) return;
    const std::string copied = strprintf("%d", count) + "部材コピー";
    if (backed_up) {
        message_box("完了!\nバックアップは\n" + path_to_utf8(backup_path) + "\nに保存\n" + copied,
                    MB_OK);
    } else {
        message_box("完了!\n" + copied, MB_OK);
    }
}

// Copies type, length, count and angle of both ends; the values themselves are not altered when
// the direction is reversed.
void CveskplotDoc::copy_member_ank(int source_member, int target_member, int match) {
    if (match != 1 && match != 2) return;
    if (!m_member.holds(source_member) || !m_member.holds(target_member)) return;
    // Read both source ends first: source and target may be the same member.
    const member_data& source = m_member[source_member];
    const std::string type[2] = {source.joint_type[0], source.joint_type[1]};
    const double length[2] = {source.joint_length[0], source.joint_length[1]};
    const double count[2] = {source.joint_count[0], source.joint_count[1]};
    const int angle[2] = {source.joint_angle[0], source.joint_angle[1]};
    member_data& target = m_member[target_member];
    for (int end = 0; end < 2; ++end) {
        // For match 2 the ends swap: source end 0 goes to target end 1, and source end 1 to target
        // end 0.
        const int to = match == 1 ? end : 1 - end;
        target.joint_type[to] = type[end];
        target.joint_length[to] = length[end];
        target.joint_count[to] = count[end];
        target.joint_angle[to] = angle[end];
    }
}
