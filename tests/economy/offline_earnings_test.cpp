/*
 * Drives the real game scene against a scripted world-time service, to check what a start credits
 * for the time since the last stored reading. A session is played and saved, the game restarts
 * with a later reading, and the start's check compares that reading with the LAST_LOGIN pref,
 * credits views, opens the popup and then stores the new time. The fixture's `datetime` and
 * `reply` steer the answers, and a restart has to install the responder again. The later tests
 * cover the refresh timer, broken replies and a scene reload.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/offline_earnings.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "tests/economy/economy_fixture.h"
#include "tests/support/game_harness.h"
#include "videos/video_object.h"

namespace {

std::string Reply(const std::string& datetime) {
    return R"({"abbreviation":"CET","datetime":")" + datetime + R"(","utc_offset":"+01:00"})";
}

constexpr const char* kLeft = "2024-03-05T12:00:00.250000+01:00";

// The real scene with a world-time service that answers from a clock the test sets, or
// answers as the test says, or not at all.
class OfflineEarningsTest : public ::testing::Test {
protected:
    // Saves only where a test saves, so it can count the requests.
    OfflineEarningsTest() {
        game.content().config["autosaveSeconds"] = 1e6;
        Restart();
    }

    // Every start from now on is answered by the service's clock.
    void Answer() {
        // The lambda reads `reply` and `datetime` when it is called, so a test can change either
        // one without installing the responder again.
        game.engine().scriptedHttp.responder = [this](const std::string&) {
            return reply ? *reply : HttpResult{true, {}, Reply(datetime)};
        };
    }
    // A restart begins with an empty request list and log, which is why tests count requests and
    // lines from zero after it. The responder has to be set again as well.
    void Restart() {
        game.Restart();
        Answer();
    }
    // A first session: one video or more, a gain per second, a save; the service's clock
    // then says `left`.
    void PlayAndLeave(float perSecond, int videos = 1) {
        // The clock goes back to `kLeft` on each call, so a test that loops over several sessions
        // starts them all from the same time.
        datetime = kLeft;
        game.Step(2);  // the check, then its refresh stores the time
        for (int i = 0; i < videos; ++i)
            game.state().clickToCreateVideo();
        game.state().clickPowerPerSec = perSecond;
        // The save asks the service for the time at once, but the answer is stored in a later
        // frame. Without the steps after it, the time on record could still be an older one.
        game.state().Save();
        game.Step(2);
    }
    // Comes back `away` later by the service's clock, after the feed has put its cards on
    // the videos; `before` keeps the videos as they were then (each card has already paid its
    // first second of gain).
    void ComeBack(const std::string& now) {
        datetime = now;
        Restart();
        auto& http = game.engine().scriptedHttp;
        // With no responder the check's request stays pending while the first frame loads the
        // state. If it were answered in that frame, the credit would already be in `before` and
        // `Credited` would come out as zero.
        auto responder = std::exchange(http.responder, nullptr);
        game.Step(1);  // the state is loaded; the service has not answered yet
        // These are copies, so later changes to the live videos leave them alone. Index i means
        // the same video here and in the state.
        before.assign(game.state().videos.begin(), game.state().videos.end());
        http.responder = responder;
        game.Step(2);  // the check's answer, then that of the refresh it starts
    }
    // The unwithdrawn views the time away credited to video i.
    float Credited(size_t i) {
        // This is the whole rise since the snapshot. It equals the credit for the time away while
        // no card has paid a further second of gain; after longer steps it contains that gain too.
        return game.state().videos[i].ViewsUnWithdrawed - before[i].ViewsUnWithdrawed;
    }
    // As a new installation: nothing stored.
    void StartAfresh() {
        // Prefs and data file are both cleared before the restart, so that neither a stored time
        // nor a video from one round of a loop reaches the next.
        game.engine().prefs.DeleteAll();
        game.engine().prefs.Save();
        std::filesystem::remove(Files::Join(game.engine().files.DataFolder(), "data"));
        Restart();
    }
    // Looked up on each call because a restart or reload builds a new scene, and a kept reference
    // would point into the old one.
    Popup& popup() { return *game.scene().Find("OfflineEarningsPopup")->GetComponent<Popup>(); }
    std::string Stored() { return game.engine().prefs.GetString("LAST_LOGIN", "(none)"); }
    // Counts entries whose whole text equals `line`; a line that merely contains it does not
    // count.
    int Count(const std::string& line) {
        int n = 0;
        for (const auto& e : game.engine().log.Entries())
            n += e.text == line;
        return n;
    }

    GameHarness game;
    std::string datetime = kLeft;
    std::optional<HttpResult> reply;  // set: every request gets this instead
    std::vector<Video> before;
};

TEST_F(OfflineEarningsTest, FirstStartStoresTheServicesDatetimeExactlyAndOpensNothing) {
    datetime = "2024-03-05T23:59:59.123456+01:00";
    game.Step(2);
    EXPECT_EQ(Stored(), "2024-03-05T23:59:59.123456+01:00");
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_EQ(Count("getting real datetime..."), 2) << "the check, then the refresh it starts";
    EXPECT_EQ(game.engine().scriptedHttp.asked.front(), game.content().config["worldTimeUrl"]);
}

struct AwayCase {
    const char* now;
    bool opens;
};

class TimeAway : public OfflineEarningsTest, public ::testing::WithParamInterface<AwayCase> {};

// A popup and a credit go together: both appear or neither does. The time is stored in all cases,
// so a short absence is not added to the next one.
TEST_P(TimeAway, OpensThePopupOnlyForMoreThanFiveSeconds) {
    PlayAndLeave(10);
    ComeBack(GetParam().now);
    EXPECT_EQ(popup().IsOpen(), GetParam().opens);
    EXPECT_EQ(Credited(0) > 0, GetParam().opens);
    EXPECT_EQ(Stored(), GetParam().now) << "the fresh time is stored either way";
}

// Measured from 12:00:00 in whole seconds, the cases are 5, 6, 0, minus 3600 and 86400. The first
// stays at 5 despite its .999999, and the clock that went back must not credit a negative amount.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeAway,
                         ::testing::Values(AwayCase{"2024-03-05T12:00:05.999999+01:00", false},
                                           AwayCase{"2024-03-05T12:00:06.000000+01:00", true},
                                           AwayCase{"2024-03-05T12:00:00.900000+01:00", false},
                                           AwayCase{"2024-03-05T11:00:00.000000+01:00", false},
                                           AwayCase{"2024-03-06T12:00:00.000000+01:00", true}));

TEST_F(OfflineEarningsTest, AnHourAwayCreditsATenthOfTheGainToTheNewestVideoOnly) {
    PlayAndLeave(10, /*videos=*/2);
    ComeBack("2024-03-05T13:00:00.250000+01:00");
    ASSERT_TRUE(popup().IsOpen());
    const SaveScript& s = game.state();
    const Video& newest = s.videos[1];
    // 3600 s x 10 per second / 10 = 3600 views. Likes, comments and shares start from a quarter, a
    // tenth and a twentieth of that (900, 360, 180), each divided by its own maximum.
    EXPECT_FLOAT_EQ(Credited(1), 3600);
    EXPECT_FLOAT_EQ(newest.Likes - before[1].Likes, 900 / s.likeMax);
    EXPECT_FLOAT_EQ(newest.Comments - before[1].Comments, 360 / s.commentsMax);
    EXPECT_FLOAT_EQ(newest.Shares - before[1].Shares, 180 / s.sharesMax);
    EXPECT_EQ(newest.Views, before[1].Views) << "the total views are not the time away's";
    EXPECT_EQ(s.videos[0], before[0]);
    // 3600 unwithdrawn views (and the cards' first second, 2 x 10) at $0.5 a thousand.
    EXPECT_EQ(game.TextOf("OfflineSalary"), "$1.8");
    // 3620 views give 3.62 x 0.5 = 1.81, shown as $1.8; four times that is 7.24, shown as $7.2.
    EXPECT_EQ(game.TextOf("OfflineSalaryWithAd"), "$7.2");
    EXPECT_EQ(game.TextOf("OfflineTitle"), "Welcome back!");
    EXPECT_EQ(game.TextOf("OfflineWithAdLabel"), "Watch an ad: ×4");
}

