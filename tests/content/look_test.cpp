// The game's look holds together: every text of the scene is drawn at a size of the type scale,
// and every popup fades in and out rather than jumping on and off the screen. Each check is
// first shown to catch a small broken fixture, then run on the whole game in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "content/look.h"
#include "platform/core/animation.h"
#include "platform/core/ui.h"
#include "shell/popup.h"
#include "tests/content/full_scene.h"
#include "tests/support/game_harness.h"

namespace {

// The texts the scene draws at a size off the type scale, with their sizes. The words of our
// stand-ins for the phone's services (the house ads, the share sheet) are their own.
std::vector<std::string> OffTheTypeScale(const Scene& scene) {
    std::vector<std::string> off;
    scene.ForEachComponent<Text>([&off](Text& text) {
        const std::string path = text.gameObject().Path();
        if (path.rfind("House", 0) == 0 || path.find("Overlay") != std::string::npos) return;
        if (std::find(std::begin(look::type::kScale), std::end(look::type::kScale),
                      text.fontSize) == std::end(look::type::kScale))
            off.push_back(path + " at " + std::to_string(text.fontSize));
    });
    return off;
}

// What is wrong with how the popup comes and goes, or "" when it fades in and out: a few frames
// after it opens it is on its way in, after its fade it is all there; a few frames after it
// closes it is still on the screen, on its way out, and after its fade it is gone.
std::string PopupMotionFault(GameHarness& game, Popup& popup) {
    const std::string name = popup.gameObject().Path();
    if (!popup.shade) return name + " has nothing that fades it";
    const auto alpha = [&popup] { return popup.shade->pose().alpha; };
    const int fadeFrames = static_cast<int>(popup.fadeSeconds * 60) + 2;
    popup.OpenUI();
    game.Step(3);
    if (alpha() <= 0) return name + " does not show";
    if (alpha() >= 1) return name + " appears at once";
    game.Step(fadeFrames);
    if (alpha() != 1) return name + " does not come all the way in";
    popup.CloseUI();
    game.Step(3);
    if (!popup.gameObject().activeInHierarchy() || !(alpha() > 0 && alpha() < 1))
        return name + " vanishes at once";
    game.Step(fadeFrames);
    if (popup.gameObject().activeSelf()) return name + " stays on the screen after closing";
    return "";
}

TEST(LookChecks, CatchAFixtureOffTheScaleAndAPopupThatJumps) {
    GameHarness game;
    game.Step(2);
    GameObject& fixture = game.scene().CreateObject("Fixture");
    GameObject& odd = fixture.AddChild("OddLabel");
    odd.AddComponent<Text>().fontSize = 31;
    fixture.AddChild("FineLabel").AddComponent<Text>().fontSize = look::type::kBody;
    Popup& jumpy = fixture.AddChild("JumpyPopup").AddComponent<Popup>();

    const std::vector<std::string> off = OffTheTypeScale(game.scene());
    ASSERT_EQ(off.size(), 1u) << ::testing::PrintToString(off);
    EXPECT_EQ(off[0].rfind("Fixture/OddLabel at 31", 0), 0u) << off[0];
    EXPECT_EQ(PopupMotionFault(game, jumpy), "Fixture/JumpyPopup has nothing that fades it");

    // An animator that only snaps between its poses is caught too.
    jumpy.shade = &jumpy.gameObject().AddComponent<Animator>();
    jumpy.shade->AddToggle({jumpy.parameter, Pose{}, Pose{{}, {1, 1}, 0}, 0});
    EXPECT_EQ(PopupMotionFault(game, jumpy), "Fixture/JumpyPopup appears at once");
}

// The whole game in a language, with everything in it (the scene's templates made too).
class Look : public ::testing::TestWithParam<int> {
protected:
    Look() {
        game.RestartInLanguage(GetParam());
        PlayToAFullScene(game);
    }
    GameHarness game;
};

TEST_P(Look, EveryTextIsAtASizeOfTheTypeScale) {
    const std::vector<std::string> off = OffTheTypeScale(game.scene());
    std::string all;
    for (const std::string& text : off)
        all += "\n  " + text;
    EXPECT_TRUE(off.empty()) << off.size() << " texts off the type scale:" << all;
}

TEST_P(Look, EveryPopupFadesInAndOut) {
    // The profile's pages open over the profile panel.
    ASSERT_TRUE(game.Press("ProfileButton"));
    game.Step(30);
    const std::vector<Popup*> popups = game.scene().FindComponents<Popup>();
    EXPECT_GE(popups.size(), 15u) << "the game's popups, panels and guide";
    for (Popup* popup : popups)
        EXPECT_EQ(PopupMotionFault(game, *popup), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, Look, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Polish" : "English"; });

}  // namespace
