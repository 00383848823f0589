#include "app/script_runner.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/scene_dump.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "state/save_script.h"

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The line after its first n words, as typed.
std::string RestAfterWords(const std::string& line, size_t n) {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = line.find_first_not_of(" \t", at);
    return at == std::string::npos ? std::string() : line.substr(at);
}

template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "Name#3" is the third object called Name; no suffix is the first.
bool SplitIndex(const std::string& selector, std::string& base, int& index) {
    const size_t hash = selector.rfind('#');
    base = selector.substr(0, hash);
    index = 1;
    return hash == std::string::npos ||
           (ParseNumber(selector.substr(hash + 1), index) && index >= 1);
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, StepFrame step, std::ostream& out,
                           const RecordingBrowser* browser)
    : engine_(engine), step_(std::move(step)), out_(out), browser_(browser) {}

void ScriptRunner::AddCommand(std::string name, Command command) {
    commands_[std::move(name)] = std::move(command);
}

int ScriptRunner::RunFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << path << ": cannot open the script\n";
        return 2;
    }
    return Run(in, path, err);
}

int ScriptRunner::Run(std::istream& script, const std::string& name, std::ostream& err) {
    std::string line;
    for (int number = 1; !quit_ && std::getline(script, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = SplitWords(line);
        if (words.empty() || words[0].starts_with('#')) continue;
        const std::string error = Execute(words, line);
        if (!error.empty()) {
            err << name << ":" << number << ": " << error << "\n";
            return 2;
        }
    }
    return 0;
}

std::string ScriptRunner::Execute(const std::vector<std::string>& words, const std::string& line) {
    const std::string& command = words[0];
    if (command == "frames") return Frames(words);
    if (command == "tap" && words.size() == 2) return Tap(words[1]);
    if (command == "tap-at") return TapAt(words);
    if (command == "drag") return Drag(words);
    if (command == "type" && words.size() >= 2) return Type(words[1], RestAfterWords(line, 2));
    if (command == "dump" && words.size() <= 2) return Dump(words);
    if (command == "set" && words.size() >= 2) return Set(words[1], RestAfterWords(line, 2));
    if (command == "quit" && words.size() == 1) {
        engine_.Quit();
        quit_ = true;
        return {};
    }
    if (const auto it = commands_.find(command); it != commands_.end())
        return it->second(words, RestAfterWords(line, 1));
    return "unknown command or wrong arguments: " + line;
}

std::string ScriptRunner::Frames(const std::vector<std::string>& words) {
    int count = 0;
    float dt = 1.f / 60;
    if (words.size() < 2 || words.size() > 3 || !ParseNumber(words[1], count) || count < 0)
        return "frames: expected a frame count, such as: frames 60";
    if (words.size() == 3 && (!ParseNumber(words[2], dt) || !(dt > 0)))
        return "frames: bad frame duration: " + words[2];
    for (int i = 0; i < count && !engine_.quitting(); ++i)
        step_(dt);
    return {};
}

GameObject* ScriptRunner::Select(const std::string& selector, std::string& error) const {
    std::string base;
    int index = 1;
    if (!SplitIndex(selector, base, index)) {
        error = "bad index in selector: " + selector;
        return nullptr;
    }
    std::vector<GameObject*> matches;
    if (base.starts_with('@')) {
        const std::string operation = base.substr(1);
        for (Button* button : engine_.scene.FindComponents<Button>())
            for (const auto& listener : button->listeners())
                if (listener.operation == operation) {
                    matches.push_back(&button->gameObject());
                    break;
                }
    } else if (base.find('/') != std::string::npos) {
        if (GameObject* found = engine_.scene.FindPath(base)) matches.push_back(found);
    } else {
        matches = engine_.scene.FindAll(base);
    }
    if (static_cast<size_t>(index) > matches.size()) {
        error = matches.empty() ? "no such object: " + selector
                                : "only " + std::to_string(matches.size()) + " match " + base;
        return nullptr;
    }
    return matches[index - 1];
}

std::string ScriptRunner::Tap(const std::string& selector) {
    std::string error;
    GameObject* object = Select(selector, error);
    if (!object) return error;
    Button* button = object->GetComponent<Button>();
    if (!button) return "not a control: " + selector;
    engine_.input.Press(*button);  // hidden or unpressable: nothing happens, as for a player
    return {};
}

std::string ScriptRunner::TapAt(const std::vector<std::string>& words) {
    Vec2 point;
    if (words.size() != 3 || !ParseNumber(words[1], point.x) || !ParseNumber(words[2], point.y))
        return "tap-at: expected X Y in screen pixels";
    engine_.input.Tap(point);
    return {};
}

std::string ScriptRunner::Drag(const std::vector<std::string>& words) {
    Vec2 from, to;
    int steps = 10;
    if (words.size() < 5 || words.size() > 6 || !ParseNumber(words[1], from.x) ||
        !ParseNumber(words[2], from.y) || !ParseNumber(words[3], to.x) ||
        !ParseNumber(words[4], to.y) ||
        (words.size() == 6 && (!ParseNumber(words[5], steps) || steps < 1)))
        return "drag: expected X1 Y1 X2 Y2 [STEPS]";
    Input& input = engine_.input;
    input.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        input.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        step_(1.f / 60);
    }
    input.PointerUp(to);
    return {};
}

std::string ScriptRunner::Type(const std::string& selector, const std::string& text) {
    std::string error;
    GameObject* object = Select(selector, error);
    if (!object) return error;
    InputField* field = object->GetComponent<InputField>();
    if (!field) return "not an input field: " + selector;
    if (object->activeInHierarchy()) field->SetTextAsTyped(text);
    return {};
}

std::string ScriptRunner::Dump(const std::vector<std::string>& words) {
    const std::string text = DumpScene(engine_, browser_).dump(2);
    if (words.size() == 1) {
        out_ << text << "\n";
        out_.flush();
        return {};
    }
    std::ofstream file(words[1]);
    file << text << "\n";
    return file ? std::string() : "dump: cannot write " + words[1];
}

std::string ScriptRunner::Set(const std::string& name, const std::string& value) {
    auto* state = engine_.scene.FindComponent<SaveScript>();
    if (!state) return "set: there is no game state in the scene";
    for (const auto& field : state->PublicFields()) {
        if (field.name != name) continue;
        return std::visit(
            [&](auto* target) -> std::string {
                using T = std::remove_pointer_t<decltype(target)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    *target = value;
                } else if constexpr (std::is_same_v<T, bool>) {
                    if (value != "true" && value != "false") return "set: expected true or false";
                    *target = value == "true";
                } else if (!ParseNumber(value, *target)) {
                    return "set: bad number for " + name + ": " + value;
                }
                return {};
            },
            field.ref);
    }
    return "set: no public field " + name;
}
