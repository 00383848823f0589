// What the window drew in a frame, in draw order: where each image, label and input field went
// on the virtual screen. A script's dump in a window run lists it ("drawn"), so a test can
// check that no label runs out of its box or off the screen or into another.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"

struct DrawnArea {
    enum class Kind { Image, Text, Field, Clip };
    uint64_t object = 0;  // the object's id
    Kind kind = Kind::Image;
    // Virtual screen pixels, origin bottom-left, y up, as a script's tap-at takes them. For a
    // label, where its letters went, which may reach beyond the object's own area.
    Rect area;
    Rect box;             // the object's own area
    Rect clip;            // the part of the screen it may show in (scroll views, masks)
    bool opaque = false;  // a filled image that hides what was drawn under it
};
