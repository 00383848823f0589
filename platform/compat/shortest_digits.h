// The shortest decimal digits that read back as the same number, written as std::to_chars
// writes them (fixed or scientific, whichever is shorter; fixed on a tie). The browser build's
// library (libc++ 13) has no floating-point to_chars; there the digits come from printf, trying
// each precision until one reads back.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace compat {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace detail {

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return static_cast<T>(std::strtod(text, nullptr));
}

template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    char scientific[40];
    int precision = 1;
    for (; precision < 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, double(value));
        if (ReadBack<T>(scientific) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, double(value));
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, precision - 1 - exponent),
                  double(value));
    const std::string a = fixed, b = scientific;
    return a.size() <= b.size() ? a : b;
}

}  // namespace detail

inline std::string ShortestDigits(double value) {
    return detail::Shortest(value);
}
inline std::string ShortestDigits(float value) {
    return detail::Shortest(value);
}
#else
template <class T>
std::string ShortestDigits(T value) {
    char digits[64];
    return {digits, std::to_chars(digits, digits + sizeof digits, value).ptr};
}
#endif

}  // namespace compat
