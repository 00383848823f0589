// Numbers in the game's outside files, edited by hand or by another program, are checked before
// they are converted: a value such as 1e300 gives the member's default and one warning naming
// the file and the member, never undefined behaviour or an absurd figure on screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/local/local_notifications.h"
#include "state/save_script.h"
#include "tests/support/game_harness.h"

namespace {

// Texts of the log's warnings in the order logged. "random clip" is left out so that the tests can
// insist on exactly one warning, the one for the number under test.
std::vector<std::string> Warnings(GameHarness& game) {
    std::vector<std::string> warnings;
    for (const auto& e : game.engine().log.Entries())
        if (e.level == Log::Level::Warning && e.text != "random clip") warnings.push_back(e.text);
    return warnings;
}

// One edited file for the test below. The pointers are not owned: the text must outlive the case,
// which the constants at namespace scope do.
struct FileCase {
    const char* name;
    const char* file;
    const char* text;
    // Looked for in quotes in the warning, and also what the test goes by to choose which figures
    // should have fallen back to their defaults.
    const char* key;  // the one member out of range
};

// gtest finds this by argument-dependent lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

// Not JSON until Notifications has filled both marks. %IMPORTANCE% stands for a whole member with
// its comma, %VISIBILITY% for a value alone.
constexpr const char* kChannel =
    R"("channels": [{"id": "notif1", "name": "Reminders", "description": "", %IMPORTANCE%
                    "lockScreenVisibility": %VISIBILITY%}])";

// The arguments are pasted in as JSON text, not as numbers, so a case can hold 1e300 just as a
// hand edit would write it.
std::string Notifications(const std::string& importance, const std::string& visibility,
                          const std::string& utc) {
    // A fresh copy for each call, since the replacements change the text.
    std::string channel = kChannel;
    // Both marks are 12 characters long, percent signs included; renaming one means changing its
    // count too. With "3" this one becomes "importance": 3, and the comma parts it from
    // lockScreenVisibility.
    channel.replace(channel.find("%IMPORTANCE%"), 12, "\"importance\": " + importance + ",");
    channel.replace(channel.find("%VISIBILITY%"), 12, visibility);
    return "{" + channel + R"(, "pending": [{"title": "Come back", "text": "Your fans wait",
        "channel": "notif1", "fireTime": {"utc": )" +
           utc + R"(, "utcOffset": 0}, "scheduledAt": {"utc": 0, "utcOffset": 0}}]})";
}

// Each of these texts has a single member out of range, so that one warning is the right count and
// the other members show what must be kept.
const std::string kScoreHuge =
    R"({"scores": [{"leaderboard": "CgkI8zumblyEAIQAQw", "score": 1e300, "at": 5, "utcOffset": 0}]})";
const std::string kAtHuge =
    R"({"scores": [{"leaderboard": "CgkI8zumblyEAIQAQw", "score": 7, "at": 1e300, "utcOffset": 0}]})";
const std::string kOffsetHuge =
    R"({"scores": [{"leaderboard": "CgkI8zumblyEAIQAQw", "score": 7, "at": 5, "utcOffset": -1e300}]})";
// Minus four would convert to an integer without trouble, but is still expected to be refused as a
// score.
const std::string kScoreNegative =
    R"({"scores": [{"leaderboard": "CgkI8zumblyEAIQAQw", "score": -4, "at": 5, "utcOffset": 0}]})";
const std::string kImportanceHuge = Notifications("1e300", "0", "100");
const std::string kVisibilityHuge = Notifications("3", "1e300", "100");
const std::string kFireTimeHuge = Notifications("3", "0", "1e300");
// Nine is a small whole number, so this case tests the member's own range and not only the limits
// of the integer type.
const std::string kImportanceNine = Notifications("9", "0", "100");

// Must stay below the strings above: they are initialised in order of definition within the file,
// and c_str() is taken from them here.
const FileCase kFileCases[] = {
    {"LeaderboardScore", "leaderboard.json", kScoreHuge.c_str(), "score"},
    {"LeaderboardScoreBelowZero", "leaderboard.json", kScoreNegative.c_str(), "score"},
    {"LeaderboardAt", "leaderboard.json", kAtHuge.c_str(), "at"},
    {"LeaderboardUtcOffset", "leaderboard.json", kOffsetHuge.c_str(), "utcOffset"},
    {"NotificationImportance", "notifications.json", kImportanceHuge.c_str(), "importance"},
    {"NotificationImportanceNine", "notifications.json", kImportanceNine.c_str(), "importance"},
    {"NotificationVisibility", "notifications.json", kVisibilityHuge.c_str(),
     "lockScreenVisibility"},
    {"NotificationFireTime", "notifications.json", kFireTimeHuge.c_str(), "utc"},
};

