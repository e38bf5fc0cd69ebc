// The section-check workbook: the sample house and small fixtures, read back with openpyxl
// and compared with the document's own values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "model/document.h"
#include "platform/text.h"
#include "rules/open_model.h"
#include "support/ui_script.h"
#include "reports/section_check_workbook.h"
#include "reports/workbook_fixture.h"
#include "rules/stress_model.h"
#include "support/recording_progress.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/xlsx_reader.h"

namespace {

const std::string max_sheet = "最大応力";
const std::string check_sheet = "断面検定";

// The force the maximum-stress sheet lists for quantity q ("Nc" ...) at a position label.
double document_force(const member_data& m, const std::string& quantity, const std::string& label,
                      int k) {
    const bool i = label == "i端", centre = label == "中";
    if (quantity == "Nc") return case_value(m.axial_part[i ? 0 : 1], k);
    if (quantity == "Nt") return case_value(m.axial_part[i ? 2 : 3], k);
    if (quantity == "My")
        return case_value(m.case_force[i ? force_my_i : centre ? force_my_c : force_my_j], k);
    if (quantity == "Mz")
        return case_value(m.case_force[i ? force_mz_i : centre ? force_mz_c : force_mz_j], k);
    if (quantity == "Qy") return case_value(m.case_force[i ? force_qy_i : force_qy_j], k);
    return case_value(m.case_force[i ? force_qz_i : force_qz_j], k);
}

// design_force holds Nt, Nc, Qz, Qy, My, Mz.
const case_values& document_design(const member_data& m, const std::string& quantity) {
    const std::map<std::string, int> entry = {{"Nc", 1}, {"Nt", 0}, {"My", 4},
                                              {"Mz", 5}, {"Qy", 3}, {"Qz", 2}};
    return m.design_force[entry.at(quantity)];
}

bool checked(const std::string& symbol) {
    if (starts_with_any(symbol, {"dodai", "dg", "dc"})) return false;
    for (const char* part : {"gr", "sr", "sb", "yb", "sa"})
        if (contains(symbol, part)) return false;
    return true;
}

// Walks sheet 1 and checks every quantity row and every (case, value) pair against the
// document; returns the rows walked.
int check_max_stress_sheet(const xlsx_contents& book, const CveskplotDoc& doc,
                           const std::vector<int>& listed_cases, const std::vector<int>& members) {
    const char* quantities[] = {"Nc", "Nt", "My", "Mz", "Qy", "Qz"};
    int row = 5;
    for (int index : members) {
        const member_data& m = doc.m_member[index];
        for (int q = 0; q < 6; ++q) {
            const std::string name = quantities[q];
            if (q == 0)
                expect_number(book, max_sheet, row, 1, m.number);
            else
                EXPECT_EQ(book.cell(max_sheet, row, 1), "") << a1(row, 1);
            EXPECT_EQ(book.cell(max_sheet, row, 2), "s:" + name) << a1(row, 2);
            expect_number(book, max_sheet, row, 3, case_value(document_design(m, name), 1));
            expect_number(book, max_sheet, row, 4, case_value(document_design(m, name), 0));
            EXPECT_EQ(book.cell(max_sheet, row, 5), "");
            std::vector<std::string> labels;
            std::string label;
            std::vector<int> cases_of_label;
            // A quantity's rows run until the next row with a quantity name.
            for (int r = row;; ++r) {
                if (r > row && !book.cell(max_sheet, r, 2).empty()) {
                    row = r;
                    break;
                }
                if (r > row + 20) {
                    ADD_FAILURE() << "no end of quantity at " << r;
                    return row;
                }
                if (book.cell(max_sheet, r, 6).empty() && book.cell(max_sheet, r, 7).empty() &&
                    book.cell(max_sheet, r, 2).empty()) {
                    row = r;
                    break;
                }
                for (int c = 6; c <= 40; ++c) {
                    const std::string value = book.cell(max_sheet, r, c);
                    if (value.empty()) continue;
                    if (value.rfind("s:", 0) == 0) {
                        EXPECT_EQ(c % 2, 0) << "label in an odd table column at " << a1(r, c);
                        if (!label.empty()) {
                            EXPECT_EQ(cases_of_label, listed_cases) << label;
                        }
                        label = value.substr(2);
                        labels.push_back(label);
                        cases_of_label.clear();
                        continue;
                    }
                    EXPECT_EQ(c % 2, 1) << "pair starts in an even table column at " << a1(r, c);
                    const int k = static_cast<int>(book.number(max_sheet, r, c));
                    cases_of_label.push_back(k);
                    expect_number(book, max_sheet, r, c + 1, document_force(m, name, label, k));
                    ++c;
                }
            }
            EXPECT_EQ(cases_of_label, listed_cases) << label;
            const std::vector<std::string> expected =
                q == 2 || q == 3 ? std::vector<std::string>{"i端", "j端", "中"}
                                 : std::vector<std::string>{"i端", "j端"};
            EXPECT_EQ(labels, expected) << m.number << " " << name;
        }
    }
    return row;
}

// Row kind values of sheet 2 from the document: stresses, ratios and combined ratios.
struct kind_values {
    const stress_check_values* check;
    double with_compression, with_tension;
    double k;
};

void check_section_row(const xlsx_contents& book, const CveskplotDoc& doc, int row, int index,
                       bool long_term) {
    const member_data& m = doc.m_member[index];
    const kind_values v = long_term ? kind_values{&m.check_long, m.max_combined_long[0],
                                                  m.max_combined_long[1], 1.1 / 3.0}
                                    : kind_values{&m.check_short, m.max_combined_short[0],
                                                  m.max_combined_short[1], 2.0 / 3.0};
    if (long_term)
        expect_number(book, check_sheet, row, 1, m.number);
    else
        EXPECT_EQ(book.cell(check_sheet, row, 1), "s:" + m.symbol);
    EXPECT_EQ(book.cell(check_sheet, row, 2), long_term ? "s:長" : "s:短");
    expect_number(book, check_sheet, row, 3, m.material);
    expect_number(book, check_sheet, row, 4, m.section_width);
    expect_number(book, check_sheet, row, 5, m.section_depth);
    expect_number(book, check_sheet, row, 6, m.section_values[0]);
    expect_number(book, check_sheet, row, 10, m.section_values[4]);
    expect_number(book, check_sheet, row, 11, m.buckling_length[0]);
    expect_number(book, check_sheet, row, 12, m.buckling_length[1]);
    expect_number(book, check_sheet, row, 13, m.slenderness[0]);
    expect_number(book, check_sheet, row, 16, m.buckling_factor[1]);
    expect_number(book, check_sheet, row, 17, v.check->stress[0]);
    expect_number(book, check_sheet, row, 18,
                  m.strength[0] * v.k * std::min(m.buckling_factor[0], m.buckling_factor[1]));
    expect_number(book, check_sheet, row, 19, v.check->ratio[0]);
    expect_number(book, check_sheet, row, 21, m.strength[1] * v.k);
    expect_number(book, check_sheet, row, 23, v.check->stress[3]);
    expect_number(book, check_sheet, row, 25, v.check->ratio[3]);
    expect_number(book, check_sheet, row, 26, v.check->stress[2]);
    expect_number(book, check_sheet, row, 30, m.strength[3] * v.k);
    expect_number(book, check_sheet, row, 31, v.check->ratio[4]);
    expect_number(book, check_sheet, row, 32, long_term ? 1 : m.governing_case[0]);
    expect_number(book, check_sheet, row, 33, v.with_compression);
    expect_number(book, check_sheet, row, 34, long_term ? 1 : m.governing_case[1]);
    expect_number(book, check_sheet, row, 35, v.with_tension);
    const bool ok = m.slenderness[0] < 150 && m.slenderness[1] < 150 && v.with_compression < 1.0 &&
                    v.with_tension < 1.0 && v.check->ratio[4] < 1.0;
    EXPECT_EQ(book.cell(check_sheet, row, 36), ok ? "s:OK" : "s:NG");
    expect_number(book, check_sheet, row, 39, m.number);
    EXPECT_EQ(book.cell(check_sheet, row, 40), "s:" + m.symbol);
}

TEST(SectionCheckWorkbook, SampleHouseAgainstTheDocument) {
    sample_house house;
    CveskplotDoc doc;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, house.model));
    doc.recalc_members();
    const fs::path path = house.folder.path() / "house断面検定.xlsx";
    scripted_ui writer;
    writer.expect_prompt(completion(path));
    recording_progress progress;
    write_section_check_workbook(doc);
    expect_script_done(writer);
    expect_one_work(progress, "断面検定の書き出し");

    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    EXPECT_EQ(book["sheets"], "最大応力|断面検定|Sheet3");

    std::vector<int> listed;
    for (int k = 1; k <= doc.m_case_count; ++k)
        if (!starts_with_any(doc.m_case_name[k], {"偏芯", "偏心", "ダミー", "N値"}))
            listed.push_back(k);
    ASSERT_EQ(listed, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    std::vector<int> members;
    for (int i = 1; i <= doc.m_member.count(); ++i)
        if (checked(doc.m_member[i].symbol)) members.push_back(i);
    ASSERT_GT(members.size(), 10u);
    ASSERT_LT(members.size(), static_cast<std::size_t>(doc.m_member.count()));

    const int end = check_max_stress_sheet(book, doc, listed, members);
    EXPECT_EQ(book[max_sheet + "!max_row"], std::to_string(end - 1));

    // Sheet 2: a long and a short row per member (no fire design in the sample house).
    for (std::size_t n = 0; n < members.size(); ++n) {
        check_section_row(book, doc, 7 + 2 * static_cast<int>(n), members[n], true);
        check_section_row(book, doc, 8 + 2 * static_cast<int>(n), members[n], false);
    }
    const int last = 6 + 2 * static_cast<int>(members.size());
    EXPECT_EQ(book[check_sheet + "!max_row"], std::to_string(last));

    // Headings, formats, grid and frames, fonts, page setup.
    const struct {
        const std::string& sheet;
        const char* cell;
        const char* value;
    } texts[] = {{max_sheet, "A1", "s:最大応力の一覧"},
                 {max_sheet, "E1", "s:単位(kN)(kN・m)"},
                 {max_sheet, "A4", "s:部材番号"},
                 {max_sheet, "AM4", "s:cs"},
                 {max_sheet, "AN4", "s:値"},
                 {check_sheet, "A1", "s:断面検定"},
                 {check_sheet, "Q3", "s:　圧縮検定（y,z)"},
                 {check_sheet, "AK3", "s:曲げ欠損"},
                 {check_sheet, "P4", "s:ηz"},
                 {check_sheet, "L5", "s:(m)"},
                 {check_sheet, "AI6", "s:比"},
                 {check_sheet, "AJ4", "s:判"},
                 {check_sheet, "AL6", "s:率"}};
    for (const auto& t : texts) EXPECT_EQ(book[t.sheet + "!" + t.cell], t.value) << t.cell;
    EXPECT_EQ(book[max_sheet + "!A1.font"], "ＭＳ 明朝/15.0/theme:1");
    EXPECT_EQ(book[max_sheet + "!B6.font"], "ＭＳ 明朝/10.0/theme:1");
    EXPECT_EQ(book[check_sheet + "!A1.font"], "ＭＳ Ｐゴシック/20.0/theme:1");
    EXPECT_EQ(book[check_sheet + "!AO" + std::to_string(last) + ".font"],
              "ＭＳ Ｐゴシック/10.0/theme:1");
    EXPECT_EQ(book[max_sheet + "!F5.format"], "0.00");
    EXPECT_EQ(book[max_sheet + "!C5.format"], "0.00");
    EXPECT_EQ(book[max_sheet + "!E5.format"], "General");
    EXPECT_EQ(book[check_sheet + "!G7.format"], "0.000000");
    EXPECT_EQ(book[check_sheet + "!J7.format"], "0.00000");
    EXPECT_EQ(book[check_sheet + "!K7.format"], "0.000");
    EXPECT_EQ(book[check_sheet + "!M7.format"], "General");
    EXPECT_EQ(book[check_sheet + "!AI7.format"], "0.00");
    EXPECT_EQ(book[check_sheet + "!A7.shrink"], "1");
    const std::string hair = "hair/auto:True", frame = "hair/FF000000";
    EXPECT_EQ(book[check_sheet + "!B8.border"], hair + "," + hair + "," + hair + "," + hair);
    EXPECT_EQ(book[check_sheet + "!A4.border"], frame + "," + frame + "," + frame + ",none");
    EXPECT_EQ(book[check_sheet + "!A6.border"], frame + ",none," + frame + "," + frame);
    EXPECT_EQ(book[max_sheet + "!A4.border"], hair + "," + hair + "," + hair + "," + hair);
    EXPECT_NEAR(std::stod(book[check_sheet + "!width.AH"]), 2.71, 0.05);
    EXPECT_NEAR(std::stod(book[check_sheet + "!width.AK"]), 4.91, 0.05);
    EXPECT_NEAR(std::stod(book[max_sheet + "!width.B"]), 5.96, 0.05);
    EXPECT_NEAR(std::stod(book[max_sheet + "!width.F"]), 5.71, 0.05);
    EXPECT_NEAR(std::stod(book[max_sheet + "!width.E"]), 2.71, 0.05);

    const struct {
        const char* key;
        const char* value;
    } pages[] = {{"最大応力!print_area", "$A:$AN"},
                 {"最大応力!print_title_rows", "$1:$4"},
                 {"最大応力!fit_to_page", "True"},
                 {"最大応力!fit_width", "1"},
                 {"最大応力!fit_height", "0"},
                 {"最大応力!margins", "0.787,0.787,0.590,0.393"},
                 {"最大応力!freeze", "A5"},
                 {"最大応力!orientation", "portrait"},
                 {"断面検定!print_area", "$A:$AL"},
                 {"断面検定!print_title_rows", "$1:$6"},
                 {"断面検定!fit_to_page", "True"},
                 {"断面検定!fit_height", "0"},
                 {"断面検定!margins", "0.708,0.708,0.590,0.393"},
                 {"断面検定!orientation", "landscape"},
                 {"断面検定!freeze", "A7"},
                 {"Sheet3!max_row", "1"}};
    for (const auto& p : pages) EXPECT_EQ(book[p.key], p.value) << p.key;
}

