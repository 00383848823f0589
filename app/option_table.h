// A command line's options as one table: each option's name, what its value is called (none:
// a switch), its line in --help, and what it does to the program's options. The table reads
// the arguments and prints the list that --help shows, so the two never disagree. Used by
// zumbly and by the long runs and tools around it.
#pragma once

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/exit_codes.h"

template <typename Options>
class OptionTable {
public:
    struct Option {
        const char* name;
        const char* value;  // nullptr: a switch
        const char* help;
        // Takes the value into the options; a fault is one line, returned (empty: taken).
        std::function<std::string(Options&, const std::string&)> take;
    };

    explicit OptionTable(std::vector<Option> options) : options_(std::move(options)) {}
    // A tool's table: its name and how it is called ("zumbly_soak [--hours N]"); it takes
    // --help (and -h) too.
    OptionTable(std::string program, std::string synopsis, std::vector<Option> options)
        : options_(std::move(options)),
          program_(std::move(program)),
          synopsis_(std::move(synopsis)) {}

    // Reads the arguments into the options; false with error set to one line on a fault.
    // Words that are not options go to operands when it is given (else they are faults), and
    // so does everything after "--". "-h" is "--help".
    bool Parse(const std::vector<std::string>& args, Options& into, std::string& error,
               std::vector<std::string>* operands = nullptr) const {
        for (size_t i = 0; i < args.size(); ++i) {
            if (operands && args[i] == "--") {
                operands->insert(operands->end(), args.begin() + i + 1, args.end());
                return true;
            }
            const Option* option = Find(args[i] == "-h" ? "--help" : args[i]);
            if (!option) {
                if (operands && !args[i].starts_with("-")) {
                    operands->push_back(args[i]);
                    continue;
                }
                error = "unknown argument: " + args[i] + " (see --help)";
                return false;
            }
            if (option->value && i + 1 >= args.size()) {
                error = args[i] + " needs a value (" + option->value + ")";
                return false;
            }
            error = option->take(into, option->value ? args[++i] : std::string());
            if (!error.empty()) return false;
        }
        return true;
    }

    // The list --help shows: "Options:", then a line an option, its help at the same column.
    std::string Help() const {
        std::string text = "Options:\n";
        for (const Option& option : options_)
            text += Line(option.name, option.value, option.help);
        if (!program_.empty()) text += Line("--help", nullptr, "this text (also -h)");
        return text;
    }

    // A tool's usage line and its options.
    std::string Usage() const { return "usage: " + synopsis_ + "\n" + Help(); }

    // Reads a tool's command line into the options. False when the tool is to end at once with
    // exitCode: 0 once --help has printed the usage, kExitUsage once a fault has been said
    // with it.
    bool ParseCommandLine(int argc, char** argv, Options& into, int& exitCode,
                          std::vector<std::string>* operands = nullptr) const {
        const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
        const auto end = std::find(args.begin(), args.end(), "--");
        if (std::find(args.begin(), end, "--help") != end ||
            std::find(args.begin(), end, "-h") != end) {
            std::cout << Usage();
            exitCode = kExitOk;
            return false;
        }
        std::string error;
        if (Parse(args, into, error, operands)) return true;
        exitCode = Refuse(error);
        return false;
    }

    // Says a fault of the command line (one line, then the usage); the tool's exit code.
    int Refuse(const std::string& why) const {
        std::cerr << program_ << ": " << why << "\n" << Usage();
        return kExitUsage;
    }

private:
    static constexpr size_t kHelpColumn = 21;

    static std::string Line(const char* name, const char* value, const char* help) {
        std::string named = std::string("  ") + name;
        if (value) named += std::string(" ") + value;
        named.resize(std::max<size_t>(named.size() + 1, kHelpColumn), ' ');
        return named + help + "\n";
    }

    const Option* Find(const std::string& name) const {
        for (const Option& option : options_)
            if (name == option.name) return &option;
        return nullptr;
    }

    std::vector<Option> options_;
    std::string program_;
    std::string synopsis_;
};
