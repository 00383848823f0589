// Reading a floating-point number as std::from_chars reads it, under every standard library the
// game is built with: the browser build's (libc++ 13) reads only whole numbers. There the text
// goes through strtod, less what strtod takes and from_chars does not (spaces, a plus sign,
// hexadecimal).
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace compat {

template <class Floating>
std::from_chars_result FloatingFromChars(const char* first, const char* last, Floating& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    const std::string text(first, last);
    const bool refused = text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t' ||
                         text.find_first_of("xX") != std::string::npos;
    char* end = nullptr;
    const long double read = refused ? 0 : std::strtold(text.c_str(), &end);
    if (refused || end == text.c_str()) return {first, std::errc::invalid_argument};
    value = static_cast<Floating>(read);
    return {first + (end - text.c_str()), std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace compat
