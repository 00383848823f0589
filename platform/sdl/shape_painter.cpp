#include "platform/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The radius of the disc that particles are scaled from.
constexpr int kDiscRadius = 16;
// The side of the squares see-through fills are tiled from.
constexpr int kTileSide = 256;
// The most circles, and the most tiles, kept at once.
constexpr size_t kMostKept = 64;

uint32_t Rgb(SDL_Color color) {
    return uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
}

// A square texture of these pixels, drawn blended; null if it cannot be made.
SDL_Texture* Blended(SDL_Renderer* renderer, uint32_t format, int side,
                     const std::vector<uint32_t>& pixels) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, side, side);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

template <typename Key>
void ForgetAll(std::map<Key, SDL_Texture*>& textures) {
    for (auto& [key, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    textures.clear();
}

void Tint(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

ShapePainter::~ShapePainter() {
    ForgetAll(circles_);
    ForgetAll(tiles_);
}

SDL_Texture* ShapePainter::Circle(int radius, SDL_Color color) {
    const uint64_t key = uint64_t(uint32_t(radius)) << 32 | Rgb(color);
    if (const auto it = circles_.find(key); it != circles_.end()) return it->second;
    if (circles_.size() >= kMostKept) ForgetAll(circles_);
    const int size = 2 * radius;
    std::vector<uint32_t> pixels(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            const float coverage = std::clamp(radius - distance + 0.5f, 0.f, 1.f);
            pixels[y * size + x] = uint32_t(std::lround(coverage * 255)) << 24 | Rgb(color);
        }
    return circles_[key] = Blended(renderer_, SDL_PIXELFORMAT_ARGB8888, size, pixels);
}

SDL_Texture* ShapePainter::Tile(SDL_Color color) {
    const uint32_t key = Rgb(color);
    if (const auto it = tiles_.find(key); it != tiles_.end()) return it->second;
    if (tiles_.size() >= kMostKept) ForgetAll(tiles_);
    // Without an alpha channel, in the layout of the usual desktop window (XRGB): onto such a
    // window SDL blends a copy at one opacity in a fast loop of its own.
    const std::vector<uint32_t> pixels(kTileSide * kTileSide, key);
    return tiles_[key] = Blended(renderer_, SDL_PIXELFORMAT_RGB888, kTileSide, pixels);
}

void ShapePainter::FillRect(const SDL_Rect& rect, SDL_Color color) {
    SDL_Texture* tile = color.a == 255 ? nullptr : Tile(color);
    if (!tile) {
        // An opaque fill is a plain copy: blending every pixel costs several times as much.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    SDL_SetTextureAlphaMod(tile, color.a);
    for (int y = rect.y; y < rect.y + rect.h; y += kTileSide)
        for (int x = rect.x; x < rect.x + rect.w; x += kTileSide) {
            const SDL_Rect part{x, y, std::min(kTileSide, rect.x + rect.w - x),
                                std::min(kTileSide, rect.y + rect.h - y)};
            const SDL_Rect from{0, 0, part.w, part.h};
            SDL_RenderCopy(renderer_, tile, &from, &part);
        }
}

void ShapePainter::Fill(const PixelRect& area, SDL_Color color, int radius) {
    if (area.w <= 0 || area.h <= 0 || color.a == 0) return;
    const int r = std::min({radius, area.w / 2, area.h / 2});
    SDL_Texture* circle = r > 0 ? Circle(r, color) : nullptr;
    if (!circle) {
        FillRect(ToSdl(area), color);
        return;
    }
    SDL_SetTextureAlphaMod(circle, color.a);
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
        if (part.w > 0 && part.h > 0) FillRect(part, color);
}

void ShapePainter::Disc(const PixelRect& area, SDL_Color color) {
    // Particles change colour as they fade, so their disc is white and tinted.
    SDL_Texture* circle = Circle(kDiscRadius, {255, 255, 255, 255});
    if (!circle || area.w <= 0 || area.h <= 0) return;
    Tint(circle, color);
    const SDL_Rect rect = ToSdl(area);
    SDL_RenderCopy(renderer_, circle, nullptr, &rect);
}
