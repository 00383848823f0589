// Reading a number typed on the command line or in a script.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "platform/compat/floating_from_chars.h"

// The whole text as a number of this type: no sign but '-', no spaces, nothing after it. A
// fraction must be finite: "nan" and "inf" are not amounts of anything a player does.
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = [&] {
        if constexpr (std::is_floating_point_v<Number>)
            return compat::FloatingFromChars(text.data(), end, value);
        else
            return std::from_chars(text.data(), end, value);
    }();
    if (ec != std::errc() || ptr != end) return false;
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}
