// Tests of the text helpers: CP932 conversion and byte rules, trimming, lenient numbers,
// locale-free formatting, comma fields.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::string bytes_of(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes += static_cast<char>(value);
    return bytes;
}

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

const std::string replacement = "\xEF\xBF\xBD";

}  // namespace

TEST(text_cp932, ascii_passes_unchanged_both_ways) {
    std::string ascii;
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    EXPECT_EQ(cp932_to_utf8(ascii), ascii);
    EXPECT_EQ(utf8_to_cp932(ascii), ascii);
}

TEST(text_cp932, every_double_byte_pair_round_trips) {
    // Pairs that decode to the same character (NEC-selected IBM extensions and IBM
    // extensions, ¬ ∵ and the like) cannot all come back; the encoder picks one of them.
    std::map<std::string, std::vector<std::string>> pairs_of_character;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!in_range(lead, 0x81, 0x9F) && !in_range(lead, 0xE0, 0xFC)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string bytes = bytes_of({lead, trail});
            std::string character = cp932_to_utf8(bytes);
            if (character.find(replacement) == std::string::npos)
                pairs_of_character[character].push_back(bytes);
        }
    }
    ASSERT_GT(pairs_of_character.size(), 7000u);

    std::size_t duplicated = 0;
    for (const auto& [character, pairs] : pairs_of_character) {
        std::string encoded = utf8_to_cp932(character);
        EXPECT_EQ(cp932_to_utf8(encoded), character);
        if (pairs.size() == 1)
            EXPECT_EQ(encoded, pairs.front()) << character;
        else
            EXPECT_NE(std::find(pairs.begin(), pairs.end(), encoded), pairs.end()) << character;
        duplicated += pairs.size() > 1;
    }
    // The known duplicates are among them: 纊 at 0xED40 and 0xFA5C, ￢ at 0x81CA and 0xEEF9.
    EXPECT_EQ(cp932_to_utf8(bytes_of({0xED, 0x40})), cp932_to_utf8(bytes_of({0xFA, 0x5C})));
    EXPECT_EQ(cp932_to_utf8(bytes_of({0x81, 0xCA})), "￢");
    EXPECT_EQ(cp932_to_utf8(bytes_of({0xEE, 0xF9})), "￢");
    EXPECT_GT(duplicated, 300u);
}

TEST(text_cp932, half_width_katakana_round_trip) {
    for (int byte = 0xA1; byte <= 0xDF; ++byte) {
        std::string bytes = bytes_of({byte});
        char32_t code = 0xFF61 + (byte - 0xA1);
        std::string expected = bytes_of({static_cast<int>(0xE0 | code >> 12),
                                         static_cast<int>(0x80 | (code >> 6 & 0x3F)),
                                         static_cast<int>(0x80 | (code & 0x3F))});
        EXPECT_EQ(cp932_to_utf8(bytes), expected) << byte;
        EXPECT_EQ(utf8_to_cp932(expected), bytes) << byte;
    }
}

TEST(text_cp932, known_texts_and_faults) {
    struct case_row {
        std::string utf8;
        std::string cp932;
    };
    const case_row both_ways[] = {
        {"日本語,ソ表", "\x93\xFA\x96\x7B\x8C\xEA,\x83\x5C\x95\x5C"},
        {"～－", "\x81\x60\x81\x7C"},
        {"a　b",
         "a\x81\x40"
         "b"},
    };
    for (const case_row& row : both_ways) {
        EXPECT_EQ(utf8_to_cp932(row.utf8), row.cp932) << row.utf8;
        EXPECT_EQ(cp932_to_utf8(row.cp932), row.utf8) << row.utf8;
    }
    // Written: a character CP932 cannot hold, or broken UTF-8, becomes "?".
    EXPECT_EQ(utf8_to_cp932("a€b한😀日"), "a?b??\x93\xFA");
    EXPECT_EQ(utf8_to_cp932("x\xFFy\xE6\x97"), "x?y??");
    // Read: an invalid or cut byte sequence becomes U+FFFD and reading goes on.
    EXPECT_EQ(cp932_to_utf8("\x93\xFA\x81"), "日" + replacement);
    EXPECT_EQ(cp932_to_utf8("\x81\x20"
                            "a"),
              replacement + " a");
}

