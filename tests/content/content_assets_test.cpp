// The files the catalogues name, looked for in an assets folder: the build's own holds every
// one; a folder made of the same files less one names that one, its catalogue and its entry.
#include "content/content_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace {

std::optional<ContentData> Shipped() {
    std::string error;
    auto content = LoadContentData(DefaultContentFolder(), error);
    EXPECT_TRUE(content) << error;
    return content;
}

TEST(ContentAssets, TheBuildMakesEveryFileTheCataloguesName) {
    const auto content = Shipped();
    ASSERT_TRUE(content);
    EXPECT_EQ(MissingAsset(*content, DefaultContentFolder(), ZUMBLY_ASSETS_DIR), "");
}

struct LeftOut {
    const char* file;
    const char* named;  // how the fault names its catalogue and entry
};

// A copy of the files the catalogues name, empty, less the one left out.
class AssetsLessOne : public testing::TestWithParam<LeftOut> {};

TEST_P(AssetsLessOne, NamesTheCatalogueTheEntryAndTheFile) {
    const auto content = Shipped();
    ASSERT_TRUE(content);
    TempFolder folder;
    std::vector<std::string> files;
    for (const auto& type : content->videoTypes) {
        files.push_back(type.video);
        files.push_back("sprites/" + type.frame + ".png");
    }
    for (const auto& user : content->users)
        files.push_back("sprites/" + user.Avatar + ".png");
    for (const auto& sponsor : content->sponsors)
        files.push_back("sprites/" + sponsor.logo + ".png");
    for (const auto* sounds : {&content->effects, &content->music})
        for (const auto& sound : *sounds)
            files.push_back(sound.clip.path);
    const std::string leftOut = GetParam().file;
    ASSERT_NE(std::find(files.begin(), files.end(), leftOut), files.end()) << leftOut;
    for (const std::string& file : files) {
        if (file == leftOut) continue;
        const std::filesystem::path path = folder.path() + "/" + file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream{path};
    }
    EXPECT_EQ(MissingAsset(*content, DefaultContentFolder(), folder.path()),
              DefaultContentFolder() + "/data/" + GetParam().named + " needs " + folder.path() +
                  "/" + leftOut + ", which is not there");
}

INSTANTIATE_TEST_SUITE_P(
    Files, AssetsLessOne,
    testing::Values(LeftOut{"clips/clip12.mp4", "videos.json: video type 12 (clips/clip12.mp4)"},
                    LeftOut{"sprites/thumb3.png", "videos.json: video type 3 (clips/clip3.mp4)"},
                    LeftOut{"sprites/commenters/24.png",
                            "commenters.json: commenter 24 (kacper.laughs)"},
                    LeftOut{"sprites/logo_waverly.png", "deals.json: sponsor 15 (Waverly Records)"},
                    LeftOut{"sounds/level_up.wav", "sounds.json: sound \"level_up\""}));

}  // namespace
