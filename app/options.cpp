/*
 * Turns the words of the command line into one AppOptions, or into a one-line error. The first
 * word picks the path: "save" and "notifications" are handled by hand, and anything else goes
 * through a table of options whose rows each check their value and store it. That same table
 * prints the option list inside the usage text, so a new row reaches both parsing and help.
 * Nothing is run here; the caller acts on the filled fields.
 */
#include "app/options.h"

#include "app/option_table.h"
#include "app/parse_number.h"
#include "app/script_runner.h"

namespace {

// Splits at the first x: "1080x2400" has it at index 4, giving 1080 and 2400. Both sides must
// parse before the range is tested, and each must lie in 64 to 8192, ends included. The outputs
// may already be changed when this returns false, so a caller must drop them then.
bool ParseScreen(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

// Empty would quietly mean a default, which a caller naming one never wants.
std::string NonEmpty(const std::string& value, std::string& into, const char* what) {
    // The returned text is the table's fault line, and an empty return means the value was taken;
    // on a fault the option keeps its former value.
    if (value.empty()) return std::string(what) + " is empty";
    into = value;
    return {};
}

// Built on the first call and shared by parsing and help. The rows appear in --help in this order.
// A row with a value name consumes the next argument, while one with nullptr is a switch whose
// function gets an empty string. An option given twice runs its function twice, so the later value
// stands.
const OptionTable<AppOptions>& Table() {
    static const OptionTable<AppOptions> table({
        {"--data-dir", "DIR", "saves and preferences here (default: $XDG_DATA_HOME/zumbly)",
         [](AppOptions& o, const std::string& v) {
             return NonEmpty(v, o.dataDir, "--data-dir: the folder name");
         }},
        {"--config", "FILE",
         "the player's settings (default for play: $XDG_CONFIG_HOME/zumbly/config.json)",
         [](AppOptions& o, const std::string& v) {
             return NonEmpty(v, o.config, "--config: the file name");
         }},
        {"--screen", "WxH", "virtual screen size in pixels (default 1080x1920)",
         [](AppOptions& o, const std::string& v) -> std::string {
             if (ParseScreen(v, o.screenWidth, o.screenHeight)) return {};
             return "--screen: expected WIDTHxHEIGHT, such as 1080x2400: " + v;
         }},
        {"--seed", "N", "seed of the random source (default 1)",
         [](AppOptions& o, const std::string& v) -> std::string {
             if (ParseNumber(v, o.seed)) return {};
             return "--seed: not a whole number: " + v;
         }},
        {"--world-time", "URL", "the world-time service to ask; a script run asks none without it",
         [](AppOptions& o, const std::string& v) -> std::string {
             // Only the scheme is looked at, in lower case; the rest of the address is stored as
             // given.
             if (!v.starts_with("http://") && !v.starts_with("https://"))
                 return "--world-time: expected an http:// or https:// address: " + v;
             o.worldTime = v;
             return {};
         }},
        {"--script", "FILE", "the script to run (its commands below)",
         [](AppOptions& o, const std::string& v) {
             return NonEmpty(v, o.script, "--script: the file name");
         }},
        {"--frame-times", "FILE",
         "playing in a window, write each frame's timing to FILE at the end",
         [](AppOptions& o, const std::string& v) {
             return NonEmpty(v, o.frameTimes, "--frame-times: the file name");
         }},
        {"--headless", nullptr, "run the script without a window",
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--help", nullptr, "this text (also -h)",
         [](AppOptions& o, const std::string&) {
             // Only sets a flag, so reading goes on: "--help --bogus" still ends as an unknown
             // argument rather than as help.
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "the version, and the commit it was built from",
         [](AppOptions& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
    });
    return table;
}

}  // namespace

// The two tool words count only in first place. In "--seed 3 save" the last word reaches the
// table, which is given no operands list and so reports it as an unknown argument.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    if (!args.empty() && args[0] == "save") {
        // Kept as written, without "save" itself, for the save tools to interpret; the option
        // table never sees these words, so --data-dir among them does not fill dataDir.
        options.saveTool.assign(args.begin() + 1, args.end());
        if (options.saveTool.empty()) {
            error = "save: expected dump, dump --records or check, and a file";
            return std::nullopt;
        }
        return options;
    }
    if (!args.empty() && args[0] == "notifications") {
        options.notificationsTool = true;
        // Accepts exactly two forms: the word alone, or three words with --data-dir second and a
        // folder that is not empty. With the word alone, dataDir stays empty and the caller falls
        // back to the default folder.
        const bool folderNamed = args.size() == 3 && args[1] == "--data-dir" && !args[2].empty();
        if (args.size() != 1 && !folderNamed) {
            error = "notifications: expected nothing or --data-dir DIR";
            return std::nullopt;
        }
        if (folderNamed) options.dataDir = args[2];
        return options;
    }
    // On a fault the partly filled options are dropped whole, so no caller sees half a command
    // line.
    if (!Table().Parse(args, options, error)) return std::nullopt;
    // Checked after all arguments are read, so --headless and --script may come in either order.
    // Help and version are let through because the caller answers them before it starts any run.
    if (options.headless && options.script.empty() && !options.help && !options.version) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    return options;
}

std::string OptionsHelp() {
    return Table().Help();
}

// Joins three pieces: the fixed forms of the command, the list made from the option table, and the
// script commands from the script runner. The raw strings are printed as they stand, line breaks
// and columns included.
std::string UsageText() {
    return R"(Zumbly Clicker: run the channel of a short-video creator.

Usage:
  zumbly [options]                              play in a window
  zumbly --script FILE [options]                run a script in a window (real drawing)
  zumbly --headless --script FILE [options]     run a script without a window
  zumbly save dump FILE                         print the videos of a save file as JSON
  zumbly save dump --records FILE               print the records of any MS-NRBF stream
  zumbly save check FILE                        tell whether a save file reads, and why not
  zumbly save backups [--data-dir DIR]          list the progress backups, newest first
  zumbly save restore N [--data-dir DIR]        put backup N back (the current progress kept)
  zumbly save export [--data-dir DIR]           print the whole progress as one line of text
  zumbly save import [--yes] FILE|- [--data-dir DIR]
                                                load a progress line (replaces only with --yes)
  zumbly notifications [--data-dir DIR]         list the reminders still to be delivered
  zumbly --help                                 this text
  zumbly --version                              the version and the commit of the build

)" + OptionsHelp() +
           R"(
Exit codes:
  0   played, or the script ran to its end or quit
  1   a script's expectation failed
  2   a script error (a bad line, a missing object or field)
  64  a bad option or argument
  66  the content or assets folder is missing or unreadable
  69  no display, or the window cannot open
  75  another game is playing on the data folder
  77  the data folder is not a folder or cannot be read
  78  a configuration or content file does not parse or holds a wrong value

One game plays on a data folder at a time: a second one started on it says so and exits with
code 75. The save tools read a folder's files while a game plays on it.

)" + ScriptRunner::Help();
}