TEST_F(OfflineEarningsTest, FractionsAndOffsetsOfTheStoredTimeGiveWholeSeconds) {
    PlayAndLeave(10);
    game.engine().prefs.SetString("LAST_LOGIN", "2024-03-05T23:59:59.123456+01:00");
    game.state().Save();
    // The service repeats the very text just put in the prefs, so the refresh started by the save
    // writes the same value back.
    reply = HttpResult{true, {}, Reply("2024-03-05T23:59:59.123456+01:00")};
    game.Step(1);  // the save's own refresh must not overwrite it with another time
    reply.reset();
    // From 23:59:59 to 00:00:09 is 10 seconds across midnight. With the fractions it would be
    // about 9.88, so they must be dropped before subtracting.
    ComeBack("2024-03-06T00:00:09.000001+01:00");
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_FLOAT_EQ(Credited(0), 10) << "10 s x 10 per second / 10";
}

TEST_F(OfflineEarningsTest, TheTimeLineShowsTheOldStoredTimeInEachLanguage) {
    PlayAndLeave(10);
    ComeBack("2024-03-05T23:15:00+01:00");
    ASSERT_TRUE(popup().IsOpen());
    EXPECT_EQ(game.TextOf("OfflineSince"), "Away since 3/5/2024 12:00:00 PM");

    game.engine().prefs.SetInt("language", 1);
    game.engine().prefs.SetString("LAST_LOGIN", "2024-03-05T23:59:59.5+01:00");
    // The line is built from the stored time and the language at the moment of the call, so both
    // prefs are set first and no restart is needed. The half second is not shown.
    OfflineEarnings::Instance->UpdateUI(60);
    EXPECT_EQ(game.TextOf("OfflineSince"), "Nieobecność od 05.03.2024 23:59:59");
    EXPECT_EQ(game.TextOf("OfflineTitle"), "Witaj ponownie!");
}

