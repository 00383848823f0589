// Plays one journey of a player through the real game, from an empty data folder, and checks
// it from the dumps the game writes.
//
//   journey_runner --exe ZUMBLY --server WORLD_TIME_SERVER --work DIR JOURNEY.txt
//
// A journey is a zumbly script in runs: lines starting "#>" are the runner's, the rest go to
// the game. A run is one start of the game on the journey's data folder, headless, asking the
// world time of a server the runner starts with the clock the journey sets:
//   #> world-time 2024-03-05T12:00:00+01:00   the clock of the runs from here on
//   #> restart                                 ends the run (the script quits), starts the next
//   #> kill-after FILE                         the run is killed (SIGKILL) once it has written
//                                              the dump FILE, and the next one starts
//   #> torn-save FILE                          the kill came in the middle of a save of FILE (in
//                                              the data folder): its half-written new copy is
//                                              left beside it
//   #> gone FILE                               after the runs, FILE (in the data folder) is gone
//   #> new-device NAME                         the runs from here on play on a data folder of
//                                              their own, NAME, empty (the player's other device)
//   #> clipboard FILE POINTER                  the next run starts with a dump's text on its
//                                              clipboard (the player carried it across)
//   #> check FILE POINTER OP VALUE             a dump's value (a JSON pointer) OP a JSON value,
//   #> check FILE POINTER OP FILE2 POINTER2    or OP another dump's value; OP is == != < >
// Dumps are written by the script's "dump FILE" into the work folder, where the runs start. An
// "include FILE" names a script beside the journey.
// Exits 0 when every run ended as the journey says and every check held; else 1, with one
// line naming the journey's line.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/option_table.h"
#include "tests/support/file_text.h"
#include "tests/support/program_run.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Options {
    std::string exe, server, work, journey;
};

struct Check {
    int line = 0;
    std::string file, pointer, op, value, otherFile, otherPointer;
};

struct Run {
    std::string script;
    std::string worldTime;
    std::string killAfter;      // the dump whose writing ends the run by a kill
    std::string tornSave;       // the file whose save the kill cut in half
    std::string data = "data";  // the data folder, in the work folder
    // The dump and the value in it the run's clipboard starts with.
    std::string clipboardFile, clipboardPointer;
    int firstLine = 1;
};

struct Journey {
    std::vector<Run> runs;
    std::vector<Check> checks;
    std::vector<std::string> gone;
};

std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

bool Parse(const std::string& path, Journey& journey, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string worldTime = "2024-03-05T12:00:00+01:00";
    std::string data = "data";
    const auto newRun = [&journey, &worldTime, &data](int firstLine) {
        Run run;
        run.worldTime = worldTime;
        run.data = data;
        run.firstLine = firstLine;
        journey.runs.push_back(run);
    };
    newRun(1);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.starts_with("#>")) {
            // The runs' scripts are written to the work folder: an include names its file
            // beside the journey.
            if (line.starts_with("include ") && !line.starts_with("include /"))
                line = "include " + (fs::absolute(path).parent_path() / line.substr(8)).string();
            journey.runs.back().script += line + "\n";
            continue;
        }
        std::istringstream words(line.substr(2));
        std::string directive;
        words >> directive;
        const auto next = [&] { newRun(number + 1); };
        if (directive == "world-time") {
            words >> worldTime;
            journey.runs.back().worldTime = worldTime;
        } else if (directive == "restart") {
            next();
        } else if (directive == "kill-after") {
            words >> journey.runs.back().killAfter;
            next();
        } else if (directive == "torn-save" && journey.runs.size() >= 2) {
            words >> journey.runs[journey.runs.size() - 2].tornSave;
        } else if (directive == "new-device") {
            words >> data;
            journey.runs.back().data = data;
        } else if (directive == "clipboard") {
            words >> journey.runs.back().clipboardFile >> journey.runs.back().clipboardPointer;
        } else if (directive == "gone") {
            journey.gone.emplace_back();
            words >> journey.gone.back();
        } else if (directive == "check") {
            Check check;
            check.line = number;
            words >> check.file >> check.pointer >> check.op;
            std::string rest;
            std::getline(words >> std::ws, rest);
            rest = Trim(rest);
            if (rest.ends_with(".json") || rest.find(".json ") != std::string::npos) {
                std::istringstream other(rest);
                other >> check.otherFile >> check.otherPointer;
            } else {
                check.value = rest;
            }
            if (check.pointer.empty() || check.op.empty() || (rest.empty())) {
                error = path + ":" + std::to_string(number) +
                        ": expected #> check FILE POINTER OP VALUE";
                return false;
            }
            journey.checks.push_back(check);
        } else {
            error = path + ":" + std::to_string(number) + ": unknown directive " + directive;
            return false;
        }
    }
    return true;
}

// Starts the game on the journey's folder with the world-time server in front of it, in a
// group of its own, so that a kill reaches the game under the server too.
pid_t Start(const Options& o, const std::string& scriptPath, const std::string& worldTime,
            const std::string& data) {
    return StartProgram(ProgramCall({"--datetime", worldTime, "--", o.exe, "--headless", "--script",
                                     scriptPath, "--data-dir", data},
                                    o.server)
                            .WorkingIn(o.work)
                            .InItsOwnGroup()
                            .SharingOurOutput());
}

// What a kill in the middle of a save leaves: the first half of the new copy under the name
// the save's replace writes to ("NAME.tmp-" and twelve hex digits), and the good file beside it.
void LeaveTornSave(const std::string& file) {
    const std::vector<uint8_t> bytes = ReadBytes(file);
    std::ofstream(file + ".tmp-0123456789ab", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size() / 2));
}

