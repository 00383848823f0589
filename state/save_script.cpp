#include "state/save_script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "platform/base/background_writer.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "state/backup_offer.h"
#include "state/number_notation.h"
#include "state/save_file.h"
#include "state/saving_notice.h"
#include "state/state_links.h"
#include "state/touch_effect.h"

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
    // After a scene reload two objects carry the name for a moment: the copy that is removing
    // itself and the player that lives on; the live one is the one to keep.
    for (GameObject* object : scene().FindAll("AudioManager"))
        if (!object->destroyed() && (soundManager = object->GetComponent<EffectSounds>())) break;
    _time = timeToNextAutoSave;
    path = Files::Join(platform().files.DataFolder(), "data");
}

void SaveScript::OnApplicationQuit() {
    // What the last autosave did not take (a video just published, the money since) is kept.
    // A state that never loaded holds nothing of the player's, and a reload still to come means
    // the files were just written for the next scene (a change of language, a progress put
    // back): neither may go over what is stored.
    if (loaded_ && !scene().reloadRequested()) Store();
    if (auto* reminders = gameObject().GetComponent<ReminderSchedule>())
        reminders->SendNotification();
}

void SaveScript::Start() {
    Load();
    changeProgress = true;
    // Said once, from the start: no save of this run can reach the disk.
    if (platform().files.holdsData())
        if (SavingNotice* notice = SavingNotice::In(scene()))
            notice->Show(SavingNotice::Reason::NotAllowed);
}

void SaveScript::Update(float dt) {
    UpdateLevel();
    Status();
    ProgressBarUpdate();
    UpdateSalary();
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
    if (soundManager) soundManager->Play("level_up");
    for (GameObject* banner : scene().FindAll("Celebration"))
        if (auto* cheer = banner->GetComponent<LevelUpCheer>()) {
            cheer->CelebrateLevelUp(level - 1, level);
            break;
        }
}

void SaveScript::IncreaseExp() {
    currentFollows += 1;
}

void SaveScript::LevelStatus() {
    RaiseLevel();
}

// The level stops at the largest int rather than wrapping round to a negative one.
void SaveScript::RaiseLevel() {
    if (level < std::numeric_limits<int>::max()) level += 1;
    likeMax *= 1.25f;
    commentsMax *= 1.25f;
    sharesMax *= 1.25f;
    followersMax *= 1.25f;
    followersToLevelUp *= 2;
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
    for (const VideoCard* card : scene().FindComponents<VideoCard>())
        if (const Video* video = card->ShownVideo()) likes += video->Likes;
    return std::floor(likes);
}

// ---- number notation -------------------------------------------------------------------

std::string SaveScript::WordNotation(double number, bool isCash) {
    return ::WordNotation(number, isCash);
}

std::string SaveScript::Salary(float m) const {
    return WordNotation(SalaryValue(m), true);
}

float SaveScript::SalaryValue(float m) const {
    // Single precision in exactly this order, so the shown salary is the one paid.
    float value = SumOfViews() / 1000.f;
    value *= eCPM;
    value *= multiplier;
    value *= m;
    return value;
}

// ---- revenue ---------------------------------------------------------------------------

void SaveScript::UpdateSalary() {
    UpdateText(salaryText, Dollars(Salary(1)));
}

void SaveScript::WithdrawMoney(float m) {
    const float salary = SalaryValue(m);
    // Two draws in ten, 8 and 9 of 0 to 9, offer the salary in the popup instead.
    const bool offered = platform().random.Range(0, 10) >= 8;
    GameObject* popup = offered && salary > 0 ? scene().Find("Revenue") : nullptr;
    if (auto* revenue = popup ? popup->GetComponent<RevenueOffer>() : nullptr) {
        revenue->UpdateUI(salary);
    } else if (salary > 0) {
        money += salary;
        statistics.earnedSalary += salary;
        PlayAtLastTouch(scene(), "ParticleSystem");
    }
    // Spent either way: a withdrawal of nothing still ends a multiplier deal.
    multiplier = 1;
    ResetAllVideoUnwithdrawedViews();
}

