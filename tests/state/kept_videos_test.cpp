// No saved video is ever lost: a save file holding more videos than the stored count, a save
// file the system will not give for a while, and a description whose bytes are not UTF-8 all
// keep every video through the next start and the next autosave; and the player is told on
// screen while progress is not being saved, once from the start when the folder cannot be
// written, and the game then plays on without trying the disk at each save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/ui.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "state/save_file.h"
#include "state/save_script.h"
#include "state/saving_notice.h"
#include "tests/support/disk_fault_ops.h"
#include "tests/support/game_on_disk.h"
#include "tests/support/pass_through_ops.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string SaveOf(const std::string& folder) {
    return folder + "/data";
}

// The videos of the folder's save file; nothing when it does not read.
std::optional<std::vector<Video>> VideosOnDisk(const std::string& folder) {
    const auto bytes = Files::Read(SaveOf(folder));
    if (!bytes) return std::nullopt;
    auto videos = ReadVideoList(*bytes);
    if (!videos) return std::nullopt;
    return std::move(videos).value();
}

void Publish(GameOnDisk& game, int count) {
    const size_t before = game.state().videos.size();
    for (int i = 0; i < count; ++i)
        game.state().CreateVideo(1, 1, 2, 3, 4, "video " + std::to_string(before + i), 5);
}

void SaveNow(GameOnDisk& game) {
    game.state().Save();
    game.Step();
}

// Runs frames, a second each, until the autosave has come round once more.
void UntilTheNextAutosave(GameOnDisk& game) {
    game.Step(static_cast<int>(game.state().timeToNextAutoSave) + 2, 1);
}

std::vector<std::string> Warnings(GameOnDisk& game) {
    std::vector<std::string> warnings;
    for (const auto& e : game.log().Entries())
        if (e.level == Log::Level::Warning && e.text != "random clip") warnings.push_back(e.text);
    return warnings;
}

// The start after a way in: every video of the file is there, the count follows it, and the
// next autosave and start keep them all.
void ExpectAllVideosKept(const std::string& folder, size_t videos, int staleCount) {
    {
        GameOnDisk game(folder);
        EXPECT_EQ(game.state().videos.size(), videos);
        EXPECT_EQ(game.state().TotalVideos(), static_cast<int>(videos));
        EXPECT_TRUE(game.Warned("the stored video count is " + std::to_string(staleCount) +
                                " but " + SaveOf(folder) + " holds " + std::to_string(videos) +
                                " videos; taking all of them"))
            << ::testing::PrintToString(Warnings(game));
        UntilTheNextAutosave(game);
        EXPECT_TRUE(game.log().Contains("saved"));
    }
    const auto stored = VideosOnDisk(folder);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), videos) << "the autosave wrote the list back whole";
    GameOnDisk again(folder);
    EXPECT_EQ(again.state().videos.size(), videos);
    EXPECT_EQ(again.state().videos.back().Description, "video " + std::to_string(videos - 1));
    EXPECT_TRUE(Warnings(again).empty()) << ::testing::PrintToString(Warnings(again));
}

// The real operations, but "prefs.json" cannot be replaced, as a file the player made
// read-only or a failing disk gives it; the save file can.
class PrefsCannotBeReplaced final : public PassThroughOps {
public:
    std::error_code Rename(const std::string& from, const std::string& to) override {
        if (to.ends_with("/prefs.json")) return {EIO, std::generic_category()};
        return real_.Rename(from, to);
    }
};

class RecordsPastTheCount : public ::testing::Test {
protected:
    void SetUp() override {
        GameOnDisk game(folder_);
        Publish(game, 5);
        SaveNow(game);
        ASSERT_TRUE(game.log().Contains("saved"));
    }

    TempFolder temp_;
    const std::string folder_ = temp_.path() + "/game";
};

TEST_F(RecordsPastTheCount, AfterASaveWhosePreferencesWereNotWritten) {
    {
        PrefsCannotBeReplaced ops;
        GameOnDisk game(folder_, &ops);
        Publish(game, 5);
        SaveNow(game);
        ASSERT_TRUE(game.Warned("the preferences were not written"));
        ASSERT_EQ(VideosOnDisk(folder_)->size(), 10u);
    }
    ExpectAllVideosKept(folder_, 10, 5);
}

