// Starting the game on stores that were damaged or edited by hand: a lost or spoilt preference
// file must never cost the player the videos in the save file, and no stored number may put
// the game in a state it cannot leave.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/base/background_writer.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/save_file.h"
#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"

namespace {

using Json = nlohmann::json;

// The path is asked of the running engine each time, so a test can call this before and after a
// restart without keeping its own copy.
std::string SavePath(GameHarness& game) {
    return Files::Join(game.engine().files.DataFolder(), "data");
}

// The warnings of the game, less the music player's note of every track it draws.
std::vector<std::string> Warnings(GameHarness& game) {
    std::vector<std::string> warnings;
    for (const auto& e : game.engine().log.Entries())
        if (e.level == Log::Level::Warning && e.text != "random clip") warnings.push_back(e.text);
    return warnings;
}

// The videos the save file on disk holds.
size_t VideosOnDisk(GameHarness& game) {
    // A file that is absent, one that does not parse and one that holds an empty list all come
    // back as 0, so only an expected count above 0 proves that the file was written and reads
    // well.
    const auto bytes = Files::Read(SavePath(game));
    if (!bytes) return 0;
    const auto videos = ReadVideoList(*bytes);
    return videos ? videos->size() : 0;
}

// A game that saved 50 videos and quit; the test then spoils its preference file.
void PlayFiftyVideosAndQuit(GameHarness& game) {
    // One frame runs before any video is made, so that they are added to a game that has already
    // started.
    game.Step(1);
    for (int i = 0; i < 50; ++i)
        game.state().CreateVideo(i % 4, 1, 2, 3, 4, "video " + std::to_string(i), 5);
    game.state().Save();
    // Save leaves the writing to the background writer. Without this wait the count below could
    // read an older file, and a write still queued could land on top of the damage the test does
    // next.
    game.engine().files.writer().WaitForAll();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller would
    // still go on to its own checks.
    ASSERT_EQ(VideosOnDisk(game), 50u);
}

struct SpoiltPrefs {
    // It becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Gets the preference file's text (empty when there is none) and gives the new one, or
    // nothing to remove the file.
    std::optional<std::string> (*spoil)(const std::string& text);
    // For example, Missing expects 1, as an absent preference file draws no warning of its own,
    // while Empty expects 2: one for a file that does not parse and one for the count.
    size_t warnings;  // the prefs' own, if any, and one for the count
};

// GoogleTest finds this overload by the argument's type and uses it in failure messages; otherwise
// it would print the struct as raw bytes.
void PrintTo(const SpoiltPrefs& c, std::ostream* out) {
    *out << c.name;
}

// Changes only the "videos" entry and leaves every other preference as the game wrote it, so the
// count alone can cause the warning. A null entry removes the key. The text must be valid JSON,
// since parse throws on anything else.
std::string WithVideos(const std::string& text, const Json& entry) {
    Json root = Json::parse(text);
    if (entry.is_null())
        root.erase("videos");
    else
        root["videos"] = entry;
    return root.dump();
}

const SpoiltPrefs kSpoiltPrefs[] = {
    {"Missing", [](const std::string&) -> std::optional<std::string> { return std::nullopt; }, 1},
    {"NotJson", [](const std::string&) -> std::optional<std::string> { return "{\"vid"; }, 2},
    {"Empty", [](const std::string&) -> std::optional<std::string> { return ""; }, 2},
    {"CountAbsent",
     [](const std::string& t) -> std::optional<std::string> { return WithVideos(t, nullptr); }, 1},
    {"CountAFloat",
     [](const std::string& t) -> std::optional<std::string> {
         // The number is right but its type is not: 50 stored as a float is still refused as a
         // count, and the 50 videos have to come from the save file's own size.
         return WithVideos(t, {{"float", 50}});
     },
     1},
    {"CountAString",
     [](const std::string& t) -> std::optional<std::string> {
         return WithVideos(t, {{"string", "50"}});
     },
     1},
    {"CountNegative",
     [](const std::string& t) -> std::optional<std::string> {
         // Here the type is right and the value is impossible, which checks the range apart from
         // the type.
         return WithVideos(t, {{"int", -3}});
     },
     1},
};

class LostVideoCount : public ::testing::TestWithParam<SpoiltPrefs> {};

TEST_P(LostVideoCount, TakesTheSaveFilesOwnSizeAndWritesEveryRecordBack) {
    const SpoiltPrefs& c = GetParam();
    GameHarness game;
    PlayFiftyVideosAndQuit(game);
    const std::string prefsPath = game.engine().prefs.Path();
    // The spoiling functions work on the text the game itself wrote, so the edited cases differ
    // from a real preference file in one entry only.
    const auto spoilt = c.spoil(ReadText(prefsPath));
    if (spoilt)
        std::ofstream(prefsPath, std::ios::trunc) << *spoilt;
    else
        std::filesystem::remove(prefsPath);

    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().videos.size(), 50u);
    EXPECT_EQ(game.state().TotalVideos(), 50);
    const auto warnings = Warnings(game);
    ASSERT_EQ(warnings.size(), c.warnings) << ::testing::PrintToString(warnings);
    // The warning about the count is the last one; when the preference file itself cannot be
    // parsed, that complaint comes before it.
    EXPECT_NE(warnings.back().find("taking all 50 videos of " + SavePath(game)), std::string::npos)
        << warnings.back();

