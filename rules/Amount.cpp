#include "Amount.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zvonkopad {

namespace {

[[nodiscard]] bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

[[nodiscard]] bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string formatAmount(const Amount &amount)
{
    return amount.get_str(10);
}

Amount parseAmount(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }

    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t wholeStart = pos;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    const std::string whole(text.substr(wholeStart, pos - wholeStart));

    // Only whether the fraction is non-zero matters: it is dropped, and for a
    // negative number dropping it rounds down to the next whole number.
    bool fractionNonZero = false;
    bool fractionDigits = false;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            fractionDigits = true;
            fractionNonZero = fractionNonZero || text[pos] != '0';
            ++pos;
        }
    }

    if (whole.empty() && !fractionDigits) {
        return 0; // no number at all: "", "abc", "-", "."
    }

    Amount value = whole.empty() ? Amount(0) : Amount(whole, 10);
    if (negative) {
        value = -value;
        if (fractionNonZero) {
            value -= 1;
        }
    }
    return value;
}

} // namespace zvonkopad