class OutsideNumbers : public ::testing::TestWithParam<FileCase> {};

TEST_P(OutsideNumbers, OutOfRangeGivesTheDefaultWithOneWarningNamingTheKey) {
    const FileCase& c = GetParam();
    GameHarness game;
    game.Step(1);
    const std::string path = Files::Join(game.engine().files.DataFolder(), c.file);
    ASSERT_TRUE(game.engine().files.Replace(path, std::string_view(c.text)));
    // The file was replaced under a running game; the restart is what makes the game load it.
    game.Restart();
    game.Step(2);
    const auto warnings = Warnings(game);
    // An assertion that ends the test, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(warnings[0].starts_with(path + ": \"" + c.key + "\" is ")) << warnings[0];
    EXPECT_NE(warnings[0].find("out of its range; using"), std::string::npos) << warnings[0];
    // One bad member must not get the whole file set aside under a .broken-1 name.
    EXPECT_FALSE(Files::Exists(path + ".broken-1")) << "the rest of the file is good";

    // Compared as std::string, since == on two char pointers would compare addresses.
    if (std::string(c.file) == "leaderboard.json") {
        const auto& scores = game.engine().gameServices.scores();
        ASSERT_FALSE(scores.empty());
        const auto& posted = scores.front();
        // Both score cases, 1e300 and -4, expect 0. The at and utcOffset cases expect the 7 from
        // the file, which shows that the entry outlives its bad member.
        EXPECT_EQ(posted.score, std::string(c.key) == "score" ? 0 : 7);
        if (std::string(c.key) == "at") {
            EXPECT_EQ(posted.at.utc.time_since_epoch().count(), 0);
        }
        if (std::string(c.key) == "utcOffset") {
            EXPECT_EQ(posted.at.utcOffset.count(), 0);
        }
    } else {
        const auto& notifications = game.engine().notifications;
        ASSERT_EQ(notifications.channels().size(), 1u);
        // The default is 2. The visibility and fire time cases write 3 in the file and must get it
        // back.
        EXPECT_EQ(static_cast<int>(notifications.channels()[0].importance),
                  std::string(c.key) == "importance" ? 2 : 3);
        // Holds for each notification case: 0 is both the value written in the file and the
        // default that replaces 1e300.
        EXPECT_EQ(notifications.channels()[0].lockScreenVisibility, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OutsideNumbers, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key of the configuration and a number outside the range the game accepts for it.
struct ConfigCase {
    const char* key;
    double value;
};

void PrintTo(const ConfigCase& c, std::ostream* out) {
    *out << c.key << " = " << c.value;
}

class OutsideConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(OutsideConfig, OutOfRangeGivesTheDefaultWithOneWarningNamingTheKey) {
    const ConfigCase& c = GetParam();
    GameHarness game;
    // Set before the first step, so the game's first frame already runs with the bad value.
    game.SetConfig(c.key, c.value);
    game.Step(1);
    const auto warnings = Warnings(game);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    // Here the warning starts with the bare file name, unlike the full path expected for the data
    // files above.
    EXPECT_TRUE(warnings[0].starts_with("config.json: \"" + std::string(c.key) + "\" is "))
        << warnings[0];
    if (std::string(c.key) == "autosaveSeconds") {
        // Both autosave cases, 1e300 and -1, must fall back to a period of 10.
        EXPECT_EQ(game.state().timeToNextAutoSave, 10);
        game.Step(12, 1);
        EXPECT_TRUE(game.engine().log.Contains("saved")) << "the default period saves";
    }
}

// No name generator here: autosaveSeconds and descriptionCharacters come twice, and names made
// from the key alone would clash. PrintTo tells the cases apart in the output.
INSTANTIATE_TEST_SUITE_P(Keys, OutsideConfig,
                         ::testing::Values(ConfigCase{"autosaveSeconds", 1e300},
                                           ConfigCase{"autosaveSeconds", -1},
                                           ConfigCase{"descriptionCharacters", 1e300},
                                           ConfigCase{"descriptionCharacters", 0},
                                           ConfigCase{"worldTimeRefreshSeconds", -1e300},
                                           ConfigCase{"publishMoneyNeeded", -5}));

}  // namespace
