// Device textures for the render targets that clips play into, uploaded when the target's
// picture changes and freed when it has none. The size a picture is drawn at, when larger than
// the target's, goes back to the clip's decoder, which makes its next pictures at that size, so
// they are copied pixel for pixel. A picture drawn at another size (before the decoder follows,
// in a window smaller than the clip, while the drawn size changes) is converted and scaled into
// a texture at the drawn size once per picture: a clip shows its picture for two frames or
// more, and a blit at the drawn size costs far less than scaling while blitting.
//
// Converting a picture into the window's pixel format is a pass over a few megabytes of memory
// (3 ms for a full 1080 x 1920 screen's clip), and scaling it is another. Once a target shows a
// picture at a size, its next pictures at that size convert (and scale) on a thread beside the
// frame loop, into a second texture, from the target's own planes (it tells us before it lets
// them go, and waits for the conversion then) or a packed copy of a decoder's lent frame. The
// conversion has the wait for the next frame; the new picture shows from the next frame on.
#pragma once

#include <SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/base/side_thread.h"
#include "platform/sdl/surface.h"
#include "platform/video.h"

struct SDL_Renderer;
struct SDL_Texture;

class PictureTextures final : private PictureReader {
public:
    explicit PictureTextures(SDL_Renderer* renderer);
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;
    ~PictureTextures();

    // Shows the pictures that converted beside the frame before; called as a frame begins.
    void BeginFrame();
    // A texture showing the target's picture at width x height pixels, or null while it has
    // none. A new picture that converts beside the frame shows from the next BeginFrame on;
    // this frame draws the one before.
    SDL_Texture* Get(const RenderTexture& target, int width, int height);
    // Called once the frame is presented: frees the textures of targets that were not drawn
    // since the last call, lets their decoders go back to their own size, and starts the
    // conversions the frame asked for.
    void EndFrame();

    // How many pictures were taken in, on the frame loop or beside it.
    int uploads() const { return uploads_; }
    // How many pictures were scaled to their drawn size on the frame loop.
    int scalings() const { return scalings_; }
    // How many pictures were converted (and scaled, if need be) beside the frame loop.
    int convertedBeside() const { return convertedBeside_; }
    size_t size() const { return textures_.size(); }

private:
    // A texture showing one picture at one size.
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t serial = 0;  // the picture it shows; 0 for none
    };
    struct Entry {
        Layer own;                 // the picture at its own size, when drawn at that size
        Layer scaled;              // the picture at the size it is drawn at, when that is another
        Surface converted;         // the picture in the window's format at its own size, to scale
        uint64_t takenSerial = 0;  // the last picture taken in
        int lastWidth = 0;         // the size it was drawn at the time before
        int lastHeight = 0;
        std::shared_ptr<DrawnSize> asked;  // told the size it is drawn at
        bool drawn = true;
        // While converting, the next picture goes into next beside the frame, from copy, and
        // then takes the place of own's or scaled's texture.
        bool converting = false;
        bool nextScaled = false;
        bool nextFilled = false;    // set beside the frame, read once it was waited for
        std::function<void()> job;  // the conversion, until started
        Layer next;
        Surface nextPixels;                      // the locked next texture, to scale into
        Picture copy;                            // a lent next picture's planes, packed
        const RenderTexture* reading = nullptr;  // whose own planes the next picture is read from
    };
    void Free(Entry& entry);
    // The texture for pictures at this size: made when missing or of another size.
    bool Fit(Layer& layer, int width, int height);
    // The surface the picture converts into before it is scaled: made when missing or of
    // another size.
    bool FitConverted(Entry& entry, const Picture& picture);
    // Converts (and scales) the picture into the layer, here and now.
    bool Fill(Entry& entry, Layer& layer, const Picture& picture, uint64_t serial);
    // Starts converting the picture into the entry's next texture beside the frame, to take
    // the layer's place; false if it cannot, and the caller converts it itself.
    bool ConvertBeside(Entry& entry, bool scaled, const RenderTexture& target);
    // Converts the target's picture now, or waits for it, before the target lets it go.
    void FinishReading(const RenderTexture& target) override;
    // Hands the conversions asked for to the side thread.
    void StartConverting();
    // Waits for the entry's picture converting beside the frame, and leaves it unshown.
    void DropConverting(Entry& entry);
    // Tells the picture's decoder the size it is drawn at, once that size holds.
    void AskForDrawnSize(Entry& entry, const RenderTexture& target, int width, int height);
    // Counts the picture as taken in, once.
    void Take(Entry& entry, uint64_t serial);

    SDL_Renderer* renderer_;
    uint32_t format_;  // the pixel format of every texture: the window's, where the renderer has it
    std::unordered_map<const RenderTexture*, Entry> textures_;
    SideThread side_;
    int uploads_ = 0;
    int scalings_ = 0;
    int convertedBeside_ = 0;
};
