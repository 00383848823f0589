// The game's fonts: DejaVu Sans (every Polish letter) in four faces and Font Awesome for
// icons, each opened once per pixel size it is drawn at.
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

enum class Face { Regular, Bold, Italic, BoldItalic, Icons };

class Fonts {
public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();

    // The first font file that is not there, or empty when all are.
    static std::string MissingFile();
    // The face at this pixel size, opened on first use; null if it cannot be opened.
    TTF_Font* Get(Face face, int pixelSize);

private:
    std::map<std::pair<Face, int>, TTF_Font*> open_;
};
