// The earnings for the time away in the real scene, asking the world-time server of the tests
// on 127.0.0.1 through the real web client.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/curl/curl_http.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "tests/platform/curl/world_time_server.h"
#include "tests/support/game_harness.h"

namespace {

constexpr const char* kLeft = "2024-03-05T23:59:59.123456+01:00";

class WorldTimeGame : public ::testing::Test {
protected:
    WorldTimeGame() : http({0.5f, 1024 * 1024}) {
        game.content().config["worldTimeUrl"] = server.Url();
        game.content().config["autosaveSeconds"] = 1e6;  // saves only where a test saves
        game.SetWebClient(&http);
        game.Restart();
    }

    // Frames go on, with the real time requests take, until done() or 5 s have passed.
    bool StepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            game.Step(1, 0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Lets every request under way end.
    void Settle() {
        StepUntil([&] { return http.underWay() == 0; });
        game.Step(1, 0.001f);
    }
    // A minute passes: the timer's refresh starts and ends.
    void RunTheRefreshTimerOut() {
        game.Step(1, 61);
        game.Step(1, 0.001f);  // the timer has run out: the refresh starts
        ASSERT_TRUE(StepUntil([&] { return http.underWay() == 0; }));
        game.Step(1, 0.001f);
    }
    std::string Stored() { return game.engine().prefs.GetString("LAST_LOGIN", "(none)"); }
    bool PopupOpen() {
        return game.scene().Find("OfflineEarningsPopup")->GetComponent<Popup>()->IsOpen();
    }
    // The unwithdrawn views of the video that its total views lack: the card's own gain every
    // second adds to both, the time away only to the unwithdrawn ones.
    float AwayCredit() {
        const Video& video = game.state().videos[0];
        return video.ViewsUnWithdrawed - video.Views;
    }
    // A first session at kLeft with one video and 10 views a second, saved.
    void PlayAndLeave() {
        server.SetDateTime(kLeft);
        game.Step(1);
        ASSERT_TRUE(StepUntil([&] { return Stored() == kLeft; }));
        game.state().clickToCreateVideo();
        game.state().clickPowerPerSec = 10;
        game.state().Save();
        Settle();
    }

    WorldTimeServer server;
    CurlHttp http;
    GameHarness game;
};

TEST_F(WorldTimeGame, FirstStartStoresTheDatetimeExactlyAsReceived) {
    server.SetDateTime(kLeft);
    game.Step(1);
    EXPECT_TRUE(StepUntil([&] { return Stored() == kLeft; })) << Stored();
    Settle();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(server.requests(), 2) << "the check, then the refresh it starts";
}

TEST_F(WorldTimeGame, ComingBackCreditsTheTimeAwayByTheServicesClock) {
    struct Case {
        const char* now;
        bool opens;
        float views;
    };
    const Case cases[] = {
        {"2024-03-06T00:00:04.999999+01:00", false, 0},
        {"2024-03-06T00:00:05.000000+01:00", true, 6},     // 6 whole seconds: 0.6 s x 10
        {"2024-03-06T00:59:59.000000+01:00", true, 3600},  // an hour: 360 s x 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        game.engine().prefs.DeleteAll();
        game.engine().prefs.Save();
        std::filesystem::remove(Files::Join(game.engine().files.DataFolder(), "data"));
        game.Restart();
        PlayAndLeave();
        server.SetDateTime(c.now);
        game.Restart();
        game.Step(1);
        ASSERT_TRUE(StepUntil([&] { return Stored() == c.now; }));
        Settle();
        EXPECT_EQ(PopupOpen(), c.opens);
        EXPECT_FLOAT_EQ(AwayCredit(), c.views);
    }
}

TEST_F(WorldTimeGame, ABrokenReplyStoresNothingOpensNothingAndTheNextRefreshRuns) {
    struct Case {
        const char* name;
        std::function<void(WorldTimeServer&)> breakIt;
        const char* error;
    };
    const Case cases[] = {
        {"no JSON", [](auto& s) { s.AnswerWith("<html>Bad gateway</html>"); }, "not a JSON"},
        {"error page", [](auto& s) { s.Fail(); }, "not a JSON"},
        {"empty body", [](auto& s) { s.AnswerWith(""); }, "not a JSON"},
        {"no datetime", [](auto& s) { s.AnswerWith(R"({"utc_datetime":"x"})"); }, "no datetime"},
        {"no date at its start",
         [](auto& s) { s.AnswerWith(R"({"datetime":"at 2024-03-06T00:10:00"})"); },
         "does not start with a date"},
        {"no time of day", [](auto& s) { s.AnswerWith(R"({"datetime":"2024-03-06"})"); },
         "does not start with a date"},
        {"huge body", [](auto& s) { s.AnswerWith(std::string(2 * 1024 * 1024, ' ')); },
         "longer than"},
        {"stalled", [](auto& s) { s.Stall(); }, "imed out"},
    };
    PlayAndLeave();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(server);
        game.Restart();
        game.Step(1);
        ASSERT_TRUE(StepUntil([&] { return server.requests() > 0 && http.underWay() == 0; }));
        game.Step(1, 0.001f);
        EXPECT_EQ(Stored(), kLeft);
        EXPECT_FALSE(PopupOpen());

        // The timer's refresh fails the same way, says so, and the timer starts again.
        const int asked = server.requests();
        RunTheRefreshTimerOut();
        const std::string last = game.engine().log.LastStartingWith("Error: ");
        EXPECT_NE(last.find(c.error), std::string::npos) << last;
        EXPECT_EQ(Stored(), kLeft);
        EXPECT_FALSE(PopupOpen());
        game.Step(1, 61);
        EXPECT_TRUE(StepUntil([&] { return server.requests() > asked + 1; }))
            << "the next refresh runs";
        server.SetDateTime(kLeft);  // lets a stalled request go
        Settle();
    }
    EXPECT_EQ(AwayCredit(), 0);
}

TEST_F(WorldTimeGame, ARefusedConnectionStoresNothingAndTheNextRefreshRuns) {
    PlayAndLeave();
    int port;
    {
        WorldTimeServer gone;
        port = gone.port();
    }
    game.content().config["worldTimeUrl"] = "http://127.0.0.1:" + std::to_string(port) + "/api/ip";
    game.Restart();
    game.Step(1);
    ASSERT_TRUE(StepUntil([&] { return http.underWay() == 0; }));
    const auto errors = [&] {
        int count = 0;
        for (const auto& e : game.engine().log.Entries())
            count += e.text.starts_with("Error: ");
        return count;
    };
    EXPECT_EQ(errors(), 0) << "a check that cannot reach the service is quiet";
    for (int refresh = 1; refresh <= 2; ++refresh) {
        RunTheRefreshTimerOut();
        EXPECT_EQ(errors(), refresh) << "each timer refresh runs and fails";
    }
    EXPECT_EQ(Stored(), kLeft);
    EXPECT_FALSE(PopupOpen());
}

}  // namespace
