// The comments sheet on phones of every shape: its list, and so the like count of the row it
// cuts at its foot, ends a clear gap above the ad banner's strip and the banner's tag.
#include <gtest/gtest.h>

#include <string>

#include "platform/ads.h"
#include "platform/core/layout.h"
#include "shell/popup.h"
#include "tests/support/game_harness.h"

namespace {

struct Phone {
    int width, height;
};

class CommentsSheet : public ::testing::TestWithParam<Phone> {};

TEST_P(CommentsSheet, TheListEndsAGapAboveTheBanner) {
    const Phone phone = GetParam();
    GameHarness game(1, phone.width, phone.height);
    game.Step(30);
    GameObject* panel = game.scene().Find("CommentsHandler");
    ASSERT_NE(panel, nullptr);
    panel->GetComponent<Popup>()->OpenUI();
    game.Step(40);
    GameObject* list = game.scene().Find("CommentsList");
    ASSERT_NE(list, nullptr);
    const Rect at = PlacementOf(*list, {float(phone.width), float(phone.height)}).rect;
    const float scale = game.scene().platform().screen.width() / 1080.f;
    // World units have their origin at the screen's centre, y up.
    const float bannerTop = -phone.height / 2.f + kStandardBannerHeight * scale;
    EXPECT_GE(at.y - bannerTop, 20 * scale) << "the list's foot touches the banner";
}

INSTANTIATE_TEST_SUITE_P(Phones, CommentsSheet,
                         ::testing::Values(Phone{720, 1600}, Phone{1080, 1920}, Phone{1080, 2400},
                                           Phone{1440, 3200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
