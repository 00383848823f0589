/*
 * Serves pictures from disk as textures through three lookups, each leaning on the simpler one
 * before it: the sized lookup starts from the tinted one, and the tinted one from the plain one.
 * The cache owns every texture it hands out. Plain ones last until the cache is destroyed, but a
 * tinted or sized one can be let go by a later lookup or by EndFrame, so callers should ask again
 * each frame rather than keep the pointer. EndFrame has to run once per frame, because the marks
 * it clears decide which sized copies stay.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "platform/core/icons.h"
#include "platform/core/ui.h"
#include "platform/files.h"
#include "platform/sdl/surface.h"

namespace {

// The most tinted sprites kept at once.
constexpr size_t kMostTinted = 64;
// The most pixels kept in copies at a drawn size (16 MB); past it, sprites are drawn scaled.
constexpr int64_t kMostSizedPixels = 4 << 20;

// Packs the colour as 0xRRGGBB, so {255, 128, 0} gives 0xFF8000. Alpha is left out, so one copy
// serves every opacity.
uint32_t Rgb(SDL_Color tint) {
    return uint32_t(tint.r) << 16 | uint32_t(tint.g) << 8 | tint.b;
}

// The picture with every pixel's colour multiplied by the tint, its alpha kept.
Surface Tinted(SDL_Surface* picture, SDL_Color tint) {
    Surface source(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!source) return nullptr;
    Surface tinted(
        SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!tinted) return nullptr;
    // The new surface starts fully transparent, so blending onto it would darken half-transparent
    // pixels; a plain copy keeps both colour and alpha.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    // The blit scales each channel by tint / 255: a red of 200 under a tint red of 128 comes out
    // near 100.
    SDL_SetSurfaceColorMod(source.get(), tint.r, tint.g, tint.b);
    if (SDL_BlitSurface(source.get(), nullptr, tinted.get(), nullptr) != 0) return nullptr;
    return tinted;
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    ForgetTinted();
}

// The sized copies go along with the tinted ones, even those of untinted sprites, and the pixel
// count returns to zero to match the emptied map.
void SpriteCache::ForgetTinted() {
    for (auto& [key, texture] : tinted_)
        if (texture) SDL_DestroyTexture(texture);
    tinted_.clear();
    for (auto& [key, sized] : sized_)
        if (sized.texture) SDL_DestroyTexture(sized.texture);
    sized_.clear();
    sizedPixels_ = 0;
}

std::string SpriteCache::FileOf(const std::string& sprite) const {
    return Files::Join(Files::Join(folder_, "sprites"), sprite + ".png");
}

SDL_Texture* SpriteCache::Get(const std::string& sprite) {
    if (const auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(renderer_, FileOf(sprite).c_str());
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A failed load is stored as null too, so a missing file is not looked for on every frame.
    textures_[sprite] = texture;
    return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, SDL_Color tint) {
    const uint32_t rgb = Rgb(tint);
    // Loading the plain sprite first means a file that failed once returns null here, without
    // another try for each tint.
    SDL_Texture* plain = Get(sprite);
    if (rgb == 0xFFFFFF || !plain) return plain;
    auto key = std::make_pair(rgb, sprite);
    if (const auto it = tinted_.find(key); it != tinted_.end()) return it->second;
    // Clearing happens before the new entry goes in, so the map never holds more than kMostTinted.
    if (tinted_.size() >= kMostTinted) ForgetTinted();
    // The pixels are read from the file again, since only a texture was kept of the plain sprite.
    const Surface picture(IMG_Load(FileOf(sprite).c_str()));
    const Surface tinted = picture ? Tinted(picture.get(), tint) : nullptr;
    SDL_Texture* texture = tinted ? SDL_CreateTextureFromSurface(renderer_, tinted.get()) : nullptr;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    tinted_[std::move(key)] = texture;
    return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, SDL_Color tint, int width, int height) {
    // This must come before the entry in sized_ is looked up: it may call ForgetTinted, which
    // empties that map and would leave the reference below dangling.
    SDL_Texture* own = Get(sprite, tint);
    int ownWidth = 0, ownHeight = 0;
    if (!own || SDL_QueryTexture(own, nullptr, nullptr, &ownWidth, &ownHeight) != 0 || width <= 0 ||
        height <= 0 || (width == ownWidth && height == ownHeight))
        return own;
    // EndFrame drops entries that were not drawn, so one found here was asked for earlier in this
    // frame or in the frame before. A new entry only notes the size and makes no copy yet.
    const auto [it, first] = sized_.try_emplace({Rgb(tint), sprite, width, height});
    Sized& sized = it->second;
    sized.drawn = true;
    // At 1080 x 600 a copy takes 648,000 pixels, so six fit in the 4,194,304 allowed and a seventh
    // is drawn scaled. When there is no room, tried stays false, so the copy can still be made
    // once others are let go.
    if (!first && !sized.tried && sizedPixels_ + int64_t(width) * height <= kMostSizedPixels) {
        sized.tried = true;
        sized.texture = MakeSized(sprite, tint, width, height);
        if (sized.texture) sizedPixels_ += int64_t(width) * height;
    }
    return sized.texture ? sized.texture : own;
}

SDL_Texture* SpriteCache::MakeSized(const std::string& sprite, SDL_Color tint, int width,
                                    int height) {
    const Surface picture(IMG_Load(FileOf(sprite).c_str()));
    if (!picture) return nullptr;
    // Both branches end in ARGB8888, the format of the target as well, because SDL's linear
    // stretch needs two 32-bit surfaces of one format.
    const Surface source =
        Rgb(tint) == 0xFFFFFF
            ? Surface(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0))
            : Tinted(picture.get(), tint);
    const Surface stretched(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The same linear stretch the renderer does for a scaled copy, once.
    if (!source || !stretched ||
        SDL_SoftStretchLinear(source.get(), nullptr, stretched.get(), nullptr) != 0)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, stretched.get());
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SpriteCache::EndFrame() {
    for (auto it = sized_.begin(); it != sized_.end();) {
        Sized& sized = it->second;
        // Reads the mark and clears it in one step, so an entry that stays must be asked for again
        // before the next call.
        if (std::exchange(sized.drawn, false)) {
            ++it;
            continue;
        }
        if (sized.texture) {
            int width = 0, height = 0;
            SDL_QueryTexture(sized.texture, nullptr, nullptr, &width, &height);
            // Takes off just what was added when the copy was made, since the texture has the size
            // it was asked for at.
            sizedPixels_ -= int64_t(width) * height;
            SDL_DestroyTexture(sized.texture);
        }
        it = sized_.erase(it);
    }
}

// Walks the scene depth first, parents before their children, and looks at the disk rather than
// the cache, so nothing is loaded. A std::function lets the lambda call itself.
std::string SpriteCache::Problem(const Scene& scene) const {
    std::string problem;
    const std::function<void(const GameObject&)> check = [&](const GameObject& object) {
        // Once a problem is found the remaining calls return here, so the first one is kept.
        if (!problem.empty()) return;
        if (const auto* image = object.GetComponent<Image>(); image && !image->sprite.empty()) {
            const std::string& sprite = image->sprite;
            // With an error code, a path that cannot be examined counts as missing instead of
            // throwing.
            std::error_code ignored;
            if (sprite.starts_with(kIconPrefix)) {
                if (!IconCodepoint(std::string_view(sprite).substr(kIconPrefix.size())))
                    problem = "unknown icon in " + object.Path() + ": " + sprite;
            } else if (!std::filesystem::is_regular_file(FileOf(sprite), ignored)) {
                problem = "missing asset file: " + FileOf(sprite);
            }
        }
        for (const auto& child : object.children())
            check(*child);
    };
    for (const auto& root : scene.roots())
        check(*root);
    return problem;
}
