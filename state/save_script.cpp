#include "state/save_script.h"

#include <algorithm>
#include <cmath>

#include "platform/background_writer.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "state/number_notation.h"
#include "state/save_file.h"
#include "videos/video_object.h"
#include "videos/video_swipe.h"

std::vector<Field> SaveScript::PublicFields() {
    return {
        {"money", &money},
        {"clickPower", &clickPower},
        {"clickPowerPerSec", &clickPowerPerSec},
        {"level", &level},
        {"followers", &followers},
        {"currentFollows", &currentFollows},
        {"followersToLevelUp", &followersToLevelUp},
        {"likeMax", &likeMax},
        {"commentsMax", &commentsMax},
        {"sharesMax", &sharesMax},
        {"followersMax", &followersMax},
        {"changeProgress", &changeProgress},
        {"multiplier", &multiplier},
        {"eCPM", &eCPM},
        {"PlayerName", &PlayerName},
        {"PlayerBio", &PlayerBio},
        {"PlayerInstagram", &PlayerInstagram},
        {"PlayerYoutube", &PlayerYoutube},
        {"PlayerAvatar", &PlayerAvatar},
    };
}

void SaveScript::Awake() {
    _time = timeToNextAutoSave;
    path = Files::Join(platform().files.DataFolder(), "data");
}

void SaveScript::Start() {
    Load();
    changeProgress = true;
}

void SaveScript::Update(float dt) {
    UpdateLevel();
    Status();
    ProgressBarUpdate();
    AutoSave(dt);
}

// ---- player state and progression ------------------------------------------------------

