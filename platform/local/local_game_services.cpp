/*
 * Keeps posted scores in memory and in a JSON file, and lists one leaderboard's scores on an
 * overlay in the scene. The constructor loads the file; ReportScore adds to the list, rewrites the
 * file and refreshes the overlay if a leaderboard is open. Outcomes are queued with their
 * callbacks and reach the caller only when Pump runs. Activate has to come before Authenticate,
 * and a successful Authenticate before ReportScore, or the answer is false.
 */
#include "platform/local/local_game_services.h"
#include "platform/local/service_texts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/json_file.h"
#include "platform/base/json_numbers.h"
#include "platform/files.h"
#include "platform/local/service_overlay.h"
#include "platform/log.h"

namespace {

constexpr const char* kOverlay = "LeaderboardOverlay";
constexpr int kRowsShown = 10;

// Drops the fraction of a second: 12.9 s after the epoch is kept as 12.
int64_t SecondsOf(WallInstant at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

}  // namespace

LocalGameServices::LocalGameServices(Files& files, const Clock& clock, Log& log)
    : files_(files), clock_(clock), log_(log) {
    Load();
}

std::string LocalGameServices::Path() const {
    return Files::Join(files_.DataFolder(), "leaderboard.json");
}

JsonFile LocalGameServices::File() const {
    return JsonFile(files_, log_, Path(), "starting with no scores");
}

void LocalGameServices::Load() {
    // The next post would overwrite what a player may want back: a file of another shape goes
    // aside first.
    JsonFile file = File();
    // An empty string accepts the file; other text is the reason it is refused.
    const auto json = file.Load([](const nlohmann::json& value) -> std::string {
        if (value.is_object() && value.contains("scores") && value["scores"].is_array()) return {};
        return "not a leaderboard";
    });
    if (!json) return;
    // A follower count is never below 0; a time is taken within the clock's range.
    JsonNumbers numbers(Path());
    try {  // the library reports a wrongly typed member by throwing
        for (const auto& entry : (*json)["scores"]) {
            // An entry that is no object is skipped alone, while a leaderboard name of the wrong
            // type, such as 7, throws and gives up the whole file.
            if (!entry.is_object()) continue;
            PostedScore posted;
            posted.leaderboard = entry.value("leaderboard", "");
            posted.score = numbers.Get(entry, "score", int64_t{0}, int64_t{0});
            posted.at = WallTimeFromSeconds(numbers.Get(entry, "at", int64_t{0}),
                                            numbers.Get(entry, "utcOffset", int64_t{0}));
            scores_.push_back(std::move(posted));
        }
        numbers.Report(log_);
    } catch (const nlohmann::json::exception&) {
        // Entries read before the bad one are already in the list; clearing it keeps a load all or
        // nothing.
        scores_.clear();
        file.PutAside(Path() + " has a score that cannot be read");
        return;
    }
    // New scores go at the back, so the front holds the oldest: of 503 entries the first 3 go. The
    // size check keeps the subtraction from reaching before the start of a shorter list.
    if (scores_.size() > kMaxScores)
        scores_.erase(scores_.begin(), scores_.end() - static_cast<ptrdiff_t>(kMaxScores));
}

// Rewrites the whole list each time, under the same keys that Load reads.
bool LocalGameServices::Store() {
    nlohmann::json list = nlohmann::json::array();
    for (const PostedScore& posted : scores_)
        list.push_back({{"leaderboard", posted.leaderboard},
                        {"score", posted.score},
                        {"at", SecondsOf(posted.at.utc)},
                        {"utcOffset", posted.at.utcOffset.count()}});
    const FileResult written = File().Store(nlohmann::json{{"scores", list}});
    // A score held for the run is on the board as one on the disk is, until the game quits.
    if (written.held()) return true;
    if (!written) log_.Warning(written.why());
    return written.ok();
}

void LocalGameServices::Activate(const GameServicesConfig&) {
    active_ = true;
}

// The signed-in state changes at once, though the callback waits for Pump. A later call that fails
// signs the player out again.
void LocalGameServices::Authenticate(Done done) {
    signedIn_ = active_ && signInSucceeds;
    Answer(std::move(done), signedIn_);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboard, Done done) {
    if (!signedIn_ || !reportsSucceed) {
        Answer(std::move(done), false);
        return;
    }
    scores_.push_back({leaderboard, score, clock_.Now()});
    // Load and this line hold the list to the limit, so one removal is enough: 501 goes back to
    // 500.
    if (scores_.size() > kMaxScores) scores_.erase(scores_.begin());
    // A failed write makes the answer false, but the score stays in the list and goes out with the
    // next write.
    Answer(std::move(done), Store());
    RefreshScreen();
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboard) {
    // Set even without a scene, so shownLeaderboard() still tells what was asked for.
    shown_ = leaderboard;
    if (!scene_) return;
    if (!FindOverlay(*scene_, kOverlay)) {
        GameObject& panel = BuildOverlay(*scene_, kOverlay, {900, 1300});
        OverlayText(panel, "LeaderboardTitle", {0, 570}, {800, 80}, 60).text =
            ServiceText(*scene_, "leaderboard.title", "Leaderboard");
        OverlayText(panel, "LeaderboardPlayer", {0, 490}, {800, 60}, 36);
        // Rows run down from 390 in steps of 85, the tenth at -375. They share one name, and
        // RefreshScreen fills them in child order.
        for (int row = 0; row < kRowsShown; ++row)
            OverlayText(panel, "LeaderboardRow", {0, 390.f - 85.f * row}, {800, 70}, 34,
                        TextAlign::Left);
        OverlayButton(panel, "LeaderboardClose", {0, -560}, {400, 110},
                      ServiceText(*scene_, "leaderboard.close", "Close"),
                      "LeaderboardOverlay.Close", [this] {
                          // With no leaderboard named, RefreshScreen leaves the hidden overlay
                          // alone.
                          shown_.clear();
                          ShowOverlay(*scene_, kOverlay, false);
                      });
    }
    RefreshScreen();
    ShowOverlay(*scene_, kOverlay, true);
}

void LocalGameServices::RefreshScreen() {
    GameObject* overlay = scene_ ? FindOverlay(*scene_, kOverlay) : nullptr;
    if (!overlay || shown_.empty()) return;
    GameObject& panel = *overlay->children().front();
    std::vector<const PostedScore*> board;
    for (const PostedScore& posted : scores_)
        if (posted.leaderboard == shown_) board.push_back(&posted);
    // Equal scores keep their posting order, the older one above.
    std::stable_sort(board.begin(), board.end(), [](const PostedScore* a, const PostedScore* b) {
        return a->score > b->score;
    });
    int row = 0;
    for (const auto& child : panel.children()) {
        // May be null for a child without text, so it is used only once the name has matched.
        Text* text = child->GetComponent<Text>();
        if (child->name() == "LeaderboardPlayer") {
            text->text =
                signedIn_ ? ServiceText(*scene_, "leaderboard.signedIn", "Signed in on this device")
                          : ServiceText(*scene_, "leaderboard.notSignedIn", "Not signed in");
        } else if (child->name() == "LeaderboardRow") {
            // With two scores, rows 0 and 1 show them and the rest are blank; with none, row 0
            // carries the notice. Scores past the tenth are not shown.
            text->text =
                row < static_cast<int>(board.size())
                    ? std::to_string(row + 1) + ".   " + std::to_string(board[row]->score) + " " +
                          ServiceText(*scene_, "leaderboard.followers", "followers") + "   " +
                          LocalMinuteText(board[row]->at)
                : row == 0 ? ServiceText(*scene_, "leaderboard.empty", "No scores posted yet")
                           : "";
            ++row;
        }
    }
}

void LocalGameServices::Pump() {
    // A callback may ask again; its answer waits for the next pump.
    auto answers = std::move(answers_);
    answers_.clear();
    // Callbacks run in the order of asking, with the outcome settled at the time of the request.
    for (auto& [done, success] : answers)
        if (done) done(success);
}
