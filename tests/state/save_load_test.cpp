#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/base/background_writer.h"
#include "platform/core/input.h"
#include "platform/core/ui.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/progress_files.h"
#include "state/progress_replacement.h"
#include "state/save_file.h"
#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"
#include "videos/video_handler.h"

namespace {

std::string SavePath(GameHarness& game) {
    return Files::Join(game.engine().files.DataFolder(), "data");
}

// Lets the save's writes reach the disk and the game hear of it.
void FinishWrites(GameHarness& game) {
    // The order matters: "saved" is logged by the frame after the writes have landed, so a step
    // taken before the wait could miss it.
    game.engine().files.writer().WaitForAll();
    game.Step(1);
}

// The warnings of the game, less the music player's note of every track it draws.
int Warnings(GameHarness& game) {
    int count = 0;
    for (const auto& e : game.engine().log.Entries())
        count += e.level == Log::Level::Warning && e.text != "random clip";
    return count;
}

// The warnings in the order they were written.
std::vector<std::string> WarningTexts(GameHarness& game) {
    // Unlike Warnings, this keeps "random clip", so front() and back() also see the music player's
    // notes.
    std::vector<std::string> texts;
    for (const auto& e : game.engine().log.Entries())
        if (e.level == Log::Level::Warning) texts.push_back(e.text);
    return texts;
}

TEST(FirstStart, GivesEveryDefaultAndTheGiftOnce) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    EXPECT_EQ(s.money, 25);
    // The gift leaves a mark in the prefs, apart from the money itself, so spending the money does
    // not bring the gift back.
    EXPECT_EQ(game.engine().prefs.GetInt("tookMoney"), 1);
    EXPECT_TRUE(s.videos.empty());
    EXPECT_EQ(s.clickPower, 1);
    EXPECT_EQ(s.clickPowerPerSec, 0);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.followersToLevelUp, 10);
    EXPECT_EQ(s.likeMax, 10);
    EXPECT_EQ(s.commentsMax, 50);
    EXPECT_EQ(s.sharesMax, 200);
    EXPECT_EQ(s.followersMax, 300);
    EXPECT_EQ(Warnings(game), 0);

    s.Save();
    s.money = 100;  // not saved: the next start sees 25 and no second gift
    game.Restart();
    game.Step(1);
    // 100 would mean the unsaved value leaked through, and 50 would mean the gift was added again
    // to the saved 25.
    EXPECT_EQ(game.state().money, 25);
}