TEST_F(RecordsPastTheCount, AfterASaveKeptAsideIsPutBackByHand) {
    const auto good = Files::Read(SaveOf(folder_));
    ASSERT_TRUE(good);
    // A torn file is kept aside and the game goes on with no videos, storing a count of 0.
    std::ofstream(SaveOf(folder_), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good->data()),
               static_cast<std::streamsize>(good->size() - 1));
    {
        GameOnDisk game(folder_);
        ASSERT_TRUE(game.Warned("kept as " + SaveOf(folder_) + ".broken-1"));
        UntilTheNextAutosave(game);
        ASSERT_EQ(VideosOnDisk(folder_)->size(), 0u);
    }
    // The player mends it and moves it back over the empty one.
    std::ofstream(SaveOf(folder_) + ".broken-1", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good->data()),
               static_cast<std::streamsize>(good->size()));
    fs::rename(SaveOf(folder_) + ".broken-1", SaveOf(folder_));
    ExpectAllVideosKept(folder_, 5, 0);
}

// Two games on one folder, as before the game took the folder's lock, or on a file system that
// does not keep it: the older one, after the newer one has quit, stores a setting at once and
// with it its own, older count, and then ends without a save (a crash).
TEST_F(RecordsPastTheCount, AfterTwoGamesPlayedOnOneFolder) {
    auto newer = std::make_unique<GameOnDisk>(folder_);
    auto older = std::make_unique<GameOnDisk>(folder_);
    Publish(*newer, 7);
    SaveNow(*newer);
    newer.reset();
    older->engine().prefs.SetInt("Sound", 0);
    older->Step();  // the store reaches the disk by the end of the frame
    older->Crash();
    older.reset();
    ASSERT_EQ(VideosOnDisk(folder_)->size(), 12u);
    ExpectAllVideosKept(folder_, 12, 5);
}

// ---- a save file the system will not give for a while ---------------------------------------

// The save file's name points at a file whose every read fails with an I/O error, as a failing
// disk gives it (root reads through any permission, so a test cannot deny it one).
void MakeReadsFail(const std::string& folder) {
    fs::rename(SaveOf(folder), SaveOf(folder) + ".real");
    fs::create_symlink("/proc/self/mem", SaveOf(folder));
}

void MakeReadsWork(const std::string& folder) {
    fs::remove(SaveOf(folder));
    fs::rename(SaveOf(folder) + ".real", SaveOf(folder));
}

std::string ShownText(Scene& scene, const char* name) {
    GameObject* object = scene.Find(name);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text " + std::string(name) + ">";
}

TEST_F(RecordsPastTheCount, ASaveThatCannotBeReadNowIsLeftAloneAndReadAtTheNextStart) {
    MakeReadsFail(folder_);
    {
        GameOnDisk game(folder_);
        EXPECT_TRUE(game.state().videos.empty());
        EXPECT_TRUE(game.Warned("the save file " + SaveOf(folder_) + " cannot be read now"))
            << ::testing::PrintToString(Warnings(game));
        EXPECT_TRUE(game.Warned("Input/output error"));
        const SavingNotice* notice = SavingNotice::In(game.engine().scene);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->shown());
        EXPECT_EQ(ShownText(game.engine().scene, "SavingNoticeTitle"),
                  "Your progress is not being saved");
        EXPECT_EQ(ShownText(game.engine().scene, "SavingNoticeReason"),
                  "The saved videos cannot be read now; they are kept.");

        // The game plays on, and its autosaves write no video over the file.
        Publish(game, 1);
        game.state().money = 99;
        UntilTheNextAutosave(game);
        EXPECT_FALSE(game.log().Contains("saved"));
        EXPECT_TRUE(game.Warned("the videos were not written to " + SaveOf(folder_)));
        EXPECT_TRUE(notice->shown());
        EXPECT_TRUE(fs::is_symlink(SaveOf(folder_)));
        for (const auto& entry : fs::directory_iterator(folder_))
            EXPECT_EQ(entry.path().string().find(".broken"), std::string::npos) << entry.path();
    }
    MakeReadsWork(folder_);
    // The next start reads the file again: its five videos are all there.
    ExpectAllVideosKept(folder_, 5, 1);
}

// ---- the notice that progress is not being saved ------------------------------------------

struct FailedSave {
    DiskFaultOps::Fault fault;
    int language;
    const char* title;
    const char* reason;
};

void PrintTo(const FailedSave& c, std::ostream* out) {
    *out << DiskFaultOps::Name(c.fault) << " in language " << c.language;
}

class ProgressNotSaved : public ::testing::TestWithParam<FailedSave> {};

