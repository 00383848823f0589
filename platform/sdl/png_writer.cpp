#include "platform/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

std::string WritePng(const RgbImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 3)
        return "no picture to write";
    // SDL only reads the pixels through the surface; the const_cast never leads to a write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 24, image.width * 3,
        SDL_PIXELFORMAT_RGB24);
    if (!surface) return SDL_GetError();
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written ? std::string() : "cannot write " + path + ": " + IMG_GetError();
}
