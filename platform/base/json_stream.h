// JSON written as it is produced, for dumps too large to build as one tree first: containers
// are opened and closed in turn, and only their small leaves pass through nlohmann::json.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string_view>
#include <vector>

class JsonStream {
public:
    // Text that is not valid UTF-8 is replaced, or refused with a throw when handler is strict.
    explicit JsonStream(std::ostream& out, nlohmann::json::error_handler_t handler =
                                               nlohmann::json::error_handler_t::replace);

    void BeginObject();
    void BeginArray();
    void End();

    // The name of the next member of the open object.
    void Key(std::string_view name);
    // A whole value in place: a number, a string or a small tree.
    void Value(const nlohmann::json& value);

    // The key and its value, for the common case.
    void Member(std::string_view name, const nlohmann::json& value) {
        Key(name);
        Value(value);
    }

private:
    struct Open {
        char close;
        bool empty = true;
    };

    void BeforeValue();
    void Begin(char open, char close);
    void NewLine(size_t depth);

    std::ostream& out_;
    nlohmann::json::error_handler_t handler_;
    std::vector<Open> open_;
    bool afterKey_ = false;
};
