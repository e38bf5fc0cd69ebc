// The reinforced-concrete beam check: bar tables and designations, the allowable stresses
// (or those of "fc.csv"), the per-position and the per-section checks and their columns.
#include "reports/rc_beam_check.h"

#include <algorithm>
#include <array>

#include "model/document.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "reports/csv_report.h"
#include "rules/joint_codes.h"

namespace {

// The `index`-th (from 0) of the "-"-separated parts of a designation; "" past the last.
std::string dash_part(const std::string& text, int index) {
    std::size_t start = 0;
    for (int k = 0; k < index; ++k) {
        const std::size_t dash = text.find('-', start);
        if (dash == std::string::npos) return "";
        start = dash + 1;
    }
    return text.substr(start, text.find('-', start) - start);
}

// The integer after the letter "D"; 0 without one.
int bar_size(const std::string& part) {
    const std::size_t d = part.find('D');
    return d == std::string::npos ? 0 : to_int(std::string_view(part).substr(d + 1));
}

// Long- and short-term allowable tension of bars: SD295A up to D16, SD345 above.
void steel_stresses(const std::string& designation, double& long_term, double& short_term) {
    if (designation == "-") {
        long_term = short_term = 0;
        return;
    }
    const int size = bar_size(dash_part(designation, 1));
    short_term = size <= 16 ? 295 : 345;
    long_term = size <= 16 ? 195 : size <= 28 ? 215 : 195;
}

bool has_s(const std::string& symbol) { return contains(symbol, "s"); }

// Demand over capacity as the checks clamp it; NaN when either cannot be computed.
double rc_ratio(double demand, double capacity) {
    if (std::isnan(demand) || std::isnan(capacity)) return NAN;
    return check_ratio(std::fabs(demand), capacity);
}

// The shear-span factor 4 / (M / (Q de) + 1) within 1 and 2, de in m; 1 without a shear.
double shear_span_factor(double moment, double shear, double de_m) {
    if (shear * de_m == 0) return 1.0;
    const double factor = 4.0 / (moment / (shear * de_m) + 1.0);
    if (std::isnan(factor)) return 1.0;
    return std::clamp(factor, 1.0, 2.0);
}

// b·j, or 120 d for a symbol containing "s".
double shear_width(const rc_section& s, const std::string& symbol) {
    return has_s(symbol) ? 120.0 * s.d : s.b * s.j;
}

// LMa and sMa of the section: at ft j.
std::array<double, 2> moment_capacities(const rc_section& s) {
    return {s.stress.Lft * s.At * s.j / 1e6, s.stress.sft * s.At * s.j / 1e6};
}

// The long- and short-term shear the concrete alone carries: b j fs (120 d fs with "s").
std::array<double, 2> concrete_shear_capacities(const rc_section& s, const std::string& symbol) {
    const double bj = shear_width(s, symbol);
    return {bj * s.stress.Lfs / 1000.0, bj * s.stress.sfs / 1000.0};
}

// LQa and sQa of the section for the forces.
std::array<double, 2> shear_capacities(const rc_section& s, const std::string& symbol,
                                       const rc_forces& f) {
    if (s.hook == 0) return concrete_shear_capacities(s, symbol);
    const double de_m = s.de / 1000.0;
    const double long_alpha = shear_span_factor(f.LM, f.LQ, de_m);
    const double short_alpha = shear_span_factor(f.sM, f.sQ, de_m);
    return {
        s.b * s.j * (long_alpha * s.stress.Lfs + 0.5 * s.stress.Lfwt * (s.pw - 0.002)) / 1000.0,
        s.b * s.j * (short_alpha * s.stress.sfs + 0.5 * s.stress.sfwt * (s.pw - 0.002)) / 1000.0};
}

// The balanced steel ratio (%) for the tension and compression stresses.
double balanced_ratio(const rc_section& s, double ft, double fc) {
    const double gamma = s.At > 0 ? s.Ac / s.At : NAN;
    const double dc1 = s.dt / s.de;
    const double n = s.n;
    if (n * fc == 0) return NAN;
    const double x = ft / (n * fc);
    const double denominator =
        2.0 * (1.0 + x) * ((n + (n - 1.0) * gamma * dc1) * x - (n - 1.0) * gamma * (1.0 - dc1));
    return denominator == 0 ? NAN : 100.0 / denominator;
}

bool printed_greater(double a, double b) { return as_printed(a) > as_printed(b); }

std::string millimetres(double value) {
    const double whole = truncate_decimals(value, 0);
    return std::isfinite(whole) ? strprintf("%d", saturating_int(whole)) : "-";
}

}  // namespace

