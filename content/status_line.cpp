#include "content/areas.h"
#include "content/look.h"
#include "platform/core/particles.h"

using namespace look;

namespace {

// The top bar's left column, where the revenue button and the eCPM card stand at the x the
// screen layout gives them (TopHandler pulls them inwards on a tall screen).
constexpr float kLeftColumnX = -385;
// A stats card; narrow enough that the eCPM card, pulled inwards, keeps clear of its neighbour.
constexpr Vec2 kStatCard{270, 104};

// One figure of the stats row: a card with the value above a small caption, its texts named
// after the figure.
void Stat(const AreaContext& area, GameObject& row, const std::string& card, float x,
          const std::string& name, const std::string& caption, Color color) {
    Image& back = Filled(row, card, kCentre, {x, 0}, kStatCard, kCard);
    back.cornerRadius = 22;
    back.raycastTarget = false;
    GameObject& cell = back.gameObject();
    area.Translated(Label(cell, name + "Caption", {0.5f, 0}, {0, 24}, {250, 36}, "", 26, kMuted),
                    caption);
    Label(cell, name + "Text", {0.5f, 1}, {0, -36}, {220, 56}, "", 44, color);
}

void LevelBadge(GameObject& top) {
    Image& badge = Filled(top, "LevelBadge", kTop, {0, -80}, {150, 110}, kAccent);
    badge.cornerRadius = 24;
    // A press does nothing but pop the badge, as every control pops.
    GivePressPop(badge.gameObject().AddComponent<Button>());
    // The screen layout sets this caption, with the salary's.
    Label(badge.gameObject(), "LevelCaption", kTop, {0, -18}, {150, 30}, "", 24, kInk);
    Label(badge.gameObject(), "LevelText", {0.5f, 0}, {0, 38}, {150, 64}, "", 56, kInk).bold = true;
}

void ProgressBar(GameObject& top) {
    Image& track = Filled(top, "ProgressTrack", kTop, {-40, -172}, {920, 22}, kHairline);
    track.cornerRadius = 11;
    Image& fill = Filled(track.gameObject(), "ProgressBar", {0, 0.5f}, {0, 0}, {920, 22}, kTeal);
    fill.cornerRadius = 11;
    fill.gameObject().transform.pivot = {0, 0.5f};
    fill.gameObject().transform.scale = {0, 1, 1};

    // The level to reach, a finish flag at the end of the bar (the trophy is the leaderboard's).
    Image& goal = Filled(top, "LevelGoalIcon", kTop, {470, -172}, {36, 36}, kGold);
    goal.sprite = "icon:flag-checkered";
    goal.preserveAspect = true;
    goal.raycastTarget = false;
}

// "4 followers to the next level": the figure bold in the bar's colour, right up against its
// caption, the pair about centred for the English caption. The longer Polish caption ends
// short of the leaderboard's trophy, also where tall screens pull the trophy in (TopHandler).
void FollowersMissing(const AreaContext& area, GameObject& top) {
    GameObject& missing = Area(top, "FollowersMissing", kTop, {0, -214}, {960, 40});
    Label(missing, "LevelUpFollowersText", kCentre, {-282, 0}, {160, 40}, "", 30, kTeal,
          TextAlign::Right)
        .bold = true;
    area.Translated(Label(missing, "LevelUpFollowersCaption", kCentre, {46, 0}, {480, 40}, "", 28,
                          kMuted, TextAlign::Left),
                    "status.followersMissing");
}

}  // namespace

void BuildStatusLine(const AreaContext& area) {
    // The bar's background spans the screen's top; what stands on it is what shrinks on a tall
    // screen (TopHandler).
    Image& back = Filled(area.canvas, "TopBarBack", kTop, {0, -kTopBarHeight / 2},
                         {1080, kTopBarHeight}, kBar);
    // Over the feed, whose cards fill the whole screen, and under the popups.
    back.gameObject().AddComponent<PanelLayer>().sortingOrder = 5;
    // A hairline under the bar sets it off from the feed.
    Filled(back.gameObject(), "TopBarEdge", {0.5f, 0}, {0, 1}, {1080, 2}, kHairline).raycastTarget =
        false;
    GameObject& top = Area(back.gameObject(), "TopBar", kCentre, {0, 0}, {1080, kTopBarHeight});

    // The money at the right of the level badge, short of the settings gear.
    Label(top, "MoneyText", kTop, {255, -84}, {330, 90}, "", 64, kMoney, TextAlign::Right).bold =
        true;
    // The revenue button, which withdraws the salary it shows ($0.0 until views earn some): the
    // card and, over it, its pressable area (made with the revenue popup).
    Image& revenue = Filled(top, "bRevenue", kTop, {kLeftColumnX, -84}, {290, 128}, kCard);
    revenue.cornerRadius = 30;
    revenue.raycastTarget = false;
    Label(revenue.gameObject(), "SalaryText", {1, 1}, {-104, -44}, {184, 60}, "$0.0", 44, kInk,
          TextAlign::Right);
    // The screen layout sets this caption, with the level's.
    Label(revenue.gameObject(), "SalaryCaption", {1, 0}, {-104, 28}, {184, 34}, "", 26, kMuted,
          TextAlign::Right);

    LevelBadge(top);
    ProgressBar(top);
    FollowersMissing(area, top);

    GameObject& stats = Area(top, "Stats", {0.5f, 0}, {0, 70}, {1080, 104});
    // The eCPM card heads the row, in the left column under the revenue button; its pressable
    // area (made with the panel it opens) lies over it.
    Stat(area, stats, "bECPM", kLeftColumnX, "CPM", "status.eCPM", kMoney);
    Stat(area, stats, "ClickPower", 0, "ClickPower", "status.perTap", kInk);
    Stat(area, stats, "SecPower", -kLeftColumnX, "SecPower", "status.perSecond", kInk);

    // Two bursts either side of the level badge when the level rises.
    for (float x : {-130.f, 130.f}) {
        GameObject& effect = Area(top, "ParticleSystemLevel", kTop, {x, -80}, {10, 10});
        auto& particles = effect.AddComponent<ParticleSystem>();
        particles.duration = 1.2f;
        particles.look.burst = 40;
        particles.look.rate = 0;
        particles.look.color = kGold;
    }
}
