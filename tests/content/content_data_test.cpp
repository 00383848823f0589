/*
 * Runs LoadContentData on folders built for the purpose and checks the data it returns or the
 * error text it leaves. A fixture test first writes its text files and sometimes one catalogue;
 * Load then adds the remaining catalogues, the sounds and a configuration, and calls the loader.
 * Whatever a test wants in the folder must therefore be written or assigned before Load. Fault
 * tests walk a table in one folder, spoiling one file per row, and look for both the expected
 * phrase and the file's name in the error. Two tests load the shipped folder directly instead.
 */
#include "content/content_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

// The smallest sound catalogue the game accepts: its two effects and one track.
constexpr const char* kSounds = R"({
  "effects": [{"name": "level_up", "clip": "sounds/level_up.wav", "volume": 0.9},
              {"name": "buy", "clip": "sounds/buy.wav", "pitch": 1.5, "loop": true}],
  "music": [{"name": "one", "clip": "music/one.ogg", "volume": 0.5, "pitch": 1, "loop": false}]
})";

// A content folder with the given text files, the game's own catalogues (its sounds the smallest
// the game accepts) and a configuration.
class ContentFolder : public ::testing::Test {
protected:
    // Writing a name again replaces the earlier file, which lets a table of cases reuse one
    // folder. The stream is a temporary, so it is closed, and its text on disk, before the loader
    // runs.
    void WriteText(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(folder.path() + "/data/texts");
        std::ofstream(folder.path() + "/data/texts/" + name) << json;
    }
    // A catalogue file of data/ in place of the shipped one; the others are the shipped ones.
    void WriteCatalogue(const std::string& name, const std::string& json) {
        // The copy comes first because it overwrites: done after the write, it would put the
        // shipped file back over the test's. It also mends what an earlier row spoiled, so a
        // deals.json row does not fail over the upgrades.json of the row before.
        CopyShippedCatalogues();
        std::ofstream(folder.path() + "/data/" + name) << json;
    }
    // The result is empty when the loader refuses the folder, and the reason is then in error.
    std::optional<ContentData> Load() {
        // Skipped once WriteCatalogue has copied, since another copy would overwrite the catalogue
        // under test with the shipped one.
        if (!cataloguesCopied_) CopyShippedCatalogues();
        // Comes after the copy and on each Load, so the sounds member decides what is in
        // sounds.json. A test of faulty sounds sets that member; a sounds.json passed to
        // WriteCatalogue would be lost here.
        std::ofstream(folder.path() + "/data/sounds.json") << sounds;
        std::ofstream(folder.path() + "/config.json") << R"({"autosaveSeconds": 7})";
        return LoadContentData(folder.path(), error);
    }

    // GoogleTest builds a new fixture for each test, so nothing here passes from one test to
    // another. Between the rows of a table it does persist, which is why the loops clear error.
    TempFolder folder;
    std::string sounds = kSounds;
    std::string error;

private:
    // The iterator does not go into subfolders, so the shipped data/texts stays behind and a test
    // sees only the texts it wrote. Overwriting has to be allowed, because copy_file otherwise
    // fails on the second copy into the same folder.
    void CopyShippedCatalogues() {
        cataloguesCopied_ = true;
        std::filesystem::create_directories(folder.path() + "/data");
        for (const auto& file :
             std::filesystem::directory_iterator(DefaultContentFolder() + "/data"))
            if (file.path().extension() == ".json")
                std::filesystem::copy_file(
                    file.path(), folder.path() + "/data/" + file.path().filename().string(),
                    std::filesystem::copy_options::overwrite_existing);
    }
    bool cataloguesCopied_ = false;
};

