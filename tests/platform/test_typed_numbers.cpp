// Typed numbers: the strict syntax, the full-width forms of an input method and the range.
#include <gtest/gtest.h>

#include "platform/typed_numbers.h"

TEST(TypedNumbers, SyntaxFullWidthFormsAndRange) {
    const struct {
        const char* typed;
        typed_fault fault;
        const char* text;  // the ASCII text of an accepted number
    } cases[] = {
        {"8.5", typed_fault::none, "8.5"},
        {" \t8.5 ", typed_fault::none, "8.5"},
        {"８．５", typed_fault::none, "8.5"},
        {"　－１２　", typed_fault::none, "-12"},
        {"\xE2\x88\x92"
         "3",
         typed_fault::none, "-3"},  // the minus sign U+2212
        {"＋.5", typed_fault::none, "+.5"},
        {"5.", typed_fault::none, "5."},
        {"１ｅ３", typed_fault::none, "1e3"},
        {"1E-3", typed_fault::none, "1E-3"},
        {"1e12", typed_fault::none, "1e12"},
        {"-1000000000000", typed_fault::none, "-1000000000000"},
        {"", typed_fault::not_a_number, ""},
        {"　", typed_fault::not_a_number, ""},
        {"abc", typed_fault::not_a_number, ""},
        {"1e", typed_fault::not_a_number, ""},
        {".", typed_fault::not_a_number, ""},
        {"-", typed_fault::not_a_number, ""},
        {"1,5", typed_fault::not_a_number, ""},
        {"1 5", typed_fault::not_a_number, ""},
        {"0x10", typed_fault::not_a_number, ""},
        {"inf", typed_fault::not_a_number, ""},
        {"nan", typed_fault::not_a_number, ""},
        {"８。５", typed_fault::not_a_number, ""},  // an ideographic full stop is no point
        {"1.0000001e12", typed_fault::out_of_range, ""},
        {"1e400", typed_fault::out_of_range, ""},
        {"-1e400", typed_fault::out_of_range, ""},
    };
    for (const auto& c : cases) {
        const typed_number number = read_typed_number(c.typed);
        EXPECT_EQ(number.fault, c.fault) << c.typed;
        if (c.fault == typed_fault::none) {
            EXPECT_EQ(number.text, c.text) << c.typed;
        }
    }
}

TEST(TypedNumbers, Integers) {
    const struct {
        const char* typed;
        typed_fault fault;
        const char* text;
    } cases[] = {
        {"12", typed_fault::none, "12"},
        {"１２", typed_fault::none, "12"},
        {"1e3", typed_fault::none, "1000"},
        {"-0", typed_fault::none, "0"},
        {"2.0", typed_fault::none, "2"},
        {"2147483647", typed_fault::none, "2147483647"},
        {"1.5", typed_fault::not_an_integer, ""},
        {"x", typed_fault::not_an_integer, ""},
        {"", typed_fault::not_an_integer, ""},
        {"2147483648", typed_fault::out_of_range, ""},
        {"-2147483649", typed_fault::out_of_range, ""},
    };
    for (const auto& c : cases) {
        const typed_number number = read_typed_integer(c.typed);
        EXPECT_EQ(number.fault, c.fault) << c.typed;
        if (c.fault == typed_fault::none) {
            EXPECT_EQ(number.text, c.text) << c.typed;
        }
    }
    EXPECT_EQ(typed_fault_message("座標", typed_fault::out_of_range), "「座標」の値が範囲外です。");
}
