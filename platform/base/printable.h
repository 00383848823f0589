// Text made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

// The text with control characters written as \xNN, so that a text from outside (a script
// line quoted in an error, a notification's text) cannot move the cursor or recolour a terminal. C1
// controls (U+0080 to U+009F) too.
inline std::string Printable(std::string_view text) {
    std::string out;
    const auto escape = [&](unsigned char byte) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(byte);
            escape(next);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
