#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ui.h"
#include "tests/support/game_harness.h"

namespace {

using Json = nlohmann::json;

class ScriptRunnerTest : public ::testing::Test {
protected:
    // Runs the script on the harness's game; returns the exit code.
    int Run(const std::string& script) {
        ScriptRunner runner(
            game.engine(), [&](float dt) { game.Step(1, dt); }, out);
        std::istringstream in(script);
        return runner.Run(in, "test.txt", err);
    }
    Json LastDump() {
        const std::string text = out.str();
        const size_t start = text.rfind("\n{");
        return Json::parse(start == std::string::npos ? text : text.substr(start + 1));
    }
    GameHarness game;
    std::ostringstream out, err;
};

struct BadLine {
    const char* script;
    const char* message;  // a part of what the runner must say
};

void PrintTo(const BadLine& c, std::ostream* out) {
    *out << c.script;
}

class ScriptErrors : public ScriptRunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptErrors, StopTheRunWithCodeTwoAndNameTheLine) {
    EXPECT_EQ(Run(std::string("frames 1\n# a comment\n") + GetParam().script + "\nset money 99\n"),
              2);
    EXPECT_NE(err.str().find("test.txt:3: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    EXPECT_NE(game.state().money, 99) << "nothing after the faulty line runs";
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptErrors,
                         ::testing::Values(BadLine{"jump 3", "unknown command"},
                                           BadLine{"frames x", "frame count"},
                                           BadLine{"frames 10 -1", "frame duration"},
                                           BadLine{"tap NoSuchThing", "no such object"},
                                           BadLine{"tap LevelBadge#3", "only 1 match"},
                                           BadLine{"tap MoneyText", "not a control"},
                                           BadLine{"tap @Nobody.Nothing", "no such object"},
                                           BadLine{"tap-at 10", "tap-at"},
                                           BadLine{"drag 1 2 3", "drag"},
                                           BadLine{"set money lots", "bad number"},
                                           BadLine{"set noSuchField 1", "no public field"},
                                           BadLine{"type MoneyText hello", "not an input field"}));

TEST_F(ScriptRunnerTest, SelectorsReachControlsByNamePathAndOperation) {
    for (const char* selector : {"LevelBadge", "LevelBadge#1", "Canvas/TopBar/LevelBadge",
                                 "TopBar/LevelBadge", "@SaveScript.UpdateFollowsAndLikes"}) {
        SCOPED_TRACE(selector);
        game.scene().Find("TotalsPopup")->SetActive(false);
        ASSERT_EQ(Run(std::string("tap ") + selector + "\n"), 0) << err.str();
        EXPECT_TRUE(game.scene().Find("TotalsPopup")->activeSelf());
    }
}

TEST_F(ScriptRunnerTest, AHiddenControlIgnoresThePress) {
    ASSERT_EQ(Run("frames 1\ntap TotalsPopup\n"), 0) << err.str();
    // The popup is hidden, so its close control does nothing (it would hide it anyway), and
    // an unpressable badge does nothing either.
    game.scene().Find("LevelBadge")->GetComponent<Button>()->interactable = false;
    ASSERT_EQ(Run("tap LevelBadge\n"), 0);
    EXPECT_FALSE(game.scene().Find("TotalsPopup")->activeSelf());
}

TEST_F(ScriptRunnerTest, TapAtGoesToTheTopmostControlUnderThePoint) {
    // The level badge sits at the top centre: 80 px below the top edge of the screen.
    ASSERT_EQ(Run("frames 1\ntap-at 540 1840\n"), 0) << err.str();
    EXPECT_TRUE(game.scene().Find("TotalsPopup")->activeSelf());
    // Now the popup's shade covers the badge: a second tap there closes the popup instead,
    // which fades out and is gone a moment later.
    ASSERT_EQ(Run("tap-at 540 1840\nframes 1\n"), 0);
    EXPECT_TRUE(game.scene().Find("TotalsPopup")->activeSelf());
    ASSERT_EQ(Run("frames 15\n"), 0);
    EXPECT_FALSE(game.scene().Find("TotalsPopup")->activeSelf());
    EXPECT_EQ(game.engine().input.lastTouch(), (Vec2{540, 1840}));
}

TEST_F(ScriptRunnerTest, SetAndDumpSpeakOfTheSameFields) {
    // After the first frame: loading happens before it and would overwrite the fields.
    ASSERT_EQ(Run("frames 1\nset money 1234.5\nset PlayerName Ola Kowalska\n"
                  "set changeProgress false\nframes 1\ndump\n"),
              0)
        << err.str();
    const Json dump = LastDump();
    EXPECT_EQ(dump["SaveScript"]["money"], 1234.5);
    EXPECT_EQ(dump["SaveScript"]["PlayerName"], "Ola Kowalska");
    EXPECT_EQ(dump["SaveScript"]["changeProgress"], false);
    EXPECT_EQ(dump["SaveScript"]["videos"], Json::array());
    EXPECT_EQ(dump["prefs"]["tookMoney"], 1);
    std::string moneyText;
    for (const auto& o : dump["objects"])
        if (o["name"] == "MoneyText") moneyText = o["text"];
    EXPECT_EQ(moneyText, "$1234.5");
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
    EXPECT_EQ(Run("quit\nset money 99\n"), 0);
    EXPECT_TRUE(game.engine().quitting());
    EXPECT_NE(game.state().money, 99);
}

// The executable itself: a script of taps, frames and a dump prints JSON any reader takes.
TEST(ZumblyExecutable, PrintsADumpThatParsesAsJson) {
    TempFolder folder;
    const std::string script = folder.path() + "/script.txt";
    std::ofstream(script) << "frames 5\ntap LevelBadge\nframes 1\ndump\nquit\n";
    const std::string command = std::string(ZUMBLY_EXE) + " --headless --script " + script +
                                " --data-dir " + folder.path() + "/data --seed 7 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    const Json dump = Json::parse(output, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << output.substr(0, 200);
    EXPECT_EQ(dump["frame"], 6);
    EXPECT_EQ(dump["SaveScript"]["money"], 25);
    EXPECT_TRUE(dump["objects"].is_array());
}

}  // namespace
