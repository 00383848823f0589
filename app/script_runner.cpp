/*
 * Plays a loaded script against the engine: each line is split into words and passed to the
 * handler that the command table gives for its first word. Loading finishes before the first line
 * runs, then a recursive loop walks the lines and replays the bodies of repeats. A handler answers
 * with an outcome, and the first one that is not go-on is written as a single line and becomes the
 * exit code. Frames are stepped here only by frames, drag and ad, so after a tap or a key a script
 * must step frames itself before it checks what they led to.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/parse_number.h"
#include "app/scene_dump.h"
#include "app/selector.h"
#include "content/game_dump.h"
#include "platform/base/printable.h"
#include "platform/base/utf8.h"
#include "platform/browser.h"
#include "platform/compat/shortest_digits.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/headless/ad_controls.h"

namespace {

using Json = nlohmann::json;

// How far apart two numbers may be and still match: a float's rounding, not a game's step.
constexpr double kTolerance = 1e-4;

// A value as an error line quotes it: a text in quotes with its escapes, a number in its
// shortest digits (25, not 25.0).
std::string Quoted(const Json& value) {
    // Other values go through the JSON writer, which by default throws on a text that is not valid
    // UTF-8. The replace handler puts a substitute character there, so building an error line
    // cannot itself fail on a bad byte.
    if (value.is_number_float()) return compat::ShortestDigits(value.get<double>());
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The first component of that kind in the object's own order, or null when it has none. The object
// keeps ownership of what is returned.
Component* ComponentOfKind(const GameObject& object, std::string_view kind) {
    for (const auto& component : object.components())
        if (component->Kind() == kind) return component.get();
    return nullptr;
}

// Sets a public field from the text of a script line.
std::string SetField(const FieldRef& ref, const std::string& name, const std::string& value) {
    // A field reference holds either a pointer to the field or an EnumField by value, so the
    // pointer is stripped before the types are compared. Each branch ends in an empty string on
    // success, which an Outcome reads as go on.
    return std::visit(
        [&](auto target) -> std::string {
            using T = std::remove_pointer_t<decltype(target)>;
            // An enum is given by its number, not by a name, and is written through its own setter
            // because the reference has no typed pointer to offer.
            if constexpr (std::is_same_v<T, EnumField>) {
                int number = 0;
                if (!ParseNumber(value, number))
                    return "set: bad number for " + name + ": " + value;
                target.set(target.field, number);
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, SharedText>) {
                *target = ValidUtf8(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                // Only these two words are taken: 1, yes or True is a script error rather than a
                // guess.
                if (value != "true" && value != "false") return "set: expected true or false";
                *target = value == "true";
            } else if (!ParseNumber(value, *target)) {
                return "set: bad number for " + name + ": " + value;
            }
            return {};
        },
        ref);
}

// Whether what the dump shows matches the text of a script line: a number within the
// tolerance, true or false, a text exactly. Sets error when the two cannot be compared.
bool Matches(const Json& found, const std::string& expected, std::string& error) {
    // The type of the value found decides how the expected text is read, so the text 25 is a
    // number against a number field but plain characters against a string. A false result with
    // error left empty is a failed expectation (exit code 1); with error set it is a script error
    // (2).
    if (found.is_number()) {
        float number = 0;
        if (!ParseNumber(expected, number)) {
            error = "it is a number, and " + expected + " is not";
            return false;
        }
        // The tolerance grows with the expected number but never drops below 0.0001. Expecting 25
        // allows 25 * 0.0001 = 0.0025 either way, so 25.002 matches and 25.003 does not; expecting
        // 0.5 still allows 0.0001.
        const double tolerance = kTolerance * std::max(1.0, std::abs(double(number)));
        return std::abs(found.get<double>() - number) <= tolerance;
    }
    if (found.is_boolean()) {
        if (expected != "true" && expected != "false") {
            error = "it is true or false, and " + expected + " is neither";
            return false;
        }
        return found.get<bool>() == (expected == "true");
    }
    if (found.is_string()) return found.get<std::string>() == expected;
    // A null in the dump is matched by typing the word null.
    if (found.is_null()) return expected == "null";
    // What is left is an array or an object, which one line of text cannot be compared with.
    error = "it is not a single value but " + Quoted(found);
    return false;
}

}  // namespace

// Outcomes built from a string are either go-on or a script error, so a failed expectation has to
// be made here to end the script with code 1 instead of 2.
ScriptRunner::Outcome ScriptRunner::Outcome::Failed(std::string message) {
    Outcome outcome;
    outcome.code = kFailed;
    outcome.message = std::move(message);
    return outcome;
}

// One table serves the help, the usage errors and the dispatch, so a new command needs a single
// entry here. Its order is the order of the help. An entry with a null handler is listed but
// cannot be executed.
std::span<const ScriptRunner::CommandEntry> ScriptRunner::Commands() {
    // Static, because the span returned below only points at the entries and would dangle if they
    // lived on the stack.
    static constexpr CommandEntry kCommands[] = {
        {"frames", "N [DT]", "step N frames of DT seconds each (default 1/60)",
         &ScriptRunner::Frames},
        {"tap", "SELECTOR", "touch a control's centre; an error when something covers it",
         &ScriptRunner::Tap},
        {"press", "SELECTOR", "call a control's press past any cover (a test of one operation)",
         &ScriptRunner::Press},
        {"tap-at", "X Y", "a touch at virtual screen pixels (origin bottom-left, y up)",
         &ScriptRunner::TapAt},
        {"drag", "X1 Y1 X2 Y2 [STEPS]",
         "press at X1 Y1, move to X2 Y2 over STEPS frames (10), release", &ScriptRunner::Drag},
        {"key", "tap|newer|older|back",
         "a key of the window: Space, Up, Down, Escape (as taps and swipes)", &ScriptRunner::Key},
        {"type", "SELECTOR TEXT", "set an input field's text as typing would", &ScriptRunner::Type},
        {"set", "TARGET VALUE", "set a public field, a test fixture (FIELD alone: SaveScript's)",
         &ScriptRunner::Set},
        {"expect", "TARGET VALUE", "stop with exit code 1 unless TARGET holds VALUE",
         &ScriptRunner::Expect},
        {"expect-text", "SELECTOR TEXT", "stop with exit code 1 unless the text shown is TEXT",
         &ScriptRunner::ExpectText},
        {"expect-log", "TEXT", "stop with exit code 1 unless a line of the log holds TEXT",
         &ScriptRunner::ExpectLog},
        {"expect-opened", "ADDRESS",
         "stop with exit code 1 unless the last web page opened is ADDRESS",
         &ScriptRunner::ExpectOpened},
        {"dump", "[FILE]", "the scene, the game state and the preferences as JSON",
         &ScriptRunner::Dump},
        {"quit", "", "quit the game and end the script", &ScriptRunner::Quit},
        // Read as the script is loaded: no handler of their own.
        {"include", "FILE", "the lines of another script (beside this one) here", nullptr},
        {"repeat", "N", "run the lines up to the matching end N times", nullptr},
        {"end", "", "ends the lines of a repeat", nullptr},
        {"seed", "N", "start the random source again from seed N (a fixture for one draw)",
         &ScriptRunner::Seed},
        {"clipboard", "TEXT", "put TEXT on the clipboard, as a copy in another program would",
         &ScriptRunner::PutOnClipboard},
        {"ad", "watch|close", "the rewarded video on screen: watch it to its end, or close it",
         &ScriptRunner::Ad},
        {"screenshot", "FILE", "window runs only: write the virtual screen as a PNG file",
         &ScriptRunner::BackendCommand},
        {"service", "NAME ok|fail", "the phone services' next answers (sign-in, scores)",
         &ScriptRunner::BackendCommand},
    };
    return kCommands;
}

// Joins the command list, built from the table, to the fixed text on selectors, targets and exit
// codes. That text is written by hand and has to be kept in step with FindTarget, Matches and
// Outcome.
std::string ScriptRunner::Help() {
    std::string help = "Script commands, one a line ('#' starts a comment):\n";
    for (const CommandEntry& command : Commands()) {
        std::string usage = std::string(command.name) + " " + command.arguments;
        // Pads the usage to 27 characters so that the descriptions line up: "tap SELECTOR" has 12
        // and gains 15 spaces. A usage of 27 or more would still get one space, so it could not
        // run into its description.
        usage.resize(std::max<size_t>(usage.size() + 1, 27), ' ');
        help += "  " + usage + command.help + "\n";
    }
    help += R"(
TEXT and VALUE are the rest of the line. A SELECTOR is a registered name (Name), the K-th
object of that name (Name#K, from 1), a path of names (Canvas/TopBar/MoneyText), or the
control whose press calls an operation (@Component.Operation, optionally #K). A tap
touches the control's centre as a finger would: when it is hidden, or a popup, an overlay or
another control covers it, the script stops naming what is in the way. A control that
cannot be pressed (a popup's buttons in its first half second) ignores the tap. press
reaches a control past any cover; a hidden or unpressable one ignores it.

A TARGET is SELECTOR/Kind.field, a public field of the object's component of that kind
(GameManager/SaveScript.money, VideoCard#2/VideoObject.VideoNum), or, for expect only,
SELECTOR.fact: a fact the dump shows for the object (text, input, active,
activeInHierarchy, pressable, state, color, playing, timesPlayed, clip) or a parameter
of its animator (TotalsPopup.isOpened). A number matches within 0.0001 times its size
(at least 1), true, false and texts exactly. A set must come after the first frame,
whose loading would undo it.

A script is read whole, its includes in place, before its first line runs: an include that
is missing or goes round in a loop, or a repeat without its end, stops it there.

Exit codes: 0 the script ran to its end or quit; 1 an expectation failed; 2 a script error
(a bad line, a missing object or field, a tap no finger could make). Both name the script
line.
)";
    return help;
}

// The name must be one in the table. For another name the result is empty, and a handler returning
// that would report success instead of a usage error.
std::string ScriptRunner::Expected(std::string_view name) {
    for (const CommandEntry& command : Commands())
        if (command.name == name)
            return std::string(name) + ": expected " + command.name + " " + command.arguments;
    return {};
}

// The engine and the output stream are kept by reference, so both must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, StepFrame step, std::ostream& out)
    : engine_(engine), step_(std::move(step)), out_(out) {}

// A second handler for the same name replaces the first. Adding one is not enough to make a new
// command: Execute looks only in the table, so the name also needs an entry there that points to
// BackendCommand.
void ScriptRunner::AddCommand(std::string name, Command command) {
    backendCommands_[std::move(name)] = std::move(command);
}

// Sections are appended in the order given. Besides the dump, GameState searches them, after those
// of the scene.
void ScriptRunner::AddDumpSections(const std::vector<DumpSection>& sections) {
    dumpSections_.insert(dumpSections_.end(), sections.begin(), sections.end());
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& err) {
    LoadedScript script;
    std::string error;
    // The loader's error already begins with its file and line, so it is written as it is, and no
    // line of the script has run.
    if (!LoadScriptFile(path, script, error)) {
        err << Printable(error) << "\n";
        return Outcome::kError;
    }
    return RunLines(script, 0, script.lines.size(), err);
}

int ScriptRunner::Run(std::istream& in, const std::string& name, std::ostream& err) {
    LoadedScript script;
    std::string error;
    if (!LoadScript(in, name, script, error)) {
        err << Printable(error) << "\n";
        return Outcome::kError;
    }
    return RunLines(script, 0, script.lines.size(), err);
}

// Runs the lines from index from up to, but not including, to. A repeat runs its body by calling
// this again, to a depth the loader has limited. The quit flag is tested before each line and each
// round, so a quit inside nested repeats ends all of them, with code 0.
int ScriptRunner::RunLines(const LoadedScript& script, size_t from, size_t to, std::ostream& err) {
    for (size_t i = from; i < to && !quit_; ++i) {
        const ScriptLine& line = script.lines[i];
        const Words words = SplitWords(line.text);
        // The first word can be read without a check because the loader leaves out blank lines.
        // Repeat is handled here and not in the table since it needs the indices of the script.
        if (words[0] == "repeat") {
            for (int k = 0; k < line.count && !quit_; ++k)
                if (const int code = RunLines(script, i + 1, line.partner, err)) return code;
            // Resuming at the end, which the loop then steps past, keeps the body from running
            // once more and the end from being executed as a command. A count of 0 therefore skips
            // the body altogether.
            i = line.partner;  // its end
            continue;
        }
        const Outcome outcome = Execute(words, line.text);
        if (outcome.code != Outcome::kGoOn) {
            // The message may quote text from the script or the game, so the whole line goes
            // through Printable before it reaches the terminal.
            err << Printable(script.Where(line) + ": " + outcome.message) << "\n";
            return outcome.code;
        }
    }
    return Outcome::kGoOn;
}

// A plain search of the table by the first word. Both the words and the line as typed are passed
// on, because the words lose the spacing that a TEXT or VALUE must keep.
ScriptRunner::Outcome ScriptRunner::Execute(const Words& words, const std::string& line) {
    for (const CommandEntry& command : Commands())
        if (words[0] == command.name && command.handler)
            return (this->*command.handler)(words, line);
    return "unknown command: " + line + " (see --help)";
}

ScriptRunner::Outcome ScriptRunner::Frames(const Words& words, const std::string&) {
    int count = 0;
    float dt = 1.f / 60;
    // The word count is tested first, so words[1] is read only when it is there. Zero frames is
    // accepted and does nothing.
    if (words.size() < 2 || words.size() > 3 || !ParseNumber(words[1], count) || count < 0)
        return "frames: expected a frame count, such as: frames 60";
    // Written as not greater than zero so that a NaN is refused too; dt <= 0 would let it through.
    if (words.size() == 3 && (!ParseNumber(words[2], dt) || !(dt > 0)))
        return "frames: bad frame duration: " + words[2];
    // Stepping stops early once the game itself is quitting, but the script goes on to its next
    // line, since only the quit command sets the runner's own flag.
    for (int i = 0; i < count && !engine_.quitting(); ++i)
        step_(dt);
    return {};
}

ScriptRunner::Outcome ScriptRunner::Seed(const Words& words, const std::string&) {
    uint64_t seed = 0;
    if (words.size() != 2 || !ParseNumber(words[1], seed))
        return "seed: expected a whole number, such as: seed 7";
    engine_.random.Seed(seed);
    return {};
}

ScriptRunner::Outcome ScriptRunner::PutOnClipboard(const Words& words, const std::string& line) {
    if (words.size() < 2) return Expected("clipboard");
    // The text is taken from the line as typed, so runs of spaces inside it survive.
    if (!engine_.platform.clipboard.SetText(RestAfterWords(line, 1)))
        return "clipboard: the clipboard did not take the text";
    return {};
}

// Splits a target at its last dot, then decides whether the part before it names a component or
// only an object. The target must be passed in fresh: component is left as it was when the result
// is a fact of the object.
bool ScriptRunner::FindTarget(const std::string& text, Target& target, std::string& error) const {
    // The last dot, since a control selector holds one of its own: @Shop.Buy.pressable is the fact
    // pressable of @Shop.Buy.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot + 1 == text.size()) {
        error = "expected SELECTOR/Kind.field or SELECTOR.fact: " + text;
        return false;
    }
    target.property = text.substr(dot + 1);
    const std::string owner = text.substr(0, dot);
    // SELECTOR/Kind when the object has a component of that kind; otherwise all of it is the
    // selector, since a name may hold a '/' no more than a path's last part names a kind.
    if (const size_t slash = owner.rfind('/'); slash != std::string::npos) {
        // This lookup is only a trial, so its error is dropped. GameManager/SaveScript.money finds
        // the object GameManager with a SaveScript component and ends here. For
        // Canvas/TopBar/MoneyText.text, TopBar has no component of kind MoneyText, so the whole
        // path is tried as a selector below.
        std::string ignored;
        if (GameObject* object = Select(engine_.scene, owner.substr(0, slash), ignored)) {
            const std::string kind = owner.substr(slash + 1);
            if (Component* component = ComponentOfKind(*object, kind)) {
                target.object = object;
                target.component = component;
                return true;
            }
        }
    }
    target.object = Select(engine_.scene, owner, error);
    return target.object != nullptr;
}

// The component of the first section that shows one: the game state, as content registers it.
Component* ScriptRunner::GameState() const {
    // The list is built again on each call, from the scene as it is now. The scene's sections come
    // first, so a component they show wins over one from the backend.
    std::vector<DumpSection> sections = GameDumpSections(engine_.scene);
    sections.insert(sections.end(), dumpSections_.begin(), dumpSections_.end());
    for (const auto& section : sections)
        if (section.component)
            if (Component* found = section.component()) return found;
    return nullptr;
}

// Touches the control the way a finger would, and turns each reason the touch could not land into
// its own script error.
ScriptRunner::Outcome ScriptRunner::Tap(const Words& words, const std::string&) {
    if (words.size() != 2) return Expected("tap");
    std::string error;
    Button* button = SelectControl(engine_.scene, words[1], error);
    if (!button) return error;
    // Tested before the touch, so that a hidden control is reported as hidden and not as covered
    // or off the screen.
    if (!button->gameObject().activeInHierarchy())
        return "tap: " + words[1] + " is not shown, so no finger can touch it";
    // Null at the start, so that after a failed touch it tells a control with something in front
    // of it from one whose centre cannot be reached at all.
    GameObject* cover = nullptr;
    if (engine_.input.TapCentre(*button, cover)) return {};
    if (cover) return "tap: " + words[1] + " is covered by " + cover->Path();
    return "tap: " + words[1] + " takes no touch at its centre (off the screen or its list)";
}

// Finds its control as Tap does but asks nothing about visibility or covers, so a script that
// passes with press does not show that a player could reach the control.
ScriptRunner::Outcome ScriptRunner::Press(const Words& words, const std::string&) {
    if (words.size() != 2) return Expected("press");
    std::string error;
    Button* button = SelectControl(engine_.scene, words[1], error);
    if (!button) return error;
    engine_.input.Press(*button);  // hidden or unpressable: nothing happens
    return {};
}

// No object is looked up, so a touch that lands on nothing is not an error.
ScriptRunner::Outcome ScriptRunner::TapAt(const Words& words, const std::string&) {
    Vec2 point;
    if (words.size() != 3 || !ParseNumber(words[1], point.x) || !ParseNumber(words[2], point.y))
        return "tap-at: expected X Y in screen pixels";
    engine_.input.Tap(point);
    return {};
}

// The type is written ::Key because inside the class Key means this method. The variable has no
// value until KeyNamed has accepted the word, which is why the press comes after that check.
ScriptRunner::Outcome ScriptRunner::Key(const Words& words, const std::string&) {
    ::Key key;
    if (words.size() != 2 || !Input::KeyNamed(words[1], key)) return Expected("key");
    engine_.input.PressKey(key);
    return {};
}

ScriptRunner::Outcome ScriptRunner::Drag(const Words& words, const std::string&) {
    Vec2 from, to;
    int steps = 10;
    // STEPS must be at least 1: it divides below, and a drag without a move would be a tap in two
    // places.
    if (words.size() < 5 || words.size() > 6 || !ParseNumber(words[1], from.x) ||
        !ParseNumber(words[2], from.y) || !ParseNumber(words[3], to.x) ||
        !ParseNumber(words[4], to.y) ||
        (words.size() == 6 && (!ParseNumber(words[5], steps) || steps < 1)))
        return Expected("drag");
    Input& input = engine_.input;
    input.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        // The cast makes this a float division; with integers it would stay 0 until the last step.
        // A drag from x = 0 to 100 in 4 steps moves to 25, 50, 75 and 100.
        const float t = static_cast<float>(i) / steps;
        input.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        // One frame after each move lets the game see the pointer on its way; all moves within one
        // frame would look like a jump.
        step_(1.f / 60);
    }
    // Released at the exact end point, with no frame stepped afterwards. The script steps the next
    // one.
    input.PointerUp(to);
    return {};
}

ScriptRunner::Outcome ScriptRunner::Type(const Words& words, const std::string& line) {
    // Only the selector is required: without a text the field is set to an empty one.
    if (words.size() < 2) return Expected("type");
    std::string error;
    GameObject* object = Select(engine_.scene, words[1], error);
    if (!object) return error;
    InputField* field = object->GetComponent<InputField>();
    if (!field) return "not an input field: " + words[1];
    // A hidden field is left alone without an error, as press does with a hidden control.
    if (object->activeInHierarchy()) field->SetTextAsTyped(RestAfterWords(line, 2));
    return {};
}

ScriptRunner::Outcome ScriptRunner::Set(const Words& words, const std::string& line) {
    if (words.size() < 2) return Expected("set");
    // The first frame starts every component, and the game state loads the save then.
    if (engine_.scene.frameCount() == 0)
        return "set: before the first frame, whose loading would undo it; step a frame first";
    const std::string& name = words[1];
    Target target;
    std::string error;
    // A name without a dot or slash is the short form: set money 500 writes money in the game
    // state. Here target.object stays null, so the code below may use only the component.
    if (name.find_first_of("./") == std::string::npos) {
        target.component = GameState();
        target.property = name;
        if (!target.component) return "set: there is no game state in the scene";
    } else if (!FindTarget(name, target, error)) {
        return "set: " + error;
    } else if (!target.component) {
        return "set: expected SELECTOR/Kind.field: " + name;
    }
    for (const auto& field : target.component->PublicFields()) {
        if (field.name != target.property) continue;
        Outcome outcome = SetField(field.ref, name, RestAfterWords(line, 2));
        // Called after the write, so the component sees the new value when it is told.
        target.component->OnFieldSet();
        return outcome;
    }
    return "set: no public field " + target.property + " in " +
           std::string(target.component->Kind());
}

ScriptRunner::Outcome ScriptRunner::Expect(const Words& words, const std::string& line) {
    // A value is required, so an empty text cannot be checked here; expect-text takes a missing
    // text as empty.
    if (words.size() < 3) return Expected("expect");
    const std::string& name = words[1];
    Target target;
    std::string error;
    if (!FindTarget(name, target, error)) return "expect: " + error;
    // What the dump shows for the object is what is compared.
    const Json entry = DumpObject(*target.object);
    const Json* found = nullptr;
    if (target.component) {
        const auto& components = target.object->components();
        // The dump lists components without their addresses, so the position in the object's list
        // is used as the index into the dumped array. This holds only while DumpObject writes one
        // entry per component in the same order. The search always succeeds, as FindTarget took
        // the pointer from this very list.
        const auto at = std::find_if(components.begin(), components.end(),
                                     [&](const auto& c) { return c.get() == target.component; });
        const Json& fields = entry["components"][at - components.begin()]["fields"];
        // Tested with contains first, because reading a missing key of a const JSON object is
        // undefined and does not yield null.
        if (fields.contains(target.property)) found = &fields[target.property];
    } else if (target.property != "components" && entry.contains(target.property)) {
        found = &entry[target.property];
    } else if (entry.contains("animator") && entry["animator"].contains(target.property)) {
        found = &entry["animator"][target.property];
    }
    if (!found) return "expect: no public field or fact " + name;
    const std::string expected = RestAfterWords(line, 2);
    const bool matches = Matches(*found, expected, error);
    // This relies on error being empty after a successful FindTarget, which is why that method
    // keeps the error of its trial lookup apart. A text left there would turn a match into a
    // script error.
    if (!error.empty()) return "expect " + name + ": " + error;
    if (matches) return {};
    // The expected value is quoted only when a text was found, so both sides read alike: expected
    // 25, found 30, but expected "on", found "off".
    return Outcome::Failed("expect " + name + ": expected " +
                           (found->is_string() ? Quoted(expected) : expected) + ", found " +
                           Quoted(*found));
}

ScriptRunner::Outcome ScriptRunner::ExpectText(const Words& words, const std::string& line) {
    if (words.size() < 2) return Expected("expect-text");
    std::string error;
    GameObject* object = Select(engine_.scene, words[1], error);
    if (!object) return error;
    // Read straight from the component and not from the dump. Visibility is not asked about, so a
    // hidden text can match.
    const Text* text = object->GetComponent<Text>();
    if (!text) return "expect-text: not a text: " + words[1];
    const std::string expected = RestAfterWords(line, 2);
    if (text->text == expected) return {};
    return Outcome::Failed("expect-text " + words[1] + ": expected " + Quoted(expected) +
                           ", found " + Quoted(text->text));
}

ScriptRunner::Outcome ScriptRunner::ExpectLog(const Words& words, const std::string& line) {
    if (words.size() < 2) return Expected("expect-log");
    const std::string expected = RestAfterWords(line, 1);
    // One entry holding the text anywhere is enough, and case counts. Entries from before the last
    // command count as well, so a match does not show that the last command wrote it.
    for (const auto& entry : engine_.log.Entries())
        if (entry.text.find(expected) != std::string::npos) return {};
    return Outcome::Failed("expect-log: no line of the log holds " + Quoted(expected));
}

ScriptRunner::Outcome ScriptRunner::ExpectOpened(const Words& words, const std::string&) {
    if (words.size() != 2) return Expected("expect-opened");
    // Only the recording browser keeps a list of pages. With another one the expectation cannot be
    // judged, which is a script error and not a failure.
    const auto* browser = dynamic_cast<const RecordingBrowser*>(&engine_.platform.browser);
    if (!browser) return "expect-opened: this run opens pages in the system's browser";
    const std::string& expected = words[1];
    // Must come before back(), which is undefined on an empty list.
    if (browser->opened.empty())
        return Outcome::Failed("expect-opened: no page was opened, expected " + Quoted(expected));
    if (browser->opened.back() == expected) return {};
    return Outcome::Failed("expect-opened: expected " + Quoted(expected) + ", the last page was " +
                           Quoted(browser->opened.back()));
}

ScriptRunner::Outcome ScriptRunner::Dump(const Words& words, const std::string&) {
    if (words.size() > 2) return Expected("dump");
    const std::string text = DumpText(DumpScene(engine_, dumpSections_));
    if (words.size() == 1) {
        out_ << text << "\n";
        // Flushed at once, so a program reading the output has the whole dump while the script is
        // still running.
        out_.flush();
        return {};
    }
    // A relative name is resolved from the working directory, unlike an include, and an existing
    // file is overwritten.
    std::ofstream file(words[1]);
    file << text << "\n";
    // A file that could not be opened leaves the stream failed and the write ignored, so this one
    // test covers both cases.
    return file ? std::string() : "dump: cannot write " + words[1];
}

ScriptRunner::Outcome ScriptRunner::Quit(const Words& words, const std::string&) {
    if (words.size() != 1) return Expected("quit");
    engine_.Quit();
    // The engine's own quitting state does not stop the script, so this flag is needed to end the
    // loops in RunLines.
    quit_ = true;
    return {};
}

ScriptRunner::Outcome ScriptRunner::Ad(const Words& words, const std::string&) {
    if (words.size() != 2 || (words[1] != "watch" && words[1] != "close")) return Expected("ad");
    HouseAds& ads = engine_.houseAds;
    // Watching takes game time, so it is given a way to step frames; closing early is not.
    const std::string error =
        words[1] == "watch" ? WatchToEnd(ads, [this] { step_(1.f / 60); }) : CloseEarly(ads);
    return error.empty() ? error : "ad " + words[1] + ": " + error;
}

// Shared by all table entries left to the backend, which are told apart by their first word. The
// handler returns a plain string, so such a command can succeed or be a script error but cannot
// report a failed expectation.
ScriptRunner::Outcome ScriptRunner::BackendCommand(const Words& words, const std::string& line) {
    const auto it = backendCommands_.find(words[0]);
    if (it == backendCommands_.end()) return words[0] + ": not in this run (a window run has it)";
    return it->second(words, RestAfterWords(line, 1));
}
