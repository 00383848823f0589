#include "platform/web/web_clips.h"

#include "platform/web/page_calls.h"

namespace {

// What a clip's pictures lend: nothing but the identity of its video element.
struct VideoToken {
    int video;
};

// Only clips of the game's own assets are played: a save may hold any address.
std::string AddressProblem(const std::string& address) {
    if (address.empty()) return "no clip address";
    if (address.find("..") != std::string::npos || address.find(':') != std::string::npos ||
        address.starts_with('/') || address.find('\0') != std::string::npos)
        return "not a clip of the game's own (only its asset files are played)";
    return {};
}

}  // namespace

class WebClipDecoder final : public ClipDecoder {
public:
    WebClipDecoder(WebClips& clips, const std::string& address)
        : clips_(clips), error_(AddressProblem(address)) {
        if (!error_.empty()) return;
        const int video = zc_video_open(address.c_str());
        token_ = std::make_shared<VideoToken>(VideoToken{video});
        clips_.videos_[token_.get()] = video;
    }
    ~WebClipDecoder() override {
        if (!token_) return;
        clips_.videos_.erase(token_.get());
        zc_video_close(token_->video);
    }

    bool PictureAt(double, Picture& out) override {
        if (!token_ || shown_) return false;
        int size[2] = {0, 0};
        const int state = zc_video_state(token_->video, size);
        if (state < 0) error_ = "the browser cannot play it";
        if (state <= 0) return false;
        // The browser plays and loops the clip itself: one picture stands for all of it.
        shown_ = true;
        out.width = size[0];
        out.height = size[1];
        out.planes.clear();
        out.lent = token_;
        return true;
    }
    const std::string& error() const override { return error_; }

private:
    WebClips& clips_;
    std::string error_;
    std::shared_ptr<VideoToken> token_;
    bool shown_ = false;
};

std::unique_ptr<ClipDecoder> WebClips::Open(const std::string& address, int, int) {
    return std::make_unique<WebClipDecoder>(*this, address);
}

int WebClips::VideoOf(const Picture& picture) const {
    const auto found = videos_.find(picture.lent.get());
    return found == videos_.end() ? 0 : found->second;
}
