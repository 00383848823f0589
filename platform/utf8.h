// Walking UTF-8 text by character, for limits that count what a player sees.
#pragma once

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
