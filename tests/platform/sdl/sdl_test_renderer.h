// An SDL software renderer drawing into a plain surface, with fonts started: enough for the
// drawing code, with no window or display.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

class SurfaceRenderer {
public:
    SurfaceRenderer(int width = 400, int height = 200) {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SurfaceRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};
