#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float to integer toward zero as the tables' rules say, saturating at the type's ends; not-a-number gives 0.
template <class Int>
Int truncateToward0(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (value <= static_cast<float>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}