TEST(SaveAndLoad, GiveBackEveryNumberAndEveryRecordInOrder) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    s.money = 1234.75f;
    s.clickPower = 7.5f;
    s.clickPowerPerSec = 3;
    s.level = 4;
    s.followers = 901.25f;
    // 33 stays below the threshold of 80, so the first frame after the restart raises no level and
    // changes none of the saved numbers.
    s.currentFollows = 33;
    s.followersToLevelUp = 80;
    // The caps are those of level 4, three raises by a quarter: 10 x 1.25 x 1.25 x 1.25 =
    // 19.53125. They are exact in binary, as are the other fractions here, so the loaded values
    // can be compared with EXPECT_EQ.
    s.likeMax = 19.53125f;
    s.commentsMax = 97.65625f;
    s.sharesMax = 390.625f;
    s.followersMax = 585.9375f;
    s.PlayerName = "Łucja";
    s.PlayerBio = "Gotuję, tańczę, śpiewam";
    s.PlayerInstagram = "lucja.insta";
    s.PlayerYoutube = "LucjaTube";
    s.PlayerAvatar = 3;
    // Both differ from their starting values of 0.5 and 1, or the check that they are not stored
    // would prove nothing.
    s.eCPM = 2.5f;
    s.multiplier = 4;
    s.CreateVideo(0, 1.5f, 2, 3, 400, "pierwszy film: zażółć gęślą jaźń", 300);
    s.CreateVideo(2, 0, 0, 0, 0, "", 0);
    // 20000 is above 16383, the longest string whose length fits two bytes in the .NET binary
    // format, so this one needs a three-byte length.
    s.CreateVideo(1, 9, 8, 7, 6, std::string(20000, 'x'), 5);
    // CreateVideo was given an empty text. Resetting it makes the description absent, which the
    // comparison after loading tells apart from empty.
    s.videos[1].Description.reset();  // a record without a description
    s.videos[2].IsFollowed = true;
    const auto saved = s.videos;
    s.Save();
    EXPECT_FALSE(game.engine().log.Contains("saved")) << "said before the writes are done";
    FinishWrites(game);
    EXPECT_TRUE(game.engine().log.Contains("saved"));

    game.Restart();
    game.Step(1);
    SaveScript& l = game.state();
    EXPECT_EQ(l.money, 1234.75f);
    EXPECT_EQ(l.clickPower, 7.5f);
    EXPECT_EQ(l.clickPowerPerSec, 3);
    EXPECT_EQ(l.level, 4);
    EXPECT_EQ(l.followers, 901.25f);
    EXPECT_EQ(l.currentFollows, 33);
    EXPECT_EQ(l.followersToLevelUp, 80);
    EXPECT_EQ(l.likeMax, 19.53125f);
    EXPECT_EQ(l.commentsMax, 97.65625f);
    EXPECT_EQ(l.sharesMax, 390.625f);
    EXPECT_EQ(l.followersMax, 585.9375f);
    EXPECT_EQ(l.PlayerName, "Łucja");
    EXPECT_EQ(l.PlayerBio, "Gotuję, tańczę, śpiewam");
    EXPECT_EQ(l.PlayerInstagram, "lucja.insta");
    EXPECT_EQ(l.PlayerYoutube, "LucjaTube");
    EXPECT_EQ(l.PlayerAvatar, 3);
    // Each card adds the gain per second to its video at once, on the first frame.
    auto expected = saved;
    // The gain is the saved clickPowerPerSec of 3, so the first record's 300 views not yet
    // withdrawn come back as 303. Without this the lists would differ although the load was right.
    for (Video& video : expected) {
        video.Views += 3;
        video.ViewsUnWithdrawed += 3;
    }
    EXPECT_EQ(l.videos, expected);
    // Neither is stored: every start begins from them.
    EXPECT_EQ(l.eCPM, 0.5f);
    EXPECT_EQ(l.multiplier, 1);
}

TEST(AutoSave, OnTheWriterThreadSaysSavedOnceBothWritesLanded) {
    GameHarness game(1, 1080, 1920, /*backgroundWrites=*/true);
    game.Step(1);
    game.state().money = 321;
    game.state().clickToCreateVideo();
    game.state().Save();
    // This waits without stepping, unlike FinishWrites, to look at the moment when the files are
    // written but no frame has run since.
    game.engine().files.writer().WaitForAll();
    EXPECT_FALSE(game.engine().log.Contains("saved")) << "the frame loop hears of it next frame";
    game.Step(1);
    EXPECT_TRUE(game.engine().log.Contains("saved"));
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().money, 321);
    EXPECT_EQ(game.state().videos.size(), 1u);
}

