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

// ---- the joint columns of both joint sheets -------------------------------------------------

int whole(double value) { return saturating_int(value); }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A listed end's joint as the sheets read it: its code, length and count, whether it is
// hardware (whose length and count fields hold its tensile and shear capacities), its
// angle, and the check mode and joint type of the check method.
struct joint_end {
    const member_data* m = nullptr;
    int member = 0, end = 0;
    bool hardware = false;
    double angle = 0;  // degrees
    int mode = 1, type = 1;

    const std::string& code() const { return m->joint_type[end]; }
    double length() const { return m->joint_length[end]; }
    double count() const { return m->joint_count[end]; }
};

joint_end joint_end_of(const CveskplotDoc& doc, int member, int end) {
    joint_end j;
    j.m = &doc.m_member[member];
    j.member = member;
    j.end = end;
    j.hardware = is_hardware_joint_code(j.code());
    j.angle = doc.joint_direction_angle(member, j.m->joint_angle[end]);
    if (doc.m_joint_check == 2 || doc.m_joint_check == 3) {
        j.mode = 2;
        j.type = whole(j.angle);
    }
    return j;
}

joint_check_args check_args(const joint_end& j, int flag, double bend_capacity,
                            double bend_height) {
    joint_check_args args;
    args.code = j.code();
    args.member = j.member;
    args.mode = j.mode;
    args.flag = flag;
    args.length = j.length();
    args.count = j.count();
    args.angle = j.angle;
    args.bend_capacity = bend_capacity;
    args.bend_height = bend_height;
    return args;
}

// 種別: "金物" for hardware; under joint kinds 2 and 3 the code and the length, else the length.
cell_variant joint_kind_cell(const CveskplotDoc& doc, const joint_end& j) {
    if (j.hardware) return make_string_variant("金物");
    if (doc.m_joint_kind == 2 || doc.m_joint_kind == 3)
        return make_string_variant(j.code() + strprintf("%d", whole(j.length())));
    return make_long_variant(whole(j.length()));
}

// 本数: the code of a hardware end, else the count.
cell_variant joint_count_cell(const joint_end& j) {
    return j.hardware ? make_string_variant(j.code()) : make_long_variant(whole(j.count()));
}

// Short-term tensile capacity Ta.
double tension_capacity(const CveskplotDoc& doc, const joint_end& j) {
    return j.hardware ? j.length() : doc.joint_tension_capacity(j.code(), j.length(), j.count());
}

// Short-term shear capacity Qa.
double shear_capacity(const CveskplotDoc& doc, const joint_end& j) {
    return j.hardware ? j.count() : doc.joint_unit_capacity(whole(j.length()), j.type, j.count());
}

double ratio_of_end(CveskplotDoc& doc, const joint_end& j, const joint_check_args& args) {
    return j.end == 0 ? doc.max_joint_ratio_i(args) : doc.max_joint_ratio_j(args);
}

// ---- 引張検定 ----------------------------------------------------------------------------------

enum class tension_column {
    member,
    symbol,
    sheet,
    end,
    kind,
    count,
    angle,
    tension_capacity,
    shear_capacity,
    tension,
    tension_cos,
    tension_sin,
    compression,
    compression_sin,
    shear,
    ratio,
    verdict,
    key,
    head_foot_ratio,
    head_foot_verdict,
    to_capacity,
};

// The columns from A on: check methods 0 and 3 add the compression columns.
std::vector<tension_column> tension_layout(const CveskplotDoc& doc) {
    std::vector<tension_column> layout;
    const bool compression = doc.m_joint_check == 0 || doc.m_joint_check == 3;
    for (int c = 0; c <= static_cast<int>(tension_column::to_capacity); ++c) {
        const auto column = static_cast<tension_column>(c);
        if (!compression &&
            (column == tension_column::compression || column == tension_column::compression_sin))
            continue;
        layout.push_back(column);
    }
    return layout;
}

int column_of(const std::vector<tension_column>& layout, tension_column column) {
    return static_cast<int>(std::find(layout.begin(), layout.end(), column) - layout.begin());
}

