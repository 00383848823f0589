#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "economy/offline_earnings.h"

using namespace look;

namespace {

// A wide pill of a button at the bottom of the card.
Image& PillButton(GameObject& card, const std::string& name, float x, Color color) {
    Image& pill = Filled(card, name, {0.5f, 0}, {x, 120}, {380, 150}, color);
    pill.cornerRadius = 75;
    GivePressPop(pill.gameObject().AddComponent<Button>());
    return pill;
}

}  // namespace

// The earnings for the time away: a card over everything with the time the player left, the
// salary earned meanwhile, a take control and a four-times control after a rewarded video.
// The component lives on a root object of its own, so it can outlive the scene.
void BuildOfflinePopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "OfflineEarningsPopup", {0, 40}, {920, 940},
                                        /*sortingOrder=*/20);
    GameObject& card = built.card;
    Text& title =
        Label(card, "OfflineTitle", kTop, {0, -100}, {840, 80}, "", type::kHeadline, kInk);
    title.bold = true;
    Text& since = Label(card, "OfflineSince", kTop, {0, -180}, {840, 50}, "", type::kBody, kMuted);

    Image& coin = Filled(card, "OfflineCoin", kCentre, {0, 125}, {210, 210}, kGold);
    coin.cornerRadius = 105;
    coin.raycastTarget = false;
    Image& dollar =
        Filled(coin.gameObject(), "OfflineCoinIcon", kCentre, {0, 0}, {120, 120}, kPopupCard);
    dollar.sprite = "icon:dollar";
    dollar.preserveAspect = true;
    dollar.raycastTarget = false;

    Text& salary =
        Label(card, "OfflineSalary", kCentre, {0, -60}, {840, 120}, "", type::kHero, kMoney);
    salary.bold = true;
    Label(card, "OfflineEarned", kCentre, {0, -150}, {840, 50}, area.Text("offline.earned"),
          type::kBody, kMuted);

    Image& take = PillButton(card, "OfflineTakeButton", -205, kHairline);
    Label(take.gameObject(), "OfflineTakeLabel", kCentre, {0, 0}, {360, 70},
          area.Text("offline.take"), type::kValue, kInk)
        .bold = true;
    // The ad control is wired by the ad component; until it exists it takes no presses.
    Image& ad = PillButton(card, "OfflineAdButton", 205, kAccent);
    ad.gameObject().GetComponent<Button>()->interactable = false;
    Text& withAd = Label(ad.gameObject(), "OfflineWithAdLabel", {0.5f, 1}, {0, -40}, {360, 44}, "",
                         type::kCaption, kInk);
    Text& salaryWithAd = Label(ad.gameObject(), "OfflineSalaryWithAd", {0.5f, 0}, {0, 52},
                               {360, 64}, "", type::kTitle, kInk);
    salaryWithAd.bold = true;

    GameObject& holder = area.scene.CreateObject("OfflineEarnings");
    auto& offline = holder.AddComponent<OfflineEarnings>();
    offline.API_URL = area.content.ConfigText("worldTimeUrl", "");
    offline.timeToSave =
        static_cast<float>(area.ConfigNumber("worldTimeRefreshSeconds", 60, 0, 24 * 3600));
    offline.OfflineEarningsUI = &built.popup;
    offline.OfflineEarnings_text = &title;
    offline.Since_text = &since;
    offline.Salary_text = &salary;
    offline.WithAD_text = &withAd;
    offline.SalaryWithAD_text = &salaryWithAd;
    offline.OfflineEarnings_s = area.content.Texts("offline.title");
    offline.Since_s = area.content.Texts("offline.since");
    offline.WithAD_s = area.content.Texts("offline.withAD");
    offline.SinceFormat_s = area.content.Texts("offline.sinceFormat");

    // After a reload the live instance is another than the one built here.
    Scene& scene = area.scene;
    take.gameObject().GetComponent<Button>()->AddListener(
        "OfflineEarnings.BackAndTakeWithoutAD", [&scene] {
            if (auto* live = Live<OfflineEarnings>(scene, "OfflineEarnings"))
                live->BackAndTakeWithoutAD();
        });
}
