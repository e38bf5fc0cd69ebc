// Text helpers: CP932 conversion through iconv, CP932 byte counting and order, ASCII
// trimming, lenient locale-free number parsing and printf formatting.
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <locale.h>

namespace {

const char replacement_character[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One iconv descriptor per direction and thread, reset before each use.
class converter {
public:
    converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~converter() {
        if (valid()) iconv_close(descriptor_);
    }
    converter(const converter&) = delete;
    converter& operator=(const converter&) = delete;

    bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at a sequence it cannot convert, with
    // `input` left at that sequence (or at an incomplete sequence at the end).
    bool convert(std::string_view& input, std::string& output) {
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        while (!input.empty()) {
            char* in = const_cast<char*>(input.data());
            std::size_t in_left = input.size();
            char* out = buffer;
            std::size_t out_left = sizeof buffer;
            std::size_t result = iconv(descriptor_, &in, &in_left, &out, &out_left);
            int error = errno;
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            input.remove_prefix(input.size() - in_left);
            if (result == static_cast<std::size_t>(-1) && error != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t descriptor_;
};

converter& cp932_decoder() {
    thread_local converter decoder("UTF-8", "CP932");
    return decoder;
}

converter& cp932_encoder() {
    thread_local converter encoder("CP932", "UTF-8");
    return encoder;
}

// Length of the UTF-8 sequence starting at text[0]; 1 for a stray or cut byte.
std::size_t utf8_sequence_length(std::string_view text) {
    unsigned char lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    return length;
}

// Digits d1..dn with f of them after the point, as a double when that needs one rounding
// only: the digits fit in 53 bits and 10^f is exact, so the quotient is correctly rounded
// (the value from_chars gives). The mantissa has wrapped when there are over 19 digits.
bool exact_decimal(std::uint64_t mantissa, std::size_t digits, std::size_t fraction_digits,
                   double& value) {
    static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits > 19 || mantissa > (std::uint64_t{1} << 53) || fraction_digits > 22) return false;
    value = static_cast<double>(mantissa) / powers_of_ten[fraction_digits];
    return true;
}

locale_t c_locale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

std::string cp932_to_utf8(std::string_view bytes) {
    if (is_ascii(bytes)) return std::string(bytes);
    std::string result;
    result.reserve(bytes.size() * 3 / 2);
    converter& decoder = cp932_decoder();
    while (!decoder.convert(bytes, result)) {
        result += replacement_character;
        bytes.remove_prefix(1);
    }
    return result;
}

std::string utf8_to_cp932(std::string_view text) {
    if (is_ascii(text)) return std::string(text);
    std::string result;
    result.reserve(text.size());
    converter& encoder = cp932_encoder();
    while (!encoder.convert(text, result)) {
        result += '?';
        text.remove_prefix(utf8_sequence_length(text));
    }
    return result;
}

std::size_t cp932_length(std::string_view text) {
    if (is_ascii(text)) return text.size();
    return utf8_to_cp932(text).size();
}

std::string cp932_bytes(std::string_view text, std::size_t pos, std::size_t count) {
    // Walks the characters, keeping each one whose CP932 bytes lie wholly in the range.
    std::size_t end = count > SIZE_MAX - pos ? SIZE_MAX : pos + count;
    std::string result;
    std::size_t offset = 0;
    while (!text.empty() && offset < end) {
        std::size_t length = utf8_sequence_length(text);
        std::string_view character = text.substr(0, length);
        std::size_t width = length == 1 ? 1 : utf8_to_cp932(character).size();
        if (offset >= pos && offset + width <= end) result += character;
        offset += width;
        text.remove_prefix(length);
    }
    return result;
}

bool cp932_less(std::string_view a, std::string_view b) {
    std::string left = utf8_to_cp932(a);
    std::string right = utf8_to_cp932(b);
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

std::string trim_left(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && is_ascii_space(text[first])) ++first;
    return std::string(text.substr(first));
}

std::string trim_right(std::string_view text) {
    std::size_t last = text.size();
    while (last > 0 && is_ascii_space(text[last - 1])) --last;
    return std::string(text.substr(0, last));
}

std::string trim(std::string_view text) { return trim_right(trim_left(text)); }

std::string to_lower_ascii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    // Prefixes are a few bytes; a plain loop beats a call to memcmp.
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (text[i] != prefix[i]) return false;
    return true;
}

bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes)
        if (starts_with(text, prefix)) return true;
    return false;
}

bool has_control_character(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool contains_any(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        if (contains(text, part)) return true;
    return false;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos;
         start = found + from.size()) {
        result += text.substr(start, found - start);
        result += to;
    }
    result += text.substr(start);
    return result;
}

namespace {

thread_local long long numbers_read_as_zero = 0;

}  // namespace

bool is_accepted_number(double value) {
    return std::isfinite(value) && std::fabs(value) <= largest_accepted_number;
}

double accepted_or_zero(double value) {
    if (is_accepted_number(value)) return value;
    ++numbers_read_as_zero;
    return 0.0;
}

void count_out_of_range(long long numbers) { numbers_read_as_zero += numbers; }

out_of_range_count::out_of_range_count() : start_(numbers_read_as_zero) {}

long long out_of_range_count::count() const { return numbers_read_as_zero - start_; }

int to_int(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_ascii_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr long long beyond_range = static_cast<long long>(largest_accepted_number) + 1;
    long long value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        value = std::min(value * 10 + (text[i] - '0'), beyond_range);  // no overflow
    }
    const double accepted = accepted_or_zero(static_cast<double>(negative ? -value : value));
    return static_cast<int>(std::clamp<double>(accepted, INT_MIN, INT_MAX));
}

