#include "content/content_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

// A content folder with the given text files, the game's own catalogues and a configuration.
class ContentFolder : public ::testing::Test {
protected:
    void WriteText(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(folder.path() + "/data/texts");
        std::ofstream(folder.path() + "/data/texts/" + name) << json;
    }
    // A catalogue file of data/, replacing the shipped one.
    void WriteCatalogue(const std::string& name, const std::string& json) {
        CopyShippedCatalogues();
        std::ofstream(folder.path() + "/data/" + name) << json;
    }
    std::optional<ContentData> Load() {
        CopyShippedCatalogues();
        std::ofstream(folder.path() + "/config.json") << R"({"autosaveSeconds": 7})";
        return LoadContentData(folder.path(), error);
    }

    TempFolder folder;
    std::string error;

private:
    void CopyShippedCatalogues() {
        if (cataloguesCopied_) return;
        cataloguesCopied_ = true;
        std::filesystem::create_directories(folder.path() + "/data");
        for (const auto& file :
             std::filesystem::directory_iterator(DefaultContentFolder() + "/data"))
            if (file.path().extension() == ".json")
                std::filesystem::copy_file(
                    file.path(), folder.path() + "/data/" + file.path().filename().string());
    }
    bool cataloguesCopied_ = false;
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
