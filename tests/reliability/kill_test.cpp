// Kills the game with SIGKILL at random moments while it autosaves, again and again, and
// after each kill starts it again on the same folder: the save file and the preferences must
// load, hold every video, and hold the figures of one whole save no older than the last ones
// loaded. The game runs as its own process: headless, or the window build under SDL's dummy
// video driver, whose saves go through the writer thread.
//   kill_test --exe ZUMBLY [--window] [--kills N] [--videos N] [--seed N] [--max-delay-ms N]
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/option_table.h"
#include "app/parse_number.h"
#include "content/content_data.h"
#include "content/scene.h"
#include "platform/headless/headless_backend.h"
#include "state/save_script.h"
#include "tests/reliability/played_game.h"
#include "tests/support/program_run.h"

namespace {

struct Options {
    std::string exe;
    bool window = false;
    int kills = 100;
    int videos = 2000;
    unsigned seed = 1;
    int maxDelayMs = 100;
};

// A number of at least the least, taken into a member of the options.
template <typename Number>
std::function<std::string(Options&, const std::string&)> AtLeast(const char* name,
                                                                 Number Options::*into,
                                                                 Number least) {
    return [=](Options& o, const std::string& v) -> std::string {
        if (ParseNumber(v, o.*into) && o.*into >= least) return {};
        return std::string(name) + " must be a whole number of at least " + std::to_string(least) +
               ": " + v;
    };
}

const OptionTable<Options>& Table() {
    static const OptionTable<Options> table(
        "kill_test",
        "kill_test --exe ZUMBLY [--window] [--kills N] [--videos N] [--seed N] [--max-delay-ms N]",
        {
            {"--exe", "ZUMBLY", "the game to kill (needed)",
             [](Options& o, const std::string& v) {
                 o.exe = v;
                 return std::string();
             }},
            {"--window", nullptr, "the window build under SDL's dummy drivers, not a headless run",
             [](Options& o, const std::string&) {
                 o.window = true;
                 return std::string();
             }},
            {"--kills", "N", "how many kills (default 100)",
             AtLeast("--kills", &Options::kills, 1)},
            {"--videos", "N", "the videos of the played game (default 2000)",
             AtLeast("--videos", &Options::videos, 0)},
            {"--seed", "N", "the seed of the kills' moments (default 1)",
             AtLeast("--seed", &Options::seed, 0u)},
            {"--max-delay-ms", "N", "a kill comes up to N ms after a save (default 100)",
             AtLeast("--max-delay-ms", &Options::maxDelayMs, 1)},
        });
    return table;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The game's content with an autosave every frame, so that nearly every moment is a save.
std::string ContentSavingEveryFrame(const std::string& work, std::string& error) {
    const std::string folder = work + "/content";
    const std::string source = DefaultContentFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy(source + "/data", folder + "/data",
                          std::filesystem::copy_options::recursive, ec);
    if (ec) {
        error = "cannot copy " + source + "/data: " + ec.message();
        return {};
    }
    std::ifstream in(source + "/config.json");
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (!config.is_object()) {
        error = source + "/config.json is not a JSON object";
        return {};
    }
    config["autosaveSeconds"] = 0;
    WriteText(folder + "/config.json", config.dump(2));
    return folder;
}

// A script that sets new figures every frame: money and a biography that names it, so that a
// loaded pair that does not match is a mix of two saves.
std::string Script(long long& counter) {
    std::string script = "frames 1\n";
    for (int i = 0; i < 400; ++i) {
        const std::string value = std::to_string(++counter);
        script += "set money " + value + "\nset PlayerBio bio " + value + "\nframes 1\n";
    }
    return script;
}

// Runs the game on the script, kills it after the delay; true when the kill found it running.
bool RunAndKill(const Options& o, const std::string& script, const std::string& data,
                const std::string& content, std::chrono::microseconds delay) {
    std::vector<std::string> args;
    if (!o.window) args.push_back("--headless");
    args.insert(args.end(), {"--script", script, "--data-dir", data});
    const pid_t pid = StartProgram(
        ProgramCall(args, o.exe)
            .With({"ZUMBLY_CONTENT=" + content, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"}));
    if (pid < 0) {
        std::cerr << "kill_test: cannot start " << o.exe << "\n";
        std::exit(2);
    }
    // The delay counts from a save of this run, when the save file is replaced (the preferences
    // change earlier, with the keys a start writes at once), so that the kill falls among the
    // autosaves.
    const std::string prefs = data + "/data";
    const auto versionOf = [&] {
        struct stat info {};
        if (::stat(prefs.c_str(), &info) != 0) return std::tuple<ino_t, long, long>();
        return std::tuple<ino_t, long, long>(info.st_ino, info.st_mtim.tv_sec,
                                             info.st_mtim.tv_nsec);
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto running = [&] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    };
    // Two replaces: the run's first save may come before its script set anything, and a slow
    // start (a sanitized window build) leaves too little time after it for a second one.
    auto version = versionOf();
    for (int replaces = 0; replaces < 2; ++replaces) {
        while (versionOf() == version && std::chrono::steady_clock::now() < giveUp && running())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        version = versionOf();
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    return WaitForExit(pid) == 128 + SIGKILL;
}

// What the game loads after a kill.
struct Loaded {
    std::vector<Video> videos;
    float money = 0;
    std::string bio;
    int storedCount = 0;
    std::vector<std::string> warnings;
};

Loaded StartAgain(const std::string& data, const ContentData& content) {
    EngineOptions options;
    options.dataFolder = data;
    options.cacheFolder = data + "/cache";
    options.echoLog = false;
    options.backgroundWrites = false;
    HeadlessBackend backend(options);
    backend.scene().Load([&](Scene& scene) { BuildGameScene(scene, content); });
    backend.Step(1);
    Loaded loaded;
    const SaveScript* state = backend.scene().FindComponent<SaveScript>();
    if (state) {
        loaded.videos.assign(state->videos.begin(), state->videos.end());
        loaded.money = state->money;
        loaded.bio = state->PlayerBio;
    }
    loaded.storedCount = backend.engine().prefs.GetInt("videos", -1);
    // Every start warns of the music track it draws; any other warning is about the files.
    for (const auto& entry : backend.engine().log.Entries())
        if (entry.level == Log::Level::Warning && entry.text != "random clip")
            loaded.warnings.push_back(entry.text);
    return loaded;
}

// Whether the kill left a temporary file of the save's own replaces, "data.tmp-…" or
// "prefs.json.tmp-…"; the reminders, the leaderboard and the folder's lock come and go apart.
bool LeftATemporaryFile(const std::string& data) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("data.tmp-") || name.starts_with("prefs.json.tmp-")) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (int code = 0; !Table().ParseCommandLine(argc, argv, o, code)) return code;
    if (o.exe.empty()) return Table().Refuse("--exe ZUMBLY is needed");
    std::string error;
    std::string pattern = (std::filesystem::temp_directory_path() / "zumbly-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const std::string work = pattern, data = work + "/data", script = work + "/script.txt";
    const std::string contentFolder = ContentSavingEveryFrame(work, error);
    const auto content =
        contentFolder.empty() ? std::nullopt : LoadContentData(contentFolder, error);
    if (!content || !WritePlayedGame(data, o.videos)) {
        std::cerr << "kill_test: " << error << "\n";
        return 2;
    }
    const std::vector<Video> videos = PlayedVideos(o.videos);
    std::mt19937 random(o.seed);
    std::uniform_int_distribution<int> delayUs(0, o.maxDelayMs * 1000);
    long long counter = 1000000;  // every money value a script sets is a whole number above this
    float lastMoney = kPlayedMoney;
    int kills = 0, midWrite = 0, advanced = 0, finished = 0;
    for (int round = 0; kills < o.kills; ++round) {
        WriteText(script, Script(counter));
        if (RunAndKill(o, script, data, contentFolder, std::chrono::microseconds(delayUs(random))))
            ++kills;
        else
            ++finished;  // the script ran out before the kill: the next round kills again
        if (LeftATemporaryFile(data)) ++midWrite;
        const Loaded loaded = StartAgain(data, *content);
        std::string fault;
        const bool wholeNumber = loaded.money == std::floor(loaded.money) && loaded.money > 1e6f;
        if (!loaded.warnings.empty())
            fault = "the game warned: " + loaded.warnings.front();
        else if (loaded.videos != videos)
            fault = "the save file holds " + std::to_string(loaded.videos.size()) +
                    " videos, not " + "the " + std::to_string(videos.size()) + " saved";
        else if (loaded.storedCount != o.videos)
            fault = "the preferences count " + std::to_string(loaded.storedCount) + " videos";
        else if (loaded.money < lastMoney || loaded.money > static_cast<float>(counter))
            fault = "money went from " + std::to_string(lastMoney) + " to " +
                    std::to_string(loaded.money);
        else if (loaded.money != lastMoney && !wholeNumber)
            fault = "money " + std::to_string(loaded.money) + " was never saved";
        else if (wholeNumber &&
                 loaded.bio != "bio " + std::to_string(static_cast<long long>(loaded.money)))
            fault = "money " + std::to_string(loaded.money) + " came with the biography \"" +
                    loaded.bio + "\": a mix of two saves";
        if (!fault.empty()) {
            std::cerr << "kill_test: after kill " << kills << " (seed " << o.seed << "): " << fault
                      << "; the folder is kept in " << work << "\n";
            return 1;
        }
        if (loaded.money > lastMoney) ++advanced;
        lastMoney = loaded.money;
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    std::cout << "kill_test: " << kills << " kills of the " << (o.window ? "window" : "headless")
              << " game with " << o.videos << " videos survived; " << midWrite
              << " left a half-written temporary file, " << advanced
              << " started with newer figures than the kill before, " << finished
              << " scripts ran out before their kill\n";
    return advanced > 0 ? 0 : 1;  // no progress at all means the game never saved
}
