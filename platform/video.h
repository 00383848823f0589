// Clip playback: a VideoPlayer plays a clip address (a file path) into a RenderTexture, which
// a RawImage shows. Decoding belongs to the backend (ClipService); the player only pumps it on
// the frame loop, so game code never waits for a decoder.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

// Where whoever draws a clip's pictures tells the clip's decoder the size in pixels they are
// drawn at, so that its next pictures come at that size and need no scaling when drawn. Written
// on the frame loop and read by a decoder's worker thread.
class DrawnSize {
public:
    // Asks for pictures of width x height from now on.
    void Set(int width, int height) {
        packed_.store(uint64_t(uint32_t(width)) << 32 | uint32_t(height),
                      std::memory_order_relaxed);
    }
    // The size asked for last (both sides as one Set left them), or 0 x 0 while nobody asked.
    void Get(int& width, int& height) const {
        const uint64_t packed = packed_.load(std::memory_order_relaxed);
        width = int(packed >> 32);
        height = int(packed & 0xffffffffu);
    }

private:
    std::atomic<uint64_t> packed_ = 0;
};

// One decoded picture in I420: Y (width x height), U and V (each (width + 1) / 2 x
// (height + 1) / 2). Its pixels are its own, packed without padding in planes, or lent by the
// decoder that made them, which then reuses that memory only once every picture lending it is
// gone: a picture at the clip's own size needs no copy of its own.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> planes;
    // Set on the pictures of a decoder that can make them at the size they are drawn at.
    std::shared_ptr<DrawnSize> drawnSize = nullptr;
    // While set, the pixels are the decoder's, at lentPlanes with lentPitches (planes unused).
    std::shared_ptr<const void> lent = nullptr;
    std::array<const uint8_t*, 3> lentPlanes{};
    std::array<int, 3> lentPitches{};

    struct Planes {
        std::array<const uint8_t*, 3> data{};  // Y, U, V; all null when there are no pixels
        std::array<int, 3> pitches{};
    };
    // Where the Y, U and V rows are, whoever holds them; none when planes is too short.
    Planes View() const;
    // Hands lent pixels back to their decoder (the picture then shows nothing until written).
    void GiveBack();
};

// Inline: the window program's clip module uses them too.
inline Picture::Planes Picture::View() const {
    if (lent) return {lentPlanes, lentPitches};
    const int chromaWidth = (width + 1) / 2;
    const size_t luma = size_t(width) * height;
    const size_t chroma = size_t(chromaWidth) * ((height + 1) / 2);
    if (width <= 0 || height <= 0 || planes.size() < luma + 2 * chroma) return {};
    const uint8_t* y = planes.data();
    return {{y, y + luma, y + luma + chroma}, {width, chromaWidth, chromaWidth}};
}

inline void Picture::GiveBack() {
    lent = nullptr;
    lentPlanes = {};
    lentPitches = {};
}

class RenderTexture;

// Something that goes on reading a target's picture after the frame that drew it (the window
// converting it beside the frame). The target tells it before its picture changes or goes, and
// it is done with the pixels when that call returns.
class PictureReader {
public:
    virtual void FinishReading(const RenderTexture& target) = 0;

protected:
    ~PictureReader() = default;
};

// The picture a clip plays into. It holds memory only while it has something to show; the
// window backend keeps a device texture per target and uploads when the serial changes.
class RenderTexture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture() { TellReader(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture shown now, or null while there is none.
    const Picture* picture() const { return picture_.width > 0 ? &picture_ : nullptr; }
    // Changes with every new picture and when the memory is let go.
    uint64_t serial() const { return serial_; }

    // Takes the picture's memory (the caller gets the old buffer back to reuse).
    void Show(Picture& picture);
    // Lets the picture's memory go.
    void Release();
    // The reader to tell before the picture changes or goes (one at a time; null for none).
    void ReadBeside(PictureReader* reader) const { reader_ = reader; }

private:
    void TellReader();

    int width_;
    int height_;
    Picture picture_;
    uint64_t serial_ = 0;
    mutable PictureReader* reader_ = nullptr;
};

// Decodes one clip, looping. Implementations may decode ahead on their own thread.
class ClipDecoder {
public:
    virtual ~ClipDecoder() = default;
    // The picture due at this many seconds into the clip (wrapping past its end), written into
    // out; false when no new picture is due or the clip cannot be decoded.
    virtual bool PictureAt(double clipSeconds, Picture& out) = 0;
    // Set once the clip is found to be missing or undecodable; says why.
    virtual const std::string& error() const = 0;
};

// Opens clips for the backend. The headless one opens nothing and shows nothing.
class ClipService {
public:
    virtual ~ClipService() = default;
    // A decoder for the clip at this address, giving pictures of width x height (0 x 0: the
    // clip's own size); null when this backend plays no clips. An address it refuses or cannot
    // play still gives a decoder, whose error says why.
    virtual std::unique_ptr<ClipDecoder> Open(const std::string& address, int width,
                                              int height) = 0;
};

// Opens no clip: cards stay blank, quietly, as they would before a clip has loaded. The
// backends' choice where no decoder is at hand; what was asked for is kept, so tests can check.
class NoClips final : public ClipService {
public:
    std::unique_ptr<ClipDecoder> Open(const std::string& address, int, int) override {
        opened.push_back(address);
        return nullptr;
    }
    std::vector<std::string> opened;
};

class VideoPlayer : public Component {
public:
    std::string_view Kind() const override { return "VideoPlayer"; }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    void Update(float dt) override;

    std::string url;
    bool isLooping = true;
    RenderTexture* targetTexture = nullptr;
    // Seconds off after which the target lets its picture go (the decoder goes at the stop).
    float releaseAfter = 2;

private:
    std::unique_ptr<ClipDecoder> decoder_;
    std::string openedUrl_;
    Picture spare_;
    double clipTime_ = 0;
    float offFor_ = 0;
    bool playing_ = false;
    bool failed_ = false;  // the clip at openedUrl_ cannot be played
};
