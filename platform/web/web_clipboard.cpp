#include "platform/web/web_clipboard.h"

#include "platform/web/page_calls.h"

bool WebClipboard::SetText(const std::string& text) {
    copied_ = text;
    return zc_clipboard_write(text.c_str()) != 0;
}

void WebClipboard::ReadText(std::function<void(std::optional<std::string>)> then) {
    // A second ask while the first is under way: the answer goes to the latest.
    const bool underWay = static_cast<bool>(waiting_);
    waiting_ = std::move(then);
    if (!underWay) zc_clipboard_read();
}

void WebClipboard::Answer(const std::optional<std::string>& text) {
    if (!waiting_) return;
    const auto then = std::move(waiting_);
    waiting_ = nullptr;
    then(text);
}
