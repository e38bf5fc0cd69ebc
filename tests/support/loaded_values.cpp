// The text of a loaded document, field by field, for comparing two loads exactly.
#include "loaded_values.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "model/document.h"
#include "platform/files.h"

namespace {

class dump {
public:
    std::string text;

    void put(const std::string& name, double value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%a", value);
        line(name, buffer);
    }
    void put(const std::string& name, int value) { line(name, std::to_string(value)); }
    void put(const std::string& name, bool value) { line(name, value ? "1" : "0"); }
    void put(const std::string& name, unsigned char value) { put(name, int(value)); }
    void put(const std::string& name, const std::string& value) { line(name, "\"" + value + "\""); }
    template <class T, std::size_t N>
    void put(const std::string& name, const T (&values)[N]) {
        for (std::size_t i = 0; i < N; ++i) put(name + "[" + std::to_string(i) + "]", values[i]);
    }
    template <class T, class A>
    void put(const std::string& name, const std::vector<T, A>& values) {
        put(name + ".size", int(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i)
            put(name + "[" + std::to_string(i) + "]", T(values[i]));
    }

private:
    void line(const std::string& name, const std::string& value) {
        text += name;
        text += " = ";
        text += value;
        text += '\n';
    }
};

void put_checks(dump& d, const std::string& name, const stress_check_values& v) {
    d.put(name + ".stress", v.stress);
    d.put(name + ".ratio", v.ratio);
}

void put_node(dump& d, const std::string& p, const node_data& n) {
    d.put(p + "number", n.number);
    d.put(p + "coord", n.coord);
    d.put(p + "storey", n.storey);
    d.put(p + "sheet_pos", n.sheet_pos);
    d.put(p + "path_name[0]", n.path_name[0]);
    d.put(p + "path_name[1]", n.path_name[1]);
    d.put(p + "restrained[0]", n.restrained[0]);
    d.put(p + "restrained[1]", n.restrained[1]);
    d.put(p + "column_width", n.column_width);
    d.put(p + "column_depth", n.column_depth);
    d.put(p + "column_state", n.column_state);
    d.put(p + "x_beam_width", n.x_beam_width);
    d.put(p + "x_beam_depth", n.x_beam_depth);
    d.put(p + "x_beam_state", n.x_beam_state);
    d.put(p + "y_beam_width", n.y_beam_width);
    d.put(p + "y_beam_depth", n.y_beam_depth);
    d.put(p + "y_beam_state", n.y_beam_state);
    d.put(p + "column_ends_here", n.column_ends_here);
    d.put(p + "column_starts_here", n.column_starts_here);
    d.put(p + "top_column_width", n.top_column_width);
    d.put(p + "top_column_depth", n.top_column_depth);
    d.put(p + "top_column_shape", n.top_column_shape);
    d.put(p + "trim_size", n.trim_size);
    d.put(p + "width_x", n.width_x);
    d.put(p + "width_y", n.width_y);
    d.put(p + "beam_depth", n.beam_depth);
    d.put(p + "beam_angle_x", n.beam_angle_x);
    d.put(p + "beam_angle_y", n.beam_angle_y);
    d.put(p + "sheet_column_size", n.sheet_column_size);
    d.put(p + "column_size", n.column_size);
    d.put(p + "storey_mark", n.storey_mark);
    d.put(p + "top_node", n.top_node);
    d.put(p + "chain_length", n.chain_length);
    d.put(p + "ecc_force_x", n.ecc_force_x);
    d.put(p + "ecc_force_y", n.ecc_force_y);
    d.put(p + "long_load", n.long_load);
    d.put(p + "column_tension", n.column_tension);
    d.put(p + "joint_bits", n.joint_bits);
    d.put(p + "case_entries", int(n.uplift.size()));
}

void put_member(dump& d, const std::string& p, const member_data& m) {
    d.put(p + "number", m.number);
    d.put(p + "node_i", m.node_i);
    d.put(p + "node_j", m.node_j);
    d.put(p + "end_code", m.end_code);
    d.put(p + "symbol", m.symbol);
    d.put(p + "element_flag", m.element_flag);
    d.put(p + "rotation", m.rotation);
    d.put(p + "length", m.length);
    d.put(p + "incline", m.incline);
    d.put(p + "slope", m.slope);
    d.put(p + "slope_signed", m.slope_signed);
    d.put(p + "plan_angle", m.plan_angle);
    d.put(p + "plan_kind", m.plan_kind);
    d.put(p + "angle_to_x", m.angle_to_x);
    d.put(p + "angle_to_y", m.angle_to_y);
    d.put(p + "vertical_plane_angle", m.vertical_plane_angle);
    d.put(p + "design_case", m.design_case);
    d.put(p + "drift_inverse", m.drift_inverse);
    d.put(p + "floor_spec", m.floor_spec);
    d.put(p + "floor_extent", m.floor_extent);
    d.put(p + "floor_capacity", m.floor_capacity);
    d.put(p + "gr_multiplier", m.gr_multiplier);
    d.put(p + "gr_height", m.gr_height);
    d.put(p + "gr_span", m.gr_span);
    d.put(p + "gr_capacity", m.gr_capacity);
    d.put(p + "wall_floor_ratio", m.wall_floor_ratio);
    for (int e = 0; e < 2; ++e) d.put(p + "joint_type[" + std::to_string(e) + "]", m.joint_type[e]);
    d.put(p + "joint_length", m.joint_length);
    d.put(p + "joint_count", m.joint_count);
    d.put(p + "joint_angle", m.joint_angle);
    d.put(p + "joint_bending", m.joint_bending);
    d.put(p + "defect_override", m.defect_override);
    d.put(p + "ank_text", m.ank_text);
    d.put(p + "char_loss", m.char_loss);
    d.put(p + "nv_height", m.nv_height);
    d.put(p + "nv_wall_diff", m.nv_wall_diff);
    d.put(p + "nv_factor_b", m.nv_factor_b);
    d.put(p + "nv_storey", m.nv_storey);
    for (int s = 0; s < 4; ++s) d.put(p + "nv_wall_diff_xy[" + std::to_string(s) + "]", m.nv_wall_diff_xy[s]);
    d.put(p + "nv_reaction_b", m.nv_reaction_b);
    d.put(p + "nv_a_correction", m.nv_a_correction);
    d.put(p + "required_length", m.required_length);
    d.put(p + "member_label", m.member_label);
    for (int k = 0; k < 4; ++k)
        d.put(p + "hardware_label[" + std::to_string(k) + "]", m.hardware_label[k]);
    d.put(p + "joint_ratio", m.joint_ratio);
    d.put(p + "joint_ratio_max", m.joint_ratio_max);
    for (int e = 0; e < 2; ++e) {
        const std::string end = "[" + std::to_string(e) + "]";
        d.put(p + "joint_verdict" + end, m.joint_verdict[e]);
        d.put(p + "column_shear_formula" + end, m.column_shear_formula[e]);
        d.put(p + "column_shear_case" + end, m.column_shear_case[e]);
    }
    d.put(p + "joint_case", m.joint_case);
    d.put(p + "long_tension", m.long_tension);
    d.put(p + "anchor_force", m.anchor_force);
    d.put(p + "end_tension", m.end_tension);
    d.put(p + "end_compression", m.end_compression);
    d.put(p + "end_shear", m.end_shear);
    d.put(p + "column_shear", m.column_shear);
    d.put(p + "material", m.material);
    d.put(p + "strength", m.strength);
    d.put(p + "allowable", m.allowable);
    d.put(p + "section_width", m.section_width);
    d.put(p + "section_depth", m.section_depth);
    d.put(p + "section_values", m.section_values);
    d.put(p + "buckling_length", m.buckling_length);
    d.put(p + "buckling_run", m.buckling_run);
    d.put(p + "radius_of_gyration", m.radius_of_gyration);
    d.put(p + "slenderness", m.slenderness);
    d.put(p + "buckling_factor", m.buckling_factor);
    const charred_section_values& c = m.charred_section;
    d.put(p + "charred.width", c.width);
    d.put(p + "charred.depth", c.depth);
    d.put(p + "charred.area", c.area);
    d.put(p + "charred.iy", c.iy);
    d.put(p + "charred.iz", c.iz);
    d.put(p + "charred.zy", c.zy);
    d.put(p + "charred.zz", c.zz);
    d.put(p + "charred.radius_y", c.radius_y);
    d.put(p + "charred.radius_z", c.radius_z);
    d.put(p + "charred.eta_y", c.eta_y);
    d.put(p + "charred.eta_z", c.eta_z);
    d.put(p + "charred.slenderness", c.slenderness);
    put_checks(d, p + "check_long", m.check_long);
    put_checks(d, p + "check_short", m.check_short);
    put_checks(d, p + "check_charred", m.check_charred);
    d.put(p + "max_combined_long", m.max_combined_long);
    d.put(p + "max_combined_short", m.max_combined_short);
    d.put(p + "governing_case", m.governing_case);
    d.put(p + "beam_check_ratio", m.beam_check_ratio);
    d.put(p + "column_storey", m.column_storey);
    d.put(p + "wall_difference[0]", m.wall_difference[0]);
    d.put(p + "wall_difference[1]", m.wall_difference[1]);
    d.put(p + "wall_value", m.wall_value);
    d.put(p + "nvalue_flag", m.nvalue_flag);
    d.put(p + "nvalue_force", m.nvalue_force);
    d.put(p + "nvalue_tension", m.nvalue_tension);
    for (int k = 0; k < 3; ++k)
        d.put(p + "nvalue_formula[" + std::to_string(k) + "]", m.nvalue_formula[k]);
    d.put(p + "nvalue_formula_x", m.nvalue_formula_x);
    d.put(p + "nvalue_formula_y", m.nvalue_formula_y);
    for (int k = 0; k < 6; ++k)
        d.put(p + "nvalue_text[" + std::to_string(k) + "]", m.nvalue_text[k]);
    d.put(p + "end_beam_count", m.end_beam_count);
    d.put(p + "defect_count", m.defect_count);
    d.put(p + "defect_flag", m.defect_flag);
    d.put(p + "sheet_pos", m.sheet_pos);
    for (int e = 0; e < 2; ++e) {
        const std::string s = p + "joint_snapshot[" + std::to_string(e) + "].";
        d.put(s + "angle", m.joint_snapshot[e].angle);
        d.put(s + "length", m.joint_snapshot[e].length);
        d.put(s + "count", m.joint_snapshot[e].count);
    }
    d.put(p + "joint_labelled", m.joint_labelled);
    d.put(p + "label_group", m.label_group);
    d.put(p + "case_entries", int(m.gr_force.size()));
}

void put_truss(dump& d, const std::string& p, const truss_data& t) {
    d.put(p + "number", t.number);
    d.put(p + "symbol", t.symbol);
    d.put(p + "node_i", t.node_i);
    d.put(p + "node_j", t.node_j);
    d.put(p + "element_flag", t.element_flag);
    d.put(p + "incline", t.incline);
    d.put(p + "plan_kind", t.plan_kind);
    d.put(p + "angle_to_x", t.angle_to_x);
    d.put(p + "angle_to_y", t.angle_to_y);
    d.put(p + "envelope_case", t.envelope_case);
    d.put(p + "case_entries", int(t.axial.size()));
}

void put_wall(dump& d, const std::string& p, const wall_data& w) {
    d.put(p + "number", w.number);
    d.put(p + "corner", w.corner);
    d.put(p + "wall_flag", w.wall_flag);
    d.put(p + "spec", w.spec);
    d.put(p + "multiplier", w.multiplier);
    d.put(p + "capacity", w.capacity);
    d.put(p + "length", w.length);
    d.put(p + "height", w.height);
    d.put(p + "plan_kind", w.plan_kind);
    d.put(p + "angle_to_x", w.angle_to_x);
    d.put(p + "angle_to_y", w.angle_to_y);
    d.put(p + "table_value", w.table_value);
    d.put(p + "sheet_pos", w.sheet_pos);
    d.put(p + "envelope", w.envelope);
    d.put(p + "envelope_case", w.envelope_case);
    d.put(p + "check_ratio", w.check_ratio);
    d.put(p + "nvalue_storey", w.nvalue_storey);
    d.put(p + "same_x", w.same_x);
    d.put(p + "same_y", w.same_y);
    d.put(p + "case_entries", int(w.force.size()));
}

void put_property(dump& d, const std::string& p, const property_row& r) {
    d.put(p + "length", r.length);
    d.put(p + "key", r.key);
    d.put(p + "strength", r.strength);
    d.put(p + "height", r.height);
    d.put(p + "species", r.species);
    d.put(p + "name", r.name);
    for (int f = 0; f < 30; ++f) d.put(p + "field[" + std::to_string(f) + "]", r.field[f]);
}

void put_section(dump& d, const std::string& p, const section_data& s) {
    d.put(p + "symbol", s.symbol);
    d.put(p + "material", s.material);
    d.put(p + "shape", s.shape);
    d.put(p + "dim", s.dim);
    d.put(p + "value", s.value);
    d.put(p + "text", s.text);
    d.put(p + "bar_tension", s.bar_tension);
    d.put(p + "bar_compression", s.bar_compression);
    d.put(p + "stirrup", s.stirrup);
    d.put(p + "hook", s.hook);
    d.put(p + "concrete", s.concrete);
    for (int f = 0; f < 30; ++f) d.put(p + "field[" + std::to_string(f) + "]", s.field[f]);
}

void put_grid_line(dump& d, const std::string& p, const grid_line& g) {
    d.put(p + "name", g.name);
    d.put(p + "coord", g.coord);
    d.put(p + "coord_high", g.coord_high);
    d.put(p + "print_flag", g.print_flag);
    d.put(p + "sheet_type", g.sheet_type);
    d.put(p + "m12_count", g.m12_count);
    d.put(p + "m16_count", g.m16_count);
}

void put_member_sheet(dump& d, const std::string& p, const member_sheet& s) {
    d.put(p + "name", s.name);
    d.put(p + "list_file", s.list_file);
    d.put(p + "direction", s.direction);
    d.put(p + "angle", s.angle);
    d.put(p + "print_flag", s.print_flag);
    d.put(p + "sheet_type", s.sheet_type);
    d.put(p + "m12_count", s.m12_count);
    d.put(p + "m16_count", s.m16_count);
    d.put(p + "label_direction", s.label_direction);
    d.put(p + "path_family", s.path_family);
    d.put(p + "start", s.start);
    d.put(p + "end", s.end);
}

void put_print_row(dump& d, const std::string& p, const print_row& r) {
    d.put(p + "value", r.value);
    d.put(p + "flag", r.flag);
    d.put(p + "text", r.text);
}

template <class Table, class Put>
void put_table(dump& d, const std::string& name, const Table& table, Put put_row) {
    d.put(name + ".count", table.count());
    d.put(name + ".held", table.held());
    for (int i = 1; i <= table.held(); ++i) put_row(d, name + " " + std::to_string(i) + " ", table[i]);
}

// A document block as the values per element and case: every entry, set or not.
void put_block(dump& d, const std::string& name, const case_block& block) {
    d.put(name + ".values", block.values);
    d.put(name + ".ints", block.ints);
}

void put_formula_texts(dump& d, const CveskplotDoc& doc) {
    for (int k = 0; k <= doc.m_case_count + 1; ++k) {
        const std::vector<node_formula_texts> texts = doc.formula_texts(k);
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const node_formula_texts& t = texts[i];
            if (t == node_formula_texts{}) continue;
            const std::string p = "formula case " + std::to_string(k) + " node " +
                                  std::to_string(i) + " ";
            d.put(p + "upper_force.resultant", t.upper_force.resultant);
            d.put(p + "upper_force.x", t.upper_force.x);
            d.put(p + "upper_force.y", t.upper_force.y);
            d.put(p + "lower_force.resultant", t.lower_force.resultant);
            d.put(p + "lower_force.x", t.lower_force.x);
            d.put(p + "lower_force.y", t.lower_force.y);
            d.put(p + "column_foot_shear.x", t.column_foot_shear.x);
            d.put(p + "column_foot_shear.y", t.column_foot_shear.y);
            d.put(p + "column_head_shear.x", t.column_head_shear.x);
            d.put(p + "column_head_shear.y", t.column_head_shear.y);
        }
    }
    for (std::size_t k = 0; k < doc.m_formula_terms.size(); ++k) {
        const auto& terms = doc.m_formula_terms[k];
        d.put("terms case " + std::to_string(k) + ".size", int(terms.size()));
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const formula_term& term = terms[t];
            const std::string p = "term " + std::to_string(k) + " " + std::to_string(t) + " ";
            d.put(p + "node", term.node);
            d.put(p + "sum", int(term.sum));
            d.put(p + "label", int(term.label));
            d.put(p + "value", term.value);
        }
    }
    for (std::size_t k = 0; k < doc.m_reaction_terms.size(); ++k) {
        const auto& terms = doc.m_reaction_terms[k];
        d.put("reaction terms case " + std::to_string(k) + ".size", int(terms.size()));
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const std::string p = "rterm " + std::to_string(k) + " " + std::to_string(t) + " ";
            d.put(p + "node", terms[t].node);
            d.put(p + "r1", terms[t].r1);
            d.put(p + "r2", terms[t].r2);
        }
    }
    d.put("sums_combined", doc.m_sums_combined);
}