TEST_P(ProgressNotSaved, IsShownOnceInThePlayersLanguageAndGoesWhenASaveSucceeds) {
    const FailedSave& c = GetParam();
    TempFolder temp;
    const std::string folder = temp.path() + "/game";
    {
        GameOnDisk first(folder);
        first.engine().prefs.SetInt("language", c.language);
        Publish(first, 1);
        SaveNow(first);
    }
    DiskFaultOps ops(c.fault, 0);
    GameOnDisk game(folder, &ops);
    Scene& scene = game.engine().scene;
    const SavingNotice* notice = SavingNotice::In(scene);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->shown());
    Publish(game, 1);
    SaveNow(game);
    ASSERT_TRUE(ops.struck());
    EXPECT_TRUE(notice->shown());
    EXPECT_EQ(ShownText(scene, "SavingNoticeTitle"), c.title);
    EXPECT_EQ(ShownText(scene, "SavingNoticeReason"), c.reason);
    // The next autosave goes through: the notice goes with it.
    UntilTheNextAutosave(game);
    EXPECT_TRUE(game.log().Contains("saved"));
    EXPECT_FALSE(notice->shown());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProgressNotSaved,
    ::testing::Values(FailedSave{DiskFaultOps::Fault::DiskFull, 0,
                                 "Your progress is not being saved", "The disk is full."},
                      FailedSave{DiskFaultOps::Fault::PermissionDenied, 0,
                                 "Your progress is not being saved",
                                 "The game may not write to its folder."},
                      FailedSave{DiskFaultOps::Fault::FlushFails, 0,
                                 "Your progress is not being saved", "The disk reported an error."},
                      FailedSave{DiskFaultOps::Fault::DiskFull, 1,
                                 "Twoje postępy nie są zapisywane", "Dysk jest pełny."}));

// ---- a data folder the start found cannot be written ------------------------------------

// The operations of a folder that may not be written: every file made in it is refused, and
// counted.
class DeniedOps final : public PassThroughOps {
public:
    std::error_code Create(const std::string&, int& handle) override {
        ++tries;
        handle = -1;
        return std::make_error_code(std::errc::permission_denied);
    }
    std::error_code Rename(const std::string&, const std::string&) override {
        ++tries;
        return std::make_error_code(std::errc::permission_denied);
    }
    int tries = 0;
};

std::map<std::string, std::string> FilesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            const auto bytes = Files::Read(entry.path().string());
            files[entry.path().string()] = bytes ? std::string(bytes->begin(), bytes->end()) : "";
        }
    return files;
}

struct Language {
    int stored;
    const char* title;
    const char* reason;
};

class UnwritableFolder : public ::testing::TestWithParam<Language> {
protected:
    // A folder with the progress of an earlier run in it: one video and $10.
    void SetUp() override {
        GameOnDisk first(folder_);
        first.engine().prefs.SetInt("language", GetParam().stored);
        first.state().CreateVideo(1, 1, 2, 3, 4, "earlier", 5);
        first.state().money = 10;
        first.state().Save();
        first.Step();
        ASSERT_TRUE(first.log().Contains("saved"));
    }

    TempFolder temp_;
    const std::string folder_ = temp_.path() + "/game";
};

TEST_P(UnwritableFolder, IsSaidOnScreenFromTheStartAndNoSaveTriesTheDiskOrWarns) {
    const auto before = FilesOf(folder_);
    DeniedOps ops;
    {
        GameOnDisk game(folder_, &ops, false);
        Scene& scene = game.engine().scene;
        const SavingNotice* notice = SavingNotice::In(scene);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->shown());
        EXPECT_EQ(ShownText(scene, "SavingNoticeTitle"), GetParam().title);
        EXPECT_EQ(ShownText(scene, "SavingNoticeReason"), GetParam().reason);
        ASSERT_EQ(game.state().videos.size(), 1u) << "the earlier progress is read";
        EXPECT_EQ(game.state().money, 10);

        // Play and three autosaves: the game goes on as before.
        game.state().CreateVideo(2, 1, 2, 3, 4, "now", 5);
        game.state().money = 99;
        for (int save = 0; save < 3; ++save)
            UntilTheNextAutosave(game);
        EXPECT_TRUE(notice->shown());
        EXPECT_EQ(game.state().money, 99);
        EXPECT_FALSE(game.log().Contains("saved"));
        EXPECT_EQ(Warnings(game), std::vector<std::string>());
    }
    EXPECT_EQ(ops.tries, 0) << "nothing was tried on the disk, the quit's write included";
    EXPECT_EQ(FilesOf(folder_), before);
}