double bar_area(const std::string& designation) {
    static constexpr struct {
        int size;
        double area;
    } table[] = {{6, 32},   {8, 50},   {10, 71},  {13, 127}, {16, 199},  {19, 287}, {22, 387},
                 {25, 507}, {29, 642}, {32, 794}, {35, 957}, {38, 1140}, {41, 1340}};
    const int size = bar_size(designation);
    for (const auto& row : table) {
        if (row.size == size) return row.area;
    }
    return 0;
}

double main_bar_area(const std::string& designation) {
    if (designation == "-") return 0;
    const std::string count_text = dash_part(designation, 0);
    const std::size_t slash = count_text.find('/');
    const int count = slash == std::string::npos ? to_int(count_text)
                                                 : to_int(count_text.substr(0, slash)) +
                                                       to_int(count_text.substr(slash + 1));
    return count * bar_area(dash_part(designation, 1));
}

double stirrup_ratio(const std::string& stirrups, double width) {
    if (stirrups == "-") return 0;
    const std::size_t at = stirrups.find('@');
    const int pitch =
        at == std::string::npos ? 0 : to_int(std::string_view(stirrups).substr(at + 1));
    if (pitch <= 0 || !(width > 0)) return NAN;
    return to_int(dash_part(stirrups, 0)) * bar_area(dash_part(stirrups, 1)) / pitch / width;
}

double concrete_strength(const std::string& concrete) {
    if (!starts_with(concrete, "Fc")) return NAN;
    const double fc = to_double(std::string_view(concrete).substr(2));
    return fc > 0 ? fc : NAN;
}

double modulus_ratio(double fc) {
    if (!(fc > 0)) return NAN;
    if (fc <= 27) return 15;
    if (fc <= 36) return 13;
    if (fc <= 48) return 11;
    if (fc <= 60) return 9;
    return NAN;
}

std::optional<rc_stresses> read_fc_csv(const CveskplotDoc& doc) {
    const std::optional<fs::path> path = find_file_case_insensitive(doc.m_folder, "fc.csv");
    text_file_reader file;
    std::string line;
    if (!path || !file.open(*path) || !file.read_line(line) || !file.read_line(line))
        return std::nullopt;
    std::string f[10];
    split_fields(line, f, 9);
    rc_stresses s;
    double* values[] = {&s.Lfc, &s.sfc, &s.Lfs, &s.sfs, &s.Lft, &s.sft, &s.Lfwt, &s.sfwt};
    for (int k = 0; k < 8; ++k) *values[k] = to_double(f[k + 1]);
    return s;
}

rc_section make_rc_section(const CveskplotDoc& doc, const std::string& symbol,
                           const std::optional<rc_stresses>& fc_csv) {
    rc_section s;
    const int index = doc.find_section(symbol);
    if (index == 0 || !doc.m_section.valid(index)) return s;
    s.in_table = true;
    const section_data& data = doc.m_section[index];
    s.b = data.width() * 1000.0;
    s.d = data.depth() * 1000.0;
    s.tension = data.bar_tension;
    s.compression = data.bar_compression;
    s.stirrups = data.stirrup;
    s.concrete = data.concrete;
    s.hook = data.hook;
    s.At = main_bar_area(s.tension);
    s.Ac = main_bar_area(s.compression);
    s.dt = contains(s.tension, "/") ? 95.0 : 70.0;
    s.de = s.d - s.dt;
    if (!(s.b > 0)) s.b = NAN;
    if (!(s.de > 0)) s.de = NAN;
    s.j = 7.0 / 8.0 * s.de;
    s.pw = stirrup_ratio(s.stirrups, s.b);

    const double fc = concrete_strength(s.concrete);
    s.n = modulus_ratio(fc);
    rc_stresses& t = s.stress;
    t.Lfs = fc > 21 ? fc / 100.0 + 0.49 : fc / 30.0;
    t.sfs = 2.0 * t.Lfs;
    t.Lfc = fc / 3.0;
    t.sfc = 2.0 * t.Lfc;
    steel_stresses(s.tension, t.Lft, t.sft);
    steel_stresses(s.stirrups, t.Lfwt, t.sfwt);
    if (fc_csv) t = *fc_csv;
    return s;
}

