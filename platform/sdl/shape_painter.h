// Plain shapes: rectangles with rounded corners and soft discs. A corner is a quarter of a
// circle texture made once per radius and colour and copied at its own size; the rest is
// filled, so a shape that grows (a progress bar) makes no new texture.
//
// On the software renderer a copy that tints its texture, and a blended fill, take SDL's
// general per-pixel paths (dividing every channel of every pixel), several times slower than a
// plain blended copy. So corners come in their own colour, and see-through areas are tiled from
// an opaque square of their colour, drawn at the area's opacity.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/core/letterbox.h"

class ShapePainter {
public:
    explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ShapePainter(const ShapePainter&) = delete;
    ShapePainter& operator=(const ShapePainter&) = delete;
    ~ShapePainter();

    // Fills the area with the colour, its corners rounded by radius pixels (0: square).
    void Fill(const PixelRect& area, SDL_Color color, int radius);
    // A round dot filling the area.
    void Disc(const PixelRect& area, SDL_Color color);

private:
    // A disc of this radius in the colour (its alpha ignored), its edge smoothed.
    SDL_Texture* Circle(int radius, SDL_Color color);
    // An opaque square of the colour (its alpha ignored), to tile see-through fills with.
    SDL_Texture* Tile(SDL_Color color);
    // Fills a rectangle with the colour, blended unless it is opaque.
    void FillRect(const SDL_Rect& rect, SDL_Color color);

    SDL_Renderer* renderer_;
    // Keyed by radius and colour, and by colour. A shape's colour changes only now and then (a
    // pressed button), so these stay few; should they not, they are all let go and made again.
    std::map<uint64_t, SDL_Texture*> circles_;
    std::map<uint32_t, SDL_Texture*> tiles_;
};
