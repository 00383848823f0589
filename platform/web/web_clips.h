// Clips through the browser's own video decoder: each playing clip is a muted, looping video
// element of the page, which the canvas draws straight from (no pixels cross into the game).
// A clip's picture, as the game sees it, carries the clip's size and a token standing for its
// video element, which the renderer asks for here.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/video.h"

class WebClips final : public ClipService {
public:
    std::unique_ptr<ClipDecoder> Open(const std::string& address, int width, int height) override;
    // The page's video element that this picture shows, or 0 for one of no clip of ours.
    int VideoOf(const Picture& picture) const;

private:
    friend class WebClipDecoder;
    std::unordered_map<const void*, int> videos_;  // by the token the pictures carry
};
