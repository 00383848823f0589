// A clip that is never decoded, only explains why: the player shows its warning once and the
// card stays blank.
#pragma once

#include <string>

#include "platform/video.h"

class RefusedClip final : public ClipDecoder {
public:
    explicit RefusedClip(std::string reason) : reason_(std::move(reason)) {}
    bool PictureAt(double, Picture&) override { return false; }
    const std::string& error() const override { return reason_; }

private:
    std::string reason_;
};