    // The second half saves and starts once more. A start without warnings shows that the stored
    // count was mended too, and not just the list in memory.
    game.state().Save();
    game.engine().files.writer().WaitForAll();
    EXPECT_EQ(VideosOnDisk(game), 50u) << "the autosave must not write an empty list over them";
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().videos.size(), 50u);
    EXPECT_TRUE(Warnings(game).empty()) << ::testing::PrintToString(Warnings(game));
}

INSTANTIATE_TEST_SUITE_P(Cases, LostVideoCount, ::testing::ValuesIn(kSpoiltPrefs),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the name, because the parameterized suite is registered under the prefix
// "Cases/".
TEST(LostVideoCount, AFirstStartSaysNothingAndAWrongCountWithNoFileIsNamed) {
    GameHarness first;
    first.Step(1);
    EXPECT_TRUE(Warnings(first).empty());

    GameHarness spoilt;
    // The preference is set before the first frame, since that is when the game loads its state.
    // The count is wrong in two ways: it is a float, and there is no save file to hold 3 videos.
    spoilt.engine().prefs.SetFloat("videos", 3);
    spoilt.Step(1);
    EXPECT_TRUE(spoilt.state().videos.empty());
    const auto warnings = Warnings(spoilt);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("\"videos\""), std::string::npos) << warnings[0];
    // The default of -1 differs from the expected 0, so a count that is missing or still a float
    // cannot pass for a mended one.
    EXPECT_EQ(spoilt.engine().prefs.GetInt("videos", -1), 0);
}

// ---- numbers edited by hand ----------------------------------------------------------------

struct EditedNumber {
    // Serves both as the preference key and as the name FieldOf looks up, so the two must be
    // spelled alike.
    const char* key;
    Json entry;      // as it stands in the preference file
    float fallback;  // what the game must start from instead
};

void PrintTo(const EditedNumber& c, std::ostream* out) {
    *out << c.key << " = " << c.entry.dump();
}

// Finds a field by its preference key through the script's own field list, so one test body can
// serve every row of the table. ADD_FAILURE is used because an ASSERT cannot stand in a function
// that returns a value.
float FieldOf(SaveScript& s, const std::string& key) {
    for (const Field& field : s.PublicFields()) {
        if (field.name != key) continue;
        if (const auto* f = std::get_if<float*>(&field.ref)) return **f;
        // Ints are compared as floats, which is exact up to 16777216, far above the values in the
        // table.
        if (const auto* i = std::get_if<int*>(&field.ref)) return static_cast<float>(**i);
    }
    ADD_FAILURE() << "no field " << key;
    return 0;
}

