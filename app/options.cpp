#include "app/options.h"

#include "app/parse_number.h"
#include "app/script_runner.h"

namespace {

bool ParseScreen(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

}  // namespace

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    if (!args.empty() && args[0] == "save") {
        options.saveTool.assign(args.begin() + 1, args.end());
        if (options.saveTool.empty()) {
            error = "save: expected dump, dump --records or check, and a file";
            return std::nullopt;
        }
        return options;
    }
    if (!args.empty() && args[0] == "notifications") {
        options.notificationsTool = true;
        const bool folderNamed = args.size() == 3 && args[1] == "--data-dir" && !args[2].empty();
        if (args.size() != 1 && !folderNamed) {
            error = "notifications: expected nothing or --data-dir DIR";
            return std::nullopt;
        }
        if (folderNamed) options.dataDir = args[2];
        return options;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            const auto* v = value();
            if (!v) return std::nullopt;
            options.script = *v;
        } else if (arg == "--data-dir") {
            const auto* v = value();
            if (!v) return std::nullopt;
            // Empty would quietly mean the player's own folder, which a caller naming one
            // never wants.
            if (v->empty()) {
                error = "--data-dir: the folder name is empty";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--seed") {
            const auto* v = value();
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.seed)) {
                error = "--seed: not a whole number: " + *v;
                return std::nullopt;
            }
        } else if (arg == "--world-time") {
            const auto* v = value();
            if (!v) return std::nullopt;
            if (!v->starts_with("http://") && !v->starts_with("https://")) {
                error = "--world-time: expected an http:// or https:// address: " + *v;
                return std::nullopt;
            }
            options.worldTime = *v;
        } else if (arg == "--screen") {
            const auto* v = value();
            if (!v) return std::nullopt;
            if (!ParseScreen(*v, options.screenWidth, options.screenHeight)) {
                error = "--screen: expected WIDTHxHEIGHT, such as 1080x2400: " + *v;
                return std::nullopt;
            }
        } else {
            error = "unknown argument: " + arg + " (see --help)";
            return std::nullopt;
        }
    }
    if (options.headless && options.script.empty() && !options.help) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    return options;
}

std::string UsageText() {
    return R"(Zumbly Clicker: run the channel of a short-video creator.

Usage:
  zumbly [--data-dir DIR] [--screen WxH]           play in a window
  zumbly --script FILE [options]                   run a script in a window (real drawing)
  zumbly --headless --script FILE [options]        run a script without a window
  zumbly save dump FILE                            print the videos of a save file as JSON
  zumbly save dump --records FILE                  print the records of any MS-NRBF stream
  zumbly save check FILE                           tell whether a save file reads, and why not
  zumbly notifications [--data-dir DIR]            list the reminders still to be delivered
  zumbly --help                                    this text

Options:
  --data-dir DIR   where saves and preferences live (default: the user's data folder)
  --seed N         seed of the random source (default 1)
  --screen WxH     virtual screen size in pixels (default 1080x1920)
  --world-time URL the world-time service to ask (path /api/ip). A script run reaches no
                   network without it; play in a window asks the configured service.

One game plays on a data folder at a time: a second one started on it says so and exits with
code 3. The save tools read a folder's files while a game plays on it.

)" + ScriptRunner::Help();
}
