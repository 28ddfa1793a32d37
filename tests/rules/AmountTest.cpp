#include "Amount.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zvonkopad {
namespace {

struct ParseCase
{
    std::string_view text;
    long expected;
};

// parseAmount reads the leading number of a text, drops any fraction rounding
// down, and gives 0 when there is no number to read.
TEST(ParseAmount, ReadsTheLeadingNumberRoundingDown)
{
    const ParseCase cases[] = {
        {"1000", 1000}, {"0", 0},     {"-0", 0},      {"007", 7},  {"  42", 42},   {"\t 42", 42},
        {"+8", 8},      {"-25", -25}, {"12.9", 12},   {"12.", 12}, {"12.000", 12}, {"-1.5", -2},
        {"-1.0", -1},   {"-1.", -1},  {"-0.001", -1}, {".5", 0},   {"-.5", -1},    {"950 $", 950},
        {"12abc", 12},  {"1 000", 1}, {"3.7.2", 3},   {"5-3", 5},  {"1e3", 1},     {"", 0},
        {"abc", 0},     {"-", 0},     {"+", 0},       {".", 0},    {"-.", 0},      {" x1", 0},
        {"   ", 0},     {"--5", 0},
    };
    for (const ParseCase &c : cases) {
        EXPECT_EQ(parseAmount(c.text), Amount(c.expected)) << "text \"" << c.text << '"';
    }
}

// Amounts are exact far beyond what a double or a 64-bit integer can hold.
TEST(ParseAmount, KeepsEveryDigitOfHugeNumbers)
{
    const std::string digits = "123456789012345678901234567890123456789012345678901234567890";
    EXPECT_EQ(formatAmount(parseAmount(digits)), digits);
    // -X.5 rounds down to -(X + 1); X ends in 0.
    const std::string negative = std::string(" -").append(digits).append(".5");
    const std::string roundedDown = std::string("-").append(digits, 0, 59).append("1");
    EXPECT_EQ(formatAmount(parseAmount(negative)), roundedDown);
    EXPECT_EQ(formatAmount(parseAmount(digits + ".0000000000000000000001")), digits);
}

TEST(FormatAmount, WritesPlainDigits)
{
    EXPECT_EQ(formatAmount(Amount(0)), "0");
    EXPECT_EQ(formatAmount(Amount(1000)), "1000");
    EXPECT_EQ(formatAmount(Amount(-950)), "-950");
    EXPECT_EQ(formatAmount(Amount("18446744073709551616", 10)), "18446744073709551616");
}

// Whatever formatAmount writes reads back as the same amount, at any size and sign.
TEST(FormatAmount, RoundTripsThroughParseAmount)
{
    Amount value = 1;
    for (int i = 0; i < 300; ++i) {
        for (const Amount &x : {value, Amount(value - 1), Amount(-value), Amount(1 - value)}) {
            ASSERT_EQ(parseAmount(formatAmount(x)), x) << formatAmount(x);
        }
        value *= 7;
    }
}

} // namespace
} // namespace zvonkopad
