// Captions drawn as strokes, like a thick marker: digits and the few signs and letters the
// clips use. Captions stay short and need no translation (numbers, "WOW", "!").
#pragma once

#include <string>

#include "assets/clips/canvas.h"

namespace clips {

// Letters `height` pixels tall centred on centre, with a dark outline so they read on any
// background. Characters the lettering lacks are left out as spaces.
void Caption(Canvas& canvas, const std::string& text, Vec centre, float height, Colour colour);

}  // namespace clips
