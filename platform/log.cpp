#include "platform/log.h"

#include <algorithm>
#include <iostream>

#include "platform/base/printable.h"

// Entries are capped so a long idle session cannot grow the log without bound.
static constexpr size_t kMaxEntries = 4096;

void Log::Line(std::string_view text) {
    Write(Level::Line, text);
}

void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}

std::string Log::LastStartingWith(std::string_view prefix) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->text.starts_with(prefix)) return it->text;
    return {};
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.text == text; });
}

void Log::Write(Level level, std::string_view text) {
    if (entries_.size() >= kMaxEntries) entries_.pop_front();
    entries_.push_back({level, std::string(text)});
    // A line may quote a text from outside (a notification, a file's name): its control
    // characters reach the terminal escaped.
    if (echo_) std::cerr << (level == Level::Warning ? "warning: " : "") << Printable(text) << '\n';
}
