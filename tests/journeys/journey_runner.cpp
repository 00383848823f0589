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
//   #> check FILE POINTER OP VALUE             a dump's value (a JSON pointer) OP a JSON value,
//   #> check FILE POINTER OP FILE2 POINTER2    or OP another dump's value; OP is == != < >
// Dumps are written by the script's "dump FILE" into the work folder, where the runs start.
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
    std::string killAfter;  // the dump whose writing ends the run by a kill
    std::string tornSave;   // the file whose save the kill cut in half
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
    const auto newRun = [&journey, &worldTime](int firstLine) {
        Run run;
        run.worldTime = worldTime;
        run.firstLine = firstLine;
        journey.runs.push_back(run);
    };
    newRun(1);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.starts_with("#>")) {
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

// Starts the game on the journey's folder with the world-time server in front of it.
pid_t Start(const Options& o, const std::string& scriptPath, const std::string& worldTime) {
    const pid_t child = fork();
    if (child != 0) return child;
    if (chdir(o.work.c_str()) != 0) _exit(127);
    std::vector<std::string> words = {o.server,     "--datetime", worldTime,  "--",         o.exe,
                                      "--headless", "--script",   scriptPath, "--data-dir", "data"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Its own group, so that a kill reaches the game under the server too.
    setpgid(0, 0);
    execv(argv[0], argv.data());
    _exit(127);
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What a kill in the middle of a save leaves: the first half of the new copy under the name
// the save's replace writes to ("NAME.tmp-" and twelve hex digits), and the good file beside it.
void LeaveTornSave(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(file + ".tmp-0123456789ab", std::ios::binary)
        << bytes.substr(0, bytes.size() / 2);
}

bool RunOne(const Options& o, const Run& run, size_t index, std::string& error) {
    const std::string scriptPath = o.work + "/run" + std::to_string(index + 1) + ".txt";
    std::ofstream(scriptPath) << run.script;
    const pid_t child = Start(o, scriptPath, run.worldTime);
    if (run.killAfter.empty()) {
        const int code = Wait(child);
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
    if (!run.tornSave.empty()) LeaveTornSave(o.work + "/data/" + run.tornSave);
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

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--exe" && i + 1 < argc)
            o.exe = argv[++i];
        else if (arg == "--server" && i + 1 < argc)
            o.server = argv[++i];
        else if (arg == "--work" && i + 1 < argc)
            o.work = argv[++i];
        else
            o.journey = arg;
    }
    if (o.exe.empty() || o.server.empty() || o.work.empty() || o.journey.empty()) {
        std::cerr << "usage: journey_runner --exe ZUMBLY --server WORLD_TIME_SERVER --work DIR "
                     "JOURNEY.txt\n";
        return 2;
    }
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
