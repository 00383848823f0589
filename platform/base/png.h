// PNG files of 24-bit RGB pictures: writing a screenshot, and reading one back to show it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/screen.h"

// The picture as the bytes of a PNG file (8-bit RGB, no alpha).
std::vector<uint8_t> EncodePng(const RgbImage& image);
// The picture in a PNG file of 8-bit RGB without interlacing (what EncodePng writes), or
// nothing, with why set to the reason, for anything else.
std::optional<RgbImage> DecodePng(std::span<const uint8_t> bytes, std::string& why);
