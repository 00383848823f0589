#include "platform/sdl/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "platform/core/icons.h"
#include "platform/core/ui.h"
#include "platform/files.h"
#include "platform/sdl/surface.h"

namespace {

// The most tinted sprites kept at once.
constexpr size_t kMostTinted = 64;

// The picture with every pixel's colour multiplied by the tint, its alpha kept.
Surface Tinted(SDL_Surface* picture, SDL_Color tint) {
    Surface source(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!source) return nullptr;
    Surface tinted(
        SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!tinted) return nullptr;
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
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

void SpriteCache::ForgetTinted() {
    for (auto& [key, texture] : tinted_)
        if (texture) SDL_DestroyTexture(texture);
    tinted_.clear();
}

std::string SpriteCache::FileOf(const std::string& sprite) const {
    return Files::Join(Files::Join(folder_, "sprites"), sprite + ".png");
}

SDL_Texture* SpriteCache::Get(const std::string& sprite) {
    if (const auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(renderer_, FileOf(sprite).c_str());
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_[sprite] = texture;
    return texture;
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, SDL_Color tint) {
    const uint32_t rgb = uint32_t(tint.r) << 16 | uint32_t(tint.g) << 8 | tint.b;
    SDL_Texture* plain = Get(sprite);
    if (rgb == 0xFFFFFF || !plain) return plain;
    auto key = std::make_pair(rgb, sprite);
    if (const auto it = tinted_.find(key); it != tinted_.end()) return it->second;
    if (tinted_.size() >= kMostTinted) ForgetTinted();
    const Surface picture(IMG_Load(FileOf(sprite).c_str()));
    const Surface tinted = picture ? Tinted(picture.get(), tint) : nullptr;
    SDL_Texture* texture = tinted ? SDL_CreateTextureFromSurface(renderer_, tinted.get()) : nullptr;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    tinted_[std::move(key)] = texture;
    return texture;
}

std::string SpriteCache::Problem(const Scene& scene) const {
    std::string problem;
    const std::function<void(const GameObject&)> check = [&](const GameObject& object) {
        if (!problem.empty()) return;
        if (const auto* image = object.GetComponent<Image>(); image && !image->sprite.empty()) {
            const std::string& sprite = image->sprite;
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