TEST(SectionCheckWorkbook, NumbersOutOfRangeInTheModelReachNoCell) {
    sample_house house;
    const fs::path dat = house.folder.path() / "house.dat";
    const auto time = fs::last_write_time(dat);
    const std::string model = cp932_to_utf8(read_file_bytes(dat).value_or(""));
    const std::string section = "c105,1,1,1,0.105,0.105,1.102500e-02";
    ASSERT_NE(model.find(section), std::string::npos);
    write_file_bytes(dat,
                     utf8_to_cp932(replace_all(model, section, "c105,1,1,1,1e999,0.105,1e999")));
    fs::last_write_time(dat, time);
    CveskplotDoc doc;
    scripted_ui ui;
    ui.expect_prompt(
        "house.dat: 範囲外の数値 (無限大または絶対値が1e12を超える値) を 0 として読みました。");
    ASSERT_TRUE(open_model(doc, house.model));
    expect_script_done(ui);
    const fs::path path = house.folder.path() / "house断面検定.xlsx";
    scripted_ui writer;
    writer.expect_prompt(completion(path));
    write_section_check_workbook(doc);
    expect_script_done(writer);
    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    for (const std::string& sheet : {max_sheet, check_sheet}) {
        const auto numbers = book.numbers(sheet);
        EXPECT_GT(numbers.size(), 100u) << sheet;
        for (const auto& [cell, number] : numbers)
            EXPECT_LE(std::fabs(number), 1e12) << sheet << "!" << cell;
    }
}

