// The game's sprites as textures: picture files from the assets' sprites folder, loaded on
// first use and kept, and kept tinted in the colours they are drawn in: on the software
// renderer a copy that tints takes SDL's slow per-pixel path, several times a plain one.
#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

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
    // The sprite in the colour (its alpha ignored: leave it to the drawing), made once per
    // colour; the sprite itself for white.
    SDL_Texture* Get(const std::string& sprite, SDL_Color tint);
    // The first problem with the sprites the scene shows (a missing file, an unknown icon),
    // or empty when there is none.
    std::string Problem(const Scene& scene) const;

private:
    // Lets every tinted sprite go.
    void ForgetTinted();

    SDL_Renderer* renderer_;
    std::string folder_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // null: tried, and failed
    // Keyed by the colour (0xRRGGBB) and the name. A sprite's colour changes only now and then
    // (a pressed button), so these stay few; should they not, they are all let go.
    std::map<std::pair<uint32_t, std::string>, SDL_Texture*> tinted_;
};
