/*
 * Drives the script runner with short scripts and checks its exit codes: 0 when a script runs
 * through, 1 when an expectation fails, 2 when a line or the script file is faulty. Tests on the
 * shared fixture hand a script to Run, then compare what it did with the game's objects, the error
 * text or the dump parsed back from the output. The game and both streams live for a whole test,
 * so a second Run carries on where the first stopped. A set needs a frame to have run first. The
 * last tests start the executable itself and judge it by its exit code and printed text.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "app/scene_dump.h"
#include "platform/core/ui.h"
#include "tests/support/game_harness.h"
#include "tests/support/program_run.h"
#include "tests/support/readme_block.h"

namespace {

using Json = nlohmann::json;

// The game state's entry among the objects' components.
Json GameStateEntry(const Json& dump) {
    // Stops at the first SaveScript found. With none the result is a null value, so a lookup such
    // as ["money"] yields null and the caller's comparison fails instead of throwing.
    for (const auto& o : dump["objects"])
        for (const auto& c : o["components"])
            if (c["kind"] == "SaveScript") return c["fields"];
    return {};
}

// A component with a field of every kind a component can list.
class Probe : public Component {
public:
    std::string_view Kind() const override { return "Probe"; }
    // Hands out pointers to the object's own members: a set writes straight into them, and a dump
    // or an expect reads them. They hold good no longer than the component lives.
    std::vector<Field> PublicFields() override {
        return {{"count", &count}, {"share", &share}, {"on", &on}, {"label", &label}};
    }
    int count = 3;
    // 0.1 has no exact binary form, which makes this value show whether the dump prints needless
    // digits and whether expect allows for rounding.
    float share = 0.1f;
    bool on = true;
    // The quotes inside the text must be escaped in the dump for its JSON to parse.
    std::string label = "a \"probe\"";
};

// Gives each test a fresh game and empty streams. Scripts run one after another in the same test
// share them: frames already run still count, and text in out and err piles up.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Runs the script on the harness's game; returns the exit code.
    int Run(const std::string& script) {
        // A new runner for each call, so line numbers in errors start again at 1. The callback is
        // how the runner moves time on: one game frame of the length it asks for.
        ScriptRunner runner(
            game.engine(), [&](float dt) { game.Step(1, dt); }, out);
        std::istringstream in(script);
        return runner.Run(in, "test.txt", err);
    }
    // Parses the last dump in out. A dump's outer brace opens a line while inner ones are
    // indented, so the last newline followed by a brace marks its start; a dump at the very
    // beginning has no newline before it, and then the whole text is parsed.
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

// GoogleTest finds this by argument type and names a failing case by its script line; without it
// the struct would be printed as raw bytes.
void PrintTo(const BadLine& c, std::ostream* out) {
    *out << c.script;
}

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ScriptErrors : public ScriptRunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ScriptErrors, StopTheRunWithCodeTwoAndNameTheLine) {
    // The faulty line is the third: a frame comes first so that set is allowed, and the comment
    // line shows that comments count in the numbering. The set after it must not take effect.
    EXPECT_EQ(Run(std::string("frames 1\n# a comment\n") + GetParam().script + "\nset money 99\n"),
              2);
    EXPECT_NE(err.str().find("test.txt:3: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    EXPECT_NE(game.state().money, 99) << "nothing after the faulty line runs";
}

// Each message is a fragment that tells the intended error from another one that also returns 2.
// Matches are numbered from 1, so LevelBadge#3 asks for a third where one exists, while
// LevelBadge#1 is valid in the selector test below.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(
        BadLine{"jump 3", "unknown command"}, BadLine{"frames x", "frame count"},
        BadLine{"frames 10 -1", "frame duration"}, BadLine{"tap NoSuchThing", "no such object"},
        BadLine{"tap LevelBadge#3", "only 1 match"}, BadLine{"tap MoneyText", "not a control"},
        BadLine{"tap @Nobody.Nothing", "no such object"}, BadLine{"tap-at 10", "tap-at"},
        BadLine{"drag 1 2 3", "drag"}, BadLine{"set money lots", "bad number"},
        BadLine{"set noSuchField 1", "no public field"},
        BadLine{"type MoneyText hello", "not an input field"},
        // Numbers that are no amount of anything.
        BadLine{"frames 10 inf", "frame duration"}, BadLine{"frames 10 nan", "frame duration"},
        BadLine{"tap-at nan nan", "tap-at"}, BadLine{"tap-at 10 -inf", "tap-at"},
        BadLine{"drag 0 0 inf 0", "drag"}, BadLine{"set money inf", "bad number"},
        BadLine{"set money nan", "bad number"}, BadLine{"seed", "seed: expected"},
        BadLine{"seed -1", "seed: expected"}, BadLine{"seed 1.5", "seed: expected"},
        // Targets of set and expect that name nothing.
        BadLine{"set GameManager/SaveScript.nothing 1", "no public field nothing in SaveScript"},
        BadLine{"set MoneyText.text 5", "SELECTOR/Kind.field"},
        BadLine{"set Nowhere/SaveScript.money 1", "no such object"},
        BadLine{"expect money 25", "SELECTOR/Kind.field"},
        BadLine{"expect MoneyText.nothing 1", "no public field or fact MoneyText.nothing"},
        BadLine{"expect GameManager/SaveScript.money lots", "is a number"},
        BadLine{"expect TotalsPopup.active maybe", "true or false"},
        BadLine{"expect MoneyText.position 1", "single value"},
        BadLine{"expect-text LevelBadge 1", "not a text"},
        BadLine{"expect-text Nowhere x", "no such object"},
        BadLine{"expect-log", "expected expect-log TEXT"},
        BadLine{"expect-opened", "expected expect-opened ADDRESS"},
        BadLine{"screenshot shot.png", "not in this run"}));

TEST_F(ScriptRunnerTest, SelectorsReachControlsByNamePathAndOperation) {
    game.Step(30);  // the game's opening: the publishing screen slides away
    // Five ways to name the same badge: its bare name, its name with a match number, its full
    // path, the tail of that path, and the operation its press calls.
    for (const char* selector :
         {"LevelBadge", "LevelBadge#1", "Canvas/TopBarBack/TopBar/LevelBadge", "TopBar/LevelBadge",
          "@SaveScript.UpdateFollowsAndLikes"}) {
        SCOPED_TRACE(selector);
        // Closes the popup by hand before each tap. Left open by the previous selector, it would
        // cover the badge and would also make the check below pass without a working tap.
        game.scene().Find("TotalsPopup")->SetActive(false);
        ASSERT_EQ(Run(std::string("tap ") + selector + "\n"), 0) << err.str();
        EXPECT_TRUE(game.scene().Find("TotalsPopup")->activeSelf());
    }
}

TEST_F(ScriptRunnerTest, AnUnpressableControlIgnoresATapAndAHiddenOneAPress) {
    game.Step(30);
    // The badge takes the touch and does nothing, as under a finger.
    game.scene().Find("LevelBadge")->GetComponent<Button>()->interactable = false;
    // The run still returns 0: a tap on a visible control that is not interactable counts as a
    // touch without effect, not as a script error.
    ASSERT_EQ(Run("tap LevelBadge\n"), 0) << err.str();
    EXPECT_FALSE(game.scene().Find("TotalsPopup")->activeSelf());
    // press reaches the hidden popup's close control, which does nothing (it would hide it
    // anyway); a tap on it is no touch a finger could make.
    ASSERT_EQ(Run("press TotalsPopup\n"), 0) << err.str();
    EXPECT_FALSE(game.scene().Find("TotalsPopup")->activeSelf());
    // The same object that press accepted is an error for tap, since tap demands that the control
    // be shown.
    EXPECT_EQ(Run("tap TotalsPopup\n"), 2);
    // An exact comparison is possible because the earlier runs in this test wrote nothing to err.
    EXPECT_EQ(err.str(), "test.txt:1: tap: TotalsPopup is not shown, so no finger can touch it\n");
}

TEST_F(ScriptRunnerTest, TapAtGoesToTheTopmostControlUnderThePoint) {
    // The level badge sits at the top centre: 80 px below the top edge of the screen.
    ASSERT_EQ(Run("frames 1\ntap-at 540 1840\n"), 0) << err.str();
    // Screen points count up from the bottom edge: on a screen 1920 high, 80 px below the top is
    // 1920 - 80 = 1840, and 540 is half the width of 1080.
    EXPECT_TRUE(game.scene().Find("TotalsPopup")->activeSelf());
    // Now the popup's shade covers the badge: a second tap there closes the popup instead,
    // which fades out and is gone a moment later.
    ASSERT_EQ(Run("frames 31\ntap-at 540 1840\nframes 1\n"), 0);
    // One frame after the closing tap the popup is still active because it is fading; 15 frames
    // more and it must be off. Checking just the end would not show that closing takes time.
    EXPECT_TRUE(game.scene().Find("TotalsPopup")->activeSelf());
    ASSERT_EQ(Run("frames 15\n"), 0);
    EXPECT_FALSE(game.scene().Find("TotalsPopup")->activeSelf());
    // The input keeps the point of the last touch in the same coordinates the script gave.
    EXPECT_EQ(game.engine().input.lastTouch(), (Vec2{540, 1840}));
}

TEST_F(ScriptRunnerTest, SetAndDumpSpeakOfTheSameFields) {
    // After the first frame: loading happens before it and would overwrite the fields.
    ASSERT_EQ(Run("frames 1\nset money 1234.5\nset PlayerName Ola Kowalska\n"
                  "set changeProgress false\nframes 1\ndump\n"),
              0)
        << err.str();
    const Json dump = LastDump();
    // The state appears twice in the dump, once at the top level and once among the objects'
    // components, and both must show the set value. 1234.5 is exact in single precision, so it can
    // be compared without a tolerance.
    EXPECT_EQ(dump["SaveScript"]["money"], 1234.5);
    EXPECT_EQ(GameStateEntry(dump)["money"], 1234.5);
    EXPECT_EQ(dump["SaveScript"]["PlayerName"], "Ola Kowalska");
    EXPECT_EQ(dump["SaveScript"]["changeProgress"], false);
    EXPECT_EQ(dump["SaveScript"]["videos"], Json::array());
    EXPECT_EQ(dump["prefs"]["tookMoney"], 1);
    std::string moneyText;
    // If no object has this name the text stays empty and the comparison below fails.
    for (const auto& o : dump["objects"])
        if (o["name"] == "MoneyText") moneyText = o["text"];
    EXPECT_EQ(moneyText, "$1234.5");
}

// A control of a closed popup is itself switched on; only its place under the popup hides it.
TEST_F(ScriptRunnerTest, TheDumpTellsAnObjectsOwnFlagFromItsPlaceInTheHierarchy) {
    ASSERT_EQ(Run("frames 1\ndump\n"), 0) << err.str();
    const Json dump = LastDump();
    // emplace keeps the first object of a name and ignores later ones, so the names checked below
    // stand for their first match in dump order.
    std::map<std::string, Json> byName;
    for (const auto& o : dump["objects"])
        byName.emplace(o["name"].get<std::string>(), o);
    // Checked first because operator[] on the map would quietly add a null entry for a missing
    // name and blur the reason for the failure.
    ASSERT_TRUE(byName.contains("TotalsClose"));
    EXPECT_EQ(byName["TotalsClose"]["active"], true);
    EXPECT_EQ(byName["TotalsClose"]["activeInHierarchy"], false);
    EXPECT_EQ(byName["MoneyText"]["active"], true);
    EXPECT_EQ(byName["MoneyText"]["activeInHierarchy"], true);
}

TEST_F(ScriptRunnerTest, ASetBeforeTheFirstFrameIsAnErrorNotUndoneQuietly) {
    // The first frame loads the save, which would put the old money back.
    EXPECT_EQ(Run("set money 99\nframes 1\n"), 2);
    EXPECT_NE(err.str().find("test.txt:1: set: before the first frame"), std::string::npos)
        << err.str();
}

TEST_F(ScriptRunnerTest, SetReachesAnyComponentsFieldByPath) {
    // The target reads as object selector, slash, component kind, dot, field. The value is the
    // rest of the line as written, so the two spaces inside the name must survive.
    ASSERT_EQ(Run("frames 1\nset GameManager/SaveScript.money 77.25\n"
                  "set GameManager/SaveScript.PlayerName Ola  K.\n"),
              0)
        << err.str();
    // 77.25 is exact in single precision, which makes plain equality valid here.
    EXPECT_EQ(game.state().money, 77.25f);
    EXPECT_EQ(game.state().PlayerName, "Ola  K.");
}

// Expectations on the first frame's screen: money 25 and the totals popup closed.
struct Expectation {
    const char* line;
    // Whether the line passes: true asks for code 0 and an empty err, false for code 1 and one
    // message.
    bool holds;
    // Compared just for lines that must fail; it is left empty for those that hold.
    const char* found;  // what a failure must say was found
};

void PrintTo(const Expectation& c, std::ostream* out) {
    *out << c.line;
}

// Joins the shared fixture with a parameter in the same way as ScriptErrors.
class Expectations : public ScriptRunnerTest, public ::testing::WithParamInterface<Expectation> {};

TEST_P(Expectations, PassOnOrStopWithCodeOneNamingTheLine) {
    const int code =
        Run(std::string("frames 1\n") + GetParam().line + "\nframes 1\nset money 99\n");
    if (GetParam().holds) {
        EXPECT_EQ(code, 0) << err.str();
        EXPECT_EQ(err.str(), "");
        return;
    }
    EXPECT_EQ(code, 1) << err.str();
    EXPECT_NE(game.state().money, 99) << "nothing after the failed expectation runs";
    const std::string message = err.str();
    // The message must open the stream, so nothing may be reported ahead of it.
    EXPECT_TRUE(message.starts_with("test.txt:2: ")) << message;
    EXPECT_NE(message.find(GetParam().found), std::string::npos) << message;
    // Exactly one newline means the whole failure fits on a single line that tools can pick out.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line: " << message;
}

// Numbers pass within 0.0001 of their size. For 25 that is 0.0025, so 25.0001 holds and 25.1, off
// by 0.1, fails; for 200 it is 0.02, so 200.015 holds and 200.03 does not. Texts must match to the
// character: "$25" is not "$25.0".
INSTANTIATE_TEST_SUITE_P(
    Lines, Expectations,
    ::testing::Values(
        Expectation{"expect GameManager/SaveScript.money 25", true, ""},
        Expectation{"expect GameManager/SaveScript.money 25.0001", true, ""},  // rounding
        Expectation{"expect GameManager/SaveScript.money 25.1", false, "expected 25.1, found 25"},
        // The tolerance grows with the number: 0.0001 of 200 is 0.02.
        Expectation{"expect GameManager/SaveScript.sharesMax 200.015", true, ""},
        Expectation{"expect GameManager/SaveScript.sharesMax 200.03", false,
                    "expected 200.03, found 200"},
        Expectation{"expect GameManager/SaveScript.money 0", false, "expected 0, found 25"},
        Expectation{"expect GameManager/SaveScript.level 1", true, ""},
        Expectation{"expect GameManager/SaveScript.level 2", false, "found 1"},
        Expectation{"expect GameManager/SaveScript.changeProgress true", true, ""},
        Expectation{"expect GameManager/SaveScript.changeProgress false", false, "found true"},
        Expectation{"expect GameManager/SaveScript.PlayerName Ola", false,
                    R"(expected "Ola", found "")"},
        Expectation{"expect MoneyText.text $25.0", true, ""},
        Expectation{"expect Canvas/TopBarBack/TopBar/MoneyText.text $25", false,
                    R"(expected "$25", found "$25.0")"},
        Expectation{"expect TotalsPopup.active false", true, ""},
        Expectation{"expect TotalsPopup.active true", false, "found false"},
        Expectation{"expect @TotalsPopup.Close.activeInHierarchy false", true, ""},
        Expectation{"expect LevelBadge.pressable true", true, ""},
        Expectation{"expect-text LevelText 1", true, ""},
        Expectation{"expect-text LevelText 2", false, R"(expected "2", found "1")"},
        Expectation{"expect-log first", false, R"(no line of the log holds "first")"},
        Expectation{"expect-opened https://x.example/", false, "no page was opened"}));

TEST_F(ScriptRunnerTest, ExpectOpenedLooksAtTheLastPageOpened) {
    // Opens two pages in turn, Facebook first and the privacy policy last. The frames after OpenUI
    // give the settings popup time to open before its buttons are tapped.
    ASSERT_EQ(
        Run("frames 1\ntap @SettingsHandler.OpenUI\nframes 31\ntap @SettingsHandler.Facebook\n"
            "tap @SettingsHandler.PrivacyPolicy\n"),
        0)
        << err.str();
    const std::string policy = game.content().config["privacyPolicyAddress"];
    const std::string facebook = game.content().config["facebookAddress"];
    // A separate run still knows the opened pages, because they belong to the game and not to the
    // runner.
    EXPECT_EQ(Run("expect-opened " + policy + "\n"), 0) << err.str();
    // This page was opened too, but not last, so the expectation fails with code 1.
    EXPECT_EQ(Run("expect-opened " + facebook + "\n"), 1);
    EXPECT_NE(err.str().find("the last page was \"" + policy + "\""), std::string::npos)
        << err.str();
}

TEST_F(ScriptRunnerTest, AnAnimatorsParameterIsAFactOfItsObject) {
    ASSERT_EQ(Run("frames 1\ntap LevelBadge\nframes 31\nexpect TotalsPopup.isOpened true\n"), 0)
        << err.str();
    // No frame passes between the two lines, so the parameter must change at the tap itself, while
    // the popup may still be fading.
    EXPECT_EQ(Run("tap @TotalsPopup.Close\nexpect TotalsPopup.isOpened true\n"), 1);
    EXPECT_NE(err.str().find("test.txt:2: expect TotalsPopup.isOpened: expected true, found "
                             "false"),
              std::string::npos)
        << err.str();
}

TEST_F(ScriptRunnerTest, ErrorLinesWriteControlCharactersAsEscapes) {
    // Covers an escape character, a bell, a delete and the two bytes C2 9B, which in UTF-8 form
    // one control character. Each byte is written as its own \xNN, while printable text such as
    // [2JRed stays as it is.
    EXPECT_EQ(Run("tap \x1b[2JRed\x07\xc2\x9b\x7f\n"), 2);
    const std::string message = err.str();
    EXPECT_EQ(message, "test.txt:1: no such object: \\x1B[2JRed\\x07\\xC2\\x9B\\x7F\n");
    // Empties the stream so that the check below looks at the second message alone.
    err.str("");
    // An expected text is quoted in the failure message, a second way for script text to reach the
    // terminal, and it must be escaped as well.
    EXPECT_EQ(Run("frames 1\nexpect-text MoneyText \x1b[31m\n"), 1);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, AFolderIsNoScript) {
    ScriptRunner runner(
        game.engine(), [&](float dt) { game.Step(1, dt); }, out);
    // RunFile fails before any line is read, so the message names the folder without a line
    // number.
    EXPECT_EQ(runner.RunFile(game.dataFolder(), err), 2);
    EXPECT_EQ(err.str(), game.dataFolder() + ": a folder, not a script\n");
}

// Walks the scene in the dump's order, checking that every component of every object shows
// its kind and each of its public fields with the value it holds.
void ExpectComponentsAsDumped(const GameObject& object, const Json& objects, size_t& at) {
    // Guards the index below. A failed ASSERT leaves just the current call, so callers up the tree
    // go on and need this check again.
    ASSERT_LT(at, objects.size());
    // The shared counter moves on before the children are visited, so a parent comes before its
    // children and the walk keeps step with the flat list.
    const Json& entry = objects[at++];
    ASSERT_EQ(entry["path"], object.Path());
    ASSERT_EQ(entry["components"].size(), object.components().size()) << object.Path();
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        const Json& dumped = entry["components"][i];
        EXPECT_EQ(dumped["kind"], component.Kind()) << object.Path();
        const auto fields = component.PublicFields();
        // Equal counts together with the lookup of each name below prove that the dump has neither
        // missing nor extra fields.
        EXPECT_EQ(dumped["fields"].size(), fields.size()) << object.Path();
        for (const auto& field : fields) {
            const std::string name(field.name);
            ASSERT_TRUE(dumped["fields"].contains(name)) << object.Path() << " " << name;
            // A field refers to its value through a variant. Most alternatives are plain pointers,
            // so stripping the pointer gives the type to read the dumped value as; a float is thus
            // compared in single precision.
            std::visit(
                [&](auto value) {
                    using T = std::remove_pointer_t<decltype(value)>;
                    // An enum field is held by value and knows how to read itself as an int, the
                    // form the dump uses.
                    if constexpr (std::is_same_v<T, EnumField>)
                        EXPECT_EQ(dumped["fields"][name].get<int>(), value.get(value.field))
                            << name;
                    else if constexpr (std::is_same_v<T, SharedText>)
                        EXPECT_EQ(dumped["fields"][name].get<std::string>(), **value) << name;
                    else
                        EXPECT_EQ(dumped["fields"][name].get<T>(), *value) << name;
                },
                field.ref);
        }
    }
    for (const auto& child : object.children())
        ExpectComponentsAsDumped(*child, objects, at);
}

TEST_F(ScriptRunnerTest, TheDumpShowsEveryComponentWithAllItsPublicFields) {
    game.scene().CreateObject("Gadget").AddComponent<Probe>();
    game.Step(1);
    const Json dump = DumpScene(game.engine());
    size_t at = 0;
    // One counter runs through all the roots, since the dump lists their trees one after another
    // in a single array.
    for (const auto& root : game.scene().roots())
        ExpectComponentsAsDumped(*root, dump["objects"], at);
    // The walk must use up the whole list; anything left over would be a dumped object that is not
    // in the scene.
    EXPECT_EQ(at, dump["objects"].size());
    EXPECT_EQ(GameStateEntry(dump)["money"], 25);
    EXPECT_EQ(GameStateEntry(dump).size(), game.state().PublicFields().size());
}

TEST_F(ScriptRunnerTest, SetAndExpectSpeakOfAnyComponentsFields) {
    // The reference points at the component the scene owns, so the checks after the run see what
    // the script wrote.
    Probe& probe = game.scene().CreateObject("Gadget").AddComponent<Probe>();
    // Reads the defaults, sets all four fields, then reads them again. The 0.1 matches although
    // the stored float is slightly off, thanks to the tolerance of expect.
    ASSERT_EQ(Run("frames 1\nexpect Gadget/Probe.count 3\nexpect Gadget/Probe.share 0.1\n"
                  "set Gadget/Probe.count 9\nset Gadget/Probe.share 0.25\n"
                  "set Gadget/Probe.on false\nset Gadget/Probe.label two  words\n"
                  "expect Gadget/Probe.count 9\nexpect Gadget/Probe.share 0.25\n"
                  "expect Gadget/Probe.on false\nexpect Gadget/Probe.label two  words\n"),
              0)
        << err.str();
    EXPECT_EQ(probe.count, 9);
    EXPECT_EQ(probe.share, 0.25f);
    EXPECT_FALSE(probe.on);
    EXPECT_EQ(probe.label, "two  words");
    // One space instead of two must fail: text is compared without folding spaces.
    EXPECT_EQ(Run("expect Gadget/Probe.label two words\n"), 1);
    // A bool takes true or false; any other word is a faulty line with code 2, not a failed
    // expectation. The set is allowed because the earlier run has already passed a frame.
    EXPECT_EQ(Run("set Gadget/Probe.on yes\n"), 2);
}

TEST_F(ScriptRunnerTest, NumbersInTheDumpAreTheShortestThatReadBack) {
    game.scene().CreateObject("Gadget").AddComponent<Probe>();
    ASSERT_EQ(Run("frames 1\nset money 0.1\nframes 5\ndump\n"), 0) << err.str();
    const std::string text = out.str();
    // Six frames of 1/60 s, in single precision; as a double it would be 0.10000000894069672.
    EXPECT_NE(text.find("\"time\": 0.10000001\n"), std::string::npos);
    // The comma and the line ends in these patterns pin down where the number stops, so 0.1 cannot
    // match the start of a longer number. Keys are sorted, which puts share last in its object,
    // without a comma.
    EXPECT_NE(text.find("\"money\": 0.1,"), std::string::npos);
    EXPECT_NE(text.find("\"share\": 0.1\n"), std::string::npos);
    // Widened to double, 0.1f prints as 0.10000000149..., which this would catch; the time above,
    // 0.10000001, does not contain the pattern.
    EXPECT_EQ(text.find("0.10000000"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TextThatIsNotUtf8StillDumps) {
    ASSERT_EQ(Run("frames 1\nset PlayerName \xff\xfe\ndump\n"), 0) << err.str();
    // Neither byte can occur in UTF-8, and each becomes one replacement character, EF BF BD, so
    // two bytes give two of them and the JSON still parses.
    EXPECT_EQ(GameStateEntry(LastDump())["PlayerName"], "\xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(ScriptRunnerTest, TheDumpTakesTheSectionsItIsGiven) {
    std::vector<std::string> opened{"https://example.com/a"};
    ScriptRunner runner(
        game.engine(), [&](float dt) { game.Step(1, dt); }, out);
    // A section is a key and a function. The function reads the captured list when the dump is
    // made, so the list must outlive the runner's use of it.
    runner.AddDumpSections({{"opened", [&] { return Json(opened); }}});
    // A dump needs no frame before it, unlike a set.
    std::istringstream in("dump\n");
    ASSERT_EQ(runner.Run(in, "test.txt", err), 0) << err.str();
    EXPECT_EQ(LastDump()["opened"], Json(opened));
}

TEST(HeadlessBackend, ItsBrowserAddsTheOpenedAddressesToTheDump) {
    // Declared ahead of the backend so that it is destroyed after it, and the folders exist as
    // long as the backend does.
    TempFolder folder;
    EngineOptions options;
    options.dataFolder = folder.path();
    options.cacheFolder = folder.path() + "/cache";
    options.echoLog = false;
    HeadlessBackend backend(options);
    backend.browser().Open("https://example.com/b");
    // The backend supplies its own sections here, without a script or a runner.
    const Json dump = DumpScene(backend.engine(), backend.dumpSections());
    EXPECT_EQ(dump["opened"], Json::array({"https://example.com/b"}));
}

// The README lists the script commands as --help does, word for word: the indented block after
// the line that introduces it.
TEST(ScriptHelp, TheReadmesListIsTheHelpText) {
    EXPECT_EQ(ReadmeBlock("Script commands, one a line"), ScriptRunner::Help());
    // The usage text must contain the same list, which ties the README, the help and the usage
    // together: a changed command means changing the README too.
    EXPECT_NE(UsageText().find(ScriptRunner::Help()), std::string::npos);
}

TEST_F(ScriptRunnerTest, ARepeatRunsItsLinesItsCountOfTimesAndAFailureNamesItsLine) {
    ASSERT_EQ(Run("repeat 3\nframes 2\nrepeat 2\nframes 1\nend\nend\nrepeat 0\nframes 99\nend\n"),
              0)
        << err.str();
    // Three rounds of 2 + 2 x 1 frames make 12. The block repeated 0 times is skipped, or its 99
    // frames would show here.
    EXPECT_EQ(game.scene().frameCount(), 12u);
    EXPECT_EQ(Run("repeat 2\nexpect GameManager/SaveScript.money 25\nset money 7\nend\n"), 1);
    EXPECT_EQ(err.str(), "test.txt:2: expect GameManager/SaveScript.money: expected 25, found 7\n");
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
    // A set before the first frame would return 2, so the 0 also proves that the line after quit
    // was not run.
    EXPECT_EQ(Run("quit\nset money 99\n"), 0);
    EXPECT_TRUE(game.engine().quitting());
    EXPECT_NE(game.state().money, 99);
}

// The executable itself: runs a script file, returns its exit code and what it printed.
ProgramRun RunZumbly(const TempFolder& folder, const std::string& script) {
    // Saved data goes to a folder under the test's own, and the seed is fixed so that runs repeat.
    // Two calls with the same folder share that data unless it is removed between them.
    return RunProgram(ProgramCall({"--headless", "--script", script, "--data-dir",
                                   folder.path() + "/data", "--seed", "7"})
                          .OutputTo(folder.path()));
}

// A script of taps, frames and a dump prints JSON any reader takes.
TEST(ZumblyExecutable, PrintsADumpThatParsesAsJson) {
    TempFolder folder;
    const std::string script = folder.path() + "/script.txt";
    // A first start: the privacy terms, accepted once the popup takes presses.
    std::ofstream(script) << "frames 31\ntap @PrivacyPolicyUI.Accept\nframes 1\ndump\nquit\n";
    const ProgramRun run = RunZumbly(folder, script);
    EXPECT_EQ(run.code, 0);
    // With exceptions turned off, bad JSON gives a discarded value, so the check below can show
    // the start of the output instead of an exception.
    const Json dump = Json::parse(run.out, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << run.out.substr(0, 200);
    // 31 frames before the tap and 1 after it.
    EXPECT_EQ(dump["frame"], 32);
    EXPECT_EQ(dump["SaveScript"]["money"], 25);
    EXPECT_EQ(GameStateEntry(dump)["money"], 25);
    // With no page opened the key is still there and holds an empty list.
    EXPECT_EQ(dump["opened"], Json::array());
    EXPECT_TRUE(dump["objects"].is_array());
}

TEST(ZumblyExecutable, AFailedExpectationExitsWithOneAndSaysWhatWasFound) {
    TempFolder folder;
    const std::string script = folder.path() + "/script.txt";
    // The temporary stream closes at the end of the statement, so the script is fully on disk
    // before the program starts.
    std::ofstream(script) << "frames 1\nexpect-text MoneyText $25.0\n"
                             "expect GameManager/SaveScript.money 26\nquit\n";
    const ProgramRun run = RunZumbly(folder, script);
    EXPECT_EQ(run.code, 1);
    // The script is named by the path it was given, and the failing line is the third.
    EXPECT_NE(run.err.find(script + ":3: expect GameManager/SaveScript.money: expected 26, "
                                    "found 25\n"),
              std::string::npos)
        << run.err;
}

// A tap lands where a finger would. A player who has not accepted the privacy terms (here one
// who played before they were asked) finds the popup over the game: a tap on "+" stops the
// script naming it; accepted first, the same tap opens the publishing screen.
TEST(ZumblyExecutable, ATapUnderThePrivacyPopupStopsNamingItAndPassesOnceItIsAccepted) {
    TempFolder folder;
    const std::string script = folder.path() + "/script.txt";
    // Writes the same tap and expectation after a different opening, so the two runs differ in
    // nothing but how the popup was dealt with.
    const auto run = [&](const std::string& opening) {
        // Starts from clean data each time; otherwise what one run saved could carry over into the
        // next.
        std::filesystem::remove_all(folder.path() + "/data");
        std::filesystem::create_directories(folder.path() + "/data");
        std::ofstream(folder.path() + "/data/prefs.json") << R"({"didTutorial": {"int": 1}})";
        std::ofstream(script) << opening << "tap NewVidButton\nframes 30\n"
                              << "expect ChooseVid.activeInHierarchy true\n";
        return RunZumbly(folder, script);
    };
    const ProgramRun covered = run("frames 30\n");
    EXPECT_EQ(covered.code, 2);
    EXPECT_NE(covered.err.find(script + ":2: tap: NewVidButton is covered by "
                                        "Canvas/PrivacyPolicyCanvas\n"),
              std::string::npos)
        << covered.err;
    const ProgramRun accepted = run("frames 31\ntap @PrivacyPolicyUI.Accept\nframes 125\n");
    EXPECT_EQ(accepted.code, 0) << accepted.err;
}

TEST(ZumblyExecutable, AFolderGivenAsTheScriptIsAnError) {
    TempFolder folder;
    // The folder itself is passed where the script path belongs, taking the executable through the
    // same refusal as RunFile above.
    const ProgramRun run = RunZumbly(folder, folder.path());
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, folder.path() + ": a folder, not a script\n");
}

}  // namespace
