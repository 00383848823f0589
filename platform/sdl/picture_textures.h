// Device textures for the render targets that clips play into: one streaming texture per
// target, uploaded when the target's picture changes and freed when it has none. The size a
// picture is drawn at, when larger than the target's, goes back to the clip's decoder, which
// makes its next pictures at that size, so they are copied pixel for pixel. A picture of another
// size (before the decoder follows, or while the drawn size changes) gets a copy at the drawn size,
// scaled once per picture: a clip shows its picture for two frames or more, and a blit at the drawn
// size costs far less than scaling while blitting.
//
// Converting a picture into the window's pixel format is a pass over a few megabytes of memory
// (3 ms for a full 1080 x 1920 screen's clip). Once a target has a texture, its next pictures
// convert on a thread beside the frame loop, into a second texture, while the frame draws the
// picture before; the new one shows from the next frame on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/sdl/side_thread.h"
#include "platform/video.h"

struct SDL_Renderer;
struct SDL_Texture;

class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer);
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures();

    // A texture showing the target's picture at width x height pixels, or null while it has
    // none. Scaling it draws into a texture of its own: the caller's render target is kept, but
    // its clip rectangle must be set again. A new picture that converts beside the frame shows
    // after the next EndFrame; this frame draws the one before.
    SDL_Texture* Get(const RenderTexture& target, int width, int height);
    // Waits for the pictures converting beside the frame, which show from the next frame on.
    // Then frees the textures of targets that were not drawn since the last call, and lets
    // their decoders go back to their own size.
    void EndFrame();

    // How many pictures were uploaded.
    int uploads() const { return uploads_; }
    // How many pictures were scaled to their drawn size on the frame loop.
    int scalings() const { return scalings_; }
    size_t size() const { return textures_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint32_t format = 0;
        uint64_t serial = 0;
        SDL_Texture* scaled = nullptr;  // the picture at its drawn size
        int scaledWidth = 0;
        int scaledHeight = 0;
        uint64_t scaledSerial = 0;
        int lastWidth = 0;  // the size it was drawn at the time before
        int lastHeight = 0;
        std::shared_ptr<DrawnSize> asked;  // told the size it is drawn at
        bool drawn = true;
        SDL_Texture* next = nullptr;  // locked while the next picture converts into it
        Picture copy;                 // the next picture, as it converts
        uint64_t nextSerial = 0;
        bool converting = false;
    };
    void Free(Entry& entry);
    // Converts the packed picture into the texture, here and now.
    static bool Convert(const Picture& picture, uint32_t format, SDL_Texture* texture);
    // Starts converting the target's new picture into the entry's next texture beside the
    // frame; false if it cannot, and the caller converts it itself.
    bool ConvertBeside(Entry& entry, const RenderTexture& target);
    // Waits for the entry's picture converting beside the frame, and leaves it unshown.
    void DropConverting(Entry& entry);
    // Shows the pictures converted beside the frame.
    void FinishConverting();
    // The picture's own texture, uploaded if it changed; null while there is none.
    SDL_Texture* Upload(Entry& entry, const RenderTexture& target);
    // The entry's picture at this size, scaled again only when the picture or size changed.
    SDL_Texture* Scaled(Entry& entry, int width, int height);
    // Tells the picture's decoder the size it is drawn at, once that size holds.
    void AskForDrawnSize(Entry& entry, const RenderTexture& target, int width, int height);

    SDL_Renderer* renderer_;
    uint32_t packedFormat_;  // the texture format of pictures with packed planes
    std::unordered_map<const RenderTexture*, Entry> textures_;
    std::unique_ptr<SideThread> side_;  // null when no thread could be started
    int uploads_ = 0;
    int scalings_ = 0;
};
