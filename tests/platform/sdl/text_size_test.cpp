// The player's text size in the window: a label grows by the step asked for where its box
// leaves room, only as far as it does, and never shrinks below its laid-out size.
#include <gtest/gtest.h>

#include "platform/core/comfort.h"
#include "platform/core/ui.h"
#include "platform/log.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_renderer.h"
#include "tests/platform/sdl/sdl_test_renderer.h"
#include "tests/support/test_engine.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the virtual screen

class TextSize : public ::testing::Test {
protected:
    // A label of fontSize 60 in a box of the given height, and the height its letters take.
    float DrawnHeight(float boxHeight, float textScale) {
        engine.engine().comfort.textScale = textScale;
        GameObject& object = engine.scene().CreateObject("Label");
        object.transform.size = {900, boxHeight};
        Text& label = object.AddComponent<Text>();
        label.fontSize = 60;
        label.color = {1, 1, 1, 1};
        label.text = "Level 12";
        renderer.Draw(engine.scene(), FitScreen(kWidth, kHeight, {1080, 1920}), {}, 0);
        renderer.EndFrame();
        float height = 0;
        for (const DrawnArea& drawn : renderer.drawn())
            if (drawn.object == object.id() && drawn.kind == DrawnArea::Kind::Text)
                height = drawn.area.height;
        engine.scene().Destroy(object);
        engine.backend->Step(1);
        return height;
    }

    SurfaceRenderer target{kWidth, kHeight};
    Log log;
    Fonts fonts{log};
    SceneRenderer renderer{target.renderer, fonts, ZUMBLY_ASSETS_DIR};
    TestEngine engine;
};

TEST_F(TextSize, ALabelWithRoomGrowsByTheStepAndOneWithoutStaysAsLaidOut) {
    const float laidOut = DrawnHeight(200, 1);
    ASSERT_GT(laidOut, 40);
    EXPECT_NEAR(DrawnHeight(200, 1.4f), laidOut * 1.4f, laidOut * 0.08f);
    // A box just above the letters: they grow only as far as it goes, and stay inside it.
    const float tight = DrawnHeight(laidOut * 1.15f, 1.4f);
    EXPECT_GT(tight, laidOut * 1.02f);
    EXPECT_LE(tight, laidOut * 1.15f + 1);
    // A box the letters already fill: never smaller than laid out.
    EXPECT_NEAR(DrawnHeight(laidOut * 0.9f, 1.4f), laidOut, 1);
}

}  // namespace
