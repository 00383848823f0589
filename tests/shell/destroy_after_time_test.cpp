/*
 * Runs a small engine frame by frame to check two components. One removes its object once a
 * countdown has gone below zero, so each case steps to the last frame of life, looks the object
 * up, then steps one more. The other passes its order to the layer on the same object during the
 * first frame, so that test steps once before reading.
 */
#include "shell/destroy_after_time.h"

#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "shell/order_in_layer.h"
#include "tests/support/test_engine.h"

namespace {

struct DestroyCase {
    float timeToDestroy;
    float dt;
    // Frames after which the object must still be found. With 0.5 s and steps of 0.125 s the time
    // is exactly 0 after frame 4, the object is still there after 5 and gone after 6.
    int lastFrameAlive;
};

class DestroyAfterTimeTest : public ::testing::TestWithParam<DestroyCase> {};

// Frame durations that add up exactly, so the frame of removal is known to the frame.
TEST_P(DestroyAfterTimeTest, RemovesTheObjectOnTheFrameAfterItsTimeRanOut) {
    const DestroyCase& c = GetParam();
    TestEngine t;
    GameObject& effect = t.scene().CreateObject("Effect");
    effect.AddComponent<DestroyAfterTime>().timeToDestroy = c.timeToDestroy;
    // The id is kept because the reference must not be used once the object is destroyed.
    const uint64_t id = effect.id();
    t.backend->Step(c.lastFrameAlive, c.dt);
    EXPECT_NE(t.scene().FindById(id), nullptr) << "gone too soon";
    t.backend->Step(1, c.dt);
    EXPECT_EQ(t.scene().FindById(id), nullptr) << "still there";
}

INSTANTIATE_TEST_SUITE_P(Times, DestroyAfterTimeTest,
                         ::testing::Values(
                             // 1, 0.75, 0.5, 0.25, 0: run out after frame 4, below 0 after 5
                             DestroyCase{1, 0.25f, 5},
                             // A time of 0 still lasts a frame.
                             DestroyCase{0, 0.25f, 1}, DestroyCase{0.5f, 0.125f, 5}));

TEST(OrderInLayer, DrawsItsObjectInItsOrderThroughOneLayer) {
    TestEngine t;
    GameObject& plain = t.scene().CreateObject("Plain");
    plain.AddComponent<orderInLayer>().order = 7;
    GameObject& layered = t.scene().CreateObject("Layered");
    // This object already has a layer with another order, so the 2 must be overwritten by -3,
    // while the plain object has to be given a layer.
    layered.AddComponent<PanelLayer>().sortingOrder = 2;
    layered.AddComponent<orderInLayer>().order = -3;
    t.backend->Step(1);
    ASSERT_NE(plain.GetComponent<PanelLayer>(), nullptr);
    EXPECT_EQ(plain.GetComponent<PanelLayer>()->sortingOrder, 7);
    EXPECT_EQ(layered.GetComponent<PanelLayer>()->sortingOrder, -3);
    // Counting the components catches a second layer, which a lookup that returns a single one
    // could miss.
    int layers = 0;
    for (const auto& c : layered.components())
        layers += dynamic_cast<PanelLayer*>(c.get()) != nullptr;
    EXPECT_EQ(layers, 1);
}

}  // namespace