// ---- the video list --------------------------------------------------------------------

// The feed, which makes a card for every video.
static VideoFeed* FeedOf(const Scene& scene) {
    GameObject* feed = scene.Find("VideoSwipe");
    return feed ? feed->GetComponent<VideoFeed>() : nullptr;
}

void SaveScript::CreateVideo(int type, float likes, float comments, float shares, float views,
                             std::string description, float viewsUnWithdrawed) {
    videos.emplace_back(type, likes, comments, shares, views, std::move(description), false,
                        viewsUnWithdrawed);
    // The count is stored at once; the record itself reaches the file with the next save.
    platform().prefs.SetInt("videos", static_cast<int>(videos.size()));
    if (VideoFeed* feed = FeedOf(scene())) feed->OnVideoCreate();
}

void SaveScript::clickToCreateVideo() {
    CreateVideo(1, 0, 0, 0, 0, "description", 0);
}

int SaveScript::TotalVideos() const {
    return platform().prefs.GetInt("videos", 0);
}

void SaveScript::ResetAllVideoUnwithdrawedViews() {
    for (Video& video : videos)
        if (video.cards.count > 0) video.ViewsUnWithdrawed = 0;
    unwithdrawnViews_.Clear();
}

void SaveScript::AddUnwithdrawnViews(Video& video, float views) {
    const bool counted = video.cards.count > 0;
    if (counted) unwithdrawnViews_.Remove(video.ViewsUnWithdrawed);
    video.ViewsUnWithdrawed += views;
    if (counted) unwithdrawnViews_.Add(video.ViewsUnWithdrawed);
}

void SaveScript::ShowOnCard(Video& video) {
    if (video.cards.count++ == 0) unwithdrawnViews_.Add(video.ViewsUnWithdrawed);
}

void SaveScript::HideFromCard(Video& video) {
    if (video.cards.count == 0) return;
    if (--video.cards.count == 0) unwithdrawnViews_.Remove(video.ViewsUnWithdrawed);
}

void SaveScript::RecountUnwithdrawnViews() {
    unwithdrawnViews_.Clear();
    for (const Video& video : videos)
        if (video.cards.count > 0) unwithdrawnViews_.Add(video.ViewsUnWithdrawed);
}

// ---- saving and loading ----------------------------------------------------------------

// The fields kept in the preference store under their own names, with the value an absent
// key gives and the least value that means something. Load reads and Save writes exactly these
// (and the video count).
namespace {

template <typename T>
struct Stored {
    const char* key;
    T SaveScript::*field;
    T fallback;
};

// above: true when the value must be above `least`, false when it may equal it.
template <typename T>
struct StoredNumber : Stored<T> {
    T least;
    bool above;