TEST_F(ContentFolder, TextsOfEveryAreaFileAreJoined) {
    // The "_about" entry holds a plain string, not a pair, and must be passed over: of the three
    // entries in the two JSON files, two count as texts.
    WriteText("a.json", R"({"_about": "notes", "a.one": ["One", "Jeden"]})");
    WriteText("b.json", R"({"b.two": ["Two", "Dwa"]})");
    // Parsing this file as JSON would fail the whole load, so the test also shows that the
    // extension decides what is read.
    WriteText("notes.txt", "not a text file");
    const auto content = Load();
    ASSERT_TRUE(content) << error;
    // The index picks from the pair in its written order: 0 is the English text, 1 the Polish.
    EXPECT_EQ(content->Text("a.one", 1), "Jeden");
    EXPECT_EQ(content->Text("b.two", 0), "Two");
    EXPECT_EQ(content->texts.size(), 2u) << "notes are not texts";
    EXPECT_EQ(content->config["autosaveSeconds"], 7);
}

TEST_F(ContentFolder, AFaultNamesTheFileAndTheEntry) {
    struct Case {
        std::string second;
        std::string expected;
    };
    // a.json stays sound while b.json takes a key already used in the other file, a pair with one
    // text, a pair of numbers, a list at the top, broken syntax, and a key repeated within one
    // object. JSON's grammar allows that last one, so the loader has to look for it itself.
    for (const Case& c : {Case{R"({"a.one": ["Again", "Znowu"]})", "entry \"a.one\" is already in"},
                          Case{R"({"b.two": ["English only"]})", "entry \"b.two\" must be"},
                          Case{R"({"b.two": [1, 2]})", "entry \"b.two\" must be"},
                          Case{"[\"not an object\"]", "b.json: not a JSON object"},
                          Case{"{broken", "b.json:1: not valid JSON: syntax error"},
                          Case{R"({"b.two": ["Two", "Dwa"], "b.two": ["2", "2"]})",
                               "b.json: \"b.two\" is given twice in one object"}}) {
        WriteText("a.json", R"({"a.one": ["One", "Jeden"]})");
        WriteText("b.json", c.second);
        // Without this, a message left by the row before could satisfy the searches below.
        error.clear();
        EXPECT_FALSE(Load()) << c.second;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("b.json"), std::string::npos) << error;
    }
}

// With no WriteText call, data/texts is never created, so the loader meets a missing folder rather
// than an empty one.
TEST_F(ContentFolder, NoTextFilesIsAnError) {
    EXPECT_FALSE(Load());
    EXPECT_NE(error.find("texts"), std::string::npos) << error;
}

// The two effects in kSounds leave out different settings: "level_up" gives only a volume, "buy"
// only a pitch and a loop. One load thus shows the defaults of volume 1, pitch 1 and no loop
// beside given values.
TEST_F(ContentFolder, SoundsComeWithTheirSettingsAndDefaults) {
    WriteText("a.json", R"({"a.one": ["One", "Jeden"]})");
    const auto content = Load();
    ASSERT_TRUE(content) << error;
    // Stops the test here on a wrong count, as the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(content->effects.size(), 2u);
    const Sound& levelUp = content->effects[0];
    EXPECT_EQ(levelUp.name, "level_up");
    EXPECT_EQ(levelUp.clip.path, "sounds/level_up.wav");
    EXPECT_FLOAT_EQ(levelUp.volume, 0.9f);
    EXPECT_FLOAT_EQ(levelUp.pitch, 1) << "pitch 1 when not given";
    EXPECT_FALSE(levelUp.loop);
    const Sound& buy = content->effects[1];
    EXPECT_FLOAT_EQ(buy.volume, 1) << "volume 1 when not given";
    EXPECT_FLOAT_EQ(buy.pitch, 1.5f);
    EXPECT_TRUE(buy.loop);
    ASSERT_EQ(content->music.size(), 1u);
    EXPECT_EQ(content->music[0].clip.path, "music/one.ogg");
}