// Every number and text of the sheets, selectors and print tables the load builds.
void put_side_data(dump& d, const CveskplotDoc& doc) {
    put_table(d, "lk", doc.m_lk, put_property);
    put_table(d, "fl", doc.m_fl, put_property);
    d.put("storey_height", doc.m_storey_height);
    d.put("drift_height", doc.m_drift_height);
    d.put("nvalue_height", doc.m_nvalue_height);
    put_table(d, "xline", doc.m_xline, put_grid_line);
    put_table(d, "yline", doc.m_yline, put_grid_line);
    put_table(d, "floor", doc.m_floor, put_grid_line);
    put_table(d, "member_sheet", doc.m_member_sheet, put_member_sheet);
    for (int kind = 0; kind < 5; ++kind) {
        const std::string p = "kind " + std::to_string(kind) + " ";
        auto flags = [&](const std::string& name, const auto& lists) {
            d.put(p + name + ".size", int(lists.size()));
            for (std::size_t s = 0; s < lists.size(); ++s)
                d.put(p + name + "[" + std::to_string(s) + "]", lists[s]);
        };
        flags("member_on_sheet", doc.m_member_on_sheet[kind]);
        flags("node_on_sheet", doc.m_node_on_sheet[kind]);
        flags("truss_on_sheet", doc.m_truss_on_sheet[kind]);
        flags("wall_on_sheet", doc.m_wall_on_sheet[kind]);
        d.put(p + "membership_count", doc.m_membership_count[kind]);
        for (int e = 0; e < 4; ++e)
            d.put(p + "sheet_extent[" + std::to_string(e) + "]", doc.m_sheet_extent[kind][e]);
    }
    for (std::size_t s = 0; s < doc.m_node_path_position.size(); ++s)
        d.put("node_path_position[" + std::to_string(s) + "]", doc.m_node_path_position[s]);
    for (int s = 0; s < 4; ++s)
        d.put("node_path_start[" + std::to_string(s) + "]", doc.m_node_path_start[s]);
    for (std::size_t i = 0; i < doc.m_print_item.size(); ++i)
        put_print_row(d, "print_item " + std::to_string(i) + " ", doc.m_print_item[i]);
    for (int t = 0; t < 13; ++t) {
        for (std::size_t i = 0; i < doc.m_sheet_select[t].size(); ++i)
            put_print_row(d, "sheet_select " + std::to_string(t) + " " + std::to_string(i) + " ",
                          doc.m_sheet_select[t][i]);
        for (std::size_t i = 0; i < doc.m_case_select[t].size(); ++i)
            put_print_row(d, "case_select " + std::to_string(t) + " " + std::to_string(i) + " ",
                          doc.m_case_select[t][i]);
    }
    for (std::size_t i = 0; i < doc.m_print_order.size(); ++i)
        put_print_row(d, "print_order " + std::to_string(i) + " ", doc.m_print_order[i]);
    d.put("sheet_row_count", doc.m_sheet_row_count);
    put_table(d, "print_job", doc.m_print_job, [](dump& out, const std::string& p, const print_job& j) {
        out.put(p + "sheet_kind", j.sheet_kind);
        out.put(p + "sheet_index", j.sheet_index);
        out.put(p + "display_item", j.display_item);
        out.put(p + "load_case", j.load_case);
        out.put(p + "sheet_type", j.sheet_type);
    });
    const auto moji = doc.moji_settings();
    for (std::size_t i = 0; i < moji.size(); ++i) d.put("moji[" + std::to_string(i) + "]", moji[i]);
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

std::string dump_loaded_values(const CveskplotDoc& doc) {
    dump d;
    d.put("loaded", doc.m_loaded);
    d.put("ext", doc.m_ext);
    d.put("file_name", doc.m_file_name);
    d.put("unit_system", doc.m_unit_system);
    d.put("case_count", doc.m_case_count);
    d.put("case_name", doc.m_case_name);
    d.put("case_group", doc.m_case_group);
    d.put("case_output", doc.m_case_output);
    d.put("case_long", doc.m_case_long);
    d.put("case_ecc_x", doc.m_case_ecc_x);
    d.put("case_ecc_y", doc.m_case_ecc_y);
    d.put("case_wind_x", doc.m_case_wind_x);
    d.put("case_wind_y", doc.m_case_wind_y);
    d.put("group_count", doc.m_group_count);
    put_table(d, "node", doc.m_node, put_node);
    put_table(d, "member", doc.m_member, put_member);
    put_table(d, "truss", doc.m_truss, put_truss);
    put_table(d, "wall", doc.m_wall, put_wall);
    put_table(d, "section", doc.m_section, put_section);
    put_table(d, "material", doc.m_material, put_property);
    put_table(d, "support_type", doc.m_support_type,
              [](dump& out, const std::string& p, const support_type& t) {
                  out.put(p + "name", t.name);
                  out.put(p + "code", t.code);
              });
    for (std::size_t g = 0; g < doc.m_support.size(); ++g) {
        put_table(d, "support " + std::to_string(g), doc.m_support[g],
                  [](dump& out, const std::string& p, const support_data& s) {
                      out.put(p + "node", s.node);
                      out.put(p + "code", s.code);
                  });
    }
    for (std::size_t k = 0; k < doc.m_reaction.size(); ++k) {
        const auto& list = doc.m_reaction[k];
        d.put("reaction " + std::to_string(k) + ".size", int(list.size()));
        for (std::size_t r = 0; r < list.size(); ++r) {
            const std::string p = "reaction " + std::to_string(k) + " " + std::to_string(r) + " ";
            d.put(p + "node", list[r].node);
            d.put(p + "component", list[r].component);
        }
    }
    put_block(d, "node_cases", doc.m_node_cases);
    put_block(d, "member_cases", doc.m_member_cases);
    put_block(d, "truss_cases", doc.m_truss_cases);
    put_block(d, "wall_cases", doc.m_wall_cases);
    put_formula_texts(d, doc);
    put_side_data(d, doc);
    return d.text;
}

std::string dump_folder_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string text;
    for (const auto& file : files) {
        const std::string bytes = read_file_bytes(file).value_or("");
        char hash[32];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
        text += "file " + path_to_utf8(file.filename()) + " " + std::to_string(bytes.size()) +
                " " + hash + "\n";
    }
    return text;
}
