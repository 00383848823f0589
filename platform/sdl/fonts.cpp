#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

constexpr std::array<const char*, 5> kFiles{
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
};

}  // namespace

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

std::string Fonts::MissingFile() {
    for (const char* file : kFiles) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(file, ignored)) return file;
    }
    return {};
}

TTF_Font* Fonts::Get(Face face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(face, pixelSize);
    if (const auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(kFiles[static_cast<size_t>(face)], pixelSize);
    // Light hinting: crisp at a phone window's small sizes without bending the letters.
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_[key] = font;
    return font;
}