// The save holds the records as they were when it was asked for, even when the writer's
// thread gets to them only after the next frames changed them.
TEST(AutoSave, WritesTheRecordsAsTheyWereAtTheSave) {
    GameHarness game(1, 1080, 1920, /*backgroundWrites=*/true);
    game.Step(1);
    SaveScript& s = game.state();
    s.CreateVideo(2, 10, 3, 1, 250, "kot 🐈", 250);
    s.CreateVideo(3, 20, 6, 2, 500, "pies", 500);
    // The copy is taken before Save and put in a vector, the type ReadVideoList's result is
    // compared with.
    const std::vector<Video> saved(s.videos.begin(), s.videos.end());
    s.Save();
    // The next frame's changes, made while the write may still be under way.
    s.videos[0].Likes = 999;
    // Together the changes touch a number in place, a text that outgrows its old storage, and the
    // length of the list. A save that still shared any of these with the live records could show
    // it in the file.
    s.videos[1].Description = "zmieniony opis, znacznie dłuższy niż poprzedni";
    s.CreateVideo(4, 1, 1, 1, 1, "nowy", 1);
    FinishWrites(game);
    const auto bytes = Files::Read(SavePath(game));
    ASSERT_TRUE(bytes);
    // The file is parsed directly instead of through a restart, because the third video has
    // already raised the stored count to 3 while the file should hold 2.
    const auto read = ReadVideoList(*bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    EXPECT_EQ(read.value(), saved);
}

// A save in a form only another .NET writer uses (old Mono writes two nulls as two records)
// takes no fast path, and still loads, record for record.
TEST(SaveAndLoad, AFileInAnotherWritersFormLoadsThroughTheGeneralReader) {
    GameHarness game;
    game.Step(1);
    game.state().CreateVideo(2, 10, 3, 1, 250, "kot", 250);
    game.state().CreateVideo(3, 20, 6, 2, 500, "pies", 500);
    // The gain per second is still 0 here, so the first frame after loading leaves the records
    // equal to this copy.
    const std::vector<Video> saved(game.state().videos.begin(), game.state().videos.end());
    game.state().Save();
    FinishWrites(game);
    auto bytes = *Files::Read(SavePath(game));
    const std::vector<uint8_t> twoNulls = {0x09, 0x05, 0x00, 0x00, 0x00, 0x0D, 0x02};
    const auto at = std::search(bytes.begin(), bytes.end(), twoNulls.begin(), twoNulls.end());
    // Without a match the writes below would go past the end of the bytes, so the test has to stop
    // here.
    ASSERT_NE(at, bytes.end());
    at[5] = 0x0A;  // ObjectNull, twice
    // Two bytes replace two bytes, so the file keeps its length and nothing after them moves.
    at[6] = 0x0A;
    // This proves that the fast reader refuses the file, so the load after the restart has to go
    // through the general one.
    ASSERT_FALSE(ReadOwnVideoList(bytes).has_value());
    ASSERT_TRUE(game.engine().files.Replace(SavePath(game), bytes));
    game.Restart();
    game.Step(1);
    EXPECT_EQ(std::vector<Video>(game.state().videos.begin(), game.state().videos.end()), saved);
    EXPECT_EQ(Warnings(game), 0);
}

// Compares the whole text, so a longer entry that merely contains "saved" is not counted.
int Saves(GameHarness& game) {
    int n = 0;
    for (const auto& e : game.engine().log.Entries())
        n += e.text == "saved";
    return n;
}

TEST(AutoSave, RunsWhenItsTimerRunsOutAndStartsAgain) {
    GameHarness game;
    game.Step(1);
    SaveScript& s = game.state();
    const auto saves = [&] { return Saves(game); };
    s.money = 77;
    game.Step(9 * 10, 0.1f);  // 9 s: the period is 10 s
    EXPECT_EQ(saves(), 0);
    EXPECT_FALSE(Files::Exists(SavePath(game)));
    // The checks fall at about 9, 11 and 21 s, a second away from the expected saves at 10 and 20
    // s. That margin absorbs rounding in the summed frame times and the extra frames of
    // FinishWrites.
    game.Step(2 * 10, 0.1f);
    FinishWrites(game);
    EXPECT_EQ(saves(), 1);
    EXPECT_TRUE(Files::Exists(SavePath(game)));
    game.Step(10 * 10, 0.1f);
    FinishWrites(game);
    EXPECT_EQ(saves(), 2);
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().money, 77);
}

// A quit (the window closed, a script's "quit", the page hidden) stores what the autosave has
// not: the video published a moment ago and the money since, written at once as in a script or
// on the writer's thread as in the window.
class QuitBeforeTheAutosave : public testing::TestWithParam<bool> {};