struct column_fixture : stress_model {
    explicit column_fixture(std::vector<std::string> cases) : stress_model(std::move(cases)) {
        node(1, 0, 0, 0);
        node(2, 0, 0, 2.9);
        material(1, 17.7, 13.5, 22.2, 1.8);
        section("c105", 1, 0.105, 0.105);
        placed(1, 1, 2, "c105");
        for (int k = 1; k <= doc.m_case_count; ++k) {
            force(1, k, force_my_i, 1.0 + k);
            force(1, k, force_my_j, -2.0 * k);
            force(1, k, force_my_c, 0.5 * k);
            force(1, k, force_n_i, 3.0 * k);  // compression at end i
        }
        doc.recalc_members();
    }
};

TEST(SectionCheckWorkbook, PackedPairsWithFiveAndSeventeenCases) {
    {
        column_fixture five(
            {"長期", "中期", "偏心X", "地震EX", "ダミー1", "地震EY", "N値", "暴風X"});
        scripted_ui ui;
        const fs::path path = five.folder.path() / "house断面検定.xlsx";
        ui.expect_prompt(completion(path));
        write_section_check_workbook(five.doc);
        expect_script_done(ui);
        const xlsx_contents book(path);
        // My (the third quantity) fits one row: labels in table columns 5, 17 and 29.
        int my_row = 0;
        for (int r = 5; r < 40; ++r)
            if (book.cell(max_sheet, r, 2) == "s:My") my_row = r;
        ASSERT_GT(my_row, 0);
        EXPECT_EQ(book.cell(max_sheet, my_row, 6), "s:i端");
        EXPECT_EQ(book.cell(max_sheet, my_row, 18), "s:j端");
        EXPECT_EQ(book.cell(max_sheet, my_row, 30), "s:中");
        // Listed cases skip 偏心X (3), ダミー1 (5) and N値 (7).
        const int cases[] = {1, 2, 4, 6, 8};
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(book.number(max_sheet, my_row, 31 + 2 * n), cases[n]);
            EXPECT_NEAR(book.number(max_sheet, my_row, 32 + 2 * n), 0.5 * cases[n], 1e-12);
            EXPECT_NEAR(book.number(max_sheet, my_row, 20 + 2 * n), -2.0 * cases[n], 1e-12);
        }
        EXPECT_EQ(book.cell(max_sheet, my_row, 41), "");
        EXPECT_EQ(book.cell(max_sheet, my_row + 1, 2), "s:Mz");
        EXPECT_EQ(book[max_sheet + "!max_row"], "10");  // six quantities, one row each
        EXPECT_EQ(book["断面検定!max_row"], "8");
    }
    {
        std::vector<std::string> names = {"長期", "中期"};
        for (int k = 3; k <= 17; ++k) names.push_back("地震" + std::to_string(k));
        column_fixture seventeen(names);
        scripted_ui ui;
        const fs::path path = seventeen.folder.path() / "house断面検定.xlsx";
        ui.expect_prompt(completion(path));
        write_section_check_workbook(seventeen.doc);
        const xlsx_contents book(path);
        // Nc: the first position fills table columns 6 to 39; the second starts a new row.
        EXPECT_EQ(book.cell(max_sheet, 5, 6), "s:i端");
        EXPECT_EQ(book.number(max_sheet, 5, 7), 1);
        EXPECT_EQ(book.number(max_sheet, 5, 39), 17);
        EXPECT_NEAR(book.number(max_sheet, 5, 40), 51.0, 1e-12);
        EXPECT_EQ(book.cell(max_sheet, 6, 6), "s:j端");
        EXPECT_EQ(book.cell(max_sheet, 6, 2), "");
        EXPECT_EQ(book.cell(max_sheet, 7, 2), "s:Nt");
        // My has three positions: three rows.
        EXPECT_EQ(book.cell(max_sheet, 9, 2), "s:My");
        EXPECT_EQ(book.cell(max_sheet, 10, 6), "s:j端");
        EXPECT_EQ(book.cell(max_sheet, 11, 6), "s:中");
        EXPECT_EQ(book.cell(max_sheet, 12, 2), "s:Mz");
    }
}

