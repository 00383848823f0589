// The words for the numbers digits cannot say, as the game's number format writes them: in
// texts the player sees, in the scene dump and in a save file's dump.
#pragma once

#include <cmath>

// "NaN", "Infinity" or "-Infinity"; null for a finite number.
inline const char* NonFiniteWord(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}