    bool Meaningful(T value) const { return above ? value > least : value >= least; }
    std::string Range() const { return (above ? "above " : "at least ") + WholeNumber(least); }
};

const Stored<std::string> kStoredTexts[] = {
    {"PlayerName", &SaveScript::PlayerName, ""},
    {"PlayerBio", &SaveScript::PlayerBio, ""},
    {"PlayerInstagram", &SaveScript::PlayerInstagram, ""},
    {"PlayerYoutube", &SaveScript::PlayerYoutube, ""},
};
const StoredNumber<int> kStoredInts[] = {
    {{"PlayerAvatar", &SaveScript::PlayerAvatar, 0}, 0, false},
    {{"level", &SaveScript::level, 1}, 1, false},
};
// A threshold or a cap of 0 would be reached at once, every frame or every tap.
const StoredNumber<float> kStoredFloats[] = {
    {{"clickPowerPerSec", &SaveScript::clickPowerPerSec, 0}, 0, false},
    {{"clickPower", &SaveScript::clickPower, 1}, 0, false},
    {{"money", &SaveScript::money, 0}, 0, false},
    {{"followers", &SaveScript::followers, 0}, 0, false},
    {{"currentFollows", &SaveScript::currentFollows, 0}, 0, false},
    {{"followersToLevelUp", &SaveScript::followersToLevelUp, 10}, 0, true},
    {{"likeMax", &SaveScript::likeMax, 10}, 0, true},
    {{"commentsMax", &SaveScript::commentsMax, 50}, 0, true},
    {{"sharesMax", &SaveScript::sharesMax, 200}, 0, true},
    {{"followersMax", &SaveScript::followersMax, 300}, 0, true},
};

const char* TypeName(const Prefs::Value& value) {
    if (std::holds_alternative<int32_t>(value)) return "an int";
    if (std::holds_alternative<float>(value)) return "a float";
    return "a string";
}

std::string Shown(const Prefs::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return GeneralNumber(*f);
    const std::string& text = std::get<std::string>(value);
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

// The stored number under the key if it is of type T and meaningful; otherwise the default,
// with a warning naming the key. An absent key is no fault: it gives the default quietly.
template <typename T>
T CheckedNumber(const Prefs& prefs, Log& log, const StoredNumber<T>& s) {
    const auto it = prefs.All().find(s.key);
    if (it == prefs.All().end()) return s.fallback;
    const T* value = std::get_if<T>(&it->second);
    std::string fault;
    if (!value)
        fault = "is " + std::string(TypeName(it->second)) + ", not " +
                (std::is_same_v<T, int> ? "an int" : "a float");
    else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(*value)) fault = "is not a finite number";
    }
    if (fault.empty() && !s.Meaningful(*value)) fault = "is not " + s.Range();
    if (fault.empty()) return *value;
    log.Warning("the stored \"" + std::string(s.key) + "\" (" + Shown(it->second) + ") " + fault +
                "; using " + WholeNumber(s.fallback) + " instead");
    return s.fallback;
}

// What a save may write of a float: never a value the store cannot give back as a number. A
// number grown past the largest float stays the largest one.
float Storable(float value, float fallback) {
    if (std::isnan(value)) return fallback;
    if (std::isinf(value)) return std::copysign(std::numeric_limits<float>::max(), value);
    return value;
}

}  // namespace

void SaveScript::Load() {
    Prefs& prefs = platform().prefs;
    Log& log = platform().log;
    for (const auto& s : kStoredTexts)
        this->*s.field = prefs.GetString(s.key, s.fallback);
    for (const auto& s : kStoredInts)
        this->*s.field = CheckedNumber(prefs, log, s);
    for (const auto& s : kStoredFloats)
        this->*s.field = CheckedNumber(prefs, log, s);
    ProfilePages* profile = scene().FindComponent<ProfilePages>();
    if (profile)
        if (GameObject* avatar = scene().Find("avatar"))
            profile->ShowAvatar(avatar->GetComponent<Image>(), PlayerAvatar);
    statistics.Load(prefs);
    statistics.StartPlayAt(platform().clock.Now());
    const bool unreadable = LoadVideos() == SaveFile::Unreadable || prefs.foundUnreadable();
    if (VideoFeed* feed = FeedOf(scene())) feed->AfterLoad();
    if (profile) profile->AfterLoad();
    if (prefs.GetInt("tookMoney", 0) == 0) {
        prefs.SetInt("tookMoney", 1);
        money += 25;
        statistics.earnedGifts += 25;
    }
    loaded_ = true;
    if (unreadable)
        if (BackupOffer* offer = BackupOffer::In(scene())) offer->Offer();
}

std::optional<int> SaveScript::StoredVideoCount(std::string& fault) const {
    const auto& all = platform().prefs.All();
    const auto it = all.find("videos");
    if (it == all.end()) return std::nullopt;
    const auto* count = std::get_if<int32_t>(&it->second);
    if (!count || *count < 0) {
        fault = "the stored \"videos\" (" + Shown(it->second) + ") is not a count of videos";
        return std::nullopt;
    }
    return *count;
}