// JSON has no literal for NaN or infinity, so those stand as text under "float". Other rows hold a
// good number of the wrong type, such as money as the int 500. The followersMax row stores 300,
// equal to its fallback, so there only the warning shows that the entry was refused.
const EditedNumber kEditedNumbers[] = {
    {"money", {{"float", "nan"}}, 0},
    {"money", {{"float", "inf"}}, 0},
    {"money", {{"float", -5}}, 0},
    {"money", {{"int", 500}}, 0},
    {"clickPower", {{"float", "-inf"}}, 1},
    {"clickPower", {{"string", "12"}}, 1},
    {"clickPowerPerSec", {{"float", "nan"}}, 0},
    {"followers", {{"float", "inf"}}, 0},
    {"currentFollows", {{"float", "nan"}}, 0},
    {"followersToLevelUp", {{"float", 0}}, 10},
    {"followersToLevelUp", {{"float", -10}}, 10},
    {"followersToLevelUp", {{"float", "nan"}}, 10},
    {"followersToLevelUp", {{"float", "inf"}}, 10},
    {"likeMax", {{"float", 0}}, 10},
    {"commentsMax", {{"float", -1}}, 50},
    {"sharesMax", {{"float", "nan"}}, 200},
    {"followersMax", {{"int", 300}}, 300},
    {"level", {{"int", 0}}, 1},
    {"level", {{"int", -7}}, 1},
    {"level", {{"float", 3}}, 1},
    {"PlayerAvatar", {{"int", -1}}, 0},
    {"PlayerAvatar", {{"string", "2"}}, 0},
};

class EditedStore : public ::testing::TestWithParam<EditedNumber> {};

TEST_P(EditedStore, AMeaninglessNumberFallsBackToItsDefaultWithOneWarningNamingIt) {
    const EditedNumber& c = GetParam();
    GameHarness game;
    game.Step(1);
    // Saving first gives a complete preference file, so replacing one entry must lead to exactly
    // one warning.
    game.state().Save();
    game.engine().files.writer().WaitForAll();
    const std::string prefsPath = game.engine().prefs.Path();
    Json root = Json::parse(ReadText(prefsPath));
    root[c.key] = c.entry;
    std::ofstream(prefsPath, std::ios::trunc) << root.dump();

    game.Restart();
    game.Step(1);
    // Exact comparison is fine, as the fallbacks are small whole numbers. A NaN that slipped
    // through would fail here, because it equals nothing.
    EXPECT_EQ(FieldOf(game.state(), c.key), c.fallback);
    const auto warnings = Warnings(game);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << warnings[0];

    // Thirty frames let the game work with the loaded number. With followersToLevelUp left at 0,
    // for instance, 0 followers would already reach it and the level would climb.
    game.Step(30);
    EXPECT_EQ(game.state().level, 1) << "no level-up without followers";
    game.state().Save();
    game.engine().files.writer().WaitForAll();
    const std::string text = ReadText(prefsPath);
    // The whole text is searched, so a new preference key containing these letters would fail the
    // test as well.
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, EditedStore, ::testing::ValuesIn(kEditedNumbers));

TEST(EditedStore, MeaningfulEdgesAreKept) {
    GameHarness game;
    Prefs& prefs = game.engine().prefs;
    prefs.SetFloat("money", 0);
    // The counterpart of the rows with 0, which fall back to 10: however small, a positive target
    // is kept.
    prefs.SetFloat("followersToLevelUp", 1e-3f);
    prefs.SetFloat("likeMax", std::numeric_limits<float>::max());
    prefs.SetInt("level", std::numeric_limits<int>::max());
    prefs.SetInt("PlayerAvatar", 0);
    game.Step(1);
    EXPECT_TRUE(Warnings(game).empty()) << ::testing::PrintToString(Warnings(game));
    EXPECT_EQ(game.state().followersToLevelUp, 1e-3f);
    EXPECT_EQ(game.state().likeMax, std::numeric_limits<float>::max());
    EXPECT_EQ(game.state().level, std::numeric_limits<int>::max());
}

