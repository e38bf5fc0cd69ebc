// The truss stress summary and the section volumes: what an engineer pastes into the
// calculation document and the cost estimate.
#include "reports/truss_summary.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "model/document.h"
#include "model/load_case_rules.h"
#include "platform/text.h"
#include "reports/csv_report.h"

namespace {

// The largest long-term magnitude and the short-term force of largest magnitude (its sign
// kept, as the 短期最大 entries hold it) of a truss symbol, with the trusses that gave them.
struct truss_max_row {
    std::string symbol;
    double long_value = 0, short_value = 0;
    int long_member = 0, short_member = 0;
};

// Load cases 1..count whose names do not contain "偏心".
std::vector<int> listed_cases(const CveskplotDoc& doc) {
    std::vector<int> cases;
    for (int k = 1; k <= rows_held(doc.m_case_name, doc.m_case_count); ++k) {
        if (!names_eccentric_case(doc.m_case_name[k])) cases.push_back(k);
    }
    return cases;
}

void write_truss_rows(const CveskplotDoc& doc, const std::vector<int>& cases, csv_file& file) {
    file << "トラス応力のまとめ\n単位(kN)\n\n部材No,断面記号,";
    for (int k : cases) file << doc.m_case_name[k] << ",";
    file << "短期最大\n";
    symbol_rows<truss_max_row> maxima;
    for (int t : doc.m_truss.indices()) {
        const truss_data& truss = doc.m_truss[t];
        std::string row = strprintf("%d", truss.number) + "," + truss.symbol + ",";
        for (int k : cases) row += csv_number(case_value(truss.axial, k)) + ",";
        const double short_term = case_value(truss.axial, 0);
        const double long_term = std::fabs(case_value(truss.axial, long_term_case));
        file << row << csv_number(short_term) << "\n";
        bool created = false;
        truss_max_row& max = maxima.row(truss.symbol, created);
        if (created || std::fabs(short_term) > std::fabs(max.short_value)) {
            max.short_value = short_term;
            max.short_member = truss.number;
        }
        if (created || long_term > max.long_value) {
            max.long_value = long_term;
            max.long_member = truss.number;
        }
    }
    file << "\n\nトラス応力最大値\n長期,,,短期\n断面記号,No,最大値,No,最大値\n";
    for (const truss_max_row& max : maxima.sorted()) {
        file << max.symbol << "," << strprintf("%d", max.long_member) << ","
             << csv_number(max.long_value) << "," << strprintf("%d", max.short_member) << ","
             << csv_number(max.short_value) << "\n";
    }
}

// The truss of the largest |N(c) + G| of every listed case, G the case-1 force for a case
// whose name contains "S", "EX", "EY", "WX" or "WY".
std::string governing_trusses(const CveskplotDoc& doc, const std::vector<int>& cases) {
    std::string text;
    for (int k : cases) {
        const bool with_case_1 = is_short_term_display_case(doc.m_case_name[k]);
        double largest = 0;
        int member = 0;
        for (int t : doc.m_truss.indices()) {
            const truss_data& truss = doc.m_truss[t];
            const double g = with_case_1 ? case_value(truss.axial, long_term_case) : 0.0;
            const double magnitude = std::fabs(case_value(truss.axial, k) + g);
            if (magnitude > largest) {
                largest = magnitude;
                member = truss.number;
            }
        }
        text += doc.m_case_name[k] + "／部材" + strprintf("%d", member) + "／軸力" +
                csv_number(largest) + "   \n";
    }
    return text;
}

}  // namespace

void write_truss_summary(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    csv_file file(doc, "_truss.CSV");
    if (!file.opened_or_reported()) return;
    const std::vector<int> cases = listed_cases(doc);
    write_truss_rows(doc, cases, file);
    if (!file.commit_or_report()) return;
    show_and_copy(governing_trusses(doc, cases) + path_to_utf8(file.path()) +
                  "にまとめ応力が出力されました");
}

void report_section_volumes(CveskplotDoc& doc) {
    if (doc.m_loaded == 0) return;
    std::unordered_map<std::string, double> length_of;
    for (int i : doc.m_member.indices()) {
        const member_data& m = doc.m_member[i];
        length_of[m.symbol] += m.length;
    }
    std::string text;
    for (int s : doc.m_section.indices()) {
        const section_data& section = doc.m_section[s];
        const auto found = length_of.find(section.symbol);
        const double length = found == length_of.end() ? 0.0 : found->second;
        const double b = section.width(), d = section.depth();
        // a second dimension of 0 is a round section of diameter b
        const double volume = d == 0 ? length * b * b * 0.25 * std::numbers::pi : length * b * d;
        text += section.symbol + "\t" + csv_number(volume, "%1.6f") + "\n";
    }
    show_and_copy(text);
}

void CveskplotDoc::OnTrussSummary() { write_truss_summary(*this); }
void CveskplotDoc::OnSectionVolumes() { report_section_volumes(*this); }