bool Value(const std::string& folder, const std::string& file, const std::string& pointer,
           Json& value, std::string& error);

bool RunOne(const Options& o, const Run& run, size_t index, std::string& error) {
    const std::string scriptPath = o.work + "/run" + std::to_string(index + 1) + ".txt";
    std::string script = run.script;
    if (!run.clipboardFile.empty()) {
        Json text;
        if (!Value(o.work, run.clipboardFile, run.clipboardPointer, text, error)) return false;
        if (!text.is_string()) {
            error = run.clipboardFile + " " + run.clipboardPointer + " is no text";
            return false;
        }
        script = "clipboard " + text.get<std::string>() + "\n" + script;
    }
    std::ofstream(scriptPath) << script;
    fs::create_directories(o.work + "/" + run.data);
    const pid_t child = Start(o, scriptPath, run.worldTime, run.data);
    if (run.killAfter.empty()) {
        const int code = WaitForExit(child);
        if (code != 0)
            error = "run " + std::to_string(index + 1) + " (from line " +
                    std::to_string(run.firstLine) + ") ended with " + std::to_string(code);
        return code == 0;
    }
    const std::string dump = o.work + "/" + run.killAfter;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (!fs::exists(dump) && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) {
            error = "run " + std::to_string(index + 1) + " ended before it could be killed";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The dump is whole once the next one has begun: give it a moment, then kill.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(-child, SIGKILL);
    // The game is the server's child: its lock on the data folder goes only when it is gone
    // too, so the next run waits for every process of the group (the runner reaps the game as
    // its subreaper), not for the server alone.
    while (waitpid(-child, &status, 0) > 0 || errno == EINTR) {
    }
    if (!fs::exists(dump)) {
        error = "run " + std::to_string(index + 1) + " never wrote " + run.killAfter;
        return false;
    }
    if (!run.tornSave.empty()) LeaveTornSave(o.work + "/" + run.data + "/" + run.tornSave);
    return true;
}

bool Compare(const Json& a, const std::string& op, const Json& b) {
    if (op == "==")
        return a.is_number() && b.is_number() ? a.get<double>() == b.get<double>() : a == b;
    if (op == "!=")
        return !(a.is_number() && b.is_number() ? a.get<double>() == b.get<double>() : a == b);
    if (!a.is_number() || !b.is_number()) return false;
    return op == "<" ? a.get<double>() < b.get<double>()
                     : op == ">" && a.get<double>() > b.get<double>();
}

bool Value(const std::string& folder, const std::string& file, const std::string& pointer,
           Json& value, std::string& error) {
    std::ifstream in(folder + "/" + file);
    const Json dump = Json::parse(in, nullptr, false);
    if (dump.is_discarded()) {
        error = file + " is missing or not JSON";
        return false;
    }
    const Json::json_pointer at(pointer);
    if (!dump.contains(at)) {
        error = file + " has no " + pointer;
        return false;
    }
    value = dump[at];
    return true;
}

const OptionTable<Options>& Table() {
    const auto path = [](std::string Options::*into) {
        return [into](Options& o, const std::string& v) {
            o.*into = v;
            return std::string();
        };
    };
    static const OptionTable<Options> table(
        "journey_runner",
        "journey_runner --exe ZUMBLY --server WORLD_TIME_SERVER --work DIR JOURNEY.txt",
        {
            {"--exe", "ZUMBLY", "the game", path(&Options::exe)},
            {"--server", "WORLD_TIME_SERVER", "the tests' world-time server",
             path(&Options::server)},
            {"--work", "DIR", "where the runs start and write their dumps", path(&Options::work)},
        });
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> journeys;
    if (int code = 0; !Table().ParseCommandLine(argc, argv, o, code, &journeys)) return code;
    if (o.exe.empty() || o.server.empty() || o.work.empty() || journeys.size() != 1)
        return Table().Refuse("expected --exe, --server, --work and one journey");
    o.journey = journeys.front();
    // The runs start in the work folder.
    o.exe = fs::absolute(o.exe).string();
    o.server = fs::absolute(o.server).string();
    o.work = fs::absolute(o.work).string();
    Journey journey;
    std::string error;
    if (!Parse(o.journey, journey, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    // A killed run's game, orphaned with its server, comes back to the runner to be waited for.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    fs::remove_all(o.work);
    fs::create_directories(o.work + "/data");  // empty: the very first start
    for (size_t i = 0; i < journey.runs.size(); ++i)
        if (!RunOne(o, journey.runs[i], i, error)) {
            std::cerr << o.journey << ": " << error << "\n";
            return 1;
        }
    int failed = 0;
    for (const Check& check : journey.checks) {
        Json found, wanted;
        const std::string where = o.journey + ":" + std::to_string(check.line) + ": ";
        bool read = Value(o.work, check.file, check.pointer, found, error);
        if (read && check.otherFile.empty()) {
            wanted = Json::parse(check.value, nullptr, false);
            read = !wanted.is_discarded();
            if (!read) error = "not a JSON value: " + check.value;
        } else if (read) {
            read = Value(o.work, check.otherFile, check.otherPointer, wanted, error);
        }
        if (!read) {
            std::cerr << where << error << "\n";
            ++failed;
            continue;
        }
        if (!Compare(found, check.op, wanted)) {
            std::cerr << where << check.file << " " << check.pointer << " is " << found.dump()
                      << ", expected " << check.op << " " << wanted.dump() << "\n";
            ++failed;
        }
    }
    for (const std::string& file : journey.gone)
        if (fs::exists(o.work + "/data/" + file)) {
            std::cerr << o.journey << ": data/" << file << " is still there\n";
            ++failed;
        }
    return failed == 0 ? 0 : 1;
}
