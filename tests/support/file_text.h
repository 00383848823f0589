// A file's whole content, for a test to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The text "<missing>" when the file cannot be read, so that a comparison says so.
std::string ReadText(const std::string& path);
// Nothing when the file cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
