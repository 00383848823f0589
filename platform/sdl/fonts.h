// The game's fonts: DejaVu Sans (every Polish letter) in four faces, Font Awesome for icons
// and Symbola for what players type that DejaVu lacks (emoji, most symbols), each opened once
// per pixel size it is drawn at. The regular face and the icons are needed to start; a missing
// bold or oblique face is drawn with a plainer one instead, missing symbols with the regular
// face's empty box.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;
class Log;

enum class Face { Regular, Bold, Italic, BoldItalic, Icons, Symbols };

// The file of each face, in the order of Face.
using FontFiles = std::array<std::string, 6>;

class Fonts {
public:
    // The files of the Debian packages scripts/install-deps installs.
    static const FontFiles& SystemFiles();

    // A missing optional face gets a warning in the log and a fallback face.
    explicit Fonts(Log& log, const FontFiles& files = SystemFiles());
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    // The first file the game cannot start without (the regular face, the icons) that is not
    // there, or empty when both are.
    static std::string MissingFile(const FontFiles& files = SystemFiles());
    // The face at this pixel size, opened on first use; null if it cannot be opened.
    TTF_Font* Get(Face face, int pixelSize);
    // The file drawn for this face: its own, or its fallback's when its own is missing.
    const std::string& FileOf(Face face) const { return drawn_[static_cast<size_t>(face)]; }

private:
    FontFiles drawn_;
    std::map<std::pair<Face, int>, TTF_Font*> open_;
};
