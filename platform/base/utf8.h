// Walking UTF-8 text by character, for limits that count what a player sees; and making any
// bytes valid UTF-8 the way .NET's decoder reads them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// What the bytes at the start of text hold: a well-formed character (valid, and its length in
// bytes), or the longest start of one that breaks off there (at least one byte), which a
// decoder reads as one U+FFFD. Well-formed is Unicode's own table: no overlong form, no
// surrogate, nothing past U+10FFFF.
struct Utf8Step {
    size_t length;
    bool valid;
};
inline Utf8Step NextUtf8Step(std::string_view text) {
    const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return {1, true};
    // The length the lead byte promises and the range its second byte must lie in.
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, false};
    }
    size_t i = 1;
    for (; i < length && i < text.size(); ++i) {
        const uint8_t next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) break;
    }
    return {i, i == length};
}

// Whether every byte of the text is part of a well-formed character.
inline bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // Plain ASCII, the usual case, eight bytes at a time.
        uint64_t eight = 0;
        if (text.size() - i >= sizeof eight) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const Utf8Step step = NextUtf8Step(text.substr(i));
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

// The text with each ill-formed sequence (the longest start of a character that breaks off)
// replaced by U+FFFD, as .NET's UTF-8 decoder and every browser read such bytes.
inline std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string valid;
    valid.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const Utf8Step step = NextUtf8Step(text.substr(i));
        if (step.valid)
            valid.append(text.substr(i, step.length));
        else
            valid.append("\xEF\xBF\xBD");
        i += step.length;
    }
    return valid;
}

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
