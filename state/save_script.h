// The game's central state and its hub: money, gains, level, followers, the growth caps, the
// salary factors, the profile and the published videos. It lives on "GameManager"; other
// components keep a reference and read and change its public fields directly.
//
// Every frame, in this order: UpdateLevel, Status, ProgressBarUpdate, UpdateSalary, AutoSave.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/exact_sum.h"
#include "platform/core/scene.h"
#include "platform/files.h"
#include "state/play_statistics.h"
#include "state/video.h"

class EffectSounds;
class Log;
class Text;
class TimeAway;

class Scene;

// Stores the game and reloads the scene, as a change of language does: every component starts
// again from what is stored, so whatever had not yet been saved (a video just published, the
// money an upgrade took while its level was stored at once) would be lost with the reload.
void SaveAndReload(Scene& scene);

class SaveScript : public Component {
public:
    std::string_view Kind() const override { return "SaveScript"; }
    std::vector<Field> PublicFields() override;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    // Stores the game as a save does (without asking the world time, which no frame is left
    // to hear), then schedules the reminders of the NotificationManager beside it.
    void OnApplicationQuit() override;

    // ---- player state and progression ----
    // Shows the followers still missing and raises the level at the threshold.
    void UpdateLevel();
    // One follower toward the next level.
    void IncreaseExp();
    // A level-up without effects: level, caps and threshold rise; currentFollows stays.
    void LevelStatus();
    // Refreshes the status line: money, level, eCPM, gain per tap and per second.
    void Status();
    // Eases the level progress bar toward currentFollows / followersToLevelUp.
    void ProgressBarUpdate();
    // Asks the progress bar to follow its target.
    void ChangeProgress() { changeProgress = true; }
    void UpdateText(Text* t, const std::string& s);
    // Shows the total followers and the total likes of all videos.
    void UpdateFollowsAndLikes();
    // The likes of every video on a card, rounded down.
    float CountAllVideoLikes() const;

    // ---- number notation ----
    static std::string WordNotation(double number, bool isCash);
    // The withdrawable salary times m, in the cash form.
    std::string Salary(float m) const;

    // ---- revenue ----
    // Shows the withdrawable salary in the status line.
    void UpdateSalary();
    // Withdraws the salary times m: paid at once with the money effect at the last touch, or,
    // one time in five, offered by the revenue popup ("Revenue"). Either way the count starts
    // again: the deal multiplier back to 1, no unwithdrawn views left.
    void WithdrawMoney(float m);

    // ---- the video list ----
    void CreateVideo(int type, float likes, float comments, float shares, float views,
                     std::string description, float viewsUnWithdrawed);
    // A debug control: publishes a video of type 1 with the description "description".
    void clickToCreateVideo();
    // The stored video count (not the list's length).
    int TotalVideos() const;
    // The unwithdrawn views of every video on a card (for the salary), kept as they change:
    // the frame reads it without visiting the cards.
    float SumOfViews() const { return unwithdrawnViews_.Value(); }
    // Clears the unwithdrawn views of every video on a card (after a withdrawal).
    void ResetAllVideoUnwithdrawedViews();
    // Adds views to a record's unwithdrawn views; every change to them goes through here (or
    // through a recount) so that the sum stays true.
    void AddUnwithdrawnViews(Video& video, float views);
    // A card starts or stops showing the record: the sums count a record while a card shows it.
    void ShowOnCard(Video& video);
    void HideFromCard(Video& video);
    // Counts the unwithdrawn views afresh, for when they were written directly (a script's
    // "set").
    void RecountUnwithdrawnViews();

    // ---- saving and loading ----
    // Reads the preference store and the save file, then pays the first-run gift. When either
    // could not be read, the newest good backup is offered in their place (BackupOffer).
    void Load();
    // Writes the preference store and the save file. The writes go to disk on the file
    // writer's thread; "saved" is logged once both have landed.
    void Save();

    // ---- public fields ----
    // The videos in publishing order. Cards keep pointers to their records, which stay put as
    // the list grows.
    VideoList videos;
    float money = 0;
    float clickPower = 1;
    float clickPowerPerSec = 0;
    int level = 1;
    float followers = 0;
    float currentFollows = 0;
    float followersToLevelUp = 10;
    float likeMax = 0;
    float commentsMax = 0;
    float sharesMax = 0;
    float followersMax = 0;
    bool changeProgress = false;
    float multiplier = 1;
    float eCPM = 0.5f;
    std::string PlayerName;
    std::string PlayerBio;
    std::string PlayerInstagram;
    std::string PlayerYoutube;
    int PlayerAvatar = 0;
    // Taps, money by source, time played and away: counted where they happen, kept with
    // every save.
    PlayStatistics statistics;
    EffectSounds* soundManager = nullptr;  // the effects player, found at creation

    // ---- set in the scene ----
    GameObject* progressBar = nullptr;
    Text* moneyText = nullptr;
    Text* levelText = nullptr;
    Text* salaryText = nullptr;
    Text* clickPowerText = nullptr;
    Text* secPowerText = nullptr;
    Text* CPMText = nullptr;
    Text* levelUPfollowers = nullptr;
    Text* followers_text = nullptr;
    Text* likes_text = nullptr;
    float timeToNextAutoSave = 10;
    // The earnings for the time away; every save refreshes its stored world time.
    TimeAway* time = nullptr;

private:
    // The salary times m: unwithdrawn views / 1000 x eCPM x multiplier x m.
    float SalaryValue(float m) const;
    // What every level-up does: the level, the four caps and the threshold rise.
    void RaiseLevel();
    // Refused: the system would not give the file's bytes (no permission, an I/O error).
    enum class SaveFile { Absent, Read, Unreadable, Refused };
    // The records of the save file into list. One that was read and is not a list of videos
    // is kept aside; one that could not be read at all is left as it is and never written over.
    SaveFile ReadSaveFile(VideoList& list);
    SaveFile LoadVideos();
    // The stored "videos" count; nothing when it is absent, or with the fault when it is not
    // a count (another type, or below 0).
    std::optional<int> StoredVideoCount(std::string& fault) const;
    void KeepUnreadableSaveAside(const std::string& why);
    // Saves no videos over the file for the rest of the run, and tells the player so.
    void BlockSaveFile(std::string why);
    void AutoSave(float dt);
    // The writes of a save: the preference store and the save file, crash-safe.
    void Store();

    ExactSum unwithdrawnViews_;  // of the records a card shows
    bool loaded_ = false;        // Load has run
    std::string path;
    float _time = 0;
    bool _saving = false;
    // Set when the save file could not be read nor moved aside: it is never written over.
    bool saveFileBlocked_ = false;
    std::string blockedWhy_;
    // The outcome of one save's two writes, filled in as the writer answers.
    struct PendingSave {
        std::optional<FileResult> prefsWritten;
        std::optional<FileResult> fileWritten;
        bool fileBlocked = false;
    };
    // Logs the outcome of a save once both its writes are answered, and shows or takes away
    // the notice that progress is not being saved. It needs nothing of the component, so a save
    // still lands and is reported after the scene was reloaded.
    static void ReportSave(Log& log, Scene& scene, const std::string& file,
                           const PendingSave& save);
};
