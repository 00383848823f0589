// The browser's clipboard, through the page (platform/web/page/clipboard.js). A copy goes to
// the browser's clipboard, or, where the browser refuses, into a field on the page to copy by
// hand. A paste is read from the browser's clipboard (which may ask the player first), or typed
// into a paste field where it refuses; the text is handed over when the page has it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/clipboard.h"

class WebClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    // What this page last copied: the browser's clipboard is read only through ReadText.
    std::optional<std::string> Text() const override { return copied_; }
    void ReadText(std::function<void(std::optional<std::string>)> then) override;
    // The page's answer to the read under way: the text, or nothing (no text, or none given).
    void Answer(const std::optional<std::string>& text);

private:
    std::optional<std::string> copied_;
    std::function<void(std::optional<std::string>)> waiting_;
};