void SaveScript::UpdateLevel() {
    UpdateText(levelUPfollowers, WordNotation(followersToLevelUp - currentFollows, false));
    if (currentFollows < followersToLevelUp) return;
    RaiseLevel();
    currentFollows = 0;  // a surplus over the threshold is dropped
    changeProgress = true;
    for (GameObject* effect : scene().FindAll("ParticleSystemLevel"))
        if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

void SaveScript::IncreaseExp() {
    currentFollows += 1;
}

void SaveScript::LevelStatus() {
    RaiseLevel();
}

void SaveScript::RaiseLevel() {
    level += 1;
    likeMax *= 1.25f;
    commentsMax *= 1.25f;
    sharesMax *= 1.25f;
    followersMax *= 1.25f;
    followersToLevelUp *= 2;
}

// Money is shown with "$" in front. (Inserting rather than adding sidesteps a false -Wrestrict
// of g++ 12 on "$" + string.)
static std::string Dollars(std::string amount) {
    amount.insert(amount.begin(), '$');
    return amount;
}

void SaveScript::Status() {
    UpdateText(moneyText, Dollars(WordNotation(money, true)));
    UpdateText(levelText, WholeNumber(level));
    UpdateText(CPMText, Dollars(OneDecimal(eCPM)));
    UpdateText(clickPowerText, WordNotation(clickPower, false));
    UpdateText(secPowerText, WordNotation(clickPowerPerSec, false));
}

void SaveScript::ProgressBarUpdate() {
    if (!changeProgress || !progressBar) return;
    Vec3& scale = progressBar->transform.scale;
    const float target = currentFollows / followersToLevelUp;
    scale.x = scale.x + (target - scale.x) * 0.1f;
    scale.y = scale.y + (1 - scale.y) * 0.1f;
    scale.z = 0;
}

void SaveScript::UpdateText(Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

void SaveScript::UpdateFollowsAndLikes() {
    UpdateText(followers_text, WordNotation(followers, false));
    UpdateText(likes_text, WordNotation(CountAllVideoLikes(), false));
}

float SaveScript::CountAllVideoLikes() const {
    float likes = 0;
    for (const VideoObject* card : scene().FindComponents<VideoObject>())
        if (card->v) likes += card->v->Likes;
    return std::floor(likes);
}

// ---- number notation -------------------------------------------------------------------

std::string SaveScript::WordNotation(double number, bool isCash) {
    return ::WordNotation(number, isCash);
}

std::string SaveScript::Salary(float m) const {
    // Single precision in exactly this order, so the shown salary is the one paid.
    float value = SumOfViews() / 1000.f;
    value *= eCPM;
    value *= multiplier;
    value *= m;
    return WordNotation(value, true);
}

// ---- the video list --------------------------------------------------------------------

// The feed, which makes a card for every video.
static VideoSwipe* FeedOf(const Scene& scene) {
    GameObject* feed = scene.Find("VideoSwipe");
    return feed ? feed->GetComponent<VideoSwipe>() : nullptr;
}

void SaveScript::CreateVideo(int type, float likes, float comments, float shares, float views,
                             std::string description, float viewsUnWithdrawed) {
    videos.emplace_back(type, likes, comments, shares, views, std::move(description), false,
                        viewsUnWithdrawed);
    // The count is stored at once; the record itself reaches the file with the next save.
    platform().prefs.SetInt("videos", static_cast<int>(videos.size()));
    if (VideoSwipe* feed = FeedOf(scene())) feed->OnVideoCreate();
}

void SaveScript::clickToCreateVideo() {
    CreateVideo(1, 0, 0, 0, 0, "description", 0);
}

int SaveScript::TotalVideos() const {
    return platform().prefs.GetInt("videos", 0);
}

float SaveScript::SumOfViews() const {
    float sum = 0;
    for (const VideoObject* card : scene().FindComponents<VideoObject>())
        if (card->v) sum += card->v->ViewsUnWithdrawed;
    return sum;
}

void SaveScript::ResetAllVideoUnwithdrawedViews() {
    for (VideoObject* card : scene().FindComponents<VideoObject>())
        if (card->v) card->v->ViewsUnWithdrawed = 0;
}

// ---- saving and loading ----------------------------------------------------------------

// The fields kept in the preference store under their own names, with the value an absent
// key gives. Load reads and Save writes exactly these (and the video count).
namespace {

template <typename T>
struct Stored {
    const char* key;
    T SaveScript::*field;
    T fallback;
};

const Stored<std::string> kStoredTexts[] = {
    {"PlayerName", &SaveScript::PlayerName, ""},
    {"PlayerBio", &SaveScript::PlayerBio, ""},
    {"PlayerInstagram", &SaveScript::PlayerInstagram, ""},
    {"PlayerYoutube", &SaveScript::PlayerYoutube, ""},
};
constexpr Stored<int> kStoredInts[] = {
    {"PlayerAvatar", &SaveScript::PlayerAvatar, 0},
    {"level", &SaveScript::level, 1},
};
constexpr Stored<float> kStoredFloats[] = {
    {"clickPowerPerSec", &SaveScript::clickPowerPerSec, 0},
    {"clickPower", &SaveScript::clickPower, 1},
    {"money", &SaveScript::money, 0},
    {"followers", &SaveScript::followers, 0},
    {"currentFollows", &SaveScript::currentFollows, 0},
    {"followersToLevelUp", &SaveScript::followersToLevelUp, 10},
    {"likeMax", &SaveScript::likeMax, 10},
    {"commentsMax", &SaveScript::commentsMax, 50},
    {"sharesMax", &SaveScript::sharesMax, 200},
    {"followersMax", &SaveScript::followersMax, 300},
};

}  // namespace

void SaveScript::Load() {
    Prefs& prefs = platform().prefs;
    for (const auto& s : kStoredTexts)
        this->*s.field = prefs.GetString(s.key, s.fallback);
    for (const auto& s : kStoredInts)
        this->*s.field = prefs.GetInt(s.key, s.fallback);
    for (const auto& s : kStoredFloats)
        this->*s.field = prefs.GetFloat(s.key, s.fallback);
    LoadVideos(std::max(0, prefs.GetInt("videos", 0)));
    if (VideoSwipe* feed = FeedOf(scene())) feed->AfterLoad();
    if (prefs.GetInt("tookMoney", 0) == 0) {
        prefs.SetInt("tookMoney", 1);
        money += 25;
    }
}

void SaveScript::LoadVideos(int storedCount) {
    Log& log = platform().log;
    videos.clear();
    // A save of the scene before a reload may still be on its way to the disk.
    platform().files.writer().WaitForAll();
    if (Files::Exists(path)) {
        const auto bytes = Files::Read(path);
        auto records =
            bytes ? ReadVideoList(*bytes)
                  : nrbf::Result<std::vector<Video>>(nrbf::Error{"cannot read the file", 0});
        if (!records) {
            KeepUnreadableSaveAside(records.error().ToString());
        } else {
            // Records past the stored count are not the game's: they are left unread.
            std::vector<Video> list = std::move(records).value();
            list.resize(std::min(list.size(), static_cast<size_t>(storedCount)));
            videos.assign(std::make_move_iterator(list.begin()),
                          std::make_move_iterator(list.end()));
        }
    }
    // A video published and the scene reloaded before the next save leaves the count ahead of
    // the file. Every later step expects a record in every counted place, so the count
    // follows the records that are there.
    if (static_cast<size_t>(storedCount) > videos.size()) {
        log.Warning("the stored video count is " + std::to_string(storedCount) + " but " + path +
                    " holds " + std::to_string(videos.size()) + " videos; going on with those");
        platform().prefs.SetInt("videos", static_cast<int>(videos.size()));
    }
}

void SaveScript::KeepUnreadableSaveAside(const std::string& why) {
    Log& log = platform().log;
    if (const auto aside = platform().files.KeepAside(path)) {
        log.Warning("the save file " + path + " cannot be read (" + why + "); kept as " + *aside +
                    ", starting with no videos");
        return;
    }
    // It could not be moved: saving over it would destroy it, so the file stays as it is.
    saveFileBlocked_ = true;
    log.Warning("the save file " + path + " cannot be read (" + why +
                ") nor moved aside; videos will not be saved until it is moved away");
}

void SaveScript::AutoSave(float dt) {
    ReportSave();
    if (_time <= 0 && !_saving) {
        _saving = true;
        Save();
        return;
    }
    _time -= dt;
}

void SaveScript::Save() {
    Prefs& prefs = platform().prefs;
    for (const auto& s : kStoredTexts)
        prefs.SetString(s.key, this->*s.field);
    for (const auto& s : kStoredInts)
        prefs.SetInt(s.key, this->*s.field);
    for (const auto& s : kStoredFloats)
        prefs.SetFloat(s.key, this->*s.field);
    prefs.SetInt("videos", static_cast<int>(videos.size()));
    PendingSave pending;
    pending.prefs = prefs.SaveInBackground();
    if (saveFileBlocked_) {
        pending.fileWritten = false;
    } else {
        // The file gets a copy of the records in order, as a list of its own.
        const std::vector<Video> list(videos.begin(), videos.end());
        pending.file = platform().files.writer().Replace(path, WriteVideoList(list));
    }
    pendingSave_ = pending;
    _saving = false;
    _time = timeToNextAutoSave;
}

void SaveScript::ReportSave() {
    if (!pendingSave_) return;
    PendingSave& p = *pendingSave_;
    BackgroundWriter& writer = platform().files.writer();
    if (!p.prefsWritten) p.prefsWritten = writer.TakeOutcome(p.prefs);
    if (!p.fileWritten) p.fileWritten = writer.TakeOutcome(p.file);
    if (!p.prefsWritten || !p.fileWritten) return;
    // A failed write is not the player's business, but it must not be logged as a save.
    if (*p.prefsWritten && *p.fileWritten) {
        platform().log.Line("saved");
    } else {
        platform().log.Warning(std::string("save failed: ") +
                               (*p.prefsWritten ? "" : "the preferences were not written; ") +
                               (*p.fileWritten ? "" : "the videos were not written to " + path));
    }
    pendingSave_.reset();
}