// The two ratios of a row, worked out once: the joint ratio (axial, shear and the bending
// term without bending capacity) and the column head and foot ratio.
struct tension_ratios {
    double joint = 0, head_foot = 0;
};

tension_ratios tension_ratios_of(CveskplotDoc& doc, const joint_end& j) {
    const joint_check_args args = check_args(j, 0, 0, 0);
    tension_ratios r;
    r.joint = ratio_of_end(doc, j, args);
    r.head_foot =
        j.end == 0 ? doc.column_head_foot_ratio_i(args) : doc.column_head_foot_ratio_j(args);
    return r;
}

cell_variant tension_check_cell(const CveskplotDoc& doc, tension_column column,
                                const joint_end_row& row, const joint_end& j,
                                const tension_ratios& r) {
    const member_data& m = *j.m;
    const int end = j.end;
    const bool plain_to = doc.m_joint_kind == 3 && j.code() == "ト";
    auto real = [](double x) { return make_double_variant(x); };
    switch (column) {
    case tension_column::member: return make_long_variant(m.number);
    case tension_column::symbol: return make_string_variant(m.symbol);
    case tension_column::sheet: return make_string_variant(row.sheet_name);
    case tension_column::end: return make_string_variant(end == 0 ? "i" : "j");
    case tension_column::kind: return joint_kind_cell(doc, j);
    case tension_column::count: return joint_count_cell(j);
    case tension_column::angle: return make_long_variant(whole(j.angle));
    case tension_column::tension_capacity: return real(tension_capacity(doc, j));
    case tension_column::shear_capacity: return real(shear_capacity(doc, j));
    case tension_column::tension: return real(m.end_tension[end]);
    case tension_column::tension_cos:
        return real(plain_to ? 0.0 : m.end_tension[end] * std::cos(radians(j.angle)));
    case tension_column::tension_sin:
        return real(plain_to ? 0.0 : m.end_tension[end] * std::sin(radians(j.angle)));
    case tension_column::compression: return real(m.end_compression[end]);
    case tension_column::compression_sin:
        return real(m.end_compression[end] * std::sin(radians(j.angle)));
    case tension_column::shear: return real(m.end_shear[end]);
    case tension_column::ratio: return real(r.joint);
    case tension_column::verdict: return make_string_variant(joint_verdict_text(r.joint));
    case tension_column::key: return make_string_variant(row.key);
    case tension_column::head_foot_ratio: return real(r.head_foot);
    case tension_column::head_foot_verdict:
        return make_string_variant(joint_verdict_text(r.head_foot));
    case tension_column::to_capacity:
        return real(doc.m_joint_kind == 3
                        ? j.count() * (5.97 + 1.83 * j.angle / 90.0)
                        : doc.joint_unit_capacity(whole(j.length()), 3, j.count()));
    }
    return {};
}

// The table of a joint sheet, one row per row of the list: a closing row holds its key
// alone; `fill`(row, set, fail) sets the cells of an end's row (set(column, value)) and names
// its failing cells (fail(column)).
template <class Fill>
marked_table table_of_list(const std::vector<joint_end_row>& list, int columns, int key_column,
                           Fill fill) {
    const int rows = static_cast<int>(list.size());
    marked_table table{variant_table(rows, columns), {}};
    for (int r = 0; r < rows; ++r) {
        const joint_end_row& row = list[r];
        if (row.member == 0) {
            table.cells.set(r, key_column, make_string_variant(row.key));
            continue;
        }
        fill(
            row, [&](int column, const cell_variant& value) { table.cells.set(r, column, value); },
            [&](int column) {
                table.failing.push_back({r, column});
            });
    }
    return table;
}

// ---- 曲げ検定 ----------------------------------------------------------------------------------

constexpr int bending_columns = 16, bending_verdict = 14, bending_key = 15;

// The bending ratio of a row and its governing load case with the case's factor.
struct bending_values {
    double ratio = 0;
    int governing = 0;
    double factor = 1.0;
};

bending_values bending_values_of(CveskplotDoc& doc, const joint_end& j) {
    bending_values v;
    v.ratio = ratio_of_end(
        doc, j, check_args(j, 1, j.m->joint_bending[j.end], j.m->joint_bending[2 + j.end]));
    v.governing = j.m->joint_case[j.end];
    v.factor = joint_case_factor(v.governing);
    return v;
}