// Cells of the section-check sheet for hand-set member values.
struct cell_fixture : stress_model {
    int beam = 0;
    cell_fixture() {
        node(1, 0, 0, 3);
        node(2, 3.64, 0, 3);
        material(1, 17.7, 13.5, 22.2, 1.8);
        section("g240", 1, 0.105, 0.24);
        beam = placed(1, 1, 2, "g240");
        member_data& m = at(beam);
        m.section_depth = 0.24;
        for (double& s : m.strength) s = 10;
        m.slenderness[0] = 100, m.slenderness[1] = 100;
    }
    member_data& m() { return at(beam); }
    std::string cell(int column, int kind = section_row_long) {
        const cell_variant v = section_check_cell(doc, column, beam, kind);
        if (v.kind == cell_variant::type::text) return v.text;
        if (v.kind == cell_variant::type::empty) return "";
        return strprintf("%.4g", v.number);
    }
};

TEST(SectionCheckWorkbook, VerdictSectionLossAndUncheckedMaterial) {
    {
        cell_fixture f;  // λy 149, λz 150, ratios below 1.0: NG
        f.m().slenderness[0] = 149, f.m().slenderness[1] = 150;
        EXPECT_EQ(f.cell(35), "NG");
        f.m().slenderness[1] = 149;
        EXPECT_EQ(f.cell(35), "OK");
        f.m().check_long.ratio[0] = 1.2;  // compression alone does not enter the verdict
        EXPECT_EQ(f.cell(35), "OK");
        f.m().max_combined_long[1] = 1.0;  // exactly 1.0 fails
        EXPECT_EQ(f.cell(35), "NG");
        f.m().max_combined_long[1] = 0.5;
        f.m().check_short.ratio[4] = 1.0;
        EXPECT_EQ(f.cell(35, section_row_short), "NG");
        EXPECT_EQ(f.cell(35, section_row_long), "OK");
    }
    {
        cell_fixture f;  // depth 105, category 2 at both ends: 0.71, "A+A"
        f.m().section_depth = 0.105;
        f.m().defect_count[0] = f.m().defect_count[1] = 2;
        EXPECT_EQ(f.doc.defect_category_i(f.beam), 2);
        EXPECT_EQ(f.cell(37), "0.71");
        EXPECT_EQ(f.cell(36), "A+A");
        f.m().max_combined_long[0] = 0.355;
        EXPECT_EQ(f.cell(40), "0.5");  // 0.355 / 0.71
    }
    {
        cell_fixture f;  // 240 mm, category 1 at i (0.89) and 4 at j (0.46)
        f.m().defect_count[0] = 1;
        f.m().defect_count[3] = 2;
        EXPECT_EQ(f.doc.defect_category_j(f.beam), 4);
        EXPECT_EQ(f.cell(37), "0.46");
        EXPECT_EQ(f.cell(36), "B+B");
        f.m().defect_override = 0.8;  // an override with its label wins over the categories
        f.m().ank_text = "特記";
        EXPECT_EQ(f.cell(37), "0.8");
        EXPECT_EQ(f.cell(36), "特記");
    }
    {
        cell_fixture f;  // FS 0: "検定外" in Q, nothing from R on
        f.m().strength[3] = 0;
        EXPECT_NE(f.cell(15), "");  // the section columns stay
        for (int column = 17; column <= 40; ++column) EXPECT_EQ(f.cell(column), "") << column;
        EXPECT_EQ(f.cell(16), "検定外");
    }
    EXPECT_EQ(defect_ratio_by_depth(2, 105), 0.71);
    EXPECT_EQ(defect_ratio_by_depth(2, 105.01), 0.76);
    EXPECT_EQ(defect_ratio_by_depth(11, 400), 0.57);
    EXPECT_EQ(defect_ratio_by_depth(0, 200), 1.0);
    EXPECT_EQ(defect_ratio_by_depth(12, 200), 1.0);
    EXPECT_EQ(defect_type_label(12), "-");
    EXPECT_EQ(defect_type_label(13), "");
}

