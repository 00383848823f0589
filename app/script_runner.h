// Runs a test script against the real scene, one command a line (see UsageText). The same
// runner drives the headless backend and the window.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class Engine;
class GameObject;
class RecordingBrowser;

class ScriptRunner {
public:
    // Steps one frame of dt seconds on the backend (drawing it, in a window).
    using StepFrame = std::function<void(float dt)>;
    // A backend's own command: takes the words after the command, returns an error or "".
    using Command =
        std::function<std::string(const std::vector<std::string>& words, const std::string& rest)>;

    ScriptRunner(Engine& engine, StepFrame step, std::ostream& out,
                 const RecordingBrowser* browser = nullptr);

    void AddCommand(std::string name, Command command);
    // Runs the script; 0 when it ran to the end or quit, 2 on a script error (written to err
    // with the file and line).
    int RunFile(const std::string& path, std::ostream& err);
    int Run(std::istream& script, const std::string& name, std::ostream& err);

private:
    std::string Execute(const std::vector<std::string>& words, const std::string& rest);
    std::string Frames(const std::vector<std::string>& words);
    std::string Tap(const std::string& selector);
    std::string TapAt(const std::vector<std::string>& words);
    std::string Drag(const std::vector<std::string>& words);
    std::string Type(const std::string& selector, const std::string& text);
    std::string Dump(const std::vector<std::string>& words);
    std::string Set(const std::string& field, const std::string& value);
    // The object a selector names, or null with error set.
    GameObject* Select(const std::string& selector, std::string& error) const;

    Engine& engine_;
    StepFrame step_;
    std::ostream& out_;
    const RecordingBrowser* browser_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
};