TEST(text_cp932, byte_length_range_and_order) {
    EXPECT_EQ(cp932_length("START"), 5u);
    EXPECT_EQ(cp932_length("a日本ｱ€"), 1u + 4u + 1u + 1u);

    struct range_case {
        std::string text;
        std::size_t pos, count;
        std::string expected;
    };
    const range_case ranges[] = {
        {"日本語", 0, 4, "日本"}, {"日本語", 1, 4, "本"},     {"START日本", 0, 5, "START"},
        {"aｱ日b", 1, 3, "ｱ日"},   {"ab", 1, 10, "b"},         {"ab", 5, 2, ""},
        {"日本", 0, 1, ""},       {"abc", 1, SIZE_MAX, "bc"},
    };
    for (const range_case& row : ranges)
        EXPECT_EQ(cp932_bytes(row.text, row.pos, row.count), row.expected)
            << row.text << " " << row.pos << " " << row.count;

    struct order_case {
        std::string a, b;
        bool less;
    };
    const order_case orders[] = {
        {"A", "B", true},   {"ab", "abc", true}, {"abc", "ab", false},
        {"a", "a", false},  {"a", "亜", true},   {"亜", "a", false},  // bytes compare unsigned
        {"Ａ", "亜", true}, {"亜", "Ａ", false},  // 0x8260 < 0x889F, unlike the UTF-8 order
        {"亜", "ｱ", true},
    };
    for (const order_case& row : orders)
        EXPECT_EQ(cp932_less(row.a, row.b), row.less) << row.a << " < " << row.b;
}

