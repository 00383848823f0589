/*
 * Runs LoadContentData against real folders on disk, once as the game has them and then with a
 * damaged catalogue. The default folder must load and offer enough distinct video types, the first
 * open at level 0. The parameterized cases copy that folder, overwrite its videos.json with a
 * faulty text and require the load to fail. The error text that comes back must name both the file
 * and the entry or field at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_data.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(VideoTypes, TheGamesCatalogueOffersAtLeastTwelveTypesEachWithItsOwnClipAndThumbnail) {
    std::string error;
    const auto content = LoadContentData(DefaultContentFolder(), error);
    // Stops the test on a failed load, since the next line dereferences the content.
    ASSERT_TRUE(content) << error;
    const auto& types = content->videoTypes;
    ASSERT_GE(types.size(), 12u);
    for (size_t i = 0; i < types.size(); ++i)
        for (size_t j = i + 1; j < types.size(); ++j) {
            EXPECT_NE(types[i].video, types[j].video);
            EXPECT_NE(types[i].frame, types[j].frame);
        }
    EXPECT_EQ(types[0].requiredLevel, 0) << "a new player can publish";
}

// A copy of the game's content folder with data/videos.json replaced.
class BrokenCatalogue : public ::testing::TestWithParam<std::pair<std::string, std::string>> {
protected:
    // The whole folder is copied so that the catalogue is the one thing that differs from a
    // loadable set. Call it once per test: the copy has no overwrite option, so a second one into
    // the same folder would throw.
    std::string Load(const std::string& catalogue) {
        namespace fs = std::filesystem;
        fs::copy(DefaultContentFolder(), folder.path() + "/content", fs::copy_options::recursive);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it.
        std::ofstream(folder.path() + "/content/data/videos.json") << catalogue;
        std::string error;
        EXPECT_FALSE(LoadContentData(folder.path() + "/content", error));
        return error;
    }
    TempFolder folder;
};

TEST_P(BrokenCatalogue, NamesTheFileAndTheEntry) {
    const auto& [catalogue, expected] = GetParam();
    const std::string error = Load(catalogue);
    EXPECT_NE(error.find("videos.json"), std::string::npos) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
}

// A complete entry to stand before a faulty one. With 7 after it the error must say "video type
// 2", which shows that entries are counted from 1.
constexpr const char* kGood =
    R"({"video": "clips/clip1.mp4", "frame": "thumb1", "requiredLevel": 0, "creditsLink": "x"})";

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogue,
    ::testing::Values(
        std::pair<std::string, std::string>{"not json", "videos.json:1: not valid JSON"},
        std::pair<std::string, std::string>{R"({"types": []})", "\"types\""},
        std::pair<std::string, std::string>{R"({"types": [)" + std::string(kGood) + R"(, 7]})",
                                            "video type 2"},
        std::pair<std::string, std::string>{
            R"({"types": [{"frame": "a", "requiredLevel": 0, "creditsLink": "x"}]})",
            "video type 1 needs a text \"video\""},
        std::pair<std::string, std::string>{
            R"({"types": [{"video": "v", "frame": "a", "requiredLevel": 1.5, "creditsLink": "x"}]})",
            "\"requiredLevel\""},
        std::pair<std::string, std::string>{
            R"({"types": [{"video": "v", "frame": "a", "requiredLevel": 0, "creditsLink": "x", "videoSize": [0, 1920]}]})",
            "\"videoSize\""}));

}  // namespace
