// Walking UTF-8 text by character, for limits that count what a player sees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Calls visit with each character's bytes. A broken sequence counts as one character per byte.
template <typename Visit>
void ForEachUtf8Character(std::string_view text, Visit&& visit) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        visit(text.substr(i, length));
        i += length;
    }
}

// The code point of one character as ForEachUtf8Character gives it; a broken sequence's byte is
// taken as it is.
inline uint32_t Utf8Codepoint(std::string_view character) {
    const auto byte = [&character](size_t i) { return uint32_t{uint8_t(character[i])}; };
    switch (character.size()) {
        case 2:
            return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3:
            return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        case 4:
            return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                   (byte(3) & 0x3F);
        default:
            return character.empty() ? 0 : byte(0);
    }
}

// The number of characters in the text, as a player counts them.
inline size_t Utf8CharacterCount(std::string_view text) {
    size_t count = 0;
    ForEachUtf8Character(text, [&count](std::string_view) { ++count; });
    return count;
}

// The text with line breaks put in at spaces so that no line holds more than perLine
// characters; a word longer than a line is broken inside. Breaks already there are kept.
inline std::string WrapAtSpaces(std::string_view text, size_t perLine) {
    if (perLine == 0) return std::string(text);
    std::string wrapped;
    size_t lineLength = 0;                 // its characters
    size_t lastSpace = std::string::npos;  // the last space on it, in wrapped
    size_t afterSpace = 0;                 // characters after that space
    ForEachUtf8Character(text, [&](std::string_view character) {
        if (character == "\n") {
            wrapped += '\n';
            lineLength = 0;
            lastSpace = std::string::npos;
            return;
        }
        if (lineLength == perLine) {
            if (lastSpace != std::string::npos && character != " ") {
                wrapped[lastSpace] = '\n';  // the words after the space move down
                lineLength = afterSpace;
            } else if (character == " ") {
                wrapped += '\n';  // a space at the break is the break
                lineLength = 0;
                lastSpace = std::string::npos;
                return;
            } else {
                wrapped += '\n';
                lineLength = 0;
            }
            lastSpace = std::string::npos;
        }
        if (character == " ") {
            lastSpace = wrapped.size();
            afterSpace = 0;
        } else if (lastSpace != std::string::npos) {
            ++afterSpace;
        }
        wrapped += character;
        ++lineLength;
    });
    return wrapped;
}
