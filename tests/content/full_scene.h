// Plays a game on to a scene with everything in it: a published video, its comment rows and a
// sponsor's offer, so every kind of object the scene makes from a template is there too.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "tests/support/game_harness.h"

inline void PlayToAFullScene(GameHarness& game) {
    game.Step(60);
    EXPECT_TRUE(game.Press("NewVidButton"));
    game.Step(30);
    EXPECT_TRUE(game.Press("ChooseVid"));
    game.scene().Find("DescriptionInput")->GetComponent<InputField>()->SetTextAsTyped("Hello");
    game.Step(2);
    EXPECT_TRUE(game.Press("PublishButton"));
    game.Step(60 * 12);  // the first offer comes within ten seconds, comment rows too
}
