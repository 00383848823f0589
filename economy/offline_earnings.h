// Earnings while the game is closed. The time away is measured with a world-time web service,
// never with the phone's clock: the service's answer is stored while the game runs (about
// once a minute and at every save), and at the next start a fresh answer is compared with the
// stored one. More than 5 seconds away credits a tenth of the per-second gain for that time to
// the newest video and opens a popup that offers the salary, or four times it after an ad.
//
// One instance lives for the whole run: it survives scene reloads, so the start-up check and
// its popup happen once per start of the game and the refresh timer runs on. The instance
// takes over the popup and the game state of every newly built scene.
#pragma once

#include <string>
#include <vector>

#include "economy/time_data.h"
#include "platform/core/scene.h"
#include "platform/http.h"
#include "state/state_links.h"

class Popup;
class SaveScript;
class Text;

class OfflineEarnings : public Component, public TimeAway {
public:
    ~OfflineEarnings() override;

    std::string_view Kind() const override { return "OfflineEarnings"; }
    std::vector<Field> PublicFields() override;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    // The start-up check: asks the service and opens the popup if the player was away.
    void GetRealDateTimeFromAPI();
    // Stores the service's current time under "LAST_LOGIN" when its reply arrives.
    void SaveRealDateTimeFromAPI() override;
    // Credits timeOffline seconds away to the newest video and opens the popup.
    void UpdateUI(float timeOffline);
    // The popup's take control: the salary once, then the popup closes.
    void BackAndTakeWithoutAD();
    // The payout after the rewarded video: the salary four times over, then the popup closes.
    void AfterAD();
    void OpenUI();
    void CloseUI();

    // The one live instance.
    static OfflineEarnings* Instance;

    // ---- set in the scene ----
    std::string API_URL;  // the world-time service, path /api/ip
    float timeToSave = 60;
    Popup* OfflineEarningsUI = nullptr;
    Text* OfflineEarnings_text = nullptr;
    Text* Since_text = nullptr;
    Text* Salary_text = nullptr;
    Text* WithAD_text = nullptr;
    Text* SalaryWithAD_text = nullptr;
    // Per language (index = the "language" preference): title, time line prefix, ad label,
    // and the strftime pattern the time line shows the stored time in.
    std::vector<std::string> OfflineEarnings_s, Since_s, WithAD_s, SinceFormat_s;

private:
    // Logs the request and sends it to the world-time service.
    HttpRequest AskWorldTime();
    Routine CheckTimeAway();
    Routine RefreshStoredTime();
    // A newly built scene's own instance hands its wiring over to the live one.
    void AdoptSceneOf(OfflineEarnings& fresh);
    int Language() const;
    // The entry of a per-language text for the current language.
    const std::string& InLanguage(const std::vector<std::string>& texts) const;
    void SetText(Text* text, const std::string& value);

    SaveScript* GameManager = nullptr;
    float _time = 0;
    bool _saving = false;
};
