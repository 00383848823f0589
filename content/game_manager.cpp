#include "content/areas.h"
#include "content/look.h"
#include "economy/offline_earnings.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "shell/popup.h"
#include "state/backup_keeper.h"
#include "state/save_script.h"
#include "state/saving_notice.h"

namespace {

// A strip over the foot of the status line while progress is not being saved, under every
// popup; it hides the stats row for the while, never the top of a panel. It takes no taps.
void SavingNoticeStrip(const AreaContext& area) {
    using namespace look;
    constexpr float kHeight = 124;
    GameObject& root =
        WarningStrip(area.canvas, "SavingNotice", kTop, -(kTopBarHeight - kHeight / 2 - 2), kHeight,
                     Rgb(0x8A4B00), "icon:exclamation-triangle", kInk)
            .gameObject();
    auto& notice = root.AddComponent<SavingNotice>();
    notice.title_text =
        &Label(root, "SavingNoticeTitle", kCentre, {40, 28}, {900, 50}, "", 36, kInk);
    notice.title_text->bold = true;
    notice.reason_text =
        &Label(root, "SavingNoticeReason", kCentre, {40, -30}, {900, 46}, "", 30, kInk);
    notice.title_s = area.Texts("saving.title");
    notice.reason_s = {area.Texts("saving.diskFull"), area.Texts("saving.notAllowed"),
                       area.Texts("saving.diskFailed"), area.Texts("saving.unreadable")};
    root.SetActive(false);
}

}  // namespace

void BuildGameManager(const AreaContext& area) {
    SavingNoticeStrip(area);
    // Copies of a row's effect template are made under this object, drawn over every panel
    // and popup, since the touch that made them may be on one. They take no taps.
    // Both are scaled as the canvas is, so an effect is as large on every phone.
    GameObject& particles = area.scene.CreateObject("Particles");
    particles.transform.scale = area.canvas.transform.scale;
    particles.AddComponent<PanelLayer>().sortingOrder = 100;
    // The money effect, played where the player touched when money is paid out.
    GameObject& moneyEffect = area.scene.CreateObject("ParticleSystem");
    moneyEffect.transform.scale = area.canvas.transform.scale;
    auto& money = moneyEffect.AddComponent<ParticleSystem>();
    money.duration = 0.8f;
    money.look.burst = 30;
    money.look.rate = 0;
    money.look.color = look::kMoney;

    // Made before the game state, so its start backup is of the files as the last run left them.
    area.scene.CreateObject("Backups").AddComponent<BackupKeeper>();

    GameObject& manager = area.scene.CreateObject("GameManager");
    auto& state = manager.AddComponent<SaveScript>();
    state.timeToNextAutoSave = static_cast<float>(area.ConfigNumber("autosaveSeconds", 10, 0, 1e7));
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
