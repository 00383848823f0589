/*
 * Turns labels and icon glyphs into textures and finds them again by a key holding what their
 * pixels depend on. A request builds its key and tries Find; on a miss it renders, and Keep stores
 * the result. Entries live in a hash map, while a list of pointers to their keys runs from the
 * least to the most lately used, and both must change together. EndFrame advances the frame
 * counter that entries are stamped with and frees old ones from the front of the list. A returned
 * pointer belongs to the cache and holds only until its entry is let go.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/core/rich_text.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/surface.h"

namespace {

// Frames a texture may go unasked for before it is let go: a label hidden for a moment keeps
// its texture, one gone for good frees it soon.
constexpr uint64_t kKeepFrames = 120;

// Clamping comes first because a value outside 0 to 1 would wrap in the cast: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255));
}

SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Packs the colour after rounding to bytes, so colours that would render alike share one key;
// opaque red is 0xFF0000FF.
uint32_t Rgba(const Color& c) {
    const SDL_Color s = ToSdl(c);
    return uint32_t(s.r) << 24 | uint32_t(s.g) << 16 | uint32_t(s.b) << 8 | s.a;
}

Face FaceOf(const TextRun& run) {
    if (run.bold) return run.italic ? Face::BoldItalic : Face::Bold;
    return run.italic ? Face::Italic : Face::Regular;
}

// Marks that only choose how the letter before them looks (a joiner, a variation selector):
// neither face draws the sequences they make, so they are left out rather than drawn as boxes.
bool Invisible(uint32_t codepoint) {
    return codepoint == 0x200D || (codepoint >= 0xFE00 && codepoint <= 0xFE0F);
}

// A stretch of neighbouring characters drawn by one font. The font is borrowed: nothing here
// closes it.
struct Piece {
    TTF_Font* font;
    std::string text;
};

// A run's text in pieces, each with the face that draws it: a letter the run's face lacks goes
// to the symbols face when that has it (opened only for such a letter); one neither has stays
// with the run's face, which draws its empty box.
std::vector<Piece> PiecesByFace(Fonts& fonts, TTF_Font* face, int pixelSize,
                                std::string_view text) {
    std::vector<Piece> pieces;
    ForEachUtf8Character(text, [&](std::string_view character) {
        const uint32_t codepoint = Utf8Codepoint(character);
        if (Invisible(codepoint)) return;
        TTF_Font* drawn = face;
        // ASCII is taken to be in every text face, which spares a glyph lookup for ordinary
        // letters.
        if (codepoint >= 0x80 && !TTF_GlyphIsProvided32(face, codepoint)) {
            TTF_Font* symbols = fonts.Get(Face::Symbols, pixelSize);
            if (symbols && TTF_GlyphIsProvided32(symbols, codepoint)) drawn = symbols;
        }
        // A new piece starts only where the font changes: "ab★c", with the star only in the
        // symbols face, gives "ab", "★" and "c". Text with nothing visible gives no pieces.
        if (pieces.empty() || pieces.back().font != drawn) pieces.push_back({drawn, {}});
        pieces.back().text.append(character);
    });
    return pieces;
}

// The pixels of one piece, with its font's ascent, which is needed later to set it on the line's
// baseline.
struct RenderedRun {
    Surface surface;
    int ascent;
};

// The pieces of one line from left to right: width is their sum, ascent and height the largest
// among them.
struct RenderedLine {
    std::vector<RenderedRun> runs;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

// Copies the surface into a blended texture and leaves the surface to the caller. An empty result
// means failure, which Keep checks for.
TextTexture Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, surface->w, surface->h};
}

}  // namespace

// Multiplying before each xor makes the order of the parts count. Key's equality compares every
// field, so a field left out here would cost only extra collisions, never a wrong match.
size_t TextCache::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<std::string>()(key.text);
    for (uint64_t part :
         {uint64_t(key.codepoint), uint64_t(key.pixelSize), uint64_t(key.pixelsPerUnitMilli),
          uint64_t(key.rgba), uint64_t(key.flags)})
        h = h * 1000003u ^ std::hash<uint64_t>()(part);
    return h;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_)
        SDL_DestroyTexture(entry.texture.texture);
}

const TextTexture* TextCache::Find(const Key& key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    // Moving the entry to the back keeps the list ordered by lastUsed, which EndFrame relies on. A
    // splice moves the node itself, so the stored iterator stays valid.
    byUse_.splice(byUse_.end(), byUse_, it->second.place);
    return &it->second.texture;
}

const TextTexture* TextCache::Keep(Key key, TextTexture texture) {
    ++renders_;
    // A failure is counted but not stored, so the same request renders again next time.
    if (!texture.texture) return nullptr;
    // Only a key not found comes here, so the entry is new.
    const auto it = entries_.try_emplace(std::move(key)).first;
    // The list may point at the map's own key because an unordered_map does not move its elements
    // when it grows; the pointer holds until the entry is erased.
    it->second = {texture, frame_, byUse_.insert(byUse_.end(), &it->first)};
    return &it->second.texture;
}

const TextTexture* TextCache::Label(const std::string& text, const TextLook& look) {
    if (text.empty() || look.pixelSize <= 0) return nullptr;
    // Bold is bit 0, rich is bit 1 and the alignment starts at bit 2: plain weight, rich, with
    // alignment value 1 gives 2 + 4 = 6.
    const uint8_t flags =
        uint8_t(look.bold) | uint8_t(look.rich) << 1 | uint8_t(static_cast<int>(look.align) << 2);
    // The scale is kept in thousandths so that keys compare whole numbers: 1.5 becomes 1500, and
    // 2.0004 shares 2000 with 2.
    Key key{text,
            0,
            look.pixelSize,
            static_cast<int>(std::lround(look.pixelsPerUnit * 1000)),
            Rgba(look.color),
            flags};
    if (const auto* found = Find(key)) return found;
    return Keep(std::move(key), RenderLabel(text, look));
}

const TextTexture* TextCache::Icon(uint32_t codepoint, int pixelSize, const Color& color) {
    if (codepoint == 0 || pixelSize <= 0) return nullptr;
    // The alpha is fixed at 1 before the key is made, so an icon that fades keeps using one
    // texture.
    const Color opaque{color.r, color.g, color.b, 1};
    // Labels have text and code point 0, icons no text and a code point above 0, so the two cannot
    // share a key.
    Key key{{}, codepoint, pixelSize, 0, Rgba(opaque), 0};
    if (const auto* found = Find(key)) return found;
    TTF_Font* font = fonts_.Get(Face::Icons, pixelSize);
    Surface glyph(font ? TTF_RenderGlyph32_Blended(font, codepoint, ToSdl(opaque)) : nullptr);
    return Keep(std::move(key), glyph ? Upload(renderer_, glyph.get()) : TextTexture{});
}

// Works in two passes: the first renders every piece and measures the lines, the second copies the
// pieces onto one canvas, whose size is known only then.
TextTexture TextCache::RenderLabel(const std::string& text, const TextLook& look) {
    TextRun base;
    base.bold = look.bold;
    base.color = look.color;
    // The size goes into the label's units here and back to pixels for each run: 30 pixels at 1.5
    // per unit is 20 units, while a run of 40 units is drawn at 60 pixels.
    base.size = look.pixelSize / look.pixelsPerUnit;
    std::vector<RenderedLine> lines;
    int width = 0, height = 0;
    for (const TextLine& runs : ParseRichText(text, base, look.rich)) {
        RenderedLine line;
        TTF_Font* baseFont = fonts_.Get(FaceOf(base), look.pixelSize);
        if (baseFont)
            line.ascent = TTF_FontAscent(baseFont), line.height = TTF_FontHeight(baseFont);
        // Only an empty line keeps the base font's height, so a blank line still takes up room; a
        // line with runs is measured by those alone, and small text gets a low line.
        if (!runs.empty()) line.ascent = line.height = 0;
        for (const TextRun& run : runs) {
            const int size = static_cast<int>(std::lround(run.size * look.pixelsPerUnit));
            TTF_Font* face = fonts_.Get(FaceOf(run), size);
            if (!face) continue;
            for (const Piece& piece : PiecesByFace(fonts_, face, size, run.text)) {
                Surface surface(
                    TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), ToSdl(run.color)));
                if (!surface) continue;
                line.width += surface->w;
                line.ascent = std::max(line.ascent, TTF_FontAscent(piece.font));
                line.height = std::max(line.height, TTF_FontHeight(piece.font));
                line.runs.push_back({std::move(surface), TTF_FontAscent(piece.font)});
            }
        }
        width = std::max(width, line.width);
        height += line.height;
        lines.push_back(std::move(line));
    }
    // Text with nothing to draw, such as blank lines alone, ends here and gives no texture.
    if (width == 0 || height == 0) return {};
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return {};
    SDL_FillRect(canvas.get(), nullptr, 0);
    int y = 0;
    for (const RenderedLine& line : lines) {
        // With a canvas 100 wide and a line of 60, x starts at 0 for left, 40 for right and 20
        // otherwise.
        int x = look.align == TextAlign::Left    ? 0
                : look.align == TextAlign::Right ? width - line.width
                                                 : (width - line.width) / 2;
        // A piece with ascent 20 on a line with ascent 30 is placed 10 pixels down, so their
        // baselines meet.
        for (const RenderedRun& run : line.runs) {
            // Runs sit on one baseline; they never overlap, so their pixels are copied as they are.
            SDL_Rect at{x, y + line.ascent - run.ascent, run.surface->w, run.surface->h};
            SDL_SetSurfaceBlendMode(run.surface.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(run.surface.get(), nullptr, canvas.get(), &at);
            // The step uses the surface's width, as SDL_BlitSurface may write a clipped rectangle
            // back into at.
            x += run.surface->w;
        }
        y += line.height;
    }
    return Upload(renderer_, canvas.get());
}

void TextCache::EndFrame() {
    ++frame_;
    // The list is ordered by last use, so the first entry still young enough ends the search. One
    // last used in frame 10 stays at frame 130 and goes at 131.
    while (!byUse_.empty()) {
        const auto it = entries_.find(*byUse_.front());
        if (frame_ - it->second.lastUsed <= kKeepFrames) break;
        SDL_DestroyTexture(it->second.texture.texture);
        // The list node must go with its entry, or it would point at a key already freed.
        byUse_.pop_front();
        entries_.erase(it);
    }
}