// A member whose symbol has no section line is no unchecked member: its rows say "NG", the
// member pass's ratios stand (999.99 under a force, R17), and every cell that needs the
// section or its material reads "-". "検定外" stays for a material without strengths.
TEST(SectionCheckWorkbook, MemberWithoutASectionLineIsNg) {
    stress_model f;
    f.node(1, 0, 0, 3);
    f.node(2, 3.64, 0, 3);
    f.material(1, 17.7, 13.5, 22.2, 1.8);
    f.section("g240", 1, 0.105, 0.24);
    const int beam = f.placed(1, 1, 2, "g999");  // no section line "g999"
    f.force(1, 1, force_mz_c, 5.0);
    f.doc.recalc_members();
    auto cell = [&](int column, int kind) {
        const cell_variant v = section_check_cell(f.doc, column, beam, kind);
        if (v.kind == cell_variant::type::text) return v.text;
        if (v.kind == cell_variant::type::empty) return std::string("<empty>");
        return strprintf("%.6g", v.number);
    };
    for (int kind : {section_row_long, section_row_short}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(cell(0, kind), kind == section_row_long ? "1" : "g999");
        EXPECT_EQ(cell(35, kind), "NG");
        EXPECT_EQ(cell(38, kind), "1");
        EXPECT_EQ(cell(39, kind), "g999");
        // section values, slenderness and buckling factors, stresses and allowable stresses
        for (int column : {2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 14, 15,
                           16, 17, 19, 20, 22, 23, 25, 26, 28, 29, 37, 40})
            EXPECT_EQ(cell(column, kind), "-") << column;
        EXPECT_EQ(cell(10, kind), cell(11, kind));  // buckling lengths come from the nodes
        EXPECT_NE(cell(10, kind), "-");
    }
    // 5 kN·m about z over a section of no modulus: the bending ratios are the pass's 999.99.
    EXPECT_EQ(cell(27, section_row_long), "999.99");
    EXPECT_EQ(cell(32, section_row_long), "999.99");
    EXPECT_EQ(cell(34, section_row_long), "999.99");
    for (int column = 0; column <= 40; ++column)
        EXPECT_NE(cell(column, section_row_long), "検定外") << column;
}

