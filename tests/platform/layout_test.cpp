#include "platform/layout.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui.h"
#include "tests/support/test_engine.h"

namespace {

// Counts its frames, to show that a hidden layer's objects keep working.
class FrameCounter : public Component {
public:
    std::string_view Kind() const override { return "FrameCounter"; }
    void Update(float) override { ++frames; }
    int frames = 0;
};

// A full-screen panel layer with a control in its middle, over a control of the same place.
class HiddenLayer : public ::testing::Test {
protected:
    HiddenLayer() {
        GameObject& below = engine.scene().CreateObject("Below");
        below.transform.size = {200, 200};
        below.AddComponent<Button>();
        GameObject& panel = engine.scene().CreateObject("Panel");
        panel.transform.size = {1080, 1920};
        layer = &panel.AddComponent<PanelLayer>();
        GameObject& control = panel.AddChild("Control");
        control.transform.size = {200, 200};
        button = &control.AddComponent<Button>();
        counter = &control.AddComponent<FrameCounter>();
    }

    TestEngine engine;
    PanelLayer* layer = nullptr;
    Button* button = nullptr;
    FrameCounter* counter = nullptr;
};

TEST_F(HiddenLayer, IsNeitherTappedNorPressedButItsObjectsGoOnWorking) {
    Input& input = engine.engine().input;
    EXPECT_EQ(input.ControlAt({540, 960}), button);
    layer->shown = false;
    EXPECT_EQ(input.ControlAt({540, 960})->gameObject().name(), "Below");
    EXPECT_FALSE(button->CanPress());
    EXPECT_FALSE(input.Press(*button));
    engine.backend->Step(3, 1.f / 60);
    EXPECT_EQ(counter->frames, 3);
    layer->shown = true;
    EXPECT_TRUE(button->CanPress());
}

}  // namespace
