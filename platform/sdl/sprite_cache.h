// The game's sprites as textures: picture files from the assets' sprites folder, loaded on
// first use and kept, and kept tinted in the colours they are drawn in: on the software
// renderer a copy that tints takes SDL's slow per-pixel path, several times a plain one.
// A sprite drawn at another size than its own is kept at that size too, while it is drawn at
// it: the software renderer's scaled copy makes, clears and fills a picture of the drawn size
// on every frame (a card's shade, 4 x 64 pixels over 1080 x 600, is 2.6 MB a frame).
#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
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
    // The sprite in the colour at width x height pixels: a copy made at that size once the
    // sprite is drawn at it two frames running (a sprite that grows or pops makes none), else
    // the sprite itself, to be drawn scaled.
    SDL_Texture* Get(const std::string& sprite, SDL_Color tint, int width, int height);
    // Lets go of the copies at a size that were not drawn since the last call; once per frame.
    void EndFrame();
    // How many copies at a drawn size are kept.
    size_t sizedCount() const { return sized_.size(); }
    // The first problem with the sprites the scene shows (a missing file, an unknown icon),
    // or empty when there is none.
    std::string Problem(const Scene& scene) const;

private:
    // Lets every tinted sprite go, and every copy at a drawn size.
    void ForgetTinted();
    // The sprite in the colour, stretched to width x height; null if it cannot be made.
    SDL_Texture* MakeSized(const std::string& sprite, SDL_Color tint, int width, int height);

    struct Sized {
        SDL_Texture* texture = nullptr;  // null until drawn at its size a second frame
        bool tried = false;              // made, or found that it cannot be
        bool drawn = true;               // since the last EndFrame
    };

    SDL_Renderer* renderer_;
    std::string folder_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // null: tried, and failed
    // Keyed by the colour (0xRRGGBB) and the name. A sprite's colour changes only now and then
    // (a pressed button), so these stay few; should they not, they are all let go.
    std::map<std::pair<uint32_t, std::string>, SDL_Texture*> tinted_;
    // Keyed by the colour, the name and the size drawn at.
    std::map<std::tuple<uint32_t, std::string, int, int>, Sized> sized_;
    int64_t sizedPixels_ = 0;  // in the copies kept
};
