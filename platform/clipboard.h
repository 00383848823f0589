// The system's clipboard, for text: what the player copies out of the game (their progress as
// a line) and pastes into it. Each backend gives the one it has; without one the text stays in
// memory, within the run.
#pragma once

#include <functional>
#include <optional>
#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts the text on the clipboard; false when the system would not take it.
    virtual bool SetText(const std::string& text) = 0;
    // The text on the clipboard; nothing when it holds no text or cannot be read.
    virtual std::optional<std::string> Text() const = 0;
    // Hands the clipboard's text to then: at once here; a clipboard that gives it only when it
    // is ready (a browser's, which may ask the player first) calls it later, between frames.
    virtual void ReadText(std::function<void(std::optional<std::string>)> then) { then(Text()); }
};

// A clipboard of the run's own: headless runs, tests, and a backend with none of the system's.
class MemoryClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::optional<std::string> Text() const override { return text_; }

private:
    std::optional<std::string> text_;
};