TEST_P(QuitBeforeTheAutosave, KeepsTheVideoJustPublished) {
    GameHarness game(1, 1080, 1920, /*backgroundWrites=*/GetParam());
    game.Step(1);
    game.scene().Find("Vids")->GetComponent<VideoHandler>()->VideoIn();
    game.Step(1);
    ASSERT_TRUE(
        game.engine().input.Press(*game.scene().FindAll("ChooseVid")[0]->GetComponent<Button>()));
    game.scene().Find("DescriptionInput")->GetComponent<InputField>()->SetTextAsTyped("tuż przed");
    game.Step(1);
    ASSERT_TRUE(game.Press("PublishButton"));
    game.Step(40);
    ASSERT_EQ(game.state().videos.size(), 1u);
    game.state().money = 88;
    ASSERT_EQ(Saves(game), 0) << "the autosave came first: nothing shows the quit's save";

    game.engine().Quit();
    EXPECT_EQ(Saves(game), 1);
    game.Restart();
    game.Step(1);
    ASSERT_EQ(game.state().videos.size(), 1u);
    EXPECT_EQ(game.state().videos[0].Description, "tuż przed");
    EXPECT_EQ(game.state().money, 88);
    EXPECT_EQ(Warnings(game), 0) << WarningTexts(game).front();
}

// A progress put in place is what the next scene, and the next start, reads: a quit before the
// reload does not write the state it replaced over it.
TEST_P(QuitBeforeTheAutosave, LeavesAProgressPutInPlaceForTheReloadAsItIs) {
    GameHarness game(1, 1080, 1920, /*backgroundWrites=*/GetParam());
    game.Step(1);
    game.state().money = 5;
    game.state().clickToCreateVideo();
    game.state().Save();
    FinishWrites(game);
    std::string why;
    const auto five = ReadProgressFiles(game.engine().files.DataFolder(), why);
    ASSERT_TRUE(five) << why;
    game.state().money = 99;
    game.state().clickToCreateVideo();
    ASSERT_TRUE(ReplaceProgress(game.scene(), *five));
    game.engine().Quit();
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().money, 5);
    EXPECT_EQ(game.state().videos.size(), 1u);
}

// A quit before the first frame, when nothing was loaded yet, leaves the stored game as it is.
TEST_P(QuitBeforeTheAutosave, BeforeTheFirstFrameWritesNothingOverTheStoredGame) {
    GameHarness game(1, 1080, 1920, /*backgroundWrites=*/GetParam());
    game.Step(1);
    game.state().money = 70;
    game.state().clickToCreateVideo();
    game.state().Save();
    FinishWrites(game);
    game.Restart();
    game.engine().Quit();
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().money, 70);
    EXPECT_EQ(game.state().videos.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Writes, QuitBeforeTheAutosave, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnTheWriter" : "AtOnce"; });

TEST(AutoSave, TakesItsPeriodFromTheConfiguration) {
    GameHarness game;
    game.SetConfig("autosaveSeconds", 3);
    game.Step(25, 0.1f);  // 2.5 s
    FinishWrites(game);
    EXPECT_EQ(Saves(game), 0);
    game.Step(15, 0.1f);  // 4 s
    FinishWrites(game);
    EXPECT_EQ(Saves(game), 1);
    // With a period of 3 s the saves fall at about 3 and 6 s, so two are due by 7 s. The usual 10
    // s would have given none.
    game.Step(30, 0.1f);  // 7 s
    FinishWrites(game);
    EXPECT_EQ(Saves(game), 2);
}

TEST(LoadMendsTheCount, AVideoPublishedAndTheSceneReloadedBeforeTheNextSave) {
    GameHarness game;
    game.Step(1);
    game.state().CreateVideo(0, 0, 0, 0, 10, "saved one", 0);
    game.state().Save();
    game.state().CreateVideo(1, 0, 0, 0, 0, "not saved yet", 0);  // the count is stored at once
    // Puts the count of 2 on disk without writing the list again, so the next start finds two
    // videos counted and one recorded.
    game.engine().prefs.Save();
    game.Restart();
    game.Step(1);
    ASSERT_EQ(game.state().videos.size(), 1u);
    EXPECT_EQ(game.state().videos[0].Description, "saved one");
    // The stored count is corrected too, not just the list in memory, so the mismatch does not
    // return at the next start.
    EXPECT_EQ(game.engine().prefs.GetInt("videos"), 1);
    EXPECT_EQ(game.state().TotalVideos(), 1);
    EXPECT_EQ(Warnings(game), 1);
}

TEST(LoadMendsTheCount, ACountWithNoFile) {
    GameHarness game;
    // Set before the first step, since that is the frame that loads.
    game.engine().prefs.SetInt("videos", 3);
    game.Step(1);
    EXPECT_TRUE(game.state().videos.empty());
    EXPECT_EQ(game.state().TotalVideos(), 0);
    EXPECT_EQ(Warnings(game), 1);
}

// Every record of the file is a video the player made: none is left unread.
TEST(LoadMendsTheCount, RecordsPastTheCountAreAllTakenAndTheCountFollows) {
    GameHarness game;
    game.Step(1);
    for (int i = 0; i < 3; ++i)
        game.state().clickToCreateVideo();
    game.state().Save();
    game.engine().prefs.SetInt("videos", 2);
    game.engine().prefs.Save();
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().videos.size(), 3u);
    EXPECT_EQ(game.state().TotalVideos(), 3);
    EXPECT_EQ(Warnings(game), 1);
}

