#include "platform/sdl/picture_textures.h"

#include <SDL.h>

#include "platform/video.h"

PictureTextures::~PictureTextures() {
    for (auto& [target, entry] : textures_)
        Free(entry);
}

void PictureTextures::Free(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

SDL_Texture* PictureTextures::Get(const RenderTexture& target) {
    Entry& entry = textures_[&target];
    entry.drawn = true;
    const Picture* picture = target.picture();
    if (!picture) {
        Free(entry);
        return nullptr;
    }
    const int chromaWidth = (picture->width + 1) / 2;
    const int chromaHeight = (picture->height + 1) / 2;
    const size_t bytes =
        size_t(picture->width) * picture->height + 2 * size_t(chromaWidth) * chromaHeight;
    if (picture->planes.size() < bytes)
        return nullptr;  // a short picture is never read past its end
    if (entry.texture && entry.serial == target.serial()) return entry.texture;
    if (entry.texture && (entry.width != picture->width || entry.height != picture->height))
        Free(entry);
    if (!entry.texture) {
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                              picture->width, picture->height);
        if (!entry.texture) return nullptr;
        entry.width = picture->width;
        entry.height = picture->height;
    }
    // The planes are packed without padding: Y, then U and V at half size, rounded up.
    const uint8_t* y = picture->planes.data();
    const uint8_t* u = y + picture->width * picture->height;
    const uint8_t* v = u + chromaWidth * chromaHeight;
    SDL_UpdateYUVTexture(entry.texture, nullptr, y, picture->width, u, chromaWidth, v, chromaWidth);
    entry.serial = target.serial();
    ++uploads_;
    return entry.texture;
}

void PictureTextures::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.drawn) {
            Free(it->second);
            it = textures_.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}
