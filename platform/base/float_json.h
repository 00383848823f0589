// How every dump of the game writes a single-precision number: the save file's dump, the scene
// dump and the records they share.
#pragma once

#include <nlohmann/json.hpp>

// A float as the shortest number that reads back to it (0.1f as 0.1, not 0.100000001); NaN and
// the infinities, which JSON has no numbers for, as the strings "NaN", "Infinity" and
// "-Infinity".
nlohmann::json FloatToJson(float value);
