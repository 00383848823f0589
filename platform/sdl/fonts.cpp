#include "platform/sdl/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"

namespace {

bool IsThere(const std::string& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored);
}

size_t Index(Face face) {
    return static_cast<size_t>(face);
}

// What a missing optional face is drawn with: bold italic keeps its weight when it can.
struct Fallback {
    Face face;
    Face instead;
    const char* what;
};
constexpr Fallback kFallbacks[] = {
    {Face::Bold, Face::Regular, "bold"},
    {Face::Italic, Face::Regular, "italic"},
    {Face::BoldItalic, Face::Bold, "bold italic"},
    {Face::Symbols, Face::Regular, "symbol"},
};

}  // namespace

const FontFiles& Fonts::SystemFiles() {
    static const FontFiles files{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",                 // fonts-dejavu-core
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",            // fonts-dejavu-core
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",         // fonts-dejavu-extra
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",     // fonts-dejavu-extra
        "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",  // fonts-font-awesome
        "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",      // fonts-symbola
    };
    return files;
}

Fonts::Fonts(Log& log, const FontFiles& files) : drawn_(files) {
    // In this order, so bold italic falls back to whatever bold itself is drawn with.
    for (const Fallback& f : kFallbacks) {
        if (IsThere(files[Index(f.face)])) continue;
        drawn_[Index(f.face)] = drawn_[Index(f.instead)];
        log.Warning("missing font file: " + files[Index(f.face)] + "; " + f.what +
                    " text is drawn with " + drawn_[Index(f.face)] +
                    " (scripts/install-deps installs it)");
    }
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

std::string Fonts::MissingFile(const FontFiles& files) {
    for (const Face face : {Face::Regular, Face::Icons})
        if (!IsThere(files[Index(face)])) return files[Index(face)];
    return {};
}

TTF_Font* Fonts::Get(Face face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(face, pixelSize);
    if (const auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FileOf(face).c_str(), pixelSize);
    // Light hinting: crisp at a phone window's small sizes without bending the letters.
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_[key] = font;
    return font;
}
