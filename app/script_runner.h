// Runs a test script against the real scene, one command a line (see Help). The same runner
// drives the headless backend and the window. It knows no component by name: it taps, types,
// sets and checks through selectors and the public fields every component lists.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/script_loader.h"
#include "platform/base/dump_section.h"

class Component;
class Engine;
class GameObject;

class ScriptRunner {
public:
    // Steps one frame of dt seconds on the backend (drawing it, in a window).
    using StepFrame = std::function<void(float dt)>;
    // A backend's own command: takes the words of the line, returns an error or "".
    using Command =
        std::function<std::string(const std::vector<std::string>& words, const std::string& rest)>;

    ScriptRunner(Engine& engine, StepFrame step, std::ostream& out);

    // Gives the handler of a command the table leaves to the backend (screenshot).
    void AddCommand(std::string name, Command command);
    // Adds the backend's recorder sections to every dump.
    void AddDumpSections(const std::vector<DumpSection>& sections);

    // Runs the script: 0 when it ran to the end or quit, 1 when an expectation failed, 2 on a
    // script error. A failure or an error is written to err as one line, FILE:LINE: what.
    // The script is read whole first (see script_loader.h): one that cannot be runs no line.
    int RunFile(const std::string& path, std::ostream& err);
    int Run(std::istream& script, const std::string& name, std::ostream& err);

    // The script language as --help shows it: every command, selectors, targets, exit codes.
    static std::string Help();

private:
    // What a line came to: go on, a failed expectation or a script error.
    struct Outcome {
        enum Code { kGoOn = 0, kFailed = 1, kError = 2 };
        Outcome(std::string error = {})
            : code(error.empty() ? kGoOn : kError), message(std::move(error)) {}
        Outcome(const char* error) : Outcome(std::string(error)) {}
        static Outcome Failed(std::string message);
        Code code;
        std::string message;
    };
    using Words = std::vector<std::string>;
    struct CommandEntry {
        const char* name;
        const char* arguments;
        const char* help;
        Outcome (ScriptRunner::*handler)(const Words& words, const std::string& line);
    };
    // Every command, in the order --help lists them.
    static std::span<const CommandEntry> Commands();
    // "NAME: expected NAME ARGUMENTS", from the table.
    static std::string Expected(std::string_view name);

    // A public field, or one of an object's facts in the dump, as a script names it.
    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;  // null for a fact of the object
        std::string property;
    };

    // Runs the lines from one index up to another, each repeat its count of times.
    int RunLines(const LoadedScript& script, size_t from, size_t to, std::ostream& err);
    Outcome Execute(const Words& words, const std::string& line);
    Outcome Frames(const Words& words, const std::string& line);
    Outcome Tap(const Words& words, const std::string& line);
    Outcome Press(const Words& words, const std::string& line);
    Outcome TapAt(const Words& words, const std::string& line);
    Outcome Drag(const Words& words, const std::string& line);
    Outcome Key(const Words& words, const std::string& line);
    Outcome Type(const Words& words, const std::string& line);
    Outcome Set(const Words& words, const std::string& line);
    Outcome Expect(const Words& words, const std::string& line);
    Outcome ExpectText(const Words& words, const std::string& line);
    Outcome ExpectLog(const Words& words, const std::string& line);
    Outcome ExpectOpened(const Words& words, const std::string& line);
    Outcome Dump(const Words& words, const std::string& line);
    Outcome Quit(const Words& words, const std::string& line);
    Outcome Seed(const Words& words, const std::string& line);
    Outcome PutOnClipboard(const Words& words, const std::string& line);
    Outcome Ad(const Words& words, const std::string& line);
    Outcome BackendCommand(const Words& words, const std::string& line);
    // SELECTOR/Kind.field or SELECTOR.fact; false with error set when nothing is named.
    bool FindTarget(const std::string& text, Target& target, std::string& error) const;
    // The game state's component, for the short form of set.
    Component* GameState() const;

    Engine& engine_;
    StepFrame step_;
    std::ostream& out_;
    std::vector<DumpSection> dumpSections_;
    std::map<std::string, Command, std::less<>> backendCommands_;
    bool quit_ = false;
};
