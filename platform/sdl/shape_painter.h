// Plain shapes: rectangles with rounded corners and soft discs. A corner is a quarter of a
// circle texture made once per radius and copied at its own size; the rest is filled, so a
// shape that grows (a progress bar) makes no new texture.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/sdl/letterbox.h"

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
    // A white disc of this radius, its edge smoothed.
    SDL_Texture* Circle(int radius);

    SDL_Renderer* renderer_;
    std::map<int, SDL_Texture*> circles_;
};
