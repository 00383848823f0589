// A video record as JSON, as the scene dump and the save file's dump both show it.
#pragma once

#include <nlohmann/json.hpp>

#include "state/video.h"

// Its fields by their stored names; numbers by the float rule of FloatToJson.
nlohmann::json VideoToJson(const Video& video);
