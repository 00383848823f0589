// The share of a video card: after the frame is drawn, the whole screen goes to
// "shared img.png" in the cache folder, replacing the last one, and only then to the sheet.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/png.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "services/share_button.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace {

class ShareTest : public ::testing::Test {
protected:
    ShareTest() {
        game.Step(1);
        game.state().clickToCreateVideo();
        game.Step(2);
    }
    std::string SharedFile() {
        return Files::Join(game.engine().files.CacheFolder(), "shared img.png");
    }
    void ShareFromTheCard() { game.scene().FindComponent<VideoObject>()->ClickShare(); }
    const std::vector<ShareRequest>& Shares() { return game.engine().shareSheet.shares(); }

    GameHarness game;
};

TEST_F(ShareTest, TheCardSharesTheScreenshotWithTheMessageAfterTheFrame) {
    ShareFromTheCard();
    EXPECT_FALSE(Files::Exists(SharedFile()));  // not before the end of the frame
    EXPECT_TRUE(Shares().empty());
    game.Step(1);

    ASSERT_EQ(Shares().size(), 1u);
    const ShareRequest& share = Shares()[0];
    EXPECT_EQ(share.subject, "Zumbly Clicker");
    EXPECT_EQ(share.text, "Twoj older na rowerku. Pozdrawiam");
    EXPECT_EQ(share.title, "Twoj older na rowerku. Pozdrawiam");
    EXPECT_EQ(share.files, std::vector<std::string>{SharedFile()});
    const auto bytes = Files::Read(SharedFile());
    ASSERT_TRUE(bytes);
    std::string why;
    const auto picture = DecodePng(*bytes, why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);

    // The sheet read the file it was given: its overlay shows the picture and the texts.
    game.Step(1);
    EXPECT_TRUE(game.scene().Find("ShareOverlay")->activeSelf());
    EXPECT_EQ(game.TextOf("ShareMessage"), share.text);
    EXPECT_EQ(game.TextOf("SharePath"), SharedFile());
    const auto* preview = game.scene().Find("SharePicture")->GetComponent<RawImage>();
    ASSERT_NE(preview->texture->picture(), nullptr);
    EXPECT_EQ(preview->texture->picture()->width, 1080 / LocalShareSheet::kPreviewDivisor);
    EXPECT_FALSE(game.engine().log.Contains("the shared picture cannot be shown"));
}

TEST_F(ShareTest, ASecondShareReplacesTheFileBeforeTheSheetOpensAgain) {
    ShareFromTheCard();
    game.Step(2);
    // Whatever stands there now is replaced, not kept or appended to.
    ASSERT_TRUE(game.engine().files.Replace(SharedFile(), std::string_view("an older picture")));
    game.scene().FindComponent<ShareButton>()->shareMassage = "Second";
    ShareFromTheCard();
    game.Step(1);
    ASSERT_EQ(Shares().size(), 2u);
    EXPECT_EQ(Shares()[1].text, "Second");
    std::string why;
    const auto bytes = Files::Read(SharedFile());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(DecodePng(*bytes, why)) << why;
    // Only the one file: no temporary copy left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.engine().files.CacheFolder()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(ShareTest, AFileThatCannotBeWrittenSharesNothing) {
    std::filesystem::create_directory(SharedFile());
    ShareFromTheCard();
    game.Step(2);
    EXPECT_TRUE(Shares().empty());
    bool warned = false;
    for (const auto& entry : game.engine().log.Entries())
        warned |= entry.level == Log::Level::Warning &&
                  entry.text.find("shared img.png") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(ShareTest, TheOverlayCopiesThePathAndOpensTheFolder) {
    ShareFromTheCard();
    game.Step(2);
    ASSERT_TRUE(game.Press("ShareCopyPath"));
    EXPECT_EQ(game.engine().shareSheet.copied(), std::vector<std::string>{SharedFile()});
    ASSERT_TRUE(game.Press("ShareOpenFolder"));
    EXPECT_EQ(game.engine().shareSheet.foldersOpened(),
              std::vector<std::string>{game.engine().files.CacheFolder()});
    EXPECT_TRUE(game.browser().opened.empty());  // a folder is no web address
    ASSERT_TRUE(game.Press("ShareClose"));
    EXPECT_FALSE(game.scene().Find("ShareOverlay")->activeSelf());
}

}  // namespace
