// zumbly_balance: the game's first hours played by an attentive player (five taps a second,
// withdrawing, publishing, buying upgrades and signing offers every half minute) through the
// real controls on the headless backend. Writes each game minute's money, level, followers,
// gains and purchases as a Markdown table and a plot, and the longest stretch of minutes in
// which the player bought nothing. With --max-gap M it exits 1 when that stretch is longer
// than M minutes: a game that stalls.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/parse_number.h"
#include "bench/balance_plot.h"
#include "bench/soak_player.h"
#include "content/scene.h"
#include "platform/base/png.h"
#include "platform/headless/headless_backend.h"
#include "state/number_notation.h"
#include "state/save_script.h"
#include "tests/support/returning_player.h"
#include "tests/support/temp_folder.h"

namespace {

// Where the table goes in a document that shows it.
const std::string kTableStart = "<!-- balance table -->\n";
// Has no newline, unlike the start marker: main keeps the old text from this marker on, so
// whatever follows it on its line survives.
const std::string kTableEnd = "<!-- end of balance table -->";

struct BalanceOptions {
    int minutes = 180;
    uint64_t seed = 1;
    std::string table;
    std::string plot;
    // 0 means no limit and can only be the default, since --max-gap refuses anything below 1.
    int maxGap = 0;
};

// Each reader returns an empty string when it took the value and the error text otherwise.
const OptionTable<BalanceOptions>& Table() {
    // A count of at least 1.
    const auto count = [](const char* name, int BalanceOptions::*into) {
        // Captures by value because the reader is kept in the static table, long after count has
        // returned; the member pointer lets one reader serve both --minutes and --max-gap.
        return [name, into](BalanceOptions& o, const std::string& v) -> std::string {
            if (ParseNumber(v, o.*into) && o.*into >= 1) return {};
            return std::string(name) + " must be a whole number of at least 1: " + v;
        };
    };
    static const OptionTable<BalanceOptions> table(
        "zumbly_balance",
        "zumbly_balance [--minutes N] [--seed N] [--table FILE] [--plot FILE] [--max-gap M]",
        {
            {"--minutes", "N", "game minutes to play (default 180)",
             count("--minutes", &BalanceOptions::minutes)},
            {"--seed", "N", "the seed of the game's random source and of the player (default 1)",
             [](BalanceOptions& o, const std::string& v) -> std::string {
                 if (ParseNumber(v, o.seed)) return {};
                 return "--seed must be a whole number: " + v;
             }},
            {"--table", "FILE",
             "write the minutes as a Markdown table; in a file that holds the lines\n"
             "                     <!-- balance table --> and <!-- end of balance table -->, "
             "between "
             "them",
             [](BalanceOptions& o, const std::string& v) {
                 o.table = v;
                 return std::string();
             }},
            {"--plot", "FILE", "draw them as a PNG picture",
             [](BalanceOptions& o, const std::string& v) {
                 o.plot = v;
                 return std::string();
             }},
            {"--max-gap", "M",
             "exit 1 if the player goes more than M minutes without buying anything",
             count("--max-gap", &BalanceOptions::maxGap)},
        });
    return table;
}

// Copies the figures, so a row keeps its minute's values while the game plays on. Purchases start
// empty; main fills them from the player. The designated initialisers must follow the order of
// BalanceMinute's fields.
BalanceMinute Sample(int minute, const SaveScript& state) {
    return {.minute = minute,
            .money = state.money,
            .clickPower = state.clickPower,
            .clickPowerPerSec = state.clickPowerPerSec,
            .followers = state.followers,
            .eCPM = state.eCPM,
            .level = state.level,
            .videos = static_cast<int>(state.videos.size()),
            .purchases = {}};
}

// Purchases of a minute, the same ones counted once: "Ring light 3, Ring light 4" reads
// "Ring light 3-4".
std::string Purchases(const std::vector<std::string>& bought) {
    std::string text;
    for (size_t i = 0; i < bought.size(); ++i) {
        const std::string& item = bought[i];
        // The last space parts the name from its number: "Ring light 3" gives the stem "Ring
        // light". An item without a space is its own stem.
        const size_t space = item.rfind(' ');
        const std::string stem = space == std::string::npos ? item : item.substr(0, space);
        size_t last = i;
        // An item joins the run when its last space sits at the same place and the text before it
        // equals the stem, so numbers of different lengths can join: "Ring light 9" and "Ring
        // light 10" give "Ring light 9-10". Stems that begin with "deal" or "video" never join and
        // are listed one by one.
        const auto sameRow = [&](size_t k) {
            return k < bought.size() && bought[k].rfind(' ') == space &&
                   bought[k].compare(0, space, stem) == 0 && stem.rfind("deal", 0) != 0 &&
                   stem.rfind("video", 0) != 0;
        };
        // Only neighbours are merged, and their numbers aren't compared: 3 followed directly by 5
        // reads "3-5", while a different item in between starts a new entry.
        while (sameRow(last + 1))
            ++last;
        if (!text.empty()) text += ", ";
        text += last == i ? item : item + "-" + bought[last].substr(space + 1);
        i = last;
    }
    return text;
}

std::string TableOf(const std::vector<BalanceMinute>& minutes) {
    std::string table =
        "| minute | money | level | followers | views per tap | views per second | eCPM | "
        "videos | bought |\n|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const BalanceMinute& m : minutes) {
        char eCPM[16];
        std::snprintf(eCPM, sizeof eCPM, "%.1f", m.eCPM);
        table += "| " + std::to_string(m.minute) + " | $" + WordNotation(m.money, true) + " | " +
                 std::to_string(m.level) + " | " + WordNotation(m.followers, false) + " | " +
                 WordNotation(m.clickPower, false) + " | " +
                 WordNotation(m.clickPowerPerSec, false) + " | $" + eCPM + " | " +
                 std::to_string(m.videos) + " | " + Purchases(m.purchases) + " |\n";
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    BalanceOptions options;
    if (int code = 0; !Table().ParseCommandLine(argc, argv, options, code)) return code;
    std::string error;
    const auto fail = [](const std::string& why) {
        std::cerr << "zumbly_balance: " << why << "\n";
        return 1;
    };
    auto content = LoadContentData(DefaultContentFolder(), error);
    if (!content) return fail(error);

    // Declared before the backend, whose options come from it, so that it is destroyed after the
    // backend.
    TempFolder folder;
    EngineOptions engineOptions = folder.Options();
    engineOptions.seed = options.seed;
    engineOptions.assetsFolder = ZUMBLY_ASSETS_DIR;
    HeadlessBackend backend(engineOptions);
    Engine& engine = backend.engine();
    // A new player past the privacy consent and the guide: the guide's pop-ups would only
    // stand in the way of the taps.
    MakeReturningPlayer(engine.prefs);
    // The builder holds content by reference; content lives until main returns, so it is still
    // valid if the load runs only in the first frame.
    engine.scene.Load([&](Scene& scene) { BuildGameScene(scene, *content); });
    SoakPlayer player(backend, options.seed, SoakPlayer::Attentive());
    // The first frame loads the game and pays the first-run gift.
    backend.Step(1);
    // Looked up only after the first frame has loaded the game; every later sample reads through
    // this reference.
    const SaveScript& state = *engine.scene.FindComponent<SaveScript>();

    std::vector<BalanceMinute> minutes{Sample(0, state)};
    int longestGap = 0, gap = 0, gapEnd = 0;
    // Whole turns only: integer division drops any frames left over when a turn's length doesn't
    // divide a minute evenly.
    const uint64_t turnsPerMinute =
        SoakPlayer::kFramesPerMinute / SoakPlayer::Attentive().turnFrames;
    for (int minute = 1; minute <= options.minutes; ++minute) {
        // A fault ends the run at once, before the table or plot is written.
        for (uint64_t turn = 0; turn < turnsPerMinute; ++turn)
            if (auto fault = player.PlayTurn(); !fault.empty())
                return fail("game minute " + std::to_string(minute) + ": " + fault);
        minutes.push_back(Sample(minute, state));
        minutes.back().purchases = player.TakePurchases();
        // Counts minutes in a row without a purchase. With purchases in minutes 1, 2 and 6 of 6,
        // gap runs 0, 0, 1, 2, 3, 0, so longestGap ends as 3 and gapEnd as 5.
        gap = minutes.back().purchases.empty() ? gap + 1 : 0;
        // Strictly greater, so of equally long stretches the first is reported. As the test runs
        // each minute, a stretch still open at the end counts too.
        if (gap > longestGap) {
            longestGap = gap;
            gapEnd = minute;
        }
    }

    if (!options.table.empty()) {
        std::string text = TableOf(minutes);
        // The input stream lives only inside this if, so it is closed before the output below
        // truncates the same path.
        if (std::ifstream in(options.table); in) {
            const std::string old((std::istreambuf_iterator<char>(in)), {});
            // Without both markers in this order, the table replaces the whole file. With them,
            // only the text between is replaced and the markers stay, so repeated runs do not pile
            // up tables or blank lines.
            const size_t start = old.find(kTableStart), end = old.find(kTableEnd);
            if (start != std::string::npos && end != std::string::npos && start < end)
                text = old.substr(0, start + kTableStart.size()) + "\n" + text + old.substr(end);
        }
        std::ofstream out(options.table);
        out << text;
        // Flushing brings out write errors still held back by buffering; a file that could not be
        // opened fails this test as well.
        if (!out.flush()) return fail("cannot write " + options.table);
    }
    if (!options.plot.empty()) {
        const std::vector<uint8_t> png = EncodePng(PlotBalance(minutes));
        std::ofstream out(options.plot, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out.flush()) return fail("cannot write " + options.plot);
    }
    const SoakPlayer::Tally& tally = player.tally();
    std::printf(
        "game minutes %d: level %d, money $%s, views per tap %s, per second %s, eCPM %.1f\n"
        "taps %llu, videos published %llu, upgrades bought %llu, deals signed %llu, "
        "withdrawals %llu, bonuses caught %llu\n"
        "longest stretch without a purchase: %d minutes (to minute %d)\n",
        options.minutes, state.level, WordNotation(state.money, true).c_str(),
        WordNotation(state.clickPower, false).c_str(),
        WordNotation(state.clickPowerPerSec, false).c_str(), state.eCPM,
        static_cast<unsigned long long>(tally.taps),
        static_cast<unsigned long long>(tally.videosPublished),
        static_cast<unsigned long long>(tally.upgradesBought),
        static_cast<unsigned long long>(tally.dealsSigned),
        static_cast<unsigned long long>(tally.withdrawals),
        static_cast<unsigned long long>(tally.bonusesCaught), longestGap, gapEnd);
    engine.Quit();
    // Judged last, so a stalled game still leaves its table, plot and summary. A stretch of
    // exactly maxGap passes: with --max-gap 10, 10 minutes pass and 11 fail.
    if (options.maxGap && longestGap > options.maxGap)
        return fail("the player bought nothing for " + std::to_string(longestGap) +
                    " minutes, to game minute " + std::to_string(gapEnd) + " (at most " +
                    std::to_string(options.maxGap) + " allowed)");
    return 0;
}
