// Reading a test script before it runs: its lines, each "include FILE" replaced by the lines of
// that script, and each "repeat N" matched with its "end". A script that cannot be read whole
// (a missing include, an include loop, a repeat without its end, a line or a script far longer
// than any real one) stops before its first line runs.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// One line of a script that does something (blank lines and comments are left out).
struct ScriptLine {
    size_t file = 0;   // index into LoadedScript::files
    int number = 0;    // from 1, in that file
    std::string text;  // as typed, without its line end
    // A repeat's count and the index of its end; an end's index is that of its repeat.
    int count = 0;
    size_t partner = 0;
};

struct LoadedScript {
    std::vector<std::string> files;  // the script and every script it includes, as named
    std::vector<ScriptLine> lines;
    // Where a line stands, as an error names it: FILE:LINE.
    std::string Where(const ScriptLine& line) const;
};

// What a script may hold, far beyond any real one: longer lines or scripts (a device or a huge
// file given by mistake) stop it with an error on their line. The script's size counts the
// scripts it includes.
constexpr size_t kLongestScriptLine = 64 << 10;
constexpr size_t kLongestScript = size_t{16} << 20;
// How deep includes and repeats may nest: deeper is a mistake, not a test.
constexpr size_t kMostNested = 8;

// Reads the script named name; false with error set to one line, "FILE:LINE: what", when it
// cannot be read whole. An include names a file beside the script that includes it, unless
// its name is absolute.
bool LoadScript(std::istream& script, const std::string& name, LoadedScript& loaded,
                std::string& error);
bool LoadScriptFile(const std::string& path, LoadedScript& loaded, std::string& error);

// The words of a line, split at spaces and tabs.
std::vector<std::string> SplitWords(const std::string& line);
// The line after its first n words, as typed.
std::string RestAfterWords(const std::string& line, size_t n);
