/*
 * Compares a fresh world-time reading with the one in the LAST_LOGIN preference and turns the
 * difference into views and a salary popup. Start launches the CheckTimeAway coroutine, which
 * reads the old value, requests its replacement and then calls UpdateUI. Update counts _time down
 * and launches RefreshStoredTime, which overwrites the preference and rearms the countdown. The
 * popup's two controls end in WithdrawMoney with the multipliers its texts were filled with.
 */
#include "economy/offline_earnings.h"

#include "platform/core/ui.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "state/save_script.h"

OfflineEarnings* OfflineEarnings::Instance = nullptr;

OfflineEarnings::~OfflineEarnings() {
    // A duplicate destroyed by Awake also passes through here, and it must not clear the pointer
    // to the live instance.
    if (Instance == this) Instance = nullptr;
}

std::vector<Field> OfflineEarnings::PublicFields() {
    return {{"API_URL", &API_URL}, {"timeToSave", &timeToSave}};
}

void OfflineEarnings::Awake() {
    // A reloaded scene builds the component again; the live one carries on with its wiring.
    if (Instance && Instance != this && &Instance->scene() == &scene()) {
        // The wiring is read from this copy, so it has to be handed over before the copy is
        // destroyed.
        Instance->AdoptSceneOf(*this);
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    scene().KeepAcrossLoads(gameObject());
}

void OfflineEarnings::Start() {
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    _time = timeToSave;
    GetRealDateTimeFromAPI();
}

void OfflineEarnings::Update(float dt) {
    // _saving holds back further requests while one is waiting; without it each frame past zero
    // would send another.
    if (_time <= 0 && !_saving) {
        _saving = true;
        SaveRealDateTimeFromAPI();
    } else {
        _time -= dt;
    }
}

void OfflineEarnings::AdoptSceneOf(OfflineEarnings& fresh) {
    OfflineEarningsUI = fresh.OfflineEarningsUI;
    OfflineEarnings_text = fresh.OfflineEarnings_text;
    Since_text = fresh.Since_text;
    Salary_text = fresh.Salary_text;
    WithAD_text = fresh.WithAD_text;
    SalaryWithAD_text = fresh.SalaryWithAD_text;
    // Cleared first, so that no pointer into the previous scene remains when the new one has no
    // GameManager.
    GameManager = nullptr;
    if (GameObject* manager = scene().Find("GameManager"))
        GameManager = manager->GetComponent<SaveScript>();
    // The new game state was wired to the copy that is about to go.
    if (GameManager && GameManager->time == &fresh) GameManager->time = this;
}

void OfflineEarnings::GetRealDateTimeFromAPI() {
    StartRoutine(CheckTimeAway());
}

void OfflineEarnings::SaveRealDateTimeFromAPI() {
    StartRoutine(RefreshStoredTime());
}

HttpRequest OfflineEarnings::AskWorldTime() {
    platform().log.Line("getting real datetime...");
    return platform().http.Fetch(API_URL);
}

Routine OfflineEarnings::CheckTimeAway() {
    const HttpRequest request = AskWorldTime();
    // The request lives in the coroutine's frame, so the reference captured here stays valid
    // across the wait.
    co_await WaitUntil{[&request] { return request.Done(); }};
    const HttpResult& reply = request.Result();
    if (!reply.ok) co_return;  // no network: the time away is not counted this start

    Log& log = platform().log;
    std::string why;
    const auto data = ReadTimeData(reply.body, why);
    if (!data) {
        log.Line("Error: " + why);
        co_return;
    }
    Prefs& prefs = platform().prefs;
    // The unchecked dereference relies on ReadTimeData, which returns only texts that
    // ParseDateTime can read.
    const WorldDateTime now = *ParseDateTime(data->datetime);
    WorldDateTime last = now;  // the very first start: no time away
    // With nothing stored, the default is the fresh text itself, which gives a difference of 0. An
    // unreadable value leaves last equal to now, with the same result.
    if (const auto stored = ParseDateTime(prefs.GetString("LAST_LOGIN", data->datetime))) {
        last = *stored;
    } else {
        log.Warning("the stored LAST_LOGIN is not a date and time; the time away is not counted");
    }
    // Stores the fresh time when its own reply arrives; until then the old one stays.
    SaveRealDateTimeFromAPI();

    // From 23:59:50 to 00:00:20 on the next day gives 30, because whole dates are subtracted and
    // not just times of day.
    const auto seconds = static_cast<float>((now - last).count());
    if (seconds > 5 && prefs.GetInt("videos", 0) >= 1 && GameManager &&
        GameManager->clickPowerPerSec > 0)
        UpdateUI(seconds);
    // Short absences count here too: 3 seconds open no popup but are still added. A negative
    // difference, possible because zone offsets are dropped, adds nothing.
    if (seconds > 0 && GameManager) GameManager->statistics.secondsAway += seconds;
}

Routine OfflineEarnings::RefreshStoredTime() {
    const HttpRequest request = AskWorldTime();
    co_await WaitUntil{[&request] { return request.Done(); }};
    const HttpResult& reply = request.Result();

    // Starts as the transport error; ReadTimeData replaces it when a reply did arrive but cannot
    // be used.
    std::string why = reply.error;
    const auto data = reply.ok ? ReadTimeData(reply.body, why) : std::nullopt;
    if (data) {
        platform().prefs.SetString("LAST_LOGIN", data->datetime);
    } else {
        platform().log.Line("Error: " + why);
    }
    // Reached after success and failure alike, so a failed request is tried again after another
    // timeToSave seconds instead of blocking later ones.
    _saving = false;
    _time = timeToSave;
}

void OfflineEarnings::UpdateUI(float timeOffline) {
    if (!GameManager) return;
    Prefs& prefs = platform().prefs;
    SetText(OfflineEarnings_text, InLanguage(OfflineEarnings_s));

    // The time line shows the time stored before this start, not the fresh one.
    std::string since = InLanguage(Since_s);
    if (const auto last = ParseDateTime(prefs.GetString("LAST_LOGIN", ""))) {
        since += ' ';
        since += FormatDateTime(*last, InLanguage(SinceFormat_s));
    }
    SetText(Since_text, since);

    // A tenth of the per-second gain for every second away, on the newest video; its total
    // views stay as they were.
    const int count = prefs.GetInt("videos", 0);
    // The count comes from the preferences and the list from the game state, so the index is
    // checked against the list before use.
    if (count > 0 && static_cast<size_t>(count) <= GameManager->videos.size()) {
        Video& newest = GameManager->videos[count - 1];
        const float t = 0.1f * timeOffline;
        const float cps = GameManager->clickPowerPerSec;
        // 600 seconds away at 5 per second give t = 60 and 300 views. With likeMax, commentsMax
        // and sharesMax all at 10, that adds 7.5 likes, 3 comments and 1.5 shares.
        GameManager->AddUnwithdrawnViews(newest, t * cps);
        newest.Likes += t * cps / GameManager->likeMax * 0.25f;
        newest.Comments += t * cps / GameManager->commentsMax * 0.1f;
        newest.Shares += t * cps / GameManager->sharesMax * 0.05f;
    }

    std::string salary = "$";
    // Asked for after the credit above, so the amount reflects the state the credit left.
    salary += GameManager->Salary(1);
    SetText(Salary_text, salary);
    SetText(WithAD_text, InLanguage(WithAD_s));
    std::string salaryWithAd = "$";
    salaryWithAd += GameManager->Salary(4);
    SetText(SalaryWithAD_text, salaryWithAd);
    OpenUI();
}

void OfflineEarnings::BackAndTakeWithoutAD() {
    if (GameManager) GameManager->WithdrawMoney(1);
    CloseUI();
}

void OfflineEarnings::AfterAD() {
    // The 4 has to match the Salary(4) shown in the popup, or the payout would differ from the
    // offer.
    if (GameManager) GameManager->WithdrawMoney(4);
    CloseUI();
}

void OfflineEarnings::OpenUI() {
    if (OfflineEarningsUI) OfflineEarningsUI->OpenUI();
}

void OfflineEarnings::CloseUI() {
    if (OfflineEarningsUI) OfflineEarningsUI->CloseUI();
}

int OfflineEarnings::Language() const {
    return platform().prefs.GetInt("language", 0);
}

// Falls back to the first entry when the language has none: index 5 in a list of 3 gives entry 0.
// The result refers into the list, or to a static empty string, so no copy is made.
const std::string& OfflineEarnings::InLanguage(const std::vector<std::string>& texts) const {
    static const std::string none;
    const int language = Language();
    if (language >= 0 && static_cast<size_t>(language) < texts.size()) return texts[language];
    return texts.empty() ? none : texts.front();
}

void OfflineEarnings::SetText(Text* text, const std::string& value) {
    if (text) text->text = value;
}