SaveScript::SaveFile SaveScript::ReadSaveFile(VideoList& list) {
    // A run that cannot write its folder reads back what its own last save held.
    if (const auto held = platform().files.Held(path))
        if (auto records = ReadVideos(SharedBytes(std::span<const uint8_t>(*held)))) {
            list = std::move(records).value();
            return SaveFile::Read;
        }
    if (!Files::Occupied(path)) return SaveFile::Absent;
    std::string why;
    bool refused = false;
    // A long save is read and then decoded in two parts at a time, here and on the helper.
    SideThread* helper = &platform().files.helper();
    if (const auto bytes = Files::ReadShared(path, &why, helper, &refused)) {
        ReadNotes notes;
        auto records = ReadVideos(*bytes, helper, &notes);
        if (records) {
            list = std::move(records).value();
            if (const std::string repaired = notes.Describe(path); !repaired.empty())
                platform().log.Warning(repaired);
            return SaveFile::Read;
        }
        why = records.error().ToString();
    } else if (refused) {
        // Not read at all, for a reason that may pass: the file may well be whole. It stays
        // where it is, and the next start reads it again.
        platform().log.Warning("the save file " + path + " cannot be read now (" + why +
                               "); it is left as it is and videos will not be saved over it");
        BlockSaveFile(path + " could not be read at the start");
        return SaveFile::Refused;
    }
    KeepUnreadableSaveAside(why);
    return SaveFile::Unreadable;
}

SaveScript::SaveFile SaveScript::LoadVideos() {
    Prefs& prefs = platform().prefs;
    Log& log = platform().log;
    videos.clear();
    // A save of the scene before a reload may still be on its way to the disk.
    platform().files.writer().WaitForAll();
    platform().files.RemoveLeftoverTemporaries(path);
    std::string fault;
    const std::optional<int> storedCount = StoredVideoCount(fault);
    VideoList list;
    const SaveFile file = ReadSaveFile(list);
    if (file == SaveFile::Refused) {
        // The stored count stays as it is: the file may hold every video it counts.
    } else if (!storedCount) {
        // The count was lost with the preferences (or spoilt) while the records are intact:
        // all of them are taken, so the next save writes every one back.
        if (fault.empty()) fault = "no video count is stored";
        if (file == SaveFile::Read)
            log.Warning(fault + "; taking all " + std::to_string(list.size()) + " videos of " +
                        path);
        else if (prefs.HasKey("videos"))
            log.Warning(fault + "; going on with no videos");
        // A first start (no count, no file) stores nothing yet.
        if (file == SaveFile::Read || prefs.HasKey("videos"))
            prefs.SetInt("videos", static_cast<int>(list.size()));
    } else if (static_cast<size_t>(*storedCount) < list.size()) {
        // The file is newer than the count: a save whose preferences were not written, a save
        // put back by hand, another game on the same folder. Every record it holds is a video
        // the player made, so all are taken and the count follows them.
        log.Warning("the stored video count is " + std::to_string(*storedCount) + " but " + path +
                    " holds " + std::to_string(list.size()) + " videos; taking all of them");
        prefs.SetInt("videos", static_cast<int>(list.size()));
    } else if (static_cast<size_t>(*storedCount) > list.size()) {
        // A video published and the scene reloaded before the next save leaves the count ahead
        // of the file. Every later step expects a record in every counted place, so the count
        // follows the records that are there.
        const std::string found =
            file == SaveFile::Read
                ? path + " holds " + std::to_string(list.size()) + " videos; going on with those"
            : file == SaveFile::Unreadable
                ? "the save file could not be read; going on with no videos"
                : "there is no save file " + path + "; going on with no videos";
        log.Warning("the stored video count is " + std::to_string(*storedCount) + " but " + found);
        prefs.SetInt("videos", static_cast<int>(list.size()));
    }
    videos = std::move(list);
    RecountUnwithdrawnViews();  // no card shows the records just read
    return file;
}

void SaveScript::KeepUnreadableSaveAside(const std::string& why) {
    Log& log = platform().log;
    std::string stays;
    if (const auto aside = platform().files.KeepAside(path, &stays)) {
        log.Warning("the save file " + path + " cannot be read (" + why + "); kept as " + *aside +
                    ", starting with no videos");
        return;
    }
    // It could not be moved: saving over it would destroy it, so the file stays as it is.
    log.Warning("the save file " + path + " cannot be read (" + why + ") nor moved aside (" +
                stays + "); videos will not be saved until it is moved away");
    BlockSaveFile(path + " cannot be read and could not be moved aside");
}