TEST_F(ContentFolder, AFaultInTheSoundsNamesTheFileAndTheEntry) {
    struct Case {
        std::string sounds;
        std::string expected;
    };
    const std::string effects =
        R"("effects": [{"name": "level_up", "clip": "a.wav"}, {"name": "buy", "clip": "b.wav"}])";
    const std::string music = R"("music": [{"name": "one", "clip": "one.ogg"}])";
    const auto with = [](const std::string& a, const std::string& b) {
        return "{" + a + ", " + b + "}";
    };
    // Pairs the sound effects with the given music, so the fault can lie only in the music. The
    // argument goes between the list's brackets as it is and may hold several entries parted by
    // commas, as the row with two tracks named "one" does.
    const auto track = [&](const std::string& entry) {
        return with(effects, R"("music": [)" + entry + "]");
    };
    // Messages count entries from 1 and add the name once there is one. The type alone is not
    // enough: volume 1.5 and pitch 0 are numbers and still refused, while loop must be a true
    // boolean, not 1. The path "music/../../x.ogg" enters one folder and goes up two, ending above
    // its start.
    for (const Case& c : {
             Case{"{broken", "sounds.json:1: not valid JSON: syntax error"},
             Case{"{" + effects + "}", "\"music\" must be a list of at least one sound"},
             Case{with(effects, R"("music": [])"), "\"music\" must be a list of at least one"},
             Case{with(R"("effects": [{"name": "level_up", "clip": "a.wav"}])", music),
                  "effects entry \"buy\" is missing"},
             Case{track(R"({"clip": "one.ogg"})"), "music entry 1 needs a \"name\""},
             Case{track(R"("one")"), "music entry 1 needs a \"name\""},
             Case{track(R"({"name": "one"})"), "music entry 1 (\"one\") needs a \"clip\""},
             Case{track(R"({"name": "one", "clip": "/etc/passwd"})"), "not absolute"},
             Case{track(R"({"name": "one", "clip": "music/../../x.ogg"})"), "climb out"},
             Case{track(R"({"name": "one", "clip": "a.ogg", "volume": 1.5})"), "\"volume\""},
             Case{track(R"({"name": "one", "clip": "a.ogg", "volume": "loud"})"), "\"volume\""},
             Case{track(R"({"name": "one", "clip": "a.ogg", "pitch": 0})"), "\"pitch\""},
             Case{track(R"({"name": "one", "clip": "a.ogg", "loop": 1})"), "\"loop\""},
             Case{track(R"({"name": "one", "clip": "a.ogg"}, {"name": "one", "clip": "b.ogg"})"),
                  "music entry 2 (\"one\") has the name of an earlier entry"},
         }) {
        // Missing texts are a fault of their own, so a sound text file is needed for the load to
        // get as far as blaming the sounds.
        WriteText("a.json", R"({"a.one": ["One", "Jeden"]})");
        sounds = c.sounds;
        error.clear();
        EXPECT_FALSE(Load()) << c.sounds;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.sounds << "\n" << error;
        EXPECT_NE(error.find("sounds.json"), std::string::npos) << error;
    }
}

TEST(GameContent, TheShippedContentLoads) {
    std::string error;
    EXPECT_TRUE(LoadContentData(DefaultContentFolder(), error)) << error;
}

}  // namespace

