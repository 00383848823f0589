#include "platform/local/service_overlay.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceOverlay, LongTextsBreakAtSpacesBeforeTheLimit) {
    struct Case {
        std::string text;
        size_t limit;
        std::string broken;
    };
    const Case cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"one two three", 7, "one two\nthree"},
        {"one two three", 8, "one two\nthree"},
        {"abcdefghijkl xy", 5, "abcdefghijkl\nxy"},  // a long word keeps its own line
        // Characters, not bytes: "ż" is two bytes but one character.
        {"żżż żżż", 7, "żżż żżż"},
        {"żżż żżż", 6, "żżż\nżżż"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrokenIntoLines(c.text, c.limit), c.broken) << c.text;
}

}  // namespace