TEST_F(OfflineEarningsTest, NoVideoOrNoGainPerSecondOpensNothingButTheTimeIsRefreshed) {
    // Each pair breaks one condition: a video without gain, then a gain without a video. In the
    // second round the loop over the videos has nothing to visit.
    for (const auto& [perSecond, videos] : {std::pair{0.f, 1}, std::pair{10.f, 0}}) {
        PlayAndLeave(perSecond, videos);
        ComeBack("2024-03-05T13:00:00+01:00");
        EXPECT_FALSE(popup().IsOpen()) << perSecond << " per second, " << videos << " videos";
        EXPECT_EQ(Stored(), "2024-03-05T13:00:00+01:00");
        for (const Video& video : game.state().videos)
            EXPECT_EQ(video.ViewsUnWithdrawed, 0);
        // Without this the video of the first round would still exist in the second, which needs a
        // game with none.
        StartAfresh();
    }
}

TEST_F(OfflineEarningsTest, TheAdPaysFourTimesTheSalaryAndTheTakeControlOnce) {
    for (const bool withAd : {true, false}) {
        PlayAndLeave(10);
        ComeBack("2024-03-05T13:00:00.250000+01:00");
        ASSERT_TRUE(popup().IsOpen());
        // The money is compared as a difference, so whatever the new game already holds does not
        // matter.
        const float moneyBefore = game.state().money;
        game.state().multiplier = 2;
        // 3600 views credited and the card's first second, 10, at $0.5 a thousand, times 2.
        const float salary = 3610 / 1000.f * 0.5f * 2;
        economy_test::NextDrawIs(game, 0,
                                 10);  // the withdrawal pays at once rather than offering it
        if (withAd)
            OfflineEarnings::Instance->AfterAD();
        else {
            // Unlike the direct call above, this path presses the real control, so the popup is
            // given time to become ready first.
            game.WaitForPopup();
            EXPECT_TRUE(game.Press("OfflineTakeButton"));
        }
        // The salary is 3.61 x 0.5 x 2 = 3.61, and 14.44 with the ad.
        EXPECT_FLOAT_EQ(game.state().money - moneyBefore, withAd ? salary * 4 : salary);
        EXPECT_FALSE(popup().IsOpen());
        EXPECT_EQ(game.state().videos[0].ViewsUnWithdrawed, 0);
        EXPECT_EQ(game.state().multiplier, 1);
        StartAfresh();
    }
}

