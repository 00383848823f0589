// Writing a screen picture as a PNG file.
#pragma once

#include <string>

#include "platform/screen.h"

// Writes the picture to the file; the error, or empty when it was written.
std::string WritePng(const RgbImage& image, const std::string& path);
