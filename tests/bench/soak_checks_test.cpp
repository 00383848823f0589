// The long run's checks find what they promise: an amount that is not a finite number wherever
// the game keeps one, a save file that does not read back, and memory grown past its allowance.
#include "bench/soak_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "economy/bonus_handler.h"
#include "platform/files.h"
#include "state/save_file.h"
#include "tests/support/game_harness.h"

namespace {

// One way of spoiling a running game, paired with the text that must appear in the answer for it.
struct Spoilt {
    const char* what;
    // Runs on a game that already holds one video, so a case may index videos[0].
    std::function<void(GameHarness&)> spoil;
    const char* named;  // what the check's answer must hold
};

class UnfiniteAmounts : public testing::TestWithParam<Spoilt> {};

// The check is asked twice: once before the damage, when it must answer with an empty string, and
// once after it, when the answer must name the place.
TEST_P(UnfiniteAmounts, AreNamed) {
    GameHarness game;
    game.Step();
    // The cases that spoil a video need one to exist; without this line videos[0] would be out of
    // range.
    game.state().videos.emplace_back(1, 2.f, 3.f, 4.f, 5.f, "a video", false, 6.f);
    // An assertion, so the test stops here if something is already not finite; a later match could
    // then come from the wrong cause.
    ASSERT_EQ(FirstUnfiniteAmount(game.engine()), "") << "a fresh game is all finite";
    GetParam().spoil(game);
    EXPECT_NE(FirstUnfiniteAmount(game.engine()).find(GetParam().named), std::string::npos)
        << FirstUnfiniteAmount(game.engine());
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// NaN and both signs of infinity are tried, since a check for NaN alone would let the infinities
// through. The video spoilt is element 0 of the list, and the answer calls it video 1.
INSTANTIATE_TEST_SUITE_P(
    EveryPlace, UnfiniteAmounts,
    testing::Values(
        Spoilt{"money", [](GameHarness& g) { g.state().money = kNaN; }, "SaveScript.money"},
        Spoilt{"a video's views", [](GameHarness& g) { g.state().videos[0].Views = kInfinity; },
               "video 1 Views"},
        Spoilt{"a video's unwithdrawn views",
               [](GameHarness& g) { g.state().videos[0].ViewsUnWithdrawed = -kInfinity; },
               "video 1 ViewsUnWithdrawed"},
        Spoilt{
            "another component's field",
            [](GameHarness& g) { g.scene().FindComponent<BonusHandler>()->timeInSec = kInfinity; },
            "BonusHandler.timeInSec"},
        Spoilt{"a stored float", [](GameHarness& g) { g.engine().prefs.SetFloat("eCPM", kNaN); },
               "the stored \"eCPM\""}),
    [](const testing::TestParamInfo<Spoilt>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "a video's
        // views" becomes "a_video_s_views".
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The steps share one game and one file, and each leaves the file in the state the next one
// replaces. The game keeps its single finite video from the first save to the end, so every later
// fault comes from the file.
TEST(SaveFileFault, ReadsTheSaveBackAndFindsWhatIsWrongWithIt) {
    GameHarness game;
    game.Step();
    const std::string file = Files::Join(game.engine().files.DataFolder(), "data");
    EXPECT_NE(SaveFileFault(game.engine()).find("cannot be read"), std::string::npos)
        << "no save yet";

    game.state().videos.emplace_back(1, 2.f, 3.f, 4.f, 5.f, "a video", false, 6.f);
    game.state().Save();
    EXPECT_EQ(SaveFileFault(game.engine()), "");

    // Three bytes can be read but are no video list, which must give another answer than a file
    // that is absent.
    ASSERT_TRUE(game.engine().files.Replace(file, std::vector<uint8_t>{1, 2, 3}).ok());
    EXPECT_NE(SaveFileFault(game.engine()).find("is spoilt"), std::string::npos);

    // Equal in its values to the game's own video, so the number of videos, 2 against 1, is what
    // differs.
    const Video counted(1, 2.f, 3.f, 4.f, 5.f, "a video", false, 6.f);
    ASSERT_TRUE(game.engine().files.Replace(file, WriteVideoList({counted, counted})).ok());
    EXPECT_NE(SaveFileFault(game.engine()).find("holds 2 videos but the game has 1"),
              std::string::npos);

    // Back to one video, so the counts agree and the amounts are what is left to object to. The
    // word "saved" in the answer tells the file's video from the live one.
    Video unfinite = counted;
    unfinite.Likes = kNaN;
    ASSERT_TRUE(game.engine().files.Replace(file, WriteVideoList({unfinite})).ok());
    EXPECT_NE(SaveFileFault(game.engine()).find("saved video 1 Likes"), std::string::npos);
}

// A later memory sample and the fault expected when it is compared with kFirst.
struct Grown {
    const char* what;
    MemorySample now;
    const char* fault;  // "" when within the allowance
};

class MemoryAllowance : public testing::TestWithParam<Grown> {};

// A binary megabyte, 1048576 bytes, so 256 * 1024 in the samples is exactly a quarter of it.
constexpr size_t kMB = 1 << 20;
// The first hour: 10 MB of heap, 20 MB resident, 600 objects, one video.
const MemorySample kFirst{20 * kMB, 10 * kMB, 0, 600, 1};

TEST_P(MemoryAllowance, AllowsWhatNewVideosBringAndNoMore) {
    const std::string fault = MemoryGrowthFault(MeasureGrowth(kFirst, GetParam().now));
    // The empty case needs its own comparison: searching for "" succeeds in every string, so the
    // other branch would accept any fault.
    if (*GetParam().fault == '\0')
        EXPECT_EQ(fault, "");
    else
        EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// The fields are resident set, heap, recorders' share of the heap, objects and videos. With no new
// video, a heap one byte under 11 MB passes and one byte over fails; 800 objects pass and 801
// fail, being 201 more than 600. One new video allows 256 KB more heap: 257 KB over the margin is
// 1.251 MB of growth, written as 1.25. Heap of 15 MB with 5 MB held by recorders counts as the
// first 10 MB.
INSTANTIATE_TEST_SUITE_P(
    Samples, MemoryAllowance,
    testing::Values(
        Grown{"the_same", kFirst, ""}, Grown{"less", {18 * kMB, 9 * kMB, 0, 500, 1}, ""},
        Grown{"within_the_margin", {21 * kMB, 10 * kMB + kMB - 1, 0, 800, 1}, ""},
        Grown{"heap_past_the_margin", {20 * kMB, 11 * kMB + 1, 0, 600, 1}, "the heap grew by"},
        Grown{"heap_of_a_new_video", {20 * kMB, 11 * kMB + 256 * 1024, 0, 850, 2}, ""},
        Grown{"heap_past_a_new_video",
              {20 * kMB, 11 * kMB + 257 * 1024, 0, 850, 2},
              "the heap grew by 1.25 MB since game hour 1 (1 videos published since)"},
        Grown{"heap_of_the_recorders", {20 * kMB, 15 * kMB, 5 * kMB, 600, 1}, ""},
        Grown{"resident_past_the_margin",
              {22 * kMB + 1, 10 * kMB, 0, 600, 1},
              "the resident set grew by"},
        Grown{"objects_past_the_margin",
              {20 * kMB, 10 * kMB, 0, 801, 1},
              "the scene grew by 201 objects"}),
    [](const testing::TestParamInfo<Grown>& info) { return std::string(info.param.what); });

}  // namespace
