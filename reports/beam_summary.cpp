// The beam stress summary: the member rows (forces per listed case and the short-term
// maxima of each position, with the RC check of the position), the summary rows per section
// symbol (with the RC check of the section) and the footnotes.
#include "reports/beam_summary.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/dialog_data.h"
#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "reports/csv_report.h"
#include "reports/rc_beam_check.h"
#include "rules/joint_codes.h"

namespace {

// The six quantities, in the order of the file's columns.
enum quantity { n_plus, n_minus, q_strong, q_weak, m_strong, m_weak, quantity_count };

struct options {
    bool axial = false;      // N+ and N- columns
    bool weak_axis = false;  // Q(弱) and M(弱) columns
    bool any() const { return axial || weak_axis; }
    bool shows(int q) const {
        if (q == n_plus || q == n_minus) return axial;
        if (q == q_weak || q == m_weak) return weak_axis;
        return true;
    }
};

struct beam_max_row {
    std::string symbol;
    double long_term[quantity_count] = {};
    double short_term[quantity_count] = {};  // magnitudes
    double length_sum = 0;                   // each member's length once per position
};

enum position { end_i, end_j, midspan };
constexpr const char* position_labels[] = {"I", "J", "中"};

// The six quantities of a member at a position in one load case; at midspan the axial
// parts and shears are 0.
struct position_values {
    double v[quantity_count] = {};
};

position_values values_at(const member_data& m, int at, int load_case) {
    position_values p;
    auto value = [&](const case_values& values) { return case_value(values, load_case); };
    if (at == midspan) {
        p.v[m_strong] = value(m.case_force[force_my_c]);
        p.v[m_weak] = value(m.case_force[force_mz_c]);
        return p;
    }
    const bool i = at == end_i;
    p.v[n_plus] = value(m.axial_part[i ? 0 : 1]);
    p.v[n_minus] = value(m.axial_part[i ? 2 : 3]);
    p.v[q_strong] = value(m.case_force[i ? force_qz_i : force_qz_j]);
    p.v[q_weak] = value(m.case_force[i ? force_qy_i : force_qy_j]);
    p.v[m_strong] = value(m.case_force[i ? force_my_i : force_my_j]);
    p.v[m_weak] = value(m.case_force[i ? force_mz_i : force_mz_j]);
    return p;
}

// Long-term values of a member from load case 1: the larger axial parts of the two ends,
// the largest magnitudes of the shears at the ends and of the moments at the ends and the
// centre.
position_values long_term_values(const member_data& m) {
    position_values result;
    for (int at : {end_i, end_j, midspan}) {
        const position_values p = values_at(m, at, long_term_case);
        for (int q = 0; q < quantity_count; ++q) {
            const bool axial = q == n_plus || q == n_minus;
            if (axial && at == midspan) continue;
            const double value = axial ? p.v[q] : std::fabs(p.v[q]);
            if (at == end_i || value > result.v[q]) result.v[q] = value;
        }
    }
    return result;
}

// Members whose symbols contain any of these have no rows.
bool beam_summary_skips_member(const std::string& symbol) {
    for (const char* part : {"dc", "dodai", "dm", "sr", "gr", "sb", "sa", "yb"}) {
        if (contains(symbol, part)) return true;
    }
    return false;
}

class beam_summary {
public:
    beam_summary(CveskplotDoc& doc, csv_file& file, options chosen)
        : m_doc(doc), m_file(file), m_options(chosen) {
        m_case_count = rows_held(doc.m_case_name, doc.m_case_count);
        m_dummy_long_term = m_case_count >= 1 && names_dummy_case(doc.m_case_name[1]);
    }
    void write_headings();
    void write_member_rows();
    void write_summary();

private:
    const std::string& case_name(int k) const { return m_doc.m_case_name[k]; }
    void write_position_row(member_data& m, beam_max_row& row, int at);
    void fold_short_term(position_values& kept, const member_data& m, int at, int load_case);
    std::string values_text(const double* v, bool last_without_comma) const;

