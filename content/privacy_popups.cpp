/*
 * Builds two popups and a warning strip on the canvas, and for each a separate object with the
 * component that drives it. The component is handed a pointer to its popup, and the popups'
 * controls call back into it through lambdas. The three share no state; their sorting orders, 30,
 * 40 and 1005, settle which covers which. Addresses come from the content's configuration, so a
 * new address needs no change here.
 */
#include "content/areas.h"
#include "content/look.h"
#include "content/popup_builder.h"
#include "platform/core/animation.h"
#include "shell/internet_connection.h"
#include "shell/popup.h"
#include "shell/privacy_policy_ui.h"
#include "shell/social_handler.h"

using namespace look;

namespace {

// The consent popup, above everything else, the tutorial included.
void PrivacyPopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "PrivacyPolicyCanvas", {0, 0}, {900, 900}, 40);
    GameObject& card = built.card;
    // The component sits on its own object, outside the popup, so switching PrivacyPolicyCanvas
    // off leaves it on. The lambdas below refer to the component itself, not to this local name,
    // so they work after the function returns for as long as the component exists.
    auto& privacy = area.scene.CreateObject("PrivacyPolicyUI").AddComponent<PrivacyPolicyUI>();
    privacy.PrivacyPolicyCanvas = &built.popup.gameObject();
    privacy.popup = &built.popup;
    privacy.privacyPolicyAddress = area.content.ConfigText("privacyPolicyAddress", "");

    Image& shield = Filled(card, "PrivacyIcon", kTop, {0, -140}, {120, 120}, kTeal);
    shield.sprite = "icon:shield";
    shield.preserveAspect = true;
    area.Translated(Label(card, "PrivacyTitle", kTop, {0, -270}, {800, 70}, "", 52, kInk),
                    "privacy.title")
        .text->bold = true;
    area.Translated(Label(card, "PrivacyBody", kTop, {0, -420}, {780, 200}, "", 34, kMuted),
                    "privacy.body");
    // Positions count down from the card's top edge to the control's centre: this pill covers 552
    // to 648, below the body text, which ends at 520, and the next one starts at 685.
    PillButton(area, card, "PrivacyReadButton", {0, -600}, {700, 96}, kHairline, "privacy.read",
               "PrivacyPolicyUI.OpenPolicy", [&privacy] { privacy.OpenPolicy(); });
    PillButton(area, card, "PrivacyAcceptButton", {0, -740}, {700, 110}, kAccent, "privacy.accept",
               "PrivacyPolicyUI.Accept", [&privacy] { privacy.Accept(); });
}

// The maker's other games, in some runs only.
void SocialPopup(const AreaContext& area) {
    const BuiltPopup built = BuildPopup(area.canvas, "SocialPopup", {0, 0}, {900, 1000}, 30);
    GameObject& card = built.card;
    auto& social = area.scene.CreateObject("SocialHandler").AddComponent<SocialHandler>();
    social.popup = &built.popup;
    social.tycoonAddress = area.content.ConfigText("tycoonStoreAddress", "");
    social.developerAddress = area.content.ConfigText("developerStoreAddress", "");
    social.clickerAddress = area.content.ConfigText("clickerStoreAddress", "");

    // Anchored to the top right corner, its centre 80 in from both edges; at 88 wide that leaves a
    // margin of 36.
    Image& close = Filled(card, "SocialClose", {1, 1}, {-80, -80}, {88, 88}, kMuted);
    close.sprite = "icon:times";
    close.preserveAspect = true;
    Pressable(close.gameObject(), "SocialHandler.CloseUI", [&social] { social.CloseUI(); });
    Image& pad = Filled(card, "SocialIcon", kTop, {0, -150}, {120, 120}, kGold);
    pad.sprite = "icon:gamepad";
    pad.preserveAspect = true;
    area.Translated(Label(card, "SocialTitle", kTop, {0, -280}, {800, 70}, "", 50, kInk),
                    "social.title")
        .text->bold = true;
    // This field receives the popup's body line, whatever its name suggests, so text written
    // through it lands there.
    social.facebook_text =
        area.Translated(Label(card, "SocialBody", kTop, {0, -360}, {800, 50}, "", 34, kMuted),
                        "social.body")
            .text;
    PillButton(area, card, "TycoonButton", {0, -490}, {700, 100}, kHairline, "social.tycoon",
               "SocialHandler.OpenGoogle", [&social] { social.OpenGoogle(); });
    PillButton(area, card, "ClickerButton", {0, -620}, {700, 100}, kHairline, "social.clicker",
               "SocialHandler.OpenVexloClicker", [&social] { social.OpenVexloClicker(); });
    // PillButton returns the pill's label, not the pill, so the handler can change the wording but
    // cannot hide the button through this pointer.
    social.rateUs_text = &PillButton(area, card, "MoreGamesButton", {0, -780}, {700, 110}, kAccent,
                                     "social.moreGames", "SocialHandler.OpenMoreGames",
                                     [&social] { social.OpenMoreGames(); });
}

// The band of the ad banner at the foot of the screen, which every panel and popup keeps free
// of what the player needs: while the connection is down (and no ad can come) a strip there
// says so, over the banner and under the full-screen ad; it takes no taps.
constexpr int kOverTheBanner = 1005;

void NoConnectionWarning(const AreaContext& area) {
    GameObject& root = WarningStrip(area.canvas, "NoConnection", kBottom, kBannerStrip / 2,
                                    kBannerStrip, Rgb(0xB3261E), "icon:wifi", kInk, kOverTheBanner)
                           .gameObject();
    area.Translated(Label(root, "NoConnectionText", kCentre, {30, 0}, {800, 50}, "", 34, kInk),
                    "connection.warning");

    // The strip is made a Popup by hand because it has no card and must not take taps, as the
    // shade of BuildPopup does. The root serves as its own shade.
    auto& warning = root.AddComponent<Popup>();
    warning.numericParameter = true;
    warning.shade = &root.AddComponent<Animator>();
    // The first pose is the open one, the second the closed one, 40 units lower. Flag name and
    // duration are read from the popup itself, so the tween answers the flag it uses and keeps to
    // its timing.
    warning.shade->AddToggle(
        {warning.parameter, Pose{}, Pose{{0, -40}, {1, 1}, 0}, warning.fadeSeconds});
    root.SetActive(false);

    // The checker needs an object apart from the strip, whose root was just switched off.
    auto& check = area.scene.CreateObject("InternetConnection").AddComponent<InternetConnection>();
    check.UI = &warning;
    check.checkAddress = area.content.ConfigText("connectivityCheckAddress", "");
}

}  // namespace

void BuildPrivacyPopups(const AreaContext& area) {
    NoConnectionWarning(area);
    SocialPopup(area);
    PrivacyPopup(area);
}
