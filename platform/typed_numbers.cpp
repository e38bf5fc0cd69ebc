// Typed numbers: the full-width forms read as ASCII, the strict syntax, the range and the
// refusal messages.
#include "platform/typed_numbers.h"

#include <climits>
#include <cmath>

#include "platform/text.h"

namespace {

// The full-width (and other input-method) forms of the characters of a number, in UTF-8.
struct ascii_form {
    const char* wide;
    char ascii;
};
constexpr ascii_form wide_forms[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'}, {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'}, {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'}, {"\xEF\xBC\x99", '9'}, {"\xEF\xBC\x8E", '.'},  // ．
    {"\xEF\xBC\x8D", '-'},                                                // －
    {"\xE2\x88\x92", '-'},                                                // − (minus sign)
    {"\xEF\xBC\x8B", '+'},                                                // ＋
    {"\xEF\xBC\xA5", 'E'}, {"\xEF\xBD\x85", 'e'},                         // Ｅ ｅ
    {"\xE3\x80\x80", ' '},                                                // full-width space
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_decimal_number(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && is_digit(s[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        for (; i < s.size() && is_digit(s[i]); ++i) ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == s.size();
}

std::string ascii_number_text(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const ascii_form& form : wide_forms) {
            if (text.substr(i).starts_with(form.wide)) {
                result += form.ascii;
                i += std::string_view(form.wide).size();
                replaced = true;
                break;
            }
        }
        if (!replaced) result += text[i++];
    }
    return result;
}

typed_number read_typed_number(std::string_view text) {
    typed_number number;
    number.text = trim(ascii_number_text(text));
    if (!is_decimal_number(number.text)) {
        number.fault = typed_fault::not_a_number;
        return number;
    }
    number.value = leading_number(number.text);
    if (!is_accepted_number(number.value)) number.fault = typed_fault::out_of_range;
    return number;
}

typed_number read_typed_integer(std::string_view text) {
    typed_number number = read_typed_number(text);
    if (number.fault == typed_fault::not_a_number) number.fault = typed_fault::not_an_integer;
    if (number.fault != typed_fault::none) return number;
    if (number.value != std::trunc(number.value)) {
        number.fault = typed_fault::not_an_integer;
    } else if (number.value < INT_MIN || number.value > INT_MAX) {
        number.fault = typed_fault::out_of_range;
    } else {
        number.text = strprintf("%d", static_cast<int>(number.value));
    }
    return number;
}

std::string typed_fault_message(std::string_view field, typed_fault fault) {
    const std::string name = "「" + std::string(field) + "」";
    switch (fault) {
    case typed_fault::not_a_number: return name + "には数値を入力して下さい。";
    case typed_fault::not_an_integer: return name + "には整数を入力して下さい。";
    case typed_fault::out_of_range: return name + "の値が範囲外です。";
    case typed_fault::none: break;
    }
    return {};
}