TEST_F(OfflineEarningsTest, TheStoredTimeIsRefreshedOnItsTimerAndAtEverySave) {
    game.Step(2);
    auto& asked = game.engine().scriptedHttp.asked;
    ASSERT_EQ(asked.size(), 2u);
    datetime = "2024-03-05T12:01:00+01:00";
    // 59 seconds stay just short of the timer's minute and the next 2 cross it, which pins the
    // interval from both sides.
    game.Step(59, 1);
    EXPECT_EQ(asked.size(), 2u);
    game.Step(2, 1);
    EXPECT_EQ(asked.size(), 3u) << "a minute after the start";
    EXPECT_EQ(Stored(), "2024-03-05T12:01:00+01:00");
    datetime = "2024-03-05T12:01:30+01:00";
    game.state().Save();
    // The request leaves during the save itself, before any frame runs; its answer is stored in
    // the next frame.
    EXPECT_EQ(asked.size(), 4u);
    game.Step(1);
    EXPECT_EQ(Stored(), "2024-03-05T12:01:30+01:00");
}

TEST_F(OfflineEarningsTest, AStalledServiceHoldsOneTimerRefreshAtATime) {
    game.Step(2);
    auto& http = game.engine().scriptedHttp;
    // Requests are still recorded but stay unanswered. In 300 seconds a timer that did not wait
    // would ask about five times; the expected 3 are the two from the start and one pending.
    http.responder = nullptr;
    game.Step(300, 1);
    EXPECT_EQ(http.asked.size(), 3u) << "the timer's refresh waits; no second one starts";
    Answer();
    // This frame delivers the pending answer. The timer then needs a full minute of its own before
    // the fourth request.
    game.Step(1);
    game.Step(61, 1);
    EXPECT_EQ(http.asked.size(), 4u) << "answered at last, the timer runs again";
}

// Every reply that cannot be read, and a request that fails on the way.
const HttpResult kBroken[] = {
    {true, {}, ""},
    {true, {}, "<html><body>502 Bad Gateway</body></html>"},
    {true, {}, "{}"},
    {true, {}, R"({"datetime":1709679599})"},
    {true, {}, R"({"datetime":"T12:00:10.000000+01:00"})"},
    {true, {}, R"({"datetime":"2024-03-05"})"},
    {true, {}, std::string(300000, '{')},
    {false, "Couldn't connect to server", {}},
};

