// Characters walked out of a text and their code points: what the window uses to pick the face
// that draws each letter a player typed.
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Utf8, EachCharacterOfATextGivesItsCodePoint) {
    struct Case {
        const char* text;
        std::vector<uint32_t> codepoints;
    };
    const Case cases[] = {
        {"a", {'a'}},
        {"ż", {0x17C}},    // two bytes
        {"€", {0x20AC}},   // three
        {"🐈", {0x1F408}},  // four
        {"kot 🐈\xEF\xB8\x8F", {'k', 'o', 't', ' ', 0x1F408, 0xFE0F}},
        {"\xC5", {0xC5}},                  // a lead byte cut off: taken as it is
        {"\xE2\x82z", {0xE2, 0x82, 'z'}},  // a sequence broken inside
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> found;
        ForEachUtf8Character(c.text, [&found](std::string_view character) {
            found.push_back(Utf8Codepoint(character));
        });
        EXPECT_EQ(found, c.codepoints) << c.text;
    }
}

}  // namespace
