#include "platform/sdl/picture_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/video.h"

static bool IsPlainRgb32(uint32_t format) {
    return !SDL_ISPIXELFORMAT_FOURCC(format) && SDL_BYTESPERPIXEL(format) == 4;
}

// The window's own format when the renderer has it, so that a picture drawn is a plain copy;
// else the renderer's first four-byte RGB format. Pictures are scaled in memory, which takes
// one such format for both sides.
static uint32_t TextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const uint32_t windowFormat = window ? SDL_GetWindowPixelFormat(window) : 0;
    const auto* formats = info.texture_formats;
    const auto* end = formats + info.num_texture_formats;
    if (IsPlainRgb32(windowFormat) && std::find(formats, end, windowFormat) != end)
        return windowFormat;
    const auto* rgb = std::find_if(formats, end, IsPlainRgb32);
    return rgb != end ? *rgb : uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

// The picture's planes, packed one after the other as I420 is, into a picture of its own.
static void Pack(const Picture& picture, Picture& into) {
    const Picture::Planes planes = picture.View();
    const int chromaWidth = (picture.width + 1) / 2, chromaHeight = (picture.height + 1) / 2;
    const int widths[3] = {picture.width, chromaWidth, chromaWidth};
    const int heights[3] = {picture.height, chromaHeight, chromaHeight};
    into.width = picture.width;
    into.height = picture.height;
    into.planes.resize(size_t(picture.width) * picture.height +
                       2 * size_t(chromaWidth) * chromaHeight);
    uint8_t* out = into.planes.data();
    for (int plane = 0; plane < 3; ++plane) {
        for (int y = 0; y < heights[plane]; ++y, out += widths[plane])
            std::memcpy(out, planes.data[plane] + size_t(y) * planes.pitches[plane], widths[plane]);
    }
}

// Converts the packed picture into pixels of the format; safe on any thread.
static void ConvertInto(const Picture& packed, uint32_t format, void* pixels, int pitch) {
    const Picture::Planes planes = packed.View();
    SDL_ConvertPixels(packed.width, packed.height, SDL_PIXELFORMAT_IYUV, planes.data[0],
                      planes.pitches[0], format, pixels, pitch);
}

// Converts the packed picture into converted, at its own size, and scales that into into;
// safe on any thread while no other touches the two surfaces.
static bool ScaleInto(const Picture& packed, SDL_Surface* converted, SDL_Surface* into) {
    ConvertInto(packed, converted->format->format, converted->pixels, converted->pitch);
    return SDL_SoftStretchLinear(converted, nullptr, into, nullptr) == 0;
}

// The locked pixels of a texture of the format, as a surface to scale into.
static Surface LockedSurface(void* pixels, int pitch, int width, int height, uint32_t format) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format));
}

PictureTextures::PictureTextures(SDL_Renderer* renderer)
    : renderer_(renderer), format_(TextureFormat(renderer)) {}

PictureTextures::~PictureTextures() {
    for (auto& [target, entry] : textures_)
        Free(entry);
}

void PictureTextures::Free(Entry& entry) {
    DropConverting(entry);
    for (Layer* layer : {&entry.own, &entry.scaled, &entry.next}) {
        if (layer->texture) SDL_DestroyTexture(layer->texture);
        *layer = {};
    }
    entry.converted.reset();
}

bool PictureTextures::Fit(Layer& layer, int width, int height) {
    if (layer.texture && layer.width == width && layer.height == height) return true;
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = {};
    layer.texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!layer.texture) return false;
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);  // a picture is opaque
    layer.width = width;
    layer.height = height;
    return true;
}

void PictureTextures::BeginFrame() {
    StartConverting();  // any the frame before left unstarted (drawn with no EndFrame since)
    for (auto& [target, entry] : textures_) {
        if (!entry.converting) continue;
        DropConverting(entry);            // the first waits for them all
        if (!entry.nextFilled) continue;  // the picture before stays
        Layer& layer = entry.nextScaled ? entry.scaled : entry.own;
        std::swap(layer.texture, entry.next.texture);
        layer.serial = entry.next.serial;
    }
}

