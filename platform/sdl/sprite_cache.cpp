#include "platform/sdl/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "platform/files.h"
#include "platform/sdl/icons.h"
#include "platform/ui.h"

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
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