TEST(text_ascii, trim_lower_and_replace) {
    EXPECT_EQ(trim(" \t\v\f a b \r\n"), "a b");
    EXPECT_EQ(trim("　a　"), "　a　");  // full-width spaces stay
    EXPECT_EQ(trim_left("  a  "), "a  ");
    EXPECT_EQ(trim_right("  a  "), "  a");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(to_lower_ascii("ABC Ｄ ÄXyz"), "abc Ｄ Äxyz");

    EXPECT_TRUE(starts_with("_Lk.txt", "_Lk"));
    EXPECT_FALSE(starts_with("_L", "_Lk"));
    EXPECT_TRUE(contains("偏心X", "X"));
    EXPECT_FALSE(contains("心", "S"));
    EXPECT_TRUE(contains_any("暴風Y+", {"x", "Y"}));
    EXPECT_FALSE(contains_any("偏心", {"S", "X"}));

    EXPECT_EQ(replace_all("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replace_all("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(replace_all("xx", "x", "xx"), "xxxx");
    EXPECT_EQ(replace_all("abc", "", "x"), "abc");
}

TEST(text_numbers, lenient_int) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  -17x", -17},
        {"+8", 8},
        {"\t12", 12},
        {"1.9", 1},
        {"0x1A", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"１２", 0},
        {"99999999999", INT_MAX},  // accepted, clamped to the int range
        {"-99999999999", INT_MIN},
        {"1000000000000", INT_MAX},
        {"1000000000001", 0},  // beyond 1e12: out of range
        {"-99999999999999999999999", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"1e3", 1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(to_int(text), expected) << text;
}

TEST(text_numbers, lenient_double) {
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},     {" -2.25e2x", -225.0}, {".5", 0.5},       {"5.", 5.0},
        {"1e", 1.0},      {"1e+", 1.0},          {"3.14abc", 3.14}, {"1,5", 1.0},
        {"inf", 0.0},     {"-nan", 0.0},         {"0x10", 0.0},     {".", 0.0},
        {"", 0.0},        {"+.e5", 0.0},         {"1E-3", 0.001},   {"1e12", 1e12},
        {"-1e12", -1e12}, {"1.0000001e12", 0.0}, {"1e400", 0.0},    {"-1e400", 0.0},
        {"1e-400", 0.0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(to_double(text), expected) << text;
}

TEST(text_numbers, out_of_range_numbers_read_as_zero_and_are_counted) {
    const out_of_range_count outer;
    EXPECT_EQ(to_double("1e12"), 1e12);
    EXPECT_EQ(to_int("-1000000000000"), INT_MIN);
    EXPECT_EQ(outer.count(), 0);
    const out_of_range_count inner;
    EXPECT_EQ(to_double("1e999"), 0.0);
    EXPECT_EQ(to_double("-2e12,"), 0.0);
    EXPECT_EQ(to_int("12345678901234"), 0);
    EXPECT_EQ(accepted_or_zero(HUGE_VAL), 0.0);
    EXPECT_EQ(accepted_or_zero(NAN), 0.0);
    EXPECT_EQ(accepted_or_zero(-0.5), -0.5);
    EXPECT_EQ(inner.count(), 5);
    EXPECT_EQ(outer.count(), 5);
    // The unchecked reading keeps what the text says, up to infinity.
    EXPECT_EQ(leading_number("2e12"), 2e12);
    EXPECT_EQ(leading_number("1e400"), HUGE_VAL);
    EXPECT_EQ(leading_number("-1e400x"), -HUGE_VAL);
    EXPECT_EQ(leading_number(std::string(400, '9')), HUGE_VAL);
    EXPECT_EQ(inner.count(), 5);
}

TEST(text_numbers, formatting) {
    EXPECT_EQ(strprintf("%1.2f|%10d|%s", 1.5, 42, "日本"), "1.50|        42|日本");
    std::string long_text(1000, 'x');
    EXPECT_EQ(strprintf("%s%d", long_text.c_str(), 7), long_text + "7");
}

TEST(text_numbers, short_formats_print_as_vsnprintf_does) {
    // "%d" and one "%.Nf" / "%1.Nf" take a quicker road; it must print what printf prints.
    std::vector<double> values = {
        0.0,       -0.0,   0.005,   -0.005,     0.125,   0.375,   -0.125,
        1.005,     2.675,  0.5,     1.5,        2.5,     -2.5,    0.045,
        0.0049999, 99.995, -99.995, 123456.785, 1e-300,  -1e-300, 999999999999999.9,
        1e15,      -1e15,  1e300,   -1e300,     DBL_MAX, DBL_MIN, DBL_TRUE_MIN};
    for (int i = -20000; i <= 20000; ++i) {
        values.push_back(i / 1000.0);
        values.push_back(i * 0.0005);
        values.push_back(i * 37.25 + 0.0625);
    }
    for (unsigned seed = 1, i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.push_back((static_cast<double>(seed) - 2147483648.0) / 3.0e4);
    }
    const char* formats[] = {"%1.2f", "%.2f", "%1.1f", "%.3f", "%.0f", "%1.9f"};
    char expected[512];
    for (const char* format : formats) {
        for (double value : values) {
            std::snprintf(expected, sizeof expected, format, value);
            ASSERT_EQ(strprintf(format, value), expected) << format << " " << value;
        }
    }
    const int integers[] = {0, 1, -1, 9, 10, -10, 123456, INT_MAX, INT_MIN, INT_MIN + 1};
    for (int value : integers) {
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(strprintf("%d", value), expected) << value;
    }
    EXPECT_EQ(strprintf("%1.2f", HUGE_VAL), "inf");
    EXPECT_EQ(strprintf("%1.2f", -HUGE_VAL), "-inf");
    EXPECT_EQ(strprintf("%.2f", 1.0 / 3), "0.33");
    EXPECT_EQ(strprintf("%.2fx", 1.0 / 3), "0.33x");  // not a lone conversion: printf's road
}

TEST(text_numbers, plain_decimals_read_as_from_chars_reads_them) {
    // Short decimals without an exponent take an exact quotient; compare with strtod.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.000",
                                      "+1.25",
                                      "0.1",
                                      "0.3",
                                      "123.456",
                                      "-999.999",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "0.30000000000000004",
                                      "1234567890123456789",
                                      "12345678901234567890",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "1.7976931348623157",
                                      "4.9406564584124654",
                                      "  7.5,"};
    for (unsigned seed = 7, i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        texts.push_back(strprintf("%.3f", (static_cast<double>(seed) - 2147483648.0) / 3.0e4));
        texts.push_back(strprintf("%.6f", static_cast<double>(seed % 100000u) * 1e-7 - 0.005));
        texts.push_back(strprintf("%.17g", static_cast<double>(seed) / 7.0e3));
    }
    for (const std::string& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        const double value = leading_number(text);
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

TEST(text_numbers, comma_decimal_locale_changes_nothing) {
    // tools/deps generates de_DE.UTF-8; skipped only where that locale is missing.
    std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    char check[16];
    std::snprintf(check, sizeof check, "%1.2f", 1.5);
    EXPECT_STREQ(check, "1,50");  // the locale really uses a decimal comma

    EXPECT_EQ(strprintf("%1.2f", 1.5), "1.50");
    EXPECT_EQ(strprintf("%.3e", 1234.5), "1.234e+03");
    EXPECT_EQ(to_double("1.5"), 1.5);
    EXPECT_EQ(to_double("1,5"), 1.0);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(text_fields, split_and_fill) {
    const std::pair<const char*, std::vector<std::string>> splits[] = {
        {"a,,b", {"a", "", "b"}},
        {"", {""}},
        {",", {"", ""}},
        {"日本,語 ", {"日本", "語 "}},
    };
    for (const auto& [line, pieces] : splits) EXPECT_EQ(split_at_commas(line), pieces) << line;

    const std::pair<const char*, const char*> fills[] = {
        {",,,", ",0,0,"}, {"a,,b", "a,0,b"}, {"1,,,,2", "1,0,0,0,2"}, {"a,b", "a,b"}, {"", ""},
    };
    for (const auto& [line, filled] : fills) EXPECT_EQ(fill_empty_fields(line), filled) << line;
}
