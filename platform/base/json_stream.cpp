#include "platform/base/json_stream.h"

#include <string>

namespace {
constexpr size_t kIndent = 2;
}

JsonStream::JsonStream(std::ostream& out, nlohmann::json::error_handler_t handler)
    : out_(out), handler_(handler) {}

void JsonStream::NewLine(size_t depth) {
    out_ << '\n' << std::string(depth * kIndent, ' ');
}

// A member's value follows its key on the same line; an element starts a line of its own.
void JsonStream::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    if (!open_.back().empty) out_ << ',';
    open_.back().empty = false;
    NewLine(open_.size());
}

void JsonStream::Begin(char open, char close) {
    BeforeValue();
    out_ << open;
    open_.push_back({close});
}

void JsonStream::BeginObject() {
    Begin('{', '}');
}

void JsonStream::BeginArray() {
    Begin('[', ']');
}

void JsonStream::End() {
    const Open closing = open_.back();
    open_.pop_back();
    if (!closing.empty) NewLine(open_.size());
    out_ << closing.close;
    if (open_.empty()) out_ << '\n';
}

void JsonStream::Key(std::string_view name) {
    BeforeValue();
    out_ << nlohmann::json(name).dump(-1, ' ', false, handler_) << ": ";
    afterKey_ = true;
}

void JsonStream::Value(const nlohmann::json& value) {
    BeforeValue();
    // A string never holds a raw line break once dumped, so every break here is the tree's own
    // and takes this depth's indent.
    const std::string text = value.dump(static_cast<int>(kIndent), ' ', false, handler_);
    const std::string indent(open_.size() * kIndent, ' ');
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out_ << std::string_view(text).substr(start, end + 1 - start) << indent;
    out_ << std::string_view(text).substr(start);
    if (open_.empty()) out_ << '\n';
}
