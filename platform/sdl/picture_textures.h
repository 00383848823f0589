// Device textures for the render targets that clips play into: one streaming I420 texture per
// target, uploaded when the target's picture changes and freed when it has none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class RenderTexture;
struct SDL_Renderer;
struct SDL_Texture;

class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures();

    // The texture showing the target's picture now, or null while it has none.
    SDL_Texture* Get(const RenderTexture& target);
    // Frees the textures of targets that were not drawn since the last call.
    void EndFrame();

    // How many pictures were uploaded.
    int uploads() const { return uploads_; }
    size_t size() const { return textures_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t serial = 0;
        bool drawn = true;
    };
    void Free(Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<const RenderTexture*, Entry> textures_;
    int uploads_ = 0;
};
