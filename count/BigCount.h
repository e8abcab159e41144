// Counts past 128 bits, in GMP's integers: only where a count could pass
// 128 bits, so that the common counts keep their unsigned 128-bit speed.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>

#include "U128.h"

using TBig = mpz_class;

TBig BigOf(TU128 value);
// The value when it fits 128 bits.
std::optional<TU128> U128Of(const TBig& value);

// num / den (den > 0) rounded half up to `significant` significant digits,
// as ShareDecimal writes it.
std::string BigShareDecimal(const TBig& num, const TBig& den, int significant);