rc_position_check check_rc_position(const rc_section& s, const std::string& symbol,
                                    const rc_forces& f) {
    const auto [long_moment, short_moment] = moment_capacities(s);
    const auto [long_shear, short_shear] = shear_capacities(s, symbol, f);
    rc_position_check check;
    check.ratio[0] = rc_ratio(f.LM, long_moment);
    check.ratio[1] = rc_ratio(f.LQ, long_shear);
    check.ratio[2] = rc_ratio(f.sM, short_moment);
    check.ratio[3] = rc_ratio(f.sQ, short_shear);
    check.largest = check.ratio[0];
    for (double r : check.ratio) {
        check.largest =
            std::isnan(r) || std::isnan(check.largest) ? NAN : std::max(check.largest, r);
    }
    return check;
}

std::string rc_position_columns(const rc_position_check& check) {
    std::string text;
    for (double r : check.ratio) text += csv_number(r) + ",";
    return text + csv_number(check.largest) + ",";
}

std::string rc_section_columns(const rc_section& s, const std::string& symbol, const rc_forces& f,
                               double total_length) {
    const double pt = s.At / (s.b * s.d) * 100.0;
    const double long_balanced =
        has_s(symbol) ? 0.0 : balanced_ratio(s, s.stress.Lft, s.stress.Lfc);
    const double short_balanced =
        has_s(symbol) ? 0.0 : balanced_ratio(s, s.stress.sft, s.stress.sfc);
    const auto [long_moment, short_moment] = moment_capacities(s);
    auto [long_shear, short_shear] = shear_capacities(s, symbol, f);
    double ratio[4] = {0, rc_ratio(f.LM, long_moment), 0, rc_ratio(f.sM, short_moment)};
    if (has_s(symbol)) {
        long_shear = short_shear = 0;
    } else {
        ratio[0] = rc_ratio(f.LQ, long_shear);
        ratio[2] = rc_ratio(f.sQ, short_shear);
    }
    const auto [concrete_long, concrete_short] = concrete_shear_capacities(s, symbol);

    const bool ratios_pass = std::all_of(std::begin(ratio), std::end(ratio),
                                         [](double r) { return as_printed(r) < 1.0; });
    const bool steel_passes =
        printed_greater(long_balanced, pt) && printed_greater(short_balanced, pt);
    const bool concrete_passes =
        printed_greater(concrete_long, f.LQ) && printed_greater(concrete_short, f.sQ);
    std::string text = "," + millimetres(s.b) + "," + millimetres(s.d);
    text += "," + s.tension + "," + s.compression + "," + s.stirrups + ",";
    text += std::string(",") +
            (!s.in_table   ? "-"
             : s.hook == 0 ? "なし"
                           : "あり") +
            "," + s.concrete;
    for (double value : {long_shear, long_moment, short_shear, short_moment})
        text += "," + csv_number(value);
    for (double r : ratio) text += "," + csv_number(r);
    text += std::string(",") + (ratios_pass ? "OK" : "NG") + ",,,,," + symbol;
    for (double value : {pt, long_balanced, short_balanced}) text += "," + csv_number(value);
    text += std::string(",") + (steel_passes ? "OK" : "NG");
    text += "," + csv_number(concrete_long) + "," + csv_number(concrete_short);
    text += std::string(",") + (concrete_passes ? "OK" : "NG") + "," + symbol;
    text += "," + csv_number(total_length) + "*" + csv_number(s.b / 1000.0, "%1.3f") + "*" +
            csv_number(s.d / 1000.0, "%1.3f") + "*24";
    return text;
}

const char* const rc_footnotes =
    "梁の許容耐力、木造軸組工法住宅の許容応力度設計法より\n"
    "　　LMa=at*Lft*j\n"
    "　　sMa=at*sft*j\n"
    "　　LQa=b・j*{Lα・Lfs+0.5*Lfwt(pw-0.002)}\n"
    "　　sQa=b・j*{sα・sfs+0.5*sfwt(pw-0.002)}\n"
    "　　ただしフックを設けない梁は0.5*fwt(pw-0.002)をゼロとして検定する。\n"
    "　　鉄筋種別：D16以下SD295A、D19以上SD345\n"
    "　　地震時短期のせん断の検討はQL+n*QE(n=2)とする。\n"
    "　　j=7/8(d-70(mm))2段筋(95(mm))とする。\n";