cell_variant bending_check_cell(const CveskplotDoc& doc, int column, const joint_end_row& row,
                                const joint_end& j, const bending_values& v) {
    const member_data& m = *j.m;
    const int end = j.end, c = v.governing;
    // the forces of the governing case, "-" without one
    auto force = [&](double value) {
        return c == 0 ? make_string_variant("-") : make_double_variant(value * v.factor);
    };
    const int base = end == 0 ? force_n_i : force_n_j;
    switch (column) {
    case 0: return make_long_variant(m.number);
    case 1: return make_string_variant(m.symbol);
    case 2: return make_string_variant(row.sheet_name);
    case 3: return make_string_variant(end == 0 ? "i" : "j");
    case 4: return joint_kind_cell(doc, j);
    case 5: return joint_count_cell(j);
    case 6: return make_double_variant(tension_capacity(doc, j));
    case 7: return make_double_variant(m.joint_bending[end]);
    case 8: return make_double_variant(m.joint_bending[2 + end]);
    case 9: return make_long_variant(c);
    case 10: return force(case_value(m.axial_part[2 + end], c));
    case 11: return force(case_value(m.axial_part[end], c));
    case 12:
        return force(std::max(std::fabs(case_value(m.case_force[base + 4], c)),
                              std::fabs(case_value(m.case_force[base + 5], c))));
    case 13: return make_double_variant(c == 0 ? 0.0 : v.ratio);
    case 14: return make_string_variant(joint_verdict_text(v.ratio));
    case 15: return make_string_variant(row.key);
    default: return {};
    }
}

// ---- 最大応力 ----------------------------------------------------------------------------------

bool is_max_stress_member(const member_data& m) {
    return !starts_with_any(m.symbol, {"dodai", "dc", "dg"});
}

// The end's forces of one entry: a converted entry of a case whose name contains "S" adds
// case 1's forces first; tension or compression by the sign of the case's own axial force.
struct entry_forces {
    double tension = 0, compression = 0, shear = 0;
};

entry_forces entry_forces_of(const CveskplotDoc& doc, const member_data& m, int end,
                             const stress_entry& e) {
    const int k = e.load_case;
    const bool adds_long_term = e.factor > 1.0 && adds_long_term_in_conversion(doc.m_case_name[k]);
    auto force = [&](int which) {
        const double value = case_value(m.case_force[which], k);
        return adds_long_term ? value + case_value(m.case_force[which], long_term_case) : value;
    };
    const int base = end == 0 ? force_n_i : force_n_j;
    const double n = case_value(m.case_force[base], k);
    const bool tension = end == 0 ? n < 0.0 : n > 0.0;
    const double axial = std::fabs(force(base)) * e.factor;
    entry_forces f;
    (tension ? f.tension : f.compression) = axial;
    f.shear = std::max(std::fabs(force(base + 1)), std::fabs(force(base + 2))) * e.factor;
    return f;
}

// ---- 柱頭柱脚チェック ------------------------------------------------------------------------

double node_z(const CveskplotDoc& doc, int node) {
    return doc.m_node.holds(node) ? doc.m_node[node].coord[2] : 0.0;
}

double node_tension(const CveskplotDoc& doc, int node) {
    return doc.m_node.holds(node) ? doc.m_node[node].column_tension : 0.0;
}

// The ratio and the interaction of a column end, worked out once.
struct column_values {
    double ta = 0, qa = 0, tension = 0, shear = 0;
    double ratio = 0;
    double interaction = 0;  // the largest (f Qk / Qa)^2 + (f Tk / Ta)^2
    int interaction_case = 0;
};

// The larger of Q / Qa and T / Ta, leaving out the term of a zero capacity; with both
// capacities zero any demand fails (999.99).
double column_ratio(double tension, double ta, double shear, double qa) {
    if (ta != 0.0 && qa == 0.0) return check_ratio(tension, ta);
    if (ta == 0.0 && qa != 0.0) return check_ratio(shear, qa);
    return std::max(check_ratio(shear, qa), check_ratio(tension, ta));
}

