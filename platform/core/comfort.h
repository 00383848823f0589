// How the player likes the game to look and answer: larger texts, less motion, a held finger
// that taps. The game sets it from its settings; the toolkit, the input and the backends
// follow it.
#pragma once

struct Comfort {
    // Texts are drawn up to this much larger than laid out, as far as their boxes leave room
    // (never smaller than laid out, so a label still fits where it did).
    float textScale = 1;
    // No particles, and controls do not pop when pressed.
    bool reducedMotion = false;
    // A finger held on a control that repeats (Button::repeatsWhenHeld) presses it this many
    // times a second; 0: a control is pressed once, when the finger lifts.
    float heldTapsPerSecond = 0;
};
