// The real game with videos in its feed: publish through the game state, find a card by its
// place in the feed, drag the feed as a finger would.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "videos/video_object.h"
#include "videos/video_swipe.h"

class FeedGame {
public:
    explicit FeedGame(int videos = 0, int width = 1080, int height = 1920)
        : game(1, width, height) {
        game.Step(1);
        for (int i = 0; i < videos; ++i)
            game.state().CreateVideo(0, 0, 0, 0, 0, "video " + std::to_string(i), 0);
        game.Step(1);
    }

    SaveScript& state() { return game.state(); }
    VideoSwipe& feed() { return *game.scene().Find("VideoSwipe")->GetComponent<VideoSwipe>(); }
    // The cards from place 0 (the newest video) down.
    std::vector<VideoObject*> CardsByPlace() {
        auto cards = game.scene().FindComponents<VideoObject>();
        std::sort(cards.begin(), cards.end(), [](VideoObject* a, VideoObject* b) {
            return a->gameObject().transform.position.y > b->gameObject().transform.position.y;
        });
        return cards;
    }
    VideoObject& CardAt(size_t place) { return *CardsByPlace().at(place); }
    // A drag from the middle of the screen: dy > 0 moves the finger up. Lets the snap finish.
    void Drag(float dy, int steps = 6) {
        Input& input = game.engine().input;
        const Vec2 from{540, 960};
        input.PointerDown(from);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove({from.x, from.y + dy * float(i) / float(steps)});
            game.Step(1);
        }
        input.PointerUp({from.x, from.y + dy});
        game.Step(60);
    }

    GameHarness game;
};
