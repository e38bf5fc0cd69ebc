// Numbers typed by the user into a cell or a dialog field: read strictly (the whole text is
// one number), with the full-width forms an input method gives read as the characters they
// stand for, and refused with a message naming the field when they are no number or out of
// the accepted range.
#pragma once

#include <string>
#include <string_view>

enum class typed_fault { none, not_a_number, not_an_integer, out_of_range };

struct typed_number {
    typed_fault fault = typed_fault::none;
    double value = 0;
    std::string text;  // the number in ASCII, without the blanks around it
};

// Full-width digits, point, signs, exponent letters and blanks become their ASCII forms
// (the minus sign U+2212 too); every other character stays as it is.
std::string ascii_number_text(std::string_view text);

// An ASCII decimal number and nothing else: an optional sign, digits with an optional point,
// an optional exponent.
bool is_decimal_number(std::string_view text);

// A decimal number with an optional sign, point and exponent, blanks around it allowed. An
// empty text is no number; a value that is not finite or beyond 1e12 in magnitude is out of
// range.
typed_number read_typed_number(std::string_view text);
// The same for a whole number: no number or a fraction is not an integer, one outside the int
// range is out of range; its text is the number in "%d".
typed_number read_typed_integer(std::string_view text);

// The message that refuses a typed value of `field`.
std::string typed_fault_message(std::string_view field, typed_fault fault);