namespace {

// A catalogue fault names the file and the entry, whatever is wrong with it.
TEST_F(ContentFolder, ACatalogueFaultNamesTheFileAndTheEntry) {
    const std::string row =
        R"({"upgradeName": ["Lamp", "Lampa"], "givesText": ["views", "wyśw."],
            "lockedText": ["Locked", "Zamknięte"], "upg": "perClick", "cost": 5,
            "clickPower": 1, "requiredLevel": 1})";
    const std::string sponsor =
        R"({"type": "AmountOfFollowers", "deal": 25, "name": ["Boltz", "Boltz"], "logo": "b"})";
    struct Case {
        std::string file;
        std::string json;
        std::string expected;
    };
    // Changes the first match in a copy, leaving the sound original for the next row. The searched
    // text must occur exactly as written, spaces included: otherwise find returns npos and replace
    // throws std::out_of_range.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // A cost of -5 or 1e300 is a well-formed JSON number, yet gets the same message as a missing
    // one. Repeats are judged by the English text: the two "Hi!" comments differ in Polish and the
    // second is still refused.
    for (const Case& c : {
             Case{"upgrades.json", R"({"rows": []})", "\"rows\" must be a list"},
             Case{"upgrades.json", R"({"rows": [)" + row + "," + row + "]}",
                  "row 2 has the English name \"Lamp\""},
             Case{"upgrades.json", R"({"rows": [)" + replaced(row, "perClick", "perMinute") + "]}",
                  "row 1 needs \"upg\""},
             Case{"upgrades.json",
                  R"({"rows": [)" + replaced(row, "\"cost\": 5", "\"cost\": -5") + "]}",
                  "row 1 needs a number \"cost\""},
             Case{"upgrades.json",
                  R"({"rows": [)" + replaced(row, "\"cost\": 5", "\"cost\": 1e300") + "]}",
                  "row 1 needs a number \"cost\""},
             Case{"upgrades.json",
                  R"({"rows": [)" +
                      replaced(row, "\"requiredLevel\": 1", "\"requiredLevel\": 1.5") + "]}",
                  "row 1 needs a whole number \"requiredLevel\""},
             Case{"upgrades.json",
                  R"({"rows": [)" + replaced(row, R"(["Lamp", "Lampa"])", R"(["Lamp"])") + "]}",
                  "row 1 needs \"upgradeName\""},
             Case{"deals.json", R"({"sponsors": "none"})", "\"sponsors\" must be a list"},
             Case{"deals.json",
                  R"({"sponsors": [)" + sponsor + "," +
                      replaced(sponsor, "AmountOfFollowers", "FreeMoney") + "]}",
                  "sponsor 2 needs \"type\""},
             Case{"deals.json",
                  R"({"sponsors": [)" + replaced(sponsor, "\"deal\": 25", "\"deal\": 0") + "]}",
                  "sponsor 1 needs a number \"deal\""},
             Case{"deals.json", R"({"sponsors": [)" + replaced(sponsor, "\"b\"", "\"\"") + "]}",
                  "sponsor 1 needs a text \"logo\""},
             Case{"deals.json", "{broken", "deals.json:1: not valid JSON: syntax error"},
             Case{"deals.json", R"({"sponsors": [)" + sponsor + "," + sponsor + "]}",
                  "sponsor 2 has the English name \"Boltz\" of an earlier sponsor"},
             Case{"deals.json",
                  R"({"sponsors": [)" +
                      replaced(sponsor, "\"deal\": 25", "\"deal\": 25, \"deal\": 9") + "]}",
                  "deals.json: \"deal\" is given twice in one object"},
             Case{"commenters.json",
                  R"({"commenters": [{"username": "ola", "avatar": "commenters/01"},
                                     {"username": "ola", "avatar": "commenters/02"}]})",
                  "commenter 2 must have a \"username\" of 1 to 24 characters, no earlier"},
             Case{"comments.json", R"({"comments": [["Hi!", "Cześć!"], ["Hi!", "Hej!"]]})",
                  "comment 2 must be [English, Polish] texts"},
         }) {
        WriteText("a.json", R"({"a.one": ["One", "Jeden"]})");
        WriteCatalogue(c.file, c.json);
        error.clear();
        EXPECT_FALSE(Load()) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
}

// Lower bounds let the catalogues grow without touching this test, while a loss below 6 upgrades
// or 8 sponsors fails it.
TEST(GameContent, TheShippedCataloguesHoldTheUpgradeRowsAndTheSponsors) {
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    ASSERT_TRUE(content) << error;
    EXPECT_GE(content->upgrades.size(), 6u);
    EXPECT_GE(content->sponsors.size(), 8u);
}

}  // namespace
