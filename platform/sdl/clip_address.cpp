#include "platform/sdl/clip_address.h"

#include <cctype>

// True when the address opens with "scheme:" as in RFC 3986: a letter, then letters, digits,
// '+', '-' or '.'. A path such as "clips/a:b.mp4" has its colon after a '/', so it is no scheme.
static bool HasScheme(std::string_view address) {
    if (address.empty() || !std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    for (char c : address) {
        if (c == ':') return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

std::string ClipAddressProblem(std::string_view address) {
    if (address.empty()) return "no clip address";
    if (address.find('\0') != std::string_view::npos) return "the address holds a NUL character";
    if (HasScheme(address)) return "not a local file path (only files are played)";
    return {};
}

std::string FfmpegFileName(std::string_view path) {
    return "file:" + std::string(path);
}