void SaveScript::BlockSaveFile(std::string why) {
    saveFileBlocked_ = true;
    blockedWhy_ = std::move(why);
    if (SavingNotice* notice = SavingNotice::In(scene()))
        notice->Show(SavingNotice::Reason::SaveUnreadable);
}

void SaveScript::AutoSave(float dt) {
    if (_time <= 0 && !_saving) {
        _saving = true;
        Save();
        return;
    }
    _time -= dt;
}

void SaveAndReload(Scene& scene) {
    if (GameObject* manager = scene.Find("GameManager"))
        if (auto* game = manager->GetComponent<SaveScript>()) game->Save();
    scene.RequestReload();
}

void SaveScript::Save() {
    // Stores the world time of this moment once the service answers, for the time away.
    if (time) time->SaveRealDateTimeFromAPI();
    Store();
}

void SaveScript::Store() {
    Prefs& prefs = platform().prefs;
    for (const auto& s : kStoredTexts)
        prefs.SetString(s.key, this->*s.field);
    for (const auto& s : kStoredInts)
        prefs.SetInt(s.key, this->*s.field);
    for (const auto& s : kStoredFloats)
        prefs.SetFloat(s.key, Storable(this->*s.field, s.fallback));
    prefs.SetInt("videos", static_cast<int>(videos.size()));
    // A device asleep between two saves is no play: a stretch counts for two autosaves at most.
    statistics.CountPlayUntil(platform().clock.Now(), std::max(60.f, 2 * timeToNextAutoSave));
    statistics.Store(prefs);
    // Both answers fill one record; the second to arrive reports the save.
    const auto pending = std::make_shared<PendingSave>();
    const auto answer = [pending, &log = platform().log, &scene = scene(),
                         file = path](std::optional<FileResult> PendingSave::*which) {
        return [pending, &log, &scene, file, which](const FileResult& written) {
            (*pending).*which = written;
            ReportSave(log, scene, file, *pending);
        };
    };
    if (saveFileBlocked_) {
        pending->fileWritten = FileResult::Failure(blockedWhy_);
        pending->fileBlocked = true;
    }
    prefs.SaveInBackground(answer(&PendingSave::prefsWritten));
    if (!saveFileBlocked_) {
        // The records are encoded here, on the frame loop: the bytes are the save's own copy,
        // so a change in the next frame cannot reach a write still under way.
        platform().files.writer().Replace(path, WriteVideoList(videos),
                                          answer(&PendingSave::fileWritten));
    }
    _saving = false;
    _time = timeToNextAutoSave;
}

void SaveScript::ReportSave(Log& log, Scene& scene, const std::string& file,
                            const PendingSave& save) {
    if (!save.prefsWritten || !save.fileWritten) return;
    SavingNotice* notice = SavingNotice::In(scene);
    if (*save.prefsWritten && *save.fileWritten) {
        log.Line("saved");
        if (notice) notice->Hide();
    } else if (save.prefsWritten->held() && save.fileWritten->held()) {
        // Held for the run in a folder that cannot be written: the notice says so since the
        // start.
    } else {
        if (notice)
            notice->Show(save.fileBlocked ? SavingNotice::Reason::SaveUnreadable
                                          : SavingNotice::ReasonOf(
                                                *save.prefsWritten ? save.fileWritten->error()
                                                                   : save.prefsWritten->error()));
        log.Warning(std::string("save failed: ") +
                    (*save.prefsWritten
                         ? ""
                         : "the preferences were not written (" + save.prefsWritten->why() + ")") +
                    (!*save.prefsWritten && !*save.fileWritten ? "; " : "") +
                    (*save.fileWritten ? ""
                                       : "the videos were not written to " + file + " (" +
                                             save.fileWritten->why() + ")"));
    }
}
