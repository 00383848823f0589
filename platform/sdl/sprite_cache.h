// The game's sprites as textures: picture files from the assets' sprites folder, loaded on
// first use and kept.
#pragma once

#include <string>
#include <unordered_map>

class Scene;
struct SDL_Renderer;
struct SDL_Texture;

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string folder)
        : renderer_(renderer), folder_(std::move(folder)) {}
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The file a sprite name comes from.
    std::string FileOf(const std::string& sprite) const;
    // The sprite's texture, or null when its file cannot be loaded (tried once).
    SDL_Texture* Get(const std::string& sprite);
    // The first problem with the sprites the scene shows (a missing file, an unknown icon),
    // or empty when there is none.
    std::string Problem(const Scene& scene) const;

private:
    SDL_Renderer* renderer_;
    std::string folder_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // null: tried, and failed
};
