#include "platform/sdl/picture_textures.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

#include "platform/video.h"

// The format packed pictures are kept in: I420 where the renderer draws it itself, otherwise the
// window's own RGB when the renderer has it (a plain copy when drawn), else the renderer's first.
// Converting into the texture in one pass spares the copy of the planes SDL would keep for an
// I420 texture it cannot draw, and a second pass over them.
static uint32_t PackedFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
        return SDL_PIXELFORMAT_IYUV;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const uint32_t windowFormat = window ? SDL_GetWindowPixelFormat(window) : 0;
    const auto* formats = info.texture_formats;
    const auto* end = formats + info.num_texture_formats;
    if (std::find(formats, end, SDL_PIXELFORMAT_IYUV) != end) return SDL_PIXELFORMAT_IYUV;
    if (std::find(formats, end, windowFormat) != end && !SDL_ISPIXELFORMAT_FOURCC(windowFormat) &&
        SDL_BYTESPERPIXEL(windowFormat) == 4)
        return windowFormat;
    return formats[0];
}

PictureTextures::PictureTextures(SDL_Renderer* renderer)
    : renderer_(renderer), packedFormat_(PackedFormat(renderer)) {
    try {
        side_ = std::make_unique<SideThread>();
    } catch (const std::system_error&) {
        // No thread to spare: pictures convert on the frame loop.
    }
}

PictureTextures::~PictureTextures() {
    for (auto& [target, entry] : textures_)
        Free(entry);
}

void PictureTextures::Free(Entry& entry) {
    DropConverting(entry);
    for (SDL_Texture** texture : {&entry.texture, &entry.scaled, &entry.next}) {
        if (*texture) SDL_DestroyTexture(*texture);
        *texture = nullptr;
    }
    entry.serial = 0;  // no picture shown
}

SDL_Texture* PictureTextures::Get(const RenderTexture& target, int width, int height) {
    Entry& entry = textures_[&target];
    entry.drawn = true;
    if (!Upload(entry, target) || width <= 0 || height <= 0) return nullptr;
    AskForDrawnSize(entry, target, width, height);
    if (entry.width == width && entry.height == height) {
        // Made at the size it is drawn at: copied as it is, and no scaled copy is kept.
        if (entry.scaled) SDL_DestroyTexture(entry.scaled);
        entry.scaled = nullptr;
        return entry.texture;
    }
    return Scaled(entry, width, height);
}

void PictureTextures::AskForDrawnSize(Entry& entry, const RenderTexture& target, int width,
                                      int height) {
    // Asked only once drawn twice running at one size, so that a card popping or a window
    // being dragged larger does not send the decoder after every size on the way.
    const bool steady = entry.lastWidth == width && entry.lastHeight == height;
    entry.lastWidth = width;
    entry.lastHeight = height;
    const Picture& picture = *target.picture();
    if (!steady || !picture.drawnSize) return;
    // Never smaller than the target: a screenshot at the full screen's size (a share from a
    // small window) finds as much detail in the picture as ever. 0 x 0 is the target's size.
    const bool larger = width >= target.width() && height >= target.height();
    const int wantedWidth = larger ? width : 0, wantedHeight = larger ? height : 0;
    int askedWidth = 0, askedHeight = 0;
    picture.drawnSize->Get(askedWidth, askedHeight);
    if (askedWidth != wantedWidth || askedHeight != wantedHeight)
        picture.drawnSize->Set(wantedWidth, wantedHeight);
    entry.asked = picture.drawnSize;
}

SDL_Texture* PictureTextures::Scaled(Entry& entry, int width, int height) {
    if (entry.scaled && entry.scaledSerial == entry.serial && entry.scaledWidth == width &&
        entry.scaledHeight == height)
        return entry.scaled;
    if (entry.scaled && (entry.scaledWidth != width || entry.scaledHeight != height)) {
        SDL_DestroyTexture(entry.scaled);
        entry.scaled = nullptr;
    }
    if (!entry.scaled) {
        entry.scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
        if (!entry.scaled) return entry.texture;  // drawn scaled while blitting, as before
        // Opaque like the picture it copies.
        SDL_SetTextureBlendMode(entry.scaled, SDL_BLENDMODE_NONE);
        entry.scaledWidth = width;
        entry.scaledHeight = height;
    }
    SDL_Texture* shown = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, entry.scaled) == 0) {
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, 255);
        SDL_RenderCopy(renderer_, entry.texture, nullptr, nullptr);
    }
    SDL_SetRenderTarget(renderer_, shown);
    entry.scaledSerial = entry.serial;
    ++scalings_;
    return entry.scaled;
}