TEST_P(UnwritableFolder, ASceneBuiltAgainInTheOtherLanguageKeepsThePlayOfTheRun) {
    DeniedOps ops;
    GameOnDisk game(folder_, &ops, false);
    game.state().CreateVideo(2, 1, 2, 3, 4, "just published", 5);
    game.state().money = 42;
    Prefs& prefs = game.engine().prefs;
    prefs.SetInt("language", 1 - GetParam().stored);
    SaveAndReload(game.engine().scene);
    game.Step(2);  // the reload, then the new scene's start

    ASSERT_EQ(game.state().videos.size(), 2u);
    EXPECT_EQ(game.state().videos[0].Description, "earlier");
    EXPECT_EQ(game.state().videos[1].Description, "just published");
    EXPECT_EQ(game.state().money, 42);
    Scene& scene = game.engine().scene;
    const SavingNotice* notice = SavingNotice::In(scene);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->shown()) << "said again on the new scene";
    EXPECT_NE(ShownText(scene, "SavingNoticeTitle"), GetParam().title) << "in the other language";
    EXPECT_EQ(Warnings(game), std::vector<std::string>());
    EXPECT_EQ(ops.tries, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, UnwritableFolder,
                         ::testing::Values(Language{0, "Your progress is not being saved",
                                                    "The game may not write to its folder."},
                                           Language{1, "Twoje postępy nie są zapisywane",
                                                    "Gra nie może zapisywać w swoim folderze."}),
                         [](const auto& info) {
                             return info.param.stored == 0 ? "English" : "Polish";
                         });

// ---- descriptions whose bytes are not UTF-8 -------------------------------------------------

// A stray byte, an overlong form and an encoded surrogate, as an older build let them through.
const std::string kBroken = "caf\xE9 \xC0\xAF \xED\xA0\x80";
const std::string kRead = "caf\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD";

TEST(BrokenDescriptions, AStoredOneCostsNoOtherVideoAndIsWrittenBackValid) {
    TempFolder temp;
    const std::string folder = temp.path() + "/game";
    fs::create_directories(folder);
    // The game's writer lets no such bytes out, so they are put in over a stand-in as long.
    const std::string standIn(kBroken.size(), '#');
    const auto bytes = WriteVideoList({{1, 1, 2, 3, 4, "first", false, 5},
                                       {2, 1, 2, 3, 4, standIn, true, 5},
                                       {3, 1, 2, 3, 4, "third", false, 5}});
    std::string raw(bytes.begin(), bytes.end());
    raw.replace(raw.find(standIn), standIn.size(), kBroken);
    std::ofstream(SaveOf(folder), std::ios::binary) << raw;
    std::ofstream(folder + "/prefs.json") << R"({"videos": {"int": 3}})";
    {
        GameOnDisk game(folder);
        ASSERT_EQ(game.state().videos.size(), 3u);
        EXPECT_EQ(game.state().videos[0].Description, "first");
        EXPECT_EQ(game.state().videos[1].Description, kRead);
        EXPECT_TRUE(game.state().videos[1].IsFollowed);
        EXPECT_EQ(game.state().videos[2].Description, "third");
        const auto warnings = Warnings(game);
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_EQ(warnings[0], "the description of video 2 in " + SaveOf(folder) +
                                   " held bytes that are not UTF-8; each such sequence now "
                                   "reads as U+FFFD");
        UntilTheNextAutosave(game);
    }
    const auto stored = Files::Read(SaveOf(folder));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(ReadOwnVideoList(*stored)) << "the game's own layout, valid throughout";
    GameOnDisk again(folder);
    ASSERT_EQ(again.state().videos.size(), 3u);
    EXPECT_EQ(again.state().videos[1].Description, kRead);
    EXPECT_TRUE(Warnings(again).empty()) << ::testing::PrintToString(Warnings(again));
}

TEST(BrokenDescriptions, TypedOnesEnterValidAndTheWriterLetsNoneOut) {
    InputField field;
    field.SetTextAsTyped("a" + kBroken);
    EXPECT_EQ(field.text, "a" + kRead);
    // A description that came in some other way still reaches the file as valid UTF-8.
    const auto bytes = WriteVideoList({{1, 0, 0, 0, 0, kBroken, false, 0}});
    const auto read = ReadOwnVideoList(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ((*read)[0].Description, kRead);
}

}  // namespace
