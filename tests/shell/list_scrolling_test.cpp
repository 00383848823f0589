// The upgrade list moves under a finger that lands anywhere on it, on phones of every width;
// a tap that does not move still presses the button under it.
#include <gtest/gtest.h>

#include "economy/upgrade.h"
#include "platform/core/layout.h"
#include "platform/core/ui.h"
#include "tests/support/game_harness.h"

namespace {

struct PhoneSize {
    int width, height;
};

class UpgradeListScrolling : public ::testing::TestWithParam<PhoneSize> {
protected:
    UpgradeListScrolling() : game(1, GetParam().width, GetParam().height) {
        game.Step(1);
        EXPECT_TRUE(game.Press("UpgradesButton"));
        game.Step(60);
    }
    Vec2 screenSize() const { return {float(GetParam().width), float(GetParam().height)}; }
    // The screen point at the centre of the object.
    Vec2 CentreOf(const GameObject& object) {
        return game.engine().input.WorldToScreen(PlacementOf(object, screenSize()).rect.Centre());
    }
    GameObject& FirstOf(const char* name) { return *game.scene().FindAll(name).front(); }
    // A finger goes down at the point, moves up by this many pixels over some frames, and lifts.
    void Swipe(Vec2 from, float up) {
        Input& input = game.engine().input;
        input.PointerDown(from);
        for (int step = 1; step <= 10; ++step) {
            input.PointerMove({from.x, from.y + up * float(step) / 10});
            game.Step(1);
        }
        input.PointerUp({from.x, from.y + up});
        game.Step(1);
    }

    GameHarness game;
};

TEST_P(UpgradeListScrolling, ASwipeOverARowsIconOrNameMovesTheListWithTheFinger) {
    for (const char* part : {"UpgradeIcon", "UpgradeNameText"}) {
        GameObject& list = *game.scene().Find("UpgradesContent");
        list.transform.position.y = 0;
        const Vec2 start = CentreOf(FirstOf(part));
        Swipe(start, 120);  // within the list's room on every phone
        EXPECT_NEAR(CentreOf(FirstOf(part)).y, start.y + 120, 1)
            << part << ": the row follows the finger";
    }
}

TEST_P(UpgradeListScrolling, TheWheelFindsTheListOverARowsIcon) {
    // The window turns a wheel notch into a scroll of the list at or above what is under the
    // pointer.
    GameObject* hit = game.engine().input.TopmostAt(CentreOf(FirstOf("UpgradeIcon")));
    ASSERT_NE(hit, nullptr);
    bool underList = false;
    for (GameObject* o = hit; o; o = o->parent())
        underList = underList || o->GetComponent<ScrollView>() != nullptr;
    EXPECT_TRUE(underList) << "the topmost hit is " << hit->name();
}

TEST_P(UpgradeListScrolling, ATapThatDoesNotMoveStillBuysAndOneOnTheIconBuysNothing) {
    game.state().money = 1000;
    game.Step(1);
    Upgrade& row = *FirstOf("upgrade").GetComponent<Upgrade>();
    Input& input = game.engine().input;
    const Vec2 icon = CentreOf(FirstOf("UpgradeIcon"));
    input.PointerDown(icon);
    input.PointerUp(icon);
    EXPECT_EQ(row.level(), 0);
    const Vec2 buy = CentreOf(FirstOf("BuyButton"));
    input.PointerDown(buy);
    input.PointerMove({buy.x, buy.y + 5});  // a finger's wobble is no drag
    input.PointerUp({buy.x, buy.y + 5});
    EXPECT_EQ(row.level(), 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, UpgradeListScrolling,
                         ::testing::Values(PhoneSize{1080, 1920}, PhoneSize{720, 1600},
                                           PhoneSize{1440, 3200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