TEST(SectionCheckWorkbook, CharredRowsUnderFireDesign) {
    for (int option : {0, 2}) {
        stress_model f;
        f.doc.m_char_design = option;
        f.node(1, 0, 0, 3);
        f.node(2, 3.64, 0, 3);
        f.material(1, 17.7, 13.5, 22.2, 1.8);
        f.section("mg240", 1, 0.15, 0.24);
        f.placed(1, 1, 2, "mg240");
        f.force(1, 1, force_mz_c, 5.0);
        f.doc.recalc_members();
        const variant_table table = build_section_check_table(f.doc, section_check_members(f.doc));
        ASSERT_EQ(table.rows(), option == 0 ? 2 : 3) << option;
        EXPECT_EQ(table.get(0, 0).number, 1);
        EXPECT_EQ(table.get(0, 1).text, "長");
        EXPECT_EQ(table.get(1, 0).text, "mg240");
        EXPECT_EQ(table.get(1, 1).text, "短");
        if (option == 0) continue;
        const member_data& m = f.doc.m_member[1];
        EXPECT_EQ(table.get(2, 0).text, "燃え代");
        EXPECT_EQ(table.get(2, 1).text, "長");
        EXPECT_EQ(table.get(2, 3).number, m.charred_section.width);
        EXPECT_EQ(table.get(2, 4).number, m.charred_section.depth);
        EXPECT_EQ(table.get(2, 12).number, m.charred_section.slenderness[0]);
        EXPECT_EQ(table.get(2, 27).number, m.check_charred.ratio[2]);
        EXPECT_EQ(table.get(2, 32).number, m.check_charred.ratio[5]);
        EXPECT_LT(m.charred_section.width, 0.15);
        EXPECT_GT(m.check_charred.ratio[2], m.check_long.ratio[2]);
    }
}

TEST(SectionCheckWorkbook, MembersOnNeitherSheet) {
    stress_model f;
    f.node(1, 0, 0, 0);
    f.node(2, 1, 0, 0);
    const char* symbols[] = {"dodai120", "dg150", "dc150", "gr25", "sgr10", "sr3", "sb30",
                             "yb3",      "sa125", "c105",  "g150", "mgr",   "br45"};
    for (int n = 0; n < 13; ++n) f.member(n + 1, 1, 2, symbols[n]);
    std::vector<std::string> kept;
    for (int index : section_check_members(f.doc)) kept.push_back(f.doc.m_member[index].symbol);
    EXPECT_EQ(kept, (std::vector<std::string>{"c105", "g150", "br45"}));
}

}  // namespace
