/*
 * Reads a script, with the scripts it includes, into one flat list of lines in which each repeat
 * and its end hold each other's place. Loader::Script takes lines from NextLine, skips blank ones
 * and notes, and passes the rest to Add, which stores them, or to Include, which goes back through
 * File to Script. Both return the reason when the line at hand is at fault, and Script puts file
 * and line number before it. The first fault stops the whole load.
 */
#include "app/script_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>

#include "app/parse_number.h"

namespace {

namespace fs = std::filesystem;

// The next line of the script into line, without its end; false at the end of the script, or
// with why set when the line would be longer than the longest a script may have.
bool NextLine(std::istream& script, std::string& line, std::string& why) {
    line.clear();
    // Reads from the buffer directly, which leaves the stream's state alone; the end is therefore
    // set by hand below.
    std::streambuf& in = *script.rdbuf();
    for (int c; (c = in.sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '\n') return true;
        // The line break is looked for first, so a line of exactly kLongestScriptLine bytes still
        // passes.
        if (line.size() == kLongestScriptLine) {
            why = "the line is longer than " + std::to_string(kLongestScriptLine) + " bytes";
            return false;
        }
        line += static_cast<char>(c);
    }
    // A last line without a line break is still given out; the call after it finds nothing and
    // returns false.
    if (line.empty()) script.setstate(std::ios::eofbit);
    return !line.empty();
}

// One name for a file however a script spells it, to see an include go round in a loop.
std::string SameFile(const std::string& path) {
    std::error_code ignored;
    const fs::path canonical = fs::weakly_canonical(path, ignored);
    return canonical.empty() ? path : canonical.string();
}

// Reads a script and the scripts it includes into one list of lines.
class Loader {
public:
    explicit Loader(LoadedScript& loaded) : loaded_(loaded) {}

    bool File(const std::string& path, std::string& error) {
        std::error_code ignored;
        // Checked first because opening a folder as a file can succeed, and only reading it would
        // fail.
        if (fs::is_directory(path, ignored)) {
            error = path + ": a folder, not a script";
            return false;
        }
        std::ifstream in(path);
        if (!in) {
            error = path + ": cannot open the script";
            return false;
        }
        return Script(in, path, error);
    }

    bool Script(std::istream& script, const std::string& name, std::string& error) {
        const size_t file = loaded_.files.size();
        loaded_.files.push_back(name);
        including_.push_back(SameFile(name));
        // Repeats already open belong to the including scripts, so only those above this count are
        // faults at the end of this one.
        const size_t openBefore = open_.size();
        std::string text, tooLong;
        for (int number = 1;; ++number) {
            const auto fail = [&](const std::string& what) {
                error = name + ":" + std::to_string(number) + ": " + what;
                return false;
            };
            if (!NextLine(script, text, tooLong)) {
                if (!tooLong.empty()) return fail(tooLong);
                break;
            }
            // Counts the line break too, and over all included scripts together, since read_
            // belongs to the Loader.
            read_ += text.size() + 1;
            if (read_ > kLongestScript)
                return fail("the script is longer than " + std::to_string(kLongestScript >> 20) +
                            " MB");
            if (!text.empty() && text.back() == '\r') text.pop_back();
            const auto words = SplitWords(text);
            if (words.empty() || words[0].starts_with('#')) continue;
            std::string why;
            if (words[0] == "include")
                why = Include(name, RestAfterWords(text, 1), error);
            else
                why = Add({file, number, text}, words);
            if (!why.empty()) return fail(why);
            if (!error.empty()) return false;  // the included script's own line
        }
        if (script.bad()) {
            error = name + ": cannot read the script";
            return false;
        }
        if (open_.size() > openBefore) {
            const ScriptLine& repeat = loaded_.lines[open_.back()];
            error = name + ":" + std::to_string(repeat.number) + ": repeat: no end for it";
            return false;
        }
        including_.pop_back();
        return true;
    }

private:
    // Adds a line, matching a repeat with its end; why it cannot be, or "".
    std::string Add(ScriptLine line, const std::vector<std::string>& words) {
        const size_t at = loaded_.lines.size();
        if (words[0] == "repeat") {
            if (words.size() != 2 || !ParseNumber(words[1], line.count) || line.count < 0)
                return "repeat: expected a count, such as: repeat 3";
            if (open_.size() == kMostNested)
                return "repeat: more than " + std::to_string(kMostNested) + " inside each other";
            open_.push_back(at);
        } else if (words[0] == "end") {
            if (words.size() != 1) return "end: expected end alone on its line";
            // An end must stand in the same file as its repeat, so an included script cannot close
            // a repeat of the one including it.
            if (open_.empty() || loaded_.lines[open_.back()].file != line.file)
                return "end: no repeat to end";
            // Links both ways: with the repeat at place 2 and this end at 5, the end's partner is
            // 2 and the repeat's is 5.
            line.partner = open_.back();
            loaded_.lines[open_.back()].partner = at;
            open_.pop_back();
        }
        loaded_.lines.push_back(std::move(line));
        return {};
    }

    // Reads an included script; why it cannot be, or "" (with error set when a line of the
    // included script is at fault).
    std::string Include(const std::string& includer, const std::string& named, std::string& error) {
        if (named.empty()) return "include: expected include FILE";
        const fs::path path(named);
        // A relative name is taken from the folder of the including script: scripts/a.txt naming
        // b.txt means scripts/b.txt.
        const std::string file =
            path.is_absolute() ? named : (fs::path(includer).parent_path() / path).string();
        // Only scripts still being read count, so a file may be included twice in a row but not
        // from within itself.
        if (std::find(including_.begin(), including_.end(), SameFile(file)) != including_.end())
            return "include: " + file + " includes itself";
        if (including_.size() >= kMostNested)
            return "include: more than " + std::to_string(kMostNested) +
                   " scripts inside each other";
        std::error_code ignored;
        if (!fs::exists(file, ignored)) return "include: no such script: " + file;
        if (!fs::is_regular_file(file, ignored)) return "include: not a script file: " + file;
        // The result is not needed: a failure shows in error, which Script tests after this
        // returns.
        File(file, error);
        return {};
    }

    LoadedScript& loaded_;
    std::vector<std::string> including_;  // the scripts being read, outermost first
    std::vector<size_t> open_;            // the repeats not yet ended, innermost last
    size_t read_ = 0;
};

}  // namespace

std::string LoadedScript::Where(const ScriptLine& line) const {
    return files[line.file] + ":" + std::to_string(line.number);
}

bool LoadScript(std::istream& script, const std::string& name, LoadedScript& loaded,
                std::string& error) {
    // Script takes a non-empty error for a fault in an included script, so text left from before
    // would stop the load.
    error.clear();
    return Loader(loaded).Script(script, name, error);
}

bool LoadScriptFile(const std::string& path, LoadedScript& loaded, std::string& error) {
    error.clear();
    return Loader(loaded).File(path, error);
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Cuts the line by place instead of joining words, so blanks inside the rest stay: "include my
// file" with n = 1 gives "my file". Gives "" when nothing follows.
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
