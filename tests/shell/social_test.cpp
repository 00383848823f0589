/*
 * Checks how a typed social handle becomes a web address, first through ProfileAddress alone and
 * then through the profile page of the running game. The table pairs handles with the exact
 * address expected, or with null for a refusal. The scene tests save handles in the editor or put
 * one straight into the state, then compare what the harness browser was asked to open.
 */
#include "shell/social.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/ui.h"
#include "tests/support/game_harness.h"

namespace {

constexpr const char* kPrefix = "https://www.instagram.com/";

struct HandleCase {
    const char* name;
    const char* handle;
    const char* address;  // null: refused
};

class Handles : public ::testing::TestWithParam<HandleCase> {};

// Escaping works on single UTF-8 bytes, so "ż" becomes %C5%BC. A typed percent sign is escaped
// too: "a b%20" gives "a%20b%2520", which keeps the typed %20 from turning into a space.
TEST_P(Handles, BecomeOnePathSegmentUnderThePrefix) {
    const HandleCase& c = GetParam();
    const auto address = ProfileAddress(kPrefix, c.handle);
    if (!c.address) {
        // The message is evaluated only when the check fails, which is when address holds a value
        // to dereference.
        EXPECT_FALSE(address) << *address;
        return;
    }
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, c.address);
    // Nothing after the prefix can end the path or start another part of the address.
    const std::string segment = address->substr(std::string(kPrefix).size());
    // The percent sign is missing from this set because the escapes themselves contain it.
    EXPECT_EQ(segment.find_first_of("/?#@:\\ "), std::string::npos) << segment;
}

INSTANTIATE_TEST_SUITE_P(
    Social, Handles,
    ::testing::Values(
        HandleCase{"Plain", "zosia.films_01", "https://www.instagram.com/zosia.films_01"},
        HandleCase{"ParentPath", "../x", "https://www.instagram.com/..%2Fx"},
        HandleCase{"QueryAndFragment", "a/b?c#d", "https://www.instagram.com/a%2Fb%3Fc%23d"},
        HandleCase{"OtherHost", "@evil.example", "https://www.instagram.com/%40evil.example"},
        HandleCase{"UserInfo", "x:y@evil.example",
                   "https://www.instagram.com/x%3Ay%40evil.example"},
        HandleCase{"Backslash", "..\\evil", "https://www.instagram.com/..%5Cevil"},
        HandleCase{"Spaces", "a b%20", "https://www.instagram.com/a%20b%2520"},
        HandleCase{"Polish", "zażółć", "https://www.instagram.com/za%C5%BC%C3%B3%C5%82%C4%87"},
        HandleCase{"LineBreak", "a\r\nHost: x", "https://www.instagram.com/a%0D%0AHost%3A%20x"},
        HandleCase{"Empty", "", nullptr}, HandleCase{"Dot", ".", nullptr},
        HandleCase{"DotDot", "..", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The two buttons of the profile page in the real scene, with handles typed in the editor.
class SocialButtons : public ::testing::Test {
protected:
    // ASSERT macros cannot be used in a constructor, so a failed press is recorded here and the
    // test body still runs.
    SocialButtons() {
        game.Step(1);
        EXPECT_TRUE(game.Press("ProfileButton"));
        EXPECT_TRUE(game.Press("EditProfileButton"));
        game.WaitForPopup();
    }
    // Leaves the editor open, so calls can follow one another. A failed ASSERT returns from this
    // helper only, not from the test that called it.
    void Save(const char* row, const std::string& typed) {
        ASSERT_TRUE(game.Press(row));
        game.WaitForPopup();
        game.scene().Find("ProfileInput")->GetComponent<InputField>()->SetTextAsTyped(typed);
        game.Step(1);
        ASSERT_TRUE(game.Press("FieldSaveButton"));
        game.WaitForPopup();
    }

    GameHarness game;
};

TEST_F(SocialButtons, OpenTheConfiguredPagesWithTheHandleAsOneSegment) {
    Save("InstagramRow", "a/b?c#d");
    Save("YoutubeRow", "@evil.example");
    ASSERT_TRUE(game.Press("EditProfileBack"));
    game.WaitForPopup();
    ASSERT_TRUE(game.Press("InstagramButton"));
    ASSERT_TRUE(game.Press("YoutubeButton"));
    // Read from the loaded configuration, so the test holds whatever prefixes are configured
    // there.
    const std::string instagram = game.content().config["instagramProfileAddress"];
    const std::string youtube = game.content().config["youtubeProfileAddress"];
    EXPECT_EQ(game.browser().opened,
              (std::vector<std::string>{instagram + "a%2Fb%3Fc%23d", youtube + "%40evil.example"}));
}

TEST_F(SocialButtons, AStoredHandleThatNamesNoPageOpensNothing) {
    game.state().PlayerInstagram = "..";  // from the store; the editor takes five at least
    game.scene().FindComponent<Social>()->OpenInstagram();
    EXPECT_TRUE(game.browser().opened.empty());
    EXPECT_TRUE(game.engine().log.Contains("no Instagram page to open for that handle"));
}

}  // namespace
