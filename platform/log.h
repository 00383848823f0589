// The game's log: plain lines and warnings. Lines are kept in memory as well, so tests and the
// scene dump can read what the game said.
#pragma once

#include <deque>
#include <string>
#include <string_view>

class Log {
public:
    enum class Level { Line, Warning };
    struct Entry {
        Level level;
        std::string text;
    };

    // Writes a plain line.
    void Line(std::string_view text);
    // Writes a warning.
    void Warning(std::string_view text);

    // The newest 4,096 entries, oldest first.
    const std::deque<Entry>& Entries() const { return entries_; }
    // True when some entry has exactly this text.
    bool Contains(std::string_view text) const;
    // The newest entry that starts with the prefix, or "" when there is none.
    std::string LastStartingWith(std::string_view prefix) const;
    // Whether lines are echoed to standard error as well (off for quiet test runs).
    void SetEcho(bool echo) { echo_ = echo; }

private:
    void Write(Level level, std::string_view text);

    // A deque, so dropping the oldest line of a full log moves nothing.
    std::deque<Entry> entries_;
    bool echo_ = true;
};