SDL_Texture* PictureTextures::Upload(Entry& entry, const RenderTexture& target) {
    const Picture* picture = target.picture();
    if (!picture) {
        Free(entry);
        return nullptr;
    }
    const Picture::Planes planes = picture->View();
    if (!planes.data[0]) return nullptr;  // a short picture is never read past its end
    if (entry.texture && entry.serial == target.serial()) return entry.texture;
    if (entry.converting && entry.nextSerial == target.serial()) return entry.texture;
    // Packed planes convert straight into the window's format; lent ones, with their own
    // pitches, go through an I420 texture as SDL converts it.
    const uint32_t format = picture->lent ? uint32_t(SDL_PIXELFORMAT_IYUV) : packedFormat_;
    if (entry.texture && (entry.width != picture->width || entry.height != picture->height ||
                          entry.format != format))
        Free(entry);  // the scaled copy goes too: its serial would match the new picture's
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING,
                                          picture->width, picture->height);
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);  // a picture is opaque
        entry.width = picture->width;
        entry.height = picture->height;
        entry.format = format;
    }
    if (format == SDL_PIXELFORMAT_IYUV) {
        SDL_UpdateYUVTexture(entry.texture, nullptr, planes.data[0], planes.pitches[0],
                             planes.data[1], planes.pitches[1], planes.data[2], planes.pitches[2]);
    } else if (entry.serial != 0 && ConvertBeside(entry, target)) {
        // The texture shows a picture already: it goes on showing it while the new one
        // converts.
        ++uploads_;
        return entry.texture;  // the picture before, this frame
    } else if (!Convert(*picture, format, entry.texture)) {
        return nullptr;
    }
    entry.serial = target.serial();
    ++uploads_;
    return entry.texture;
}

// Converts the packed picture into pixels of the format; safe on any thread.
static void ConvertInto(const Picture& picture, uint32_t format, void* pixels, int pitch) {
    const Picture::Planes planes = picture.View();
    SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_IYUV, planes.data[0],
                      planes.pitches[0], format, pixels, pitch);
}

bool PictureTextures::Convert(const Picture& picture, uint32_t format, SDL_Texture* texture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    ConvertInto(picture, format, pixels, pitch);
    SDL_UnlockTexture(texture);
    return true;
}

bool PictureTextures::ConvertBeside(Entry& entry, const RenderTexture& target) {
    if (!side_) return false;
    // Another picture came before the last one showed: that one is of no more use.
    DropConverting(entry);
    if (!entry.next) {
        entry.next = SDL_CreateTexture(renderer_, entry.format, SDL_TEXTUREACCESS_STREAMING,
                                       entry.width, entry.height);
        if (!entry.next) return false;
        SDL_SetTextureBlendMode(entry.next, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.next, nullptr, &pixels, &pitch) != 0) return false;
    // A copy of its own: the game may let the target's picture go once the frame is drawn
    // (a card destroyed at the frame's end), before the conversion is done.
    const Picture& picture = *target.picture();
    entry.copy.width = picture.width;
    entry.copy.height = picture.height;
    entry.copy.planes.assign(picture.planes.begin(), picture.planes.end());
    side_->Start([&copy = entry.copy, format = entry.format, pixels, pitch] {
        ConvertInto(copy, format, pixels, pitch);
    });
    entry.converting = true;
    entry.nextSerial = target.serial();
    return true;
}

void PictureTextures::DropConverting(Entry& entry) {
    if (!entry.converting) return;
    side_->Wait();
    SDL_UnlockTexture(entry.next);
    entry.converting = false;
}

void PictureTextures::FinishConverting() {
    bool waited = false;
    for (auto& [target, entry] : textures_) {
        if (!entry.converting) continue;
        if (!waited) side_->Wait();
        waited = true;
        SDL_UnlockTexture(entry.next);
        std::swap(entry.texture, entry.next);
        entry.serial = entry.nextSerial;
        entry.converting = false;
    }
}

void PictureTextures::EndFrame() {
    FinishConverting();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.drawn) {
            // A clip off screen goes back to its own size: a neighbour card's clip keeps
            // playing, and scaling pictures nobody sees would only take time from the frame.
            if (it->second.asked) it->second.asked->Set(0, 0);
            Free(it->second);
            it = textures_.erase(it);
        } else {
            it->second.drawn = false;
            ++it;
        }
    }
}
