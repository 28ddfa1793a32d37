#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>

namespace zvonkopad {

// Bank, stake and record scores: exact whole numbers of any size. Each all-in
// win on the top symbol multiplies the bank by 100, so a double would soon
// round it.
using Amount = mpz_class;

// Plain decimal digits: no grouping, no decimals, no leading blank, "-" before
// a negative value.
[[nodiscard]] std::string formatAmount(const Amount &amount);

// The leading number of a text: leading blanks are skipped, reading stops at
// the first character that cannot continue the number, a fractional part is
// dropped (rounding down), and a text with no leading number gives 0.
[[nodiscard]] Amount parseAmount(std::string_view text);

} // namespace zvonkopad