// Over the cases the joint check examines, with its factors: the largest interaction and
// the latest case that reaches it (the last case examined when every value is 0). A term
// over a zero capacity counts as a ratio of 999.99 when it has a demand; the sum is clamped
// like every sum of ratios.
void fill_interaction(const CveskplotDoc& doc, const column_end_row& row, double ta, double qa,
                      column_values& v) {
    const member_data& m = doc.m_member[row.member];
    for (int k : held_rows(doc.m_case_name, doc.m_case_count)) {
        if (joint_check_skips_case(doc.m_case_name[k])) continue;
        const double f = joint_case_factor(k);
        const double shear = std::fabs(case_value(m.column_case_shear[row.end], k)) * f;
        const double uplift =
            doc.m_node.holds(row.node) ? case_value(doc.m_node[row.node].uplift, k) : 0.0;
        const double tension = uplift > 0.0 ? uplift * f : 0.0;
        const double q = check_ratio(shear, qa), t = check_ratio(tension, ta);
        const double value = std::min(q * q + t * t, max_check_ratio);
        if (value >= v.interaction) {
            v.interaction = value;
            v.interaction_case = k;
        }
    }
}

column_values column_values_of(const CveskplotDoc& doc, const column_end_row& row,
                               const joint_end& j) {
    const member_data& m = *j.m;
    column_values v;
    v.ta = tension_capacity(doc, j);
    v.qa = shear_capacity(doc, j);
    v.tension = row.foot == 1 ? node_tension(doc, row.node) : 0.0;
    v.shear = m.column_shear[row.end];
    v.ratio = column_ratio(v.tension, v.ta, v.shear, v.qa);
    if (!j.hardware) fill_interaction(doc, row, v.ta, v.qa, v);
    return v;
}

