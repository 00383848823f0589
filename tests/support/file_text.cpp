/*
 * Both helpers read through Files::Read and turn its missing result into a plain value to compare.
 */
#include "tests/support/file_text.h"

#include "platform/files.h"

std::string ReadText(const std::string& path) {
    const auto bytes = Files::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    return Files::Read(path).value_or(std::vector<uint8_t>());
}
