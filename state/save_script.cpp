#include "state/save_script.h"

#include <cmath>

#include "platform/files.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "state/number_notation.h"
#include "videos/video_object.h"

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

void SaveScript::Update(float) {
    UpdateLevel();
    Status();
    ProgressBarUpdate();
}

// ---- player state and progression ------------------------------------------------------

void SaveScript::UpdateLevel() {
    UpdateText(levelUPfollowers, WordNotation(followersToLevelUp - currentFollows, false));
    if (currentFollows < followersToLevelUp) return;
    followersToLevelUp *= 2;
    currentFollows = 0;  // a surplus over the threshold is dropped
    changeProgress = true;
    level += 1;
    likeMax *= 1.25f;
    commentsMax *= 1.25f;
    sharesMax *= 1.25f;
    followersMax *= 1.25f;
    for (GameObject* effect : scene().FindAll("ParticleSystemLevel"))
        if (auto* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
}

void SaveScript::IncreaseExp() {
    currentFollows += 1;
}

void SaveScript::LevelStatus() {
    level += 1;
    likeMax *= 1.25f;
    commentsMax *= 1.25f;
    sharesMax *= 1.25f;
    followersMax *= 1.25f;
    followersToLevelUp *= 2;
}

void SaveScript::Status() {
    UpdateText(moneyText, "$" + WordNotation(money, true));
    UpdateText(levelText, WholeNumber(level));
    UpdateText(CPMText, "$" + OneDecimal(eCPM));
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

void SaveScript::CreateVideo(int type, float likes, float comments, float shares, float views,
                             std::string description, float viewsUnWithdrawed) {
    videos.emplace_back(type, likes, comments, shares, views, std::move(description), false,
                        viewsUnWithdrawed);
    // The count is stored at once; the record itself reaches the file with the next save.
    platform().prefs.SetInt("videos", static_cast<int>(videos.size()));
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

void SaveScript::Load() {
    Prefs& prefs = platform().prefs;
    PlayerName = prefs.GetString("PlayerName");
    PlayerBio = prefs.GetString("PlayerBio");
    PlayerInstagram = prefs.GetString("PlayerInstagram");
    PlayerYoutube = prefs.GetString("PlayerYoutube");
    PlayerAvatar = prefs.GetInt("PlayerAvatar", 0);
    clickPowerPerSec = prefs.GetFloat("clickPowerPerSec", 0);
    clickPower = prefs.GetFloat("clickPower", 1);
    money = prefs.GetFloat("money", 0);
    level = prefs.GetInt("level", 1);
    followers = prefs.GetFloat("followers", 0);
    currentFollows = prefs.GetFloat("currentFollows", 0);
    followersToLevelUp = prefs.GetFloat("followersToLevelUp", 10);
    likeMax = prefs.GetFloat("likeMax", 10);
    commentsMax = prefs.GetFloat("commentsMax", 50);
    sharesMax = prefs.GetFloat("sharesMax", 200);
    followersMax = prefs.GetFloat("followersMax", 300);
    if (prefs.GetInt("tookMoney", 0) == 0) {
        prefs.SetInt("tookMoney", 1);
        money += 25;
    }
}
