#include "content/scene.h"

#include "content/ui_builders.h"
#include "platform/animation.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "state/save_script.h"

// Sections: the camera and canvas; the status line (top bar); the channel totals popup; the
// game state and its controls.

namespace {

const Color kInk = Rgb(0xF4F4F8);
const Color kMuted = Rgb(0x9A9AB0);
const Color kMoney = Rgb(0x5BE08A);
const Color kAccent = Rgb(0xFE2C55);
const Color kTeal = Rgb(0x25F4EE);
const Color kCard = Rgb(0x222232);
const Color kGold = Rgb(0xFFD34E);

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

struct StatusLine {
    Button* levelBadge;
    Text* money;
    Text* level;
    Text* salary;
    Text* perTap;
    Text* perSecond;
    Text* eCPM;
    Text* followersMissing;
    GameObject* progressBar;
};

GameObject& BuildCanvas(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>().background = Rgb(0x0E0E14);
    GameObject& canvas = scene.CreateObject("Canvas");
    const Screen& screen = scene.platform().screen;
    canvas.transform.size = {float(screen.width()), float(screen.height())};
    return canvas;
}

// One figure of the stats row: a card with the value above a small caption.
Text* Stat(GameObject& row, const std::string& name, float x, const std::string& caption,
           Color color) {
    Image& card = Filled(row, name, {0.5f, 0.5f}, {x, 0}, {320, 104}, kCard);
    card.cornerRadius = 22;
    card.raycastTarget = false;
    GameObject& cell = card.gameObject();
    Label(cell, name + "Caption", {0.5f, 0}, {0, 24}, {300, 36}, caption, 26, kMuted);
    return &Label(cell, name + "Text", {0.5f, 1}, {0, -36}, {300, 56}, "", 44, color);
}

StatusLine BuildStatusLine(GameObject& canvas, const ContentData& content, int language) {
    const auto text = [&](const char* key) { return content.Text(key, language); };
    StatusLine line{};
    Image& bar = Filled(canvas, "TopBar", kTop, {0, -186}, {1080, 372}, Rgb(0x181824));
    GameObject& top = bar.gameObject();
    // A hairline under the bar sets it off from the feed.
    Filled(top, "TopBarEdge", {0.5f, 0}, {0, 1}, {1080, 2}, Rgb(0x2C2C3C)).raycastTarget = false;

    line.money =
        &Label(top, "MoneyText", {0, 1}, {260, -80}, {440, 90}, "", 64, kMoney, TextAlign::Left);
    line.money->bold = true;
    // The salary shows $0.0 until the first views are turned into salary.
    line.salary = &Label(top, "SalaryText", {1, 1}, {-260, -70}, {440, 70}, "$0.0", 50, kInk,
                         TextAlign::Right);
    Label(top, "SalaryCaption", {1, 1}, {-260, -122}, {440, 36}, text("status.salary"), 26, kMuted,
          TextAlign::Right);

    Image& badge = Filled(top, "LevelBadge", kTop, {0, -80}, {150, 110}, kAccent);
    badge.cornerRadius = 24;
    line.levelBadge = &badge.gameObject().AddComponent<Button>();
    // A press pops the badge: up a little past its size, and back.
    auto& pop = badge.gameObject().AddComponent<Animator>();
    pop.AddState("click", {{0, Pose{}},
                           {0.08f, Pose{{}, {1.12f, 1.12f}}, Ease::OutCubic},
                           {0.22f, Pose{}, Ease::OutBack}});
    line.levelBadge->AddListener("LevelBadge.Pop", [&pop] { pop.Play("click"); });
    Label(badge.gameObject(), "LevelCaption", kTop, {0, -18}, {150, 30}, text("status.level"), 24,
          kInk);
    line.level =
        &Label(badge.gameObject(), "LevelText", {0.5f, 0}, {0, 38}, {150, 64}, "", 56, kInk);
    line.level->bold = true;

    Image& track = Filled(top, "ProgressTrack", kTop, {-40, -172}, {920, 22}, Rgb(0x2C2C3C));
    track.cornerRadius = 11;
    Image& fill = Filled(track.gameObject(), "ProgressBar", {0, 0.5f}, {0, 0}, {920, 22}, kTeal);
    fill.cornerRadius = 11;
    fill.gameObject().transform.pivot = {0, 0.5f};
    fill.gameObject().transform.scale = {0, 1, 1};
    line.progressBar = &fill.gameObject();

    // The level to reach, a trophy at the end of the bar.
    Image& goal = Filled(top, "LevelGoalIcon", kTop, {470, -172}, {40, 40}, kGold);
    goal.sprite = "icon:trophy";
    goal.preserveAspect = true;
    goal.raycastTarget = false;

    // "4 followers to the next level": the figure bold in the bar's colour, right up against
    // its caption, the pair about centred for the English caption.
    GameObject& missing = Area(top, "FollowersMissing", kTop, {0, -214}, {960, 40});
    line.followersMissing = &Label(missing, "LevelUpFollowersText", {0.5f, 0.5f}, {-258, 0},
                                   {160, 40}, "", 30, kTeal, TextAlign::Right);
    line.followersMissing->bold = true;
    Label(missing, "LevelUpFollowersCaption", {0.5f, 0.5f}, {70, 0}, {480, 40},
          text("status.followersMissing"), 28, kMuted, TextAlign::Left);

    GameObject& stats = Area(top, "Stats", {0.5f, 0}, {0, 70}, {1080, 104});
    line.perTap = Stat(stats, "ClickPower", -340, text("status.perTap"), kInk);
    line.perSecond = Stat(stats, "SecPower", 0, text("status.perSecond"), kInk);
    line.eCPM = Stat(stats, "CPM", 340, text("status.eCPM"), kMoney);

    // Two bursts either side of the level badge when the level rises.
    for (float x : {-130.f, 130.f}) {
        GameObject& effect = Area(top, "ParticleSystemLevel", kTop, {x, -80}, {10, 10});
        auto& particles = effect.AddComponent<ParticleSystem>();
        particles.duration = 1.2f;
        particles.look.burst = 40;
        particles.look.rate = 0;
        particles.look.color = kGold;
    }
    return line;
}

struct Totals {
    GameObject* popup;
    Button* close;
    Text* followers;
    Text* likes;
    Animator* shade;  // fades the whole popup
    Animator* card;   // lifts the card into place
};

constexpr float kPopupSeconds = 0.22f;

void OpenTotals(const Totals& totals) {
    totals.shade->CancelInvoke();  // a close still fading out must not hide it again
    totals.popup->SetActive(true);
    totals.shade->SetBool("isOpened", true);
    totals.card->SetBool("isOpened", true);
}

// Fades out, then takes the popup away so that it stops taking taps.
void CloseTotals(const Totals& totals) {
    totals.shade->SetBool("isOpened", false);
    totals.card->SetBool("isOpened", false);
    GameObject* popup = totals.popup;
    totals.shade->Invoke([popup] { popup->SetActive(false); }, kPopupSeconds);
}

// A card over the feed with the channel's totals; the level badge opens it.
Totals BuildTotalsPopup(GameObject& canvas, const ContentData& content, int language) {
    const auto text = [&](const char* key) { return content.Text(key, language); };
    Image& shade =
        Filled(canvas, "TotalsPopup", kCentre, {0, 0}, canvas.transform.size, Rgb(0x000000, 0.6f));
    GameObject& popup = shade.gameObject();
    popup.AddComponent<PanelLayer>().sortingOrder = 10;
    Totals totals{&popup, &popup.AddComponent<Button>(), nullptr, nullptr, nullptr, nullptr};
    Image& card = Filled(popup, "TotalsCard", kCentre, {0, 80}, {840, 560}, Rgb(0x20202E));
    card.cornerRadius = 36;
    GameObject& body = card.gameObject();
    totals.shade = &popup.AddComponent<Animator>();
    totals.shade->AddToggle({"isOpened", Pose{}, Pose{{}, {1, 1}, 0}, kPopupSeconds});
    totals.card = &body.AddComponent<Animator>();
    totals.card->AddToggle(
        {"isOpened", Pose{}, Pose{{0, -90}, {0.92f, 0.92f}, 1}, kPopupSeconds, Ease::OutBack});
    Label(body, "TotalsTitle", kTop, {0, -80}, {760, 80}, text("totals.title"), 56, kInk);
    totals.followers =
        &Label(body, "FollowersText", {0.25f, 0.5f}, {0, 10}, {360, 100}, "", 84, kTeal);
    Label(body, "FollowersCaption", {0.25f, 0.5f}, {0, -70}, {360, 50}, text("totals.followers"),
          34, kMuted);
    totals.likes = &Label(body, "LikesText", {0.75f, 0.5f}, {0, 10}, {360, 100}, "", 84, kAccent);
    Label(body, "LikesCaption", {0.75f, 0.5f}, {0, -70}, {360, 50}, text("totals.likes"), 34,
          kMuted);
    Label(body, "TotalsClose", {0.5f, 0}, {0, 60}, {760, 50}, text("totals.close"), 30, kMuted);
    popup.SetActive(false);
    return totals;
}

void BuildGameState(Scene& scene, const StatusLine& line, const Totals& totals,
                    const ContentData& content) {
    GameObject& manager = scene.CreateObject("GameManager");
    auto& state = manager.AddComponent<SaveScript>();
    state.timeToNextAutoSave = static_cast<float>(content.ConfigNumber("autosaveSeconds", 10));
    state.moneyText = line.money;
    state.levelText = line.level;
    state.salaryText = line.salary;
    state.clickPowerText = line.perTap;
    state.secPowerText = line.perSecond;
    state.CPMText = line.eCPM;
    state.levelUPfollowers = line.followersMissing;
    state.progressBar = line.progressBar;
    state.followers_text = totals.followers;
    state.likes_text = totals.likes;

    line.levelBadge->AddListener("SaveScript.UpdateFollowsAndLikes", [&state, totals] {
        state.UpdateFollowsAndLikes();
        OpenTotals(totals);
    });
    totals.close->AddListener("TotalsPopup.Close", [totals] { CloseTotals(totals); });
}

}  // namespace

void BuildGameScene(Scene& scene, const ContentData& content) {
    const int language = scene.platform().prefs.GetInt("language", 0);
    GameObject& canvas = BuildCanvas(scene);
    Filled(canvas, "Background", kCentre, {0, 0}, canvas.transform.size, Rgb(0x0E0E14))
        .raycastTarget = false;
    const StatusLine line = BuildStatusLine(canvas, content, language);
    const Totals totals = BuildTotalsPopup(canvas, content, language);
    scene.CreateObject("Particles");
    BuildGameState(scene, line, totals, content);
}