TEST_F(OfflineEarningsTest, ABrokenReplyStoresNothingOpensNothingAndTheTimerGoesOn) {
    for (const HttpResult& broken : kBroken) {
        // Cut to 40 characters because one of the bodies is 300,000 long.
        SCOPED_TRACE(broken.ok ? broken.body.substr(0, 40) : broken.error);
        PlayAndLeave(10);
        ASSERT_EQ(Stored(), kLeft);
        // Set before the return, so that the start's check meets the broken reply. The 13:00 clock
        // shows through once `reply` is reset.
        reply = broken;
        ComeBack("2024-03-05T13:00:00+01:00");
        auto& http = game.engine().scriptedHttp;
        EXPECT_FALSE(popup().IsOpen());
        EXPECT_EQ(Stored(), kLeft);
        EXPECT_EQ(http.asked.size(), 1u) << "no refresh follows a failed check";
        EXPECT_EQ(Count("getting real datetime..."), 1);
        if (!broken.ok) {
            EXPECT_EQ(Count("Error: " + broken.error), 0) << "a failed check is quiet";
        }

        // The timer runs even though the check failed. Its refresh does log an error, unlike the
        // check.
        game.Step(61, 1);
        EXPECT_EQ(http.asked.size(), 2u);
        const std::string last = game.engine().log.LastStartingWith("Error: ");
        EXPECT_FALSE(last.empty());
        if (!broken.ok) {
            EXPECT_EQ(last, "Error: " + broken.error);
        }
        EXPECT_EQ(Stored(), kLeft);
        game.Step(61, 1);
        EXPECT_EQ(http.asked.size(), 3u) << "the refresh ended, so the timer started another";

        // The next refresh stores the new time without crediting the hour, since time away is
        // counted by the start's check and not by a refresh. The card's own gain is about 185 x 10
        // = 1850 views, well below 3600.
        reply.reset();
        game.Step(61, 1);
        EXPECT_EQ(Stored(), "2024-03-05T13:00:00+01:00");
        // The card pays its gain every second (about 185 s here); the hour away would be 3600.
        EXPECT_LT(Credited(0), 3600) << "the time away is not counted";
        StartAfresh();
    }
}

TEST_F(OfflineEarningsTest, AnUnreadableStoredTimeCountsNoTimeAwayAndIsReplaced) {
    PlayAndLeave(10);
    game.engine().prefs.SetString("LAST_LOGIN", "yesterday");
    reply = HttpResult{false, "offline", {}};  // the save's refresh keeps it
    game.state().Save();
    game.Step(1);
    reply.reset();
    ComeBack("2024-03-05T13:00:00+01:00");
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_EQ(Stored(), "2024-03-05T13:00:00+01:00");
    EXPECT_EQ(game.engine().log.Entries().front().level, Log::Level::Line);
    bool warned = false;
    // The log belongs to the latest start, so a warning naming the pref comes from reading the bad
    // value on this return.
    for (const auto& e : game.engine().log.Entries())
        warned |= e.level == Log::Level::Warning && e.text.find("LAST_LOGIN") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(OfflineEarningsTest, OneInstanceCarriesOnAcrossASceneReload) {
    PlayAndLeave(10);
    ComeBack("2024-03-05T13:00:00+01:00");
    OfflineEarnings* live = OfflineEarnings::Instance;
    ASSERT_NE(live, nullptr);
    // Half of the timer's minute passes before the reload. The 31 seconds after it complete the
    // minute only if the timer keeps its progress; one that began again would not have asked yet.
    game.Step(30, 1);
    const size_t asked = game.engine().scriptedHttp.asked.size();

    game.engine().prefs.SetInt("language", 1);
    game.scene().RequestReload();
    game.Step(1);
    EXPECT_EQ(OfflineEarnings::Instance, live);
    EXPECT_EQ(game.scene().FindComponents<OfflineEarnings>().size(), 1u);
    // The reload makes a new game state, which must point at the surviving instance; otherwise its
    // saves would not refresh the time.
    EXPECT_EQ(game.state().time, live) << "the new game state saves through the live one";
    EXPECT_FALSE(popup().IsOpen()) << "the check happens once a start, not once a scene";
    EXPECT_EQ(game.engine().scriptedHttp.asked.size(), asked);

    game.Step(31, 1);
    EXPECT_EQ(game.engine().scriptedHttp.asked.size(), asked + 1) << "its timer ran on";
    game.state().Save();
    EXPECT_EQ(game.engine().scriptedHttp.asked.size(), asked + 2);
    live->UpdateUI(10);
    EXPECT_TRUE(popup().IsOpen()) << "it shows the new scene's popup";
    EXPECT_EQ(game.TextOf("OfflineTitle"), "Witaj ponownie!");
}

}  // namespace
