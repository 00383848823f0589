// A video card: one published video on screen, bound to its record in the game state.
#pragma once

#include "platform/scene.h"
#include "videos/video.h"

class VideoObject : public Component {
public:
    std::string_view Kind() const override { return "VideoObject"; }

    int VideoNum = 0;    // index in the game state's videos of the record shown
    Video* v = nullptr;  // the bound record, shared with the game state's list
};
