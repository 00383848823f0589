/*
 * Checks how a JSON file is loaded, stored and, when spoilt, moved out of the way. Load parses the
 * file and passes the value to a checker; a missing file gives nothing quietly, while a bad one is
 * renamed and logged. The fixture builds a new JsonFile for each File() call, so what a test reads
 * back has come from disk.
 */
#include "platform/base/json_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

using Json = nlohmann::json;

// A file of the game's own shape: an object with a list of scores.
std::string Scores(const Json& value) {
    // An empty result accepts the value; other text ends up in the warning after "is". The object
    // test comes first because value() throws on anything else, and a missing key falls back to
    // null, which is not an array.
    return value.is_object() && value.value("scores", Json()).is_array() ? "" : "not a scores file";
}

class JsonFileTest : public ::testing::Test {
protected:
    JsonFileTest() : files(folder.path() + "/data", folder.path() + "/cache") {
        log.SetEcho(false);
    }

    std::string Path() const { return files.DataFolder() + "/scores.json"; }
    JsonFile File() { return JsonFile(files, log, Path(), "starting with none"); }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load.
    // It makes no folders, so the data folder must already exist.
    void Write(const std::string& text) { std::ofstream(Path()) << text; }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const Log::Entry& entry : log.Entries())
            if (entry.level == Log::Level::Warning) warnings.push_back(entry.text);
        return warnings;
    }

    // Declared before files, which is constructed from its path; members are built in this order.
    TempFolder folder;
    Log log;
    Files files;
};

TEST_F(JsonFileTest, NoFileIsNothingAndSaysNothing) {
    EXPECT_FALSE(File().Load(&Scores));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(JsonFileTest, AGoodFileIsItsValueAndStaysWhereItIs) {
    Write(R"({"scores": [1, 2]})");
    const auto value = File().Load(&Scores);
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["scores"], Json::array({1, 2}));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(ReadText(Path()), R"({"scores": [1, 2]})");
}

// A broken file and one of another shape are each put aside whole, with one warning that names
// the file, what is wrong, where it went and what the game does instead.
struct Spoilt {
    const char* name;
    const char* text;
    // The middle of the expected warning, between the path and "; kept as".
    const char* wrong;
};

class JsonFileSpoilt : public JsonFileTest, public ::testing::WithParamInterface<Spoilt> {};

TEST_P(JsonFileSpoilt, IsPutAsideWithOneWarning) {
    Write(GetParam().text);
    EXPECT_FALSE(File().Load(&Scores));
    EXPECT_EQ(ReadText(Path() + ".broken-1"), GetParam().text);
    EXPECT_FALSE(Files::Exists(Path()));
    // Comparing the whole list also fails on a second warning.
    EXPECT_EQ(Warnings(), std::vector<std::string>{Path() + " " + GetParam().wrong + "; kept as " +
                                                   Path() + ".broken-1, starting with none"});
}

INSTANTIATE_TEST_SUITE_P(Files, JsonFileSpoilt,
                         ::testing::Values(Spoilt{"NotJson", "{\"scores\": [1,",
                                                  "is not valid JSON"},
                                           Spoilt{"AnotherShape", "[1, 2]", "is not a scores file"},
                                           Spoilt{"Empty", "", "is not valid JSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JsonFileTest, AFaultInAnEntryPutsTheFileAsideToo) {
    // Passes Scores, which checks only that the list is an array. The bad entry is for the caller
    // to find, and PutAside lets it treat the file like one Load refused.
    Write(R"({"scores": ["x"]})");
    JsonFile file = File();
    ASSERT_TRUE(file.Load(&Scores));
    file.PutAside(Path() + " has a score that is no number");
    EXPECT_TRUE(Files::Exists(Path() + ".broken-1"));
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(JsonFileTest, AStoredValueReadsBackAndInvalidTextIsReplacedNotRefused) {
    // The name ends in a lead byte with nothing after it, which is not valid UTF-8; it reads back
    // as the three bytes of U+FFFD.
    ASSERT_TRUE(File().Store({{"scores", {1}}, {"name", std::string("caf\xC3")}}));
    const auto value = File().Load(&Scores);
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["scores"], Json::array({1}));
    EXPECT_EQ((*value)["name"], "caf\xEF\xBF\xBD");
}

}  // namespace
