#include "content/areas.h"
#include "content/look.h"
#include "economy/offline_earnings.h"
#include "platform/particles.h"
#include "platform/ui.h"
#include "shell/popup.h"
#include "state/backup_keeper.h"
#include "state/save_script.h"

void BuildGameManager(const AreaContext& area) {
    // Copies of a row's effect template are made under this object, drawn over every panel
    // and popup, since the touch that made them may be on one. They take no taps.
    area.scene.CreateObject("Particles").AddComponent<PanelLayer>().sortingOrder = 100;
    // The money effect, played where the player touched when money is paid out.
    auto& money = area.scene.CreateObject("ParticleSystem").AddComponent<ParticleSystem>();
    money.duration = 0.8f;
    money.look.burst = 30;
    money.look.rate = 0;
    money.look.color = look::kMoney;

    // Made before the game state, so its start backup is of the files as the last run left them.
    area.scene.CreateObject("Backups").AddComponent<BackupKeeper>();

    GameObject& manager = area.scene.CreateObject("GameManager");
    auto& state = manager.AddComponent<SaveScript>();
    state.timeToNextAutoSave = static_cast<float>(area.content.ConfigNumber("autosaveSeconds", 10));
    state.moneyText = area.Find<Text>("MoneyText");
    state.levelText = area.Find<Text>("LevelText");
    state.salaryText = area.Find<Text>("SalaryText");
    state.clickPowerText = area.Find<Text>("ClickPowerText");
    state.secPowerText = area.Find<Text>("SecPowerText");
    state.CPMText = area.Find<Text>("CPMText");
    state.levelUPfollowers = area.Find<Text>("LevelUpFollowersText");
    state.progressBar = area.scene.Find("ProgressBar");
    state.followers_text = area.Find<Text>("FollowersText");
    state.likes_text = area.Find<Text>("LikesText");
    state.time = area.Find<OfflineEarnings>("OfflineEarnings");

    Popup* totals = area.Find<Popup>("TotalsPopup");
    area.Find<Button>("LevelBadge")
        ->AddListener("SaveScript.UpdateFollowsAndLikes", [&state, totals] {
            state.UpdateFollowsAndLikes();
            totals->OpenUI();
        });
}
