// Automatic initial joint data: shape codes for empty joint codes from how the members
// meet at each node, default lengths and counts for unset joints, the backup of the joint
// file and the document side of the two frame commands that start them.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

bool end_is_free(const member_data& m, int end) {
    const int* codes = m.end_code + 3 * end;
    return codes[0] == 0 && codes[1] == 0 && codes[2] == 0;
}

struct end_at_node {
    double plan_angle;
    double slope;
    bool free;
};

// The pair test over the member ends meeting at one node.
void mark_pairs(const std::vector<end_at_node>& ends, unsigned char* bits) {
    for (std::size_t a = 0; a < ends.size(); ++a) {
        for (std::size_t b = a + 1; b < ends.size(); ++b) {
            if (!nearly_equal(ends[a].plan_angle, ends[b].plan_angle, 1.0)) continue;
            if (!nearly_equal(ends[a].slope, ends[b].slope, 1.0)) continue;
            if (ends[a].free && ends[b].free) bits[6] = 1;
            if (ends[a].slope == 90.0) {
                bits[0] = bits[1] = 1;
            } else {
                if (ends[a].plan_angle == 90.0) bits[3] = 1;
                if (ends[a].plan_angle == 0.0) bits[2] = 1;
            }
        }
    }
}

// Situation type of a member end from the bytes of its node.
int end_type(const member_data& m, const unsigned char* bits) {
    if (m.slope == 90.0) {
        const int first = starts_with_any(m.symbol, {"t", "mt", "mht"}) ? 4 : 0;
        return bits[first] ? 1 : bits[6] ? 2 : 3;
    }
    if (starts_with_any(m.symbol, {"g", "hg", "mg", "mhg"})) {
        if (m.plan_angle == 0.0) return bits[2] ? 1 : 2;
        if (m.plan_angle == 90.0) return bits[3] ? 1 : 2;
    }
    return 1;
}

// Size in mm, truncated; rounded to a micrometre first so that 0.12 m gives 120.
int truncated_mm(double metres) {
    // a size of 2e9 mm or more is no size
    const double mm = std::round(metres * 1e6) / 1e3;
    return std::fabs(mm) < 2e9 ? saturating_int(mm) : 0;
}

// The size a of the default joint at an end's node.
int joint_size(const member_data& m, const node_data* node) {
    if (m.slope == 90.0) return truncated_mm(m.section_width);
    if (node == nullptr) return 0;
    if (m.plan_angle == 0.0) return truncated_mm(node->y_beam_width);
    if (m.plan_angle == 90.0) return truncated_mm(node->x_beam_width);
    return 0;
}

}  // namespace

bool CveskplotDoc::set_initial_joint_shapes() {
    const int nodes = m_node.rows();
    const int members = m_member.rows();
    std::unordered_map<int, std::vector<std::pair<int, int>>>
        ends_at;  // node number: (member, end)
    for (int i = 1; i <= members; ++i) {
        ends_at[m_member[i].node_i].emplace_back(i, 0);
        ends_at[m_member[i].node_j].emplace_back(i, 1);
    }
    for (int n = 1; n <= nodes; ++n) {
        node_data& node = m_node[n];
        std::vector<end_at_node> ends;
        for (const auto& [member, end] : ends_at[node.number]) {
            const member_data& m = m_member[member];
            ends.push_back({m.plan_angle, m.slope, end_is_free(m, end)});
            m.check_brace_angles(node.joint_bits);
        }
        mark_pairs(ends, node.joint_bits);
    }

    const std::set<int> supported = long_term_supported_nodes();
    static const unsigned char no_bits[7] = {};
    auto bits_of = [&](int number) -> const unsigned char* {
        const int n = find_node(number);
        return n != 0 ? m_node[n].joint_bits : no_bits;
    };
    for (int i = 1; i <= members; ++i) {
        member_data& m = m_member[i];
        int type[2] = {end_type(m, bits_of(m.node_i)), end_type(m, bits_of(m.node_j))};
        if (is_column_symbol(m.symbol)) {
            if (supported.count(m.node_i))
                type[0] = 1;
            else if (supported.count(m.node_j))
                type[1] = 1;
        }
        for (int end = 0; end < 2; ++end) {
            m.set_joint_shape(m.joint_type[end], m.end_code[3 * end + 1], m.end_code[3 * end + 2],
                              m.joint_angle[end], type[end]);
        }
    }
    const bool saved = write_side_file(5);
    judge_all_joints();
    return saved;
}

bool CveskplotDoc::set_initial_anchor_data() {
    collect_node_sizes();
    const std::set<int> supported = long_term_supported_nodes();
    for (int i : m_member.indices()) {
        member_data& m = m_member[i];
        for (int end = 0; end < 2; ++end) {
            const int number = end == 0 ? m.node_i : m.node_j;
            int support = 0;
            if (is_column_symbol(m.symbol) && supported.count(number))
                support = has_brace_at_node(number) ? 2 : 1;
            const int n = find_node(number);
            const int size = joint_size(m, n != 0 ? &m_node[n] : nullptr);
            m.set_default_joint(m.joint_length[end], m.joint_count[end], m.joint_angle[end],
                                m.joint_type[end], m.end_code[3 * end + 1], m.end_code[3 * end + 2],
                                support, m_joint_kind, size, m.anchor_force[end]);
        }
    }
    clear_node_sums();
    const bool saved = write_side_file(5);
    judge_all_joints();
    return saved;
}

fs::path CveskplotDoc::backup_ank_file() const {
    const fs::path backup = side_file_path(m_path, "_ank.bak");
    const fs::path joints = side_file_path(m_path, "_ank.txt");
    if (file_exists(joints)) copy_file_overwrite(joints, backup);
    return backup;
}

void CveskplotDoc::run_initial_joint_data(int command_id) {
    if (m_loaded == 0) return;
    const bool shapes = command_id == ID_JOINT_SHAPE_INIT;
    if (!shapes && command_id != ID_ANCHOR_INIT) return;
    const char* first =
        shapes
            ? "アンカーイニシャル初期設定しますか？\r※アンカーが既に入力されている場合は実行しない"
              "で下さい！"
            : "アンカー初期設定しますか？\r※アンカーが既に入力されている場合は実行しないで下さい！";
    const char* second =
        shapes ? "本当に実行しますか？" : "本当に実行しますか？\r※実行は初期１回のみにして下さい。";
    if (message_box(first, MB_OKCANCEL) != IDOK) return;
    if (message_box(second, MB_OKCANCEL) != IDOK) return;
    const fs::path backup = backup_ank_file();
    const bool saved = shapes ? set_initial_joint_shapes() : set_initial_anchor_data();
    // The side-file writer has reported a failed save; success is confirmed only after it.
    if (saved) message_box("完了!\nバックアップは\n" + path_to_utf8(backup) + "\nに保存", MB_OK);
}
