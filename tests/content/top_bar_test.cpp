// The top bar on phones of every shape: the tall-screen rule places its three buttons (the
// revenue button, the eCPM card and the leaderboard) with their pressable companions, the
// controls stand clear of each other, and the level's goal is not taken for the leaderboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "shell/popup.h"
#include "state/saving_notice.h"
#include "tests/support/game_harness.h"

namespace {

struct Phone {
    int width, height;
    bool tall;  // more than twice as tall as wide
};

std::string Name(const Phone& phone) {
    return std::to_string(phone.width) + "x" + std::to_string(phone.height);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class TopBar : public ::testing::TestWithParam<Phone> {
protected:
    TopBar() : game(1, GetParam().width, GetParam().height) { game.Step(1); }
    GameObject& Object(const char* name) {
        GameObject* object = game.scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    Rect Area(const char* name) {
        const Phone& phone = GetParam();
        return PlacementOf(Object(name), {float(phone.width), float(phone.height)}).rect;
    }
    GameHarness game;
};

TEST_P(TopBar, TheLayoutPlacesEachButtonAndItsCompanionByTheScreensShape) {
    const bool tall = GetParam().tall;
    const struct {
        const char* button;
        const char* companion;
        float normalX, tallX;
    } buttons[] = {{"bECPM", "bECPM_click", -385, -309},
                   {"bRevenue", "bRevenue_click", -385, -309},
                   {"bLeaderboard", "bLeaderboard_click", 440, 375.5f}};
    for (const auto& b : buttons) {
        const Vec3 at = Object(b.button).transform.position;
        EXPECT_EQ(at.x, tall ? b.tallX : b.normalX) << b.button;
        EXPECT_EQ(at.z, 0) << b.button;
        EXPECT_EQ(Object(b.companion).transform.position, at) << b.companion;
        EXPECT_EQ(Object(b.companion).parent(), Object(b.button).parent()) << b.companion;
        // The companion takes the presses for what the button shows, all of it.
        const Rect shown = Area(b.button);
        const Rect pressed = Area(b.companion);
        EXPECT_NEAR(pressed.Centre().x, shown.Centre().x, 0.5f) << b.companion;
        EXPECT_NEAR(pressed.Centre().y, shown.Centre().y, 0.5f) << b.companion;
        EXPECT_GE(pressed.width, shown.width - 0.5f) << b.companion;
        EXPECT_GE(pressed.height, shown.height - 0.5f) << b.companion;
    }
}

// (The revenue button's withdrawal is the revenue tests'.)
TEST_P(TopBar, ThePressOnTheECPMCardExplainsTheFigures) {
    ASSERT_TRUE(game.Press("bECPM_click"));
    game.Step(1);
    EXPECT_TRUE(Object("InfoPanel").GetComponent<Popup>()->IsOpen());
}

// What the bar shows stands clear of everything else it shows, and no control's pressable
// area reaches into another's (a pressable area may reach over a plain card or the track).
TEST_P(TopBar, NoPartOfTheBarLiesOverAnotherNorAControlOverAControl) {
    const std::vector<std::vector<const char*>> groups = {
        {"bRevenue", "LevelBadge", "SettingsButton", "MoneyText", "ProgressTrack", "LevelGoalIcon",
         "bLeaderboard", "bECPM", "ClickPower", "SecPower"},
        {"bRevenue_click", "LevelBadge", "SettingsButton", "bLeaderboard_click", "bECPM_click"}};
    for (const auto& parts : groups)
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(Overlap(Area(parts[a]), Area(parts[b])))
                    << parts[a] << " and " << parts[b];
}

TEST_P(TopBar, TheLevelsGoalAndTheLeaderboardShowIconsOfTheirOwn) {
    const std::string goal = Object("LevelGoalIcon").GetComponent<Image>()->sprite;
    const std::string leaderboard = Object("bLeaderboard").GetComponent<Image>()->sprite;
    EXPECT_FALSE(goal.empty());
    EXPECT_FALSE(leaderboard.empty());
    EXPECT_NE(goal, leaderboard);
}

// The notice that progress is not being saved stands over the bar's foot, where it hides the
// figures of the stats row for a while, never the top of a panel's list; its texts stay on it.
TEST_P(TopBar, TheSavingNoticeStandsInTheBarNotOverThePanels) {
    SavingNotice::In(game.scene())->Show(SavingNotice::Reason::DiskFull);
    ASSERT_TRUE(game.Press("UpgradesButton"));
    game.Step(30);
    const Rect bar = Area("TopBarBack"), strip = Area("SavingNotice");
    EXPECT_TRUE(Inside(strip, bar)) << "the strip reaches out of the bar, over the panel";
    for (const char* text : {"SavingNoticeTitle", "SavingNoticeReason", "SavingNoticeIcon"})
        EXPECT_TRUE(Inside(Area(text), strip)) << text;
}

INSTANTIATE_TEST_SUITE_P(Phones, TopBar,
                         ::testing::Values(Phone{1080, 1920, false}, Phone{1080, 2160, false},
                                           Phone{1080, 2340, true}, Phone{720, 1600, true},
                                           Phone{1440, 3200, true}, Phone{1536, 2048, false}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