cell_variant column_head_foot_cell(const CveskplotDoc& doc, int column, const column_end_row& row,
                                   const joint_end& j, const column_values& v) {
    const member_data& m = *j.m;
    auto real = [](double x) { return make_double_variant(x); };
    switch (column) {
    case 0: return make_long_variant(m.number);
    case 1: return make_long_variant(doc.m_node.holds(row.node) ? doc.m_node[row.node].number : 0);
    case 2: return make_string_variant(m.symbol);
    case 3: return make_string_variant(row.end == 0 ? "i" : "j");
    case 4: return j.hardware ? make_string_variant("金物") : make_long_variant(whole(j.length()));
    case 5: return joint_count_cell(j);
    case 6: return real(v.ta);
    case 7: return real(v.qa);
    case 8: return real(v.tension);
    case 9: return make_string_variant(m.column_shear_formula[row.end]);
    case 10: return make_string_variant(m.column_shear_case[row.end]);
    case 11: return real(v.shear);
    case 12: return real(v.ratio);
    case 13: return make_string_variant(joint_verdict_text(v.ratio));
    case 14: return real(v.interaction);
    case 15: return real(v.interaction_case);
    case 16: return make_string_variant(joint_verdict_text(v.interaction));
    default: return {};
    }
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

// ---- table builders ------------------------------------------------------------------------

int tension_sheet_columns(const CveskplotDoc& doc) {
    return static_cast<int>(tension_layout(doc).size()) - 1;
}

marked_table build_tension_check_table(CveskplotDoc& doc, const std::vector<joint_end_row>& list) {
    const std::vector<tension_column> layout = tension_layout(doc);
    const int columns = static_cast<int>(layout.size());
    return table_of_list(list, columns, column_of(layout, tension_column::key),
                         [&](const joint_end_row& row, auto set, auto fail) {
                             const joint_end j = joint_end_of(doc, row.member, row.end);
                             const tension_ratios ratios = tension_ratios_of(doc, j);
                             for (int c = 0; c < columns; ++c)
                                 set(c, tension_check_cell(doc, layout[c], row, j, ratios));
                             if (ratios.joint >= 1.0)
                                 fail(column_of(layout, tension_column::verdict));
                             if (ratios.head_foot >= 1.0)
                                 fail(column_of(layout, tension_column::head_foot_verdict));
                         });
}

marked_table build_bending_check_table(CveskplotDoc& doc, const std::vector<joint_end_row>& list) {
    return table_of_list(list, bending_columns, bending_key,
                         [&](const joint_end_row& row, auto set, auto fail) {
                             const joint_end j = joint_end_of(doc, row.member, row.end);
                             const bending_values v = bending_values_of(doc, j);
                             for (int c = 0; c < bending_columns; ++c)
                                 set(c, bending_check_cell(doc, c, row, j, v));
                             if (v.ratio >= 1.0) fail(bending_verdict);
                         });
}

std::vector<stress_entry> stress_entries(const CveskplotDoc& doc) {
    std::vector<stress_entry> entries;
    for (int k : held_rows(doc.m_case_name, doc.m_case_count)) {
        if (joint_check_skips_case(doc.m_case_name[k])) continue;
        entries.push_back({k, 1.0});
        if (joint_case_factor(k) > 1.0) entries.push_back({k, joint_case_factor(k)});
    }
    return entries;
}

variant_table build_joint_max_stress_table(const CveskplotDoc& doc,
                                           const std::vector<stress_entry>& entries) {
    const int e_count = static_cast<int>(entries.size());
    std::vector<int> members;
    for (int member : doc.m_member.indices()) {
        if (is_max_stress_member(doc.m_member[member])) members.push_back(member);
    }
    variant_table table(2 * static_cast<int>(members.size()), 3 * e_count + 6);
    int r = 0;
    for (int member : members) {
        const member_data& m = doc.m_member[member];
        for (int end = 0; end < 2; ++end, ++r) {
            if (end == 0) {
                table.set(r, 0, make_long_variant(m.number));
                table.set(r, 1, make_string_variant(m.symbol));
            }
            table.set(r, 2, make_string_variant(end == 0 ? "i" : "j"));
            for (int e = 0; e < e_count; ++e) {
                const entry_forces f = entry_forces_of(doc, m, end, entries[e]);
                table.set(r, 3 + e, make_double_variant(f.tension));
                table.set(r, e_count + 4 + e, make_double_variant(f.compression));
                table.set(r, 2 * e_count + 5 + e, make_double_variant(f.shear));
            }
            table.set(r, e_count + 3, make_double_variant(m.end_tension[end]));
            table.set(r, 2 * e_count + 4, make_double_variant(m.end_compression[end]));
            table.set(r, 3 * e_count + 5, make_double_variant(m.end_shear[end]));
        }
    }
    return table;
}

std::vector<column_end_row> build_column_end_list(const CveskplotDoc& doc) {
    std::vector<column_end_row> rows;
    for (int member : doc.m_member.indices()) {
        const member_data& m = doc.m_member[member];
        if (!is_column_symbol(m.symbol)) continue;
        const int node[2] = {doc.find_node(m.node_i), doc.find_node(m.node_j)};
        const double z[2] = {node_z(doc, node[0]), node_z(doc, node[1])};
        for (int end = 0; end < 2; ++end) {
            if (!(m.joint_length[end] > 0.0)) continue;
            const bool lower_end = z[1 - end] > z[end];
            if (lower_end && node_tension(doc, node[end]) > 0.001)
                rows.push_back({member, node[end], end, 1});
            else if (m.column_shear[end] > 0.001)
                rows.push_back({member, node[end], end, 0});
        }
    }
    return rows;
}

marked_table build_column_head_foot_table(const CveskplotDoc& doc,
                                          const std::vector<column_end_row>& rows) {
    constexpr int columns = 17, ratio_column = 12;
    marked_table table{variant_table(static_cast<int>(rows.size()), columns), {}};
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const joint_end j = joint_end_of(doc, rows[r].member, rows[r].end);
        const column_values v = column_values_of(doc, rows[r], j);
        for (int c = 0; c < columns; ++c)
            table.cells.set(r, c, column_head_foot_cell(doc, c, rows[r], j, v));
        if (v.ratio >= 1.0) table.failing.push_back({r, ratio_column});
    }
    return table;
}