    CveskplotDoc& m_doc;
    csv_file& m_file;
    options m_options;
    int m_case_count = 0;
    bool m_dummy_long_term = false;  // load case 1 is a dummy: every case is taken alone
    symbol_rows<beam_max_row> m_rows;
    std::optional<rc_stresses> m_fc_csv;
};

void beam_summary::write_headings() {
    if (!m_options.any()) {
        m_file << "梁応力のまとめ及び梁検定\n\n"
               << "部材ごとに梁応力をまとめ、最大応力に対して断面検定を行う\n"
               << "単位(kN) (kN・m)(m)\n\n";
    } else {
        m_file << "梁応力のまとめ\n\n単位(kN),(kN・m)\n";
    }
    const std::string axial_columns = m_options.axial ? "N+,N-," : "";
    std::string names = ",,,", columns = "部材No,断面記号,部材位置,";
    for (int k = 1; k <= m_case_count; ++k) {
        if (beam_summary_skips_case(case_name(k))) continue;
        names += case_name(k) + (m_options.axial ? ",," : "") + (m_options.weak_axis ? ",," : "") +
                 ",, ";
        columns += axial_columns + (m_options.weak_axis ? "Q(強),Q(弱),M(強),M(弱)," : "Q,M,");
    }
    names += "短期max";
    if (!m_options.any()) names += ",,,,,,,,,LM,LQ,SM,SQ,max";
    columns += axial_columns + (m_options.weak_axis ? "Q(強),Q(弱),M(強),M(弱)" : "Q,M,");
    m_file << names << "\n" << columns << "\n";
}

void beam_summary::write_member_rows() {
    m_fc_csv = read_fc_csv(m_doc);
    for (int i : m_doc.m_member.indices()) {
        member_data& m = m_doc.m_member[i];
        m.beam_check_ratio = 0;
        if (beam_summary_skips_member(m.symbol)) continue;
        position_values long_term;
        if (!m_dummy_long_term) long_term = long_term_values(m);
        bool created = false;
        beam_max_row& row = m_rows.row(m.symbol, created);
        for (int q = 0; q < quantity_count; ++q) {
            if (created || long_term.v[q] > row.long_term[q]) row.long_term[q] = long_term.v[q];
        }
        for (int at : {end_i, end_j, midspan}) write_position_row(m, row, at);
    }
}

void beam_summary::write_position_row(member_data& m, beam_max_row& row, int at) {
    std::string text = strprintf("%d", m.number) + "," + m.symbol + "," + position_labels[at] + ",";
    position_values kept;
    for (int k = 1; k <= m_case_count; ++k) {
        if (beam_summary_skips_case(case_name(k))) continue;
        const position_values p = values_at(m, at, k);
        for (int q = 0; q < quantity_count; ++q) {
            if (!m_options.shows(q)) continue;
            const bool blank = at == midspan && q != m_strong && q != m_weak;
            text += (blank ? "" : csv_number(p.v[q])) + ",";
        }
        if (k != long_term_case) fold_short_term(kept, m, at, k);
    }
    text += values_text(kept.v, true);
    for (int q = 0; q < quantity_count; ++q) {
        row.short_term[q] = std::max(row.short_term[q], std::fabs(kept.v[q]));
    }
    row.length_sum += m.length;
    if (!m_options.any()) {
        const position_values long_term = values_at(m, at, long_term_case);
        rc_forces forces{long_term.v[m_strong], long_term.v[q_strong], kept.v[m_strong],
                         kept.v[q_strong]};
        if (at == midspan) {
            const double shear_i = values_at(m, end_i, long_term_case).v[q_strong];
            const double shear_j = values_at(m, end_j, long_term_case).v[q_strong];
            forces.LQ = std::max(std::fabs(shear_i), std::fabs(shear_j));
        }
        const rc_position_check check =
            check_rc_position(make_rc_section(m_doc, m.symbol, m_fc_csv), m.symbol, forces);
        text += ",,,,,,,," + rc_position_columns(check);
        // A ratio that cannot be computed fails; the view marks what the file prints.
        const double largest =
            std::isnan(check.largest) ? max_check_ratio : as_printed(check.largest);
        if (largest > m.beam_check_ratio) m.beam_check_ratio = largest;
    }
    m_file << text << "\n";
}

// Folds load case k (not case 1) into the short-term values kept at the position: taken
// alone when case 1 is a dummy, or with both options for a case that is not horizontal;
// otherwise combined with case 1 (a seismic case's shear twice with no option).
void beam_summary::fold_short_term(position_values& kept, const member_data& m, int at, int k) {
    const std::string& name = case_name(k);
    const bool alone =
        m_dummy_long_term || (m_options.axial && m_options.weak_axis && !is_horizontal_case(name));
    const double n = !m_options.any() && is_seismic_case(name) ? 2.0 : 1.0;
    const position_values c = values_at(m, at, k);
    position_values one;
    if (!alone) one = values_at(m, at, long_term_case);
    position_values value;
    value.v[n_plus] = c.v[n_plus] + one.v[n_plus] - one.v[n_minus];
    value.v[n_minus] = c.v[n_minus] + one.v[n_minus] - one.v[n_plus];
    for (int q : {q_strong, q_weak}) value.v[q] = n * c.v[q] + one.v[q];
    for (int q : {m_strong, m_weak}) value.v[q] = c.v[q] + one.v[q];
    for (int q = 0; q < quantity_count; ++q) {
        const bool axial = q == n_plus || q == n_minus;
        if (at == midspan && q != m_strong && q != m_weak) continue;
        // The axial values of a combination (or of a case alone beside a dummy case 1)
        // count by their value, not their magnitude.
        const bool by_value = axial && (!alone || m_dummy_long_term);
        const double size = by_value ? value.v[q] : std::fabs(value.v[q]);
        if (size > std::fabs(kept.v[q])) kept.v[q] = value.v[q];
    }
}

// The shown quantities of v as "%1.2f", each followed by a comma; with last_without_comma
// the strong-axis moment has none (the weak one then follows as "," and its value).
std::string beam_summary::values_text(const double* v, bool last_without_comma) const {
    std::string text;
    for (int q = 0; q < quantity_count; ++q) {
        if (!m_options.shows(q)) continue;
        if (q == m_weak) {
            text += "," + csv_number(v[q]);
            continue;
        }
        text += csv_number(v[q]);
        if (!(last_without_comma && q == m_strong)) text += ",";
    }
    return text;
}

void beam_summary::write_summary() {
    if (!m_options.any()) {
        m_file << "\n\n断面検定,長期最大値,,短期最大値,,,,主筋,主筋,,,,ｺﾝｸﾘｰﾄ,許容耐力,,,,検定比,"
                  "検定比,検定比,検定比\n";
    } else {
        m_file << "\n\n最大値,長期" << (m_options.axial ? ",," : "")
               << (m_options.weak_axis ? ",," : "") << ",, 短期\n";
    }
    if (m_options.axial && m_options.weak_axis) {
        m_file << ",N+,N-,Q(強),Q(弱),M(強),M(弱),N+,N-,Q(強),Q(弱),M(強),M(弱)\n";
    } else if (m_options.axial) {
        m_file << ",N+,N-,Q,M,N+,N-,Q,M\n";
    } else if (m_options.weak_axis) {
        m_file << ",Q(強),Q(弱),M(強),M(弱),Q(強),Q(弱),M(強),M(弱)\n";
    } else {
        m_file << ",Q,M,Q,M,b(mm),d(mm),引張側,圧縮側,STP,,フック,種別,LQa,LMa,sQa,SMa,長期Q,長期M,"
                  "短期Q,短期M,判定,,,,,,Pt,lPtb,sPtb,判定,QL,QS,判定,L\n";
    }
    for (const beam_max_row& row : m_rows.sorted()) {
        if (starts_with_any(row.symbol, {"dc", "dg"})) continue;
        std::string text = row.symbol + ",";
        // the long-term values, each with a comma; then the short-term ones
        for (int q = 0; q < quantity_count; ++q) {
            if (m_options.shows(q)) text += csv_number(row.long_term[q]) + ",";
        }
        text += values_text(row.short_term, true);
        if (!m_options.any()) {
            const rc_forces maxima{row.long_term[m_strong], row.long_term[q_strong],
                                   row.short_term[m_strong], row.short_term[q_strong]};
            text += rc_section_columns(make_rc_section(m_doc, row.symbol, m_fc_csv), row.symbol,
                                       maxima, row.length_sum / 3.0);
        }
        m_file << text << "\n";
    }
    m_file << "\n\n" << rc_footnotes;
}

}  // namespace

void write_beam_summary(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    csv_file file(doc, "_MQmax.CSV");
    if (!file.opened_or_reported()) return;
    dlg_MQmax dialog;
    if (run_modal(dialog) != IDOK) return;
    beam_summary summary(doc, file, {dialog.m_axial != 0, dialog.m_weak_axis != 0});
    if (doc.m_frame) doc.m_frame->set_view_item(151);
    summary.write_headings();
    summary.write_member_rows();
    if (doc.m_frame) doc.m_frame->refresh_view();
    summary.write_summary();
    if (!file.commit_or_report()) return;
    message_box("梁の曲げせん断の最大値が出力されました。", MB_OK);
}

void CveskplotDoc::OnBeamSummary() { write_beam_summary(*this); }
