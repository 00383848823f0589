// Labels rendered once into textures and kept while they are drawn: a label is rendered again
// only when its text or look changes. Textures are made at the pixel size they are drawn at.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/base/geometry.h"
#include "platform/core/ui.h"

class Fonts;
struct SDL_Renderer;
struct SDL_Texture;

// What a label looks like, in window pixels.
struct TextLook {
    int pixelSize = 0;        // the label's font size on the window
    float pixelsPerUnit = 1;  // for <size=N> tags, given in the label's units
    bool bold = false;
    bool rich = true;
    Color color;
    TextAlign align = TextAlign::Centre;  // of the lines against each other
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The label's texture, rendered now unless it is cached; null for empty text.
    const TextTexture* Label(const std::string& text, const TextLook& look);
    // An icon's glyph in the colour (its alpha left to the drawing); null for an unknown code
    // point. Drawing it untinted is a plain blended copy, several times faster than a tinted one.
    const TextTexture* Icon(uint32_t codepoint, int pixelSize, const Color& color);
    // Lets go of textures that were not asked for during the last few frames, looking only at
    // those it lets go of.
    void EndFrame();

    // How many times a texture was rendered (not found in the cache).
    int renders() const { return renders_; }
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        uint32_t codepoint;  // an icon, instead of text
        int pixelSize;
        int pixelsPerUnitMilli;
        uint32_t rgba;
        uint8_t flags;  // bold, rich, alignment
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        TextTexture texture;
        uint64_t lastUsed;
        std::list<const Key*>::iterator place;  // in byUse_
    };

    const TextTexture* Find(const Key& key);
    const TextTexture* Keep(Key key, TextTexture texture);
    TextTexture RenderLabel(const std::string& text, const TextLook& look);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The entries' keys, least lately used first: letting go looks only at the old ones.
    std::list<const Key*> byUse_;
    uint64_t frame_ = 0;
    int renders_ = 0;
};
