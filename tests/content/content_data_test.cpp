#include "content/content_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

// A content folder with the given text files and a configuration.
class ContentFolder : public ::testing::Test {
protected:
    void WriteText(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(folder.path() + "/data/texts");
        std::ofstream(folder.path() + "/data/texts/" + name) << json;
    }
    // The texts under test, with the shipped catalogues beside them.
    std::optional<ContentData> Load() {
        std::filesystem::create_directories(folder.path() + "/data");
        for (const auto& entry :
             std::filesystem::directory_iterator(DefaultContentFolder() + "/data"))
            if (entry.path().extension() == ".json")
                std::filesystem::copy_file(
                    entry.path(), folder.path() + "/data/" + entry.path().filename().string(),
                    std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder.path() + "/config.json") << R"({"autosaveSeconds": 7})";
        // The catalogue of video types every content folder has.
        std::ofstream(folder.path() + "/data/videos.json")
            << R"({"types": [{"video": "clips/clip1.mp4", "frame": "thumb1", "requiredLevel": 0,
                             "videoSize": [1080, 1920], "creditsLink": "https://example.org"}]})";
        return LoadContentData(folder.path(), error);
    }

    TempFolder folder;
    std::string error;
};

TEST_F(ContentFolder, TextsOfEveryAreaFileAreJoined) {
    WriteText("a.json", R"({"_about": "notes", "a.one": ["One", "Jeden"]})");
    WriteText("b.json", R"({"b.two": ["Two", "Dwa"]})");
    WriteText("notes.txt", "not a text file");
    const auto content = Load();
    ASSERT_TRUE(content) << error;
    EXPECT_EQ(content->Text("a.one", 1), "Jeden");
    EXPECT_EQ(content->Text("b.two", 0), "Two");
    EXPECT_EQ(content->texts.size(), 2u) << "notes are not texts";
    EXPECT_EQ(content->ConfigNumber("autosaveSeconds", 10), 7);
}

TEST_F(ContentFolder, AFaultNamesTheFileAndTheEntry) {
    struct Case {
        std::string second;
        std::string expected;
    };
    for (const Case& c : {Case{R"({"a.one": ["Again", "Znowu"]})", "entry \"a.one\" is already in"},
                          Case{R"({"b.two": ["English only"]})", "entry \"b.two\" must be"},
                          Case{R"({"b.two": [1, 2]})", "entry \"b.two\" must be"},
                          Case{"[\"not an object\"]", "b.json: not a JSON object"},
                          Case{"{broken", "b.json: not a JSON object"}}) {
        WriteText("a.json", R"({"a.one": ["One", "Jeden"]})");
        WriteText("b.json", c.second);
        error.clear();
        EXPECT_FALSE(Load()) << c.second;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find("b.json"), std::string::npos) << error;
    }
}

TEST_F(ContentFolder, NoTextFilesIsAnError) {
    EXPECT_FALSE(Load());
    EXPECT_NE(error.find("texts"), std::string::npos) << error;
}

TEST(GameContent, TheShippedContentLoads) {
    std::string error;
    EXPECT_TRUE(LoadContentData(DefaultContentFolder(), error)) << error;
}

}  // namespace
