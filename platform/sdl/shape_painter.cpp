#include "platform/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The radius of the disc that particles are scaled from.
constexpr int kDiscRadius = 16;

void Tint(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

ShapePainter::~ShapePainter() {
    for (auto& [radius, texture] : circles_)
        SDL_DestroyTexture(texture);
}

SDL_Texture* ShapePainter::Circle(int radius) {
    if (const auto it = circles_.find(radius); it != circles_.end()) return it->second;
    const int size = 2 * radius;
    std::vector<uint32_t> pixels(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const float coverage = std::clamp(radius - distance + 0.5f, 0.f, 1.f);
            pixels[y * size + x] = uint32_t(std::lround(coverage * 255)) << 24 | 0xFFFFFF;
        }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    circles_[radius] = texture;
    return texture;
}

void ShapePainter::Fill(const PixelRect& area, SDL_Color color, int radius) {
    if (area.w <= 0 || area.h <= 0 || color.a == 0) return;
    // An opaque fill is a plain copy: blending every pixel costs several times as much.
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const int r = std::min({radius, area.w / 2, area.h / 2});
    SDL_Texture* circle = r > 0 ? Circle(r) : nullptr;
    if (!circle) {
        const SDL_Rect rect = ToSdl(area);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    Tint(circle, color);
    const int x = area.x, y = area.y, w = area.w, h = area.h;
    const SDL_Rect corners[4][2] = {{{0, 0, r, r}, {x, y, r, r}},
                                    {{r, 0, r, r}, {x + w - r, y, r, r}},
                                    {{0, r, r, r}, {x, y + h - r, r, r}},
                                    {{r, r, r, r}, {x + w - r, y + h - r, r, r}}};
    for (const auto& [from, to] : corners)
        SDL_RenderCopy(renderer_, circle, &from, &to);
    const SDL_Rect body[3] = {
        {x + r, y, w - 2 * r, h}, {x, y + r, r, h - 2 * r}, {x + w - r, y + r, r, h - 2 * r}};
    for (const SDL_Rect& part : body)
        if (part.w > 0 && part.h > 0) SDL_RenderFillRect(renderer_, &part);
}

void ShapePainter::Disc(const PixelRect& area, SDL_Color color) {
    SDL_Texture* circle = Circle(kDiscRadius);
    if (!circle || area.w <= 0 || area.h <= 0) return;
    Tint(circle, color);
    const SDL_Rect rect = ToSdl(area);
    SDL_RenderCopy(renderer_, circle, nullptr, &rect);
}