SDL_Texture* PictureTextures::Get(const RenderTexture& target, int width, int height) {
    Entry& entry = textures_[&target];
    entry.drawn = true;
    const Picture* picture = target.picture();
    if (!picture) {
        Free(entry);
        return nullptr;
    }
    // A short picture is never read past its end.
    if (!picture->View().data[0] || width <= 0 || height <= 0) return nullptr;
    AskForDrawnSize(entry, target, width, height);
    const uint64_t serial = target.serial();
    const bool scaled = picture->width != width || picture->height != height;
    Layer& layer = scaled ? entry.scaled : entry.own;
    const bool fits = layer.texture && layer.width == width && layer.height == height;
    if (fits && layer.serial == serial) return layer.texture;
    if (fits && entry.converting && entry.nextScaled == scaled && entry.next.serial == serial)
        return layer.texture;  // the picture before, until it has converted
    // The layer shows a picture already: it goes on showing it while the new one converts.
    if (fits && layer.serial != 0 && ConvertBeside(entry, scaled, target)) return layer.texture;
    DropConverting(entry);
    if (!Fit(layer, width, height) || !Fill(entry, layer, *picture, serial)) return nullptr;
    // Only the layer drawn is kept.
    Layer& other = scaled ? entry.own : entry.scaled;
    if (other.texture) SDL_DestroyTexture(other.texture);
    other = {};
    return layer.texture;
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

void PictureTextures::Take(Entry& entry, uint64_t serial) {
    if (entry.takenSerial == serial) return;
    entry.takenSerial = serial;
    ++uploads_;
}

bool PictureTextures::FitConverted(Entry& entry, const Picture& picture) {
    SDL_Surface* converted = entry.converted.get();
    if (converted && converted->w == picture.width && converted->h == picture.height) return true;
    entry.converted.reset(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, format_));
    return entry.converted != nullptr;
}

bool PictureTextures::Fill(Entry& entry, Layer& layer, const Picture& picture, uint64_t serial) {
    const bool scaled = &layer == &entry.scaled;
    if (scaled && !FitConverted(entry, picture)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(layer.texture, nullptr, &pixels, &pitch) != 0) return false;
    // A decoder's own frame has rows of its own pitch; the conversion reads packed planes.
    const Picture* packed = &picture;
    if (picture.lent) {
        Pack(picture, entry.copy);
        packed = &entry.copy;
    }
    bool filled = true;
    if (scaled) {
        const Surface into = LockedSurface(pixels, pitch, layer.width, layer.height, format_);
        filled = into && ScaleInto(*packed, entry.converted.get(), into.get());
        scalings_ += filled;
    } else {
        ConvertInto(*packed, format_, pixels, pitch);
    }
    SDL_UnlockTexture(layer.texture);
    if (!filled) return false;
    layer.serial = serial;
    Take(entry, serial);
    return true;
}

bool PictureTextures::ConvertBeside(Entry& entry, bool scaled, const RenderTexture& target) {
    const Picture& picture = *target.picture();
    // Another picture came before the last one showed: that one is of no more use.
    DropConverting(entry);
    const Layer& layer = scaled ? entry.scaled : entry.own;
    if (!Fit(entry.next, layer.width, layer.height)) return false;
    if (scaled && !FitConverted(entry, picture)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.next.texture, nullptr, &pixels, &pitch) != 0) return false;
    if (scaled) {
        entry.nextPixels = LockedSurface(pixels, pitch, layer.width, layer.height, format_);
        if (!entry.nextPixels) {
            SDL_UnlockTexture(entry.next.texture);
            return false;
        }
    }
    // The target's own planes are read where they are: it tells us before it lets them go (a
    // card destroyed at the frame's end, the next picture shown). A decoder's lent frame, with
    // rows of its own pitch, is copied out packed, and goes back to the decoder.
    const Picture* source = &picture;
    if (picture.lent) {
        Pack(picture, entry.copy);
        source = &entry.copy;
    } else {
        target.ReadBeside(this);
        entry.reading = &target;
    }
    entry.nextFilled = false;
    // Started once the frame is presented: the conversion then has the wait for the next
    // frame, not a share of the cores the frame is drawn on.
    if (scaled) {
        entry.job = [source, converted = entry.converted.get(), into = entry.nextPixels.get(),
                     &filled = entry.nextFilled] { filled = ScaleInto(*source, converted, into); };
    } else {
        entry.job = [source, format = format_, pixels, pitch, &filled = entry.nextFilled] {
            ConvertInto(*source, format, pixels, pitch);
            filled = true;
        };
    }
    entry.converting = true;
    entry.nextScaled = scaled;
    entry.next.serial = target.serial();
    Take(entry, target.serial());
    ++convertedBeside_;
    return true;
}

void PictureTextures::StartConverting() {
    for (auto& [target, entry] : textures_) {
        if (entry.job) side_.Start(std::move(entry.job));
        entry.job = nullptr;
    }
}

void PictureTextures::FinishReading(const RenderTexture& target) {
    const auto found = textures_.find(&target);
    if (found == textures_.end() || !found->second.converting) return;
    Entry& entry = found->second;
    // Converted now, or waited for: the picture still shows from the next frame on.
    if (entry.job)
        std::exchange(entry.job, nullptr)();
    else
        side_.Wait();
    entry.reading = nullptr;
}

void PictureTextures::DropConverting(Entry& entry) {
    if (entry.reading) entry.reading->ReadBeside(nullptr);
    entry.reading = nullptr;
    if (!entry.converting) return;
    if (entry.job)
        entry.job = nullptr;  // never started
    else
        side_.Wait();
    entry.nextPixels.reset();
    SDL_UnlockTexture(entry.next.texture);
    entry.converting = false;
}

void PictureTextures::EndFrame() {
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
    StartConverting();
}