double leading_number(std::string_view text) {
    // Picks out the leading decimal number, then lets from_chars (or strtod_l in the C
    // locale) round it; short plain decimals take the exact quotient below.
    std::size_t i = 0;
    while (i < text.size() && is_ascii_space(text[i])) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0, fraction_digits = 0;
    std::uint64_t mantissa = 0;
    for (; i < text.size() && is_digit(text[i]); ++i, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && is_digit(text[i]); ++i, ++digits, ++fraction_digits)
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    if (digits == 0) return 0.0;
    const bool has_exponent = i < text.size() && (text[i] == 'e' || text[i] == 'E');
    if (!has_exponent) {
        double value = 0.0;
        if (exact_decimal(mantissa, digits, fraction_digits, value))
            return text[start] == '-' ? -value : value;
    }
    if (has_exponent) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && is_digit(text[exponent])) {
            i = exponent;
            while (i < text.size() && is_digit(text[i])) ++i;
        }
    }
    // from_chars is locale-free and needs no copy; it takes no leading '+'.
    const std::size_t first = text[start] == '+' ? start + 1 : start;
    double value = 0.0;
    const auto parsed = std::from_chars(text.data() + first, text.data() + i, value);
    if (parsed.ec == std::errc()) return value;
    std::string number(text.substr(start, i - start));
    return strtod_l(number.c_str(), nullptr, c_locale());
}

double to_double(std::string_view text) { return accepted_or_zero(leading_number(text)); }

namespace {

// The precision N of a format that is one "%.Nf" or "%1.Nf" and nothing else, else -1.
int lone_fixed_precision(const char* format) {
    const char* p = format;
    if (*p++ != '%') return -1;
    if (*p == '1') ++p;
    if (*p++ != '.' || !is_digit(*p)) return -1;
    const int precision = *p++ - '0';
    return p[0] == 'f' && p[1] == '\0' ? precision : -1;
}

// |value| * 10^precision rounded to an integer as printf rounds (to nearest, ties to
// even), judged on the exact product: the rounded product plus its exact fma error.
// False unless the product is below 2^40, where that error is under 2^-13.
bool scaled_to_integer(double magnitude, int precision, std::uint64_t& rounded) {
    static constexpr double scales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = scales[precision];
    const double scaled = magnitude * scale;
    if (!(scaled < 1099511627776.0))  // 2^40; also infinity and NaN
        return false;
    if (scaled < 0.25) {  // rounds to 0; the fma error might be inexact this small
        rounded = 0;
        return true;
    }
    const double error = std::fma(magnitude, scale, -scaled);
    const double whole = std::floor(scaled);
    const double above = scaled - whole;  // exact, in [0, 1)
    bool up;
    if (above <= 0.25) {
        up = false;
    } else if (above >= 0.75) {
        up = true;
    } else {
        const double beyond_half = (above - 0.5) + error;  // sign exact
        up = beyond_half > 0 || (beyond_half == 0 && static_cast<std::uint64_t>(whole) % 2 == 1);
    }
    rounded = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
    return true;
}

// printf's "%.Nf" in the C locale for N <= 9 and moderate values; false for the rest.
bool format_fixed(double value, int precision, char* buffer, char*& end) {
    static constexpr std::uint64_t units[] = {1,      10,      100,      1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
    std::uint64_t rounded = 0;
    if (!scaled_to_integer(std::fabs(value), precision, rounded)) return false;
    char* p = buffer;
    if (std::signbit(value)) *p++ = '-';  // printf keeps the sign of a negative that rounds to zero
    p = std::to_chars(p, p + 24, rounded / units[precision]).ptr;
    if (precision > 0) {
        *p++ = '.';
        std::uint64_t fraction = rounded % units[precision];
        for (int digit = precision - 1; digit >= 0; --digit, fraction /= 10)
            p[digit] = static_cast<char>('0' + fraction % 10);
        p += precision;
    }
    end = p;
    return true;
}

// The formats the result passes write most ("%d", "%.2f", "%1.2f"), printed as printf
// prints them in the C locale; false leaves the rest to vsnprintf.
bool format_lone_number(const char* format, va_list arguments, std::string& result) {
    char buffer[64];
    char* end = buffer;
    if (format[0] == '%' && format[1] == 'd' && format[2] == '\0') {
        end = std::to_chars(buffer, buffer + sizeof buffer, va_arg(arguments, int)).ptr;
    } else if (const int precision = lone_fixed_precision(format); precision >= 0) {
        if (!format_fixed(va_arg(arguments, double), precision, buffer, end)) return false;
    } else {
        return false;
    }
    result.assign(buffer, end);
    return true;
}

std::string format_in_c_locale(const char* format, va_list arguments) {
    locale_t previous = uselocale(c_locale());
    va_list copy;
    va_copy(copy, arguments);
    char buffer[256];
    int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    std::string result;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        result.assign(buffer, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        result.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(result.data(), result.size(), format, copy);
        result.resize(static_cast<std::size_t>(length));
    }
    va_end(copy);
    uselocale(previous);
    return result;
}

}  // namespace

std::string strprintf(const char* format, ...) {
    std::string result;
    va_list arguments;
    va_start(arguments, format);
    const bool done = format_lone_number(format, arguments, result);
    va_end(arguments);
    if (done) return result;
    va_start(arguments, format);
    result = format_in_c_locale(format, arguments);
    va_end(arguments);
    return result;
}

std::vector<std::string> split_at(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + 1)
        pieces.emplace_back(text.substr(start, at - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> split_at_commas(std::string_view line) { return split_at(line, ','); }

std::string fill_empty_fields(std::string_view line) {
    std::string result;
    result.reserve(line.size() + 8);
    for (std::size_t i = 0; i < line.size(); ++i) {
        result += line[i];
        if (line[i] == ',' && i + 1 < line.size() && line[i + 1] == ',') result += '0';
    }
    return result;
}
