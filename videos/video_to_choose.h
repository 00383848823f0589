// One video type of the publishing catalogue: the clip a card of this type plays, its thumbnail
// on the type button, the level that unlocks it, the clip's size on the card and the address
// its credits link opens. A video's Type is the index of its entry.
#pragma once

#include <string>

#include "platform/base/geometry.h"

struct VideoToChoose {
    std::string video;  // the clip's address
    std::string frame;  // the thumbnail on its type button (a sprite)
    int requiredLevel = 0;
    Vec2 videoSize{1080, 1920};  // the clip's size on the card
    std::string creditsLink;
};