TEST(EditedStore, NumbersGrownPastTheLargestFloatAreSavedAsNumbers) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    // Infinity has a nearest finite number and is stored as the largest float; NaN has none, so
    // followersToLevelUp returns to its default of 10.
    s.money = std::numeric_limits<float>::infinity();
    s.followersToLevelUp = std::numeric_limits<float>::quiet_NaN();
    s.Save();
    game.engine().files.writer().WaitForAll();
    const std::string text = ReadText(game.engine().prefs.Path());
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().money, std::numeric_limits<float>::max());
    EXPECT_EQ(game.state().followersToLevelUp, 10);
    // No warning at the reload means the load found nothing to refuse: the bad numbers were dealt
    // with when saving.
    EXPECT_TRUE(Warnings(game).empty()) << ::testing::PrintToString(Warnings(game));
}

// ---- the save file's place taken by something else ---------------------------------------

TEST(SaveFileAFolder, IsNamedAsOneKeptAsideAndAFreshFileTakesItsPlace) {
    GameHarness game;
    PlayFiftyVideosAndQuit(game);
    const std::string path = SavePath(game);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // A file inside makes the folder worth keeping, and it is looked for again under the new name.
    std::ofstream(path + "/keep me") << "something of the player's";

    game.Restart();
    game.Step(1);
    EXPECT_TRUE(game.state().videos.empty());
    const auto warnings = Warnings(game);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find(path + " is a folder, not a file"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("kept as " + path + ".broken-1"), std::string::npos) << warnings[0];
    // The preferences still count 50 videos while the list is empty, yet the mismatch must not be
    // reported as if a readable file held none.
    for (const auto& w : warnings)
        EXPECT_EQ(w.find("holds 0 videos"), std::string::npos) << w;
    EXPECT_EQ(ReadText(path + ".broken-1/keep me"), "something of the player's");

    game.state().clickToCreateVideo();
    game.state().Save();
    game.engine().files.writer().WaitForAll();
    // The outcome of a background write is looked for in the log only after a further frame.
    game.Step(1);
    EXPECT_TRUE(game.engine().log.Contains("saved"));
    EXPECT_EQ(VideosOnDisk(game), 1u);
}

TEST(FailedSave, SaysWhyEachWriteFailed) {
    GameHarness game;
    game.Step(1);
    // Folders where the two files should be: a rename cannot put a file over them. (The first
    // frame wrote the preferences already.)
    std::filesystem::remove(game.engine().prefs.Path());
    // This makes the preference path itself a folder, with x inside it.
    std::filesystem::create_directories(game.engine().prefs.Path() + "/x");
    std::filesystem::create_directories(SavePath(game) + "/x");
    game.state().Save();
    game.engine().files.writer().WaitForAll();
    game.Step(1);
    EXPECT_FALSE(game.engine().log.Contains("saved"));
    // Both failures are expected in this one warning, so neither may hide the other.
    const std::string warning = game.engine().log.LastStartingWith("save failed");
    EXPECT_NE(warning.find("the preferences were not written (cannot rename"), std::string::npos)
        << warning;
    EXPECT_NE(warning.find("the videos were not written to " + SavePath(game)), std::string::npos)
        << warning;
    // This is the system's own text for the error of renaming a file onto a folder.
    EXPECT_NE(warning.find("Is a directory"), std::string::npos) << warning;
    for (const auto& entry : std::filesystem::directory_iterator(game.dataFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "a failed write leaves no temporary file: " << entry.path();
}

// ---- the level at its top ----------------------------------------------------------------

TEST(LevelAtItsTop, StaysThereThroughEveryKindOfLevelUp) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    // One more than this value would overflow a signed int, which is undefined behaviour in C++.
    s.level = std::numeric_limits<int>::max();
    // Meeting the target exactly is enough to set off a level-up in the next frame.
    s.currentFollows = s.followersToLevelUp;
    game.Step(1);
    EXPECT_EQ(s.level, std::numeric_limits<int>::max());
    EXPECT_EQ(s.currentFollows, 0) << "the rest of the level-up still happens";
    // The second way to a level-up is a direct call, made without filling currentFollows again.
    s.LevelStatus();
    EXPECT_EQ(s.level, std::numeric_limits<int>::max());
    s.Save();
    game.engine().files.writer().WaitForAll();
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().level, std::numeric_limits<int>::max());
}

}  // namespace