TEST(UnreadableSave, IsKeptAsideNeverOverwrittenAndTheGameGoesOn) {
    GameHarness game;
    game.Step(1);
    game.state().clickToCreateVideo();
    game.state().Save();
    game.engine().files.writer().WaitForAll();
    const std::string path = SavePath(game);
    const std::string garbage = "this is not a list of videos";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << garbage;

    game.Restart();
    game.Step(1);
    EXPECT_TRUE(game.state().videos.empty());
    ASSERT_EQ(Warnings(game), 2) << "one for the file, one for the count it no longer backs";
    const std::string warning = WarningTexts(game).front();
    EXPECT_NE(warning.find(path), std::string::npos) << warning;
    EXPECT_NE(warning.find(path + ".broken-1"), std::string::npos) << warning;

    game.state().clickToCreateVideo();
    game.state().Save();
    FinishWrites(game);
    EXPECT_EQ(ReadText(path + ".broken-1"), garbage);
    game.Restart();
    game.Step(1);
    EXPECT_EQ(game.state().videos.size(), 1u) << "a fresh save file took its place";
}

TEST(UnreadableSave, ThatCannotBeMovedAsideIsNotWrittenOver) {
    GameHarness game;
    const std::string path = SavePath(game);
    std::ofstream(path, std::ios::binary) << "garbage";
    // Every name it could be kept under is taken.
    for (int n = 1; n < 1000; ++n)
        std::ofstream(path + ".broken-" + std::to_string(n)) << n;
    game.Step(1);
    game.state().clickToCreateVideo();
    game.state().Save();
    FinishWrites(game);
    EXPECT_EQ(ReadText(path), "garbage");
    EXPECT_FALSE(game.engine().log.Contains("saved"));
    ASSERT_FALSE(WarningTexts(game).empty());
    EXPECT_NE(WarningTexts(game).back().find("the videos were not written"), std::string::npos)
        << WarningTexts(game).back();
}

// A game killed in the middle of a save leaves its temporary files behind; the next start
// clears them, and only them.
TEST(LeftoverTemporaries, AreRemovedAtTheNextStart) {
    GameHarness game;
    game.Step(1);
    game.state().Save();
    FinishWrites(game);
    const std::string folder = game.engine().files.DataFolder();
    // A leftover is the name of a file the game writes, then ".tmp-" and exactly twelve lowercase
    // hex digits.
    const std::vector<std::string> leftovers = {"data.tmp-0123456789ab",
                                                "prefs.json.tmp-ffff0000aaaa"};
    // Each name breaks one part of that pattern: ten digits, capital letters, a file name the game
    // does not write, and thirteen digits.
    const std::vector<std::string> kept = {"data.tmp-0123456789", "data.tmp-0123456789AB",
                                           "notes.tmp-0123456789ab", "data.tmp-0123456789abc"};
    for (const auto& name : leftovers)
        std::ofstream(Files::Join(folder, name)) << "half a save";
    for (const auto& name : kept)
        std::ofstream(Files::Join(folder, name)) << "not ours";
    game.Restart();
    game.Step(1);
    for (const auto& name : leftovers)
        EXPECT_FALSE(Files::Exists(Files::Join(folder, name))) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(Files::Exists(Files::Join(folder, name))) << name;
    EXPECT_TRUE(Files::Exists(SavePath(game)));
}

}  // namespace
