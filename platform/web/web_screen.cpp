/*
 * Has the drawing callback paint the frame, then reads it back at three bytes a pixel; with no
 * callback set, the capture fails.
 */
#include "platform/web/web_screen.h"

#include "platform/web/page_calls.h"

bool WebScreen::Capture(RgbImage& out) {
    if (!draw_) return false;
    draw_();
    out.width = width_;
    out.height = height_;
    out.pixels.resize(size_t(width_) * height_ * 3);
    return zc_read_pixels(out.pixels.data(), width_, height_) != 0;
}
