// Text helpers: UTF-8 <-> CP932 conversion, CP932 byte counting and ordering,
// ASCII-only trimming and lower-casing, lenient number parsing and locale-free printf.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// CP932 bytes (as read from a file) to UTF-8. An invalid or unmappable byte sequence
// becomes U+FFFD. ASCII-only input is returned unchanged without conversion.
std::string cp932_to_utf8(std::string_view bytes);

// UTF-8 to CP932 bytes (for writing a file). A character CP932 cannot hold becomes "?".
std::string utf8_to_cp932(std::string_view text);

// Number of CP932 bytes of a UTF-8 text (a double-byte character counts 2).
std::size_t cp932_length(std::string_view text);

// The CP932 bytes [pos, pos + count) of a UTF-8 text, returned as UTF-8. A double-byte
// character cut by either end of the range is dropped. Past the end the result is shorter.
std::string cp932_bytes(std::string_view text, std::size_t pos, std::size_t count);

// Byte order of the CP932 form of two texts (the order a multibyte strcmp gives).
bool cp932_less(std::string_view a, std::string_view b);

// Trimming of ASCII white space (space, tab, CR, LF, VT, FF); a full-width space stays.
std::string trim(std::string_view text);
std::string trim_left(std::string_view text);
std::string trim_right(std::string_view text);

// Lower-cases ASCII letters only.
std::string to_lower_ascii(std::string_view text);

bool starts_with(std::string_view text, std::string_view prefix);
bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> prefixes);
bool contains(std::string_view text, std::string_view part);
bool contains_any(std::string_view text, std::initializer_list<std::string_view> parts);
// A byte below 0x20 (a tab, a line break): the device lays such a text out itself.
bool has_control_character(std::string_view text);

// Replaces every occurrence of `from` (non-empty) by `to`, scanning left to right once.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// A number is accepted when it is finite and at most 1e12 in magnitude, far beyond any
// length, force or count of a house.
constexpr double largest_accepted_number = 1e12;
bool is_accepted_number(double value);

// Every number read from a file passes here: an accepted value is returned as it is, any
// other reads as 0 and is counted for the load warning (out_of_range_count).
double accepted_or_zero(double value);

// Adds numbers read as 0 on another thread to this thread's count (a reader whose work runs
// on several threads gathers their counts on the thread that takes the load's count).
void count_out_of_range(long long numbers);

// Counts the numbers that accepted_or_zero read as 0 on this thread since it was made.
class out_of_range_count {
public:
    out_of_range_count();
    long long count() const;

private:
    long long start_;
};

// The leading decimal number of a text, locale-free: leading white space, an optional sign,
// digits with an optional point and exponent, rounded as strtod rounds them; +-infinity when
// it overflows, 0 when there is none. No hexadecimal, infinity or NaN. No range check.
double leading_number(std::string_view text);

// Lenient conversions like the C library's atoi/atof for the numbers of files: the leading
// decimal number, else 0; a number out of the accepted range reads as 0 (accepted_or_zero).
// to_int clamps an accepted number to the int range.
int to_int(std::string_view text);
double to_double(std::string_view text);

// printf-style formatting that always uses "." as the decimal point.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Splits a text at every separator, keeping empty pieces ("a,,b" gives "a", "", "b").
std::vector<std::string> split_at(std::string_view text, char separator);
std::vector<std::string> split_at_commas(std::string_view line);

// Rewrites ",," as ",0," until no ",," is left (",,," gives ",0,0,").
std::string fill_empty_fields(std::string_view line);
