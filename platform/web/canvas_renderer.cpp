/*
 * Turns a scene into calls on the page's canvas, one frame at a time. Draw stores the frame's
 * view, highlights and time step in members, then walks the objects in draw order; for each,
 * DrawObject sets the clip and hands the components it finds to the drawing helpers, which read
 * those members. Rectangles become window pixels first, while an object's own scale is passed on
 * separately to stretch text. Font metrics and particle fields outlive the frame, and a field
 * lasts only while its object goes on being drawn.
 */
#include "platform/web/canvas_renderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/comfort.h"
#include "platform/core/icons.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/core/rich_text.h"
#include "platform/core/scene.h"
#include "platform/platform.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_clips.h"

namespace {

// As the window backend: a held button is shaded, one that cannot be pressed dimmed, and an
// input field's text starts this far (world units) from its edge.
constexpr float kPressedShade = 0.78f;
constexpr float kDimmedAlpha = 0.45f;
constexpr float kFieldPadding = 16;

// The values go to the page as plain numbers when text is measured or drawn, so the page must
// number its faces in this order.
enum Face { kRegular, kBold, kItalic, kBoldItalic, kIcons };

uint32_t Rgb(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 255;
}

float Opacity(const Color& c) {
    return std::clamp(c.a, 0.f, 1.f);
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Rectangles that only touch count as apart: 0 to 10 and 10 to 20 share no pixel and give the
// empty rectangle. Callers therefore need to test the width alone.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect CentredIn(const PixelRect& area, int w, int h) {
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

// The largest size of the same proportions that fits, centred: 50 x 50 in an area of 200 x 100
// scales by 2 to 100 x 100, 50 pixels in from the left. Without a usable size the whole area is
// taken.
PixelRect Fitted(const PixelRect& area, int width, int height) {
    if (width <= 0 || height <= 0) return area;
    const float scale = std::min(float(area.w) / width, float(area.h) / height);
    return CentredIn(area, int(std::lround(width * scale)), int(std::lround(height * scale)));
}

// A width of 0 gives the anchor itself: the left edge, the middle or the right edge. Empty labels
// and the caret of an empty field use it so.
int AlignedX(TextAlign align, const PixelRect& area, int width) {
    switch (align) {
        case TextAlign::Left:
            return area.x;
        case TextAlign::Right:
            return area.x + area.w - width;
        case TextAlign::Centre:
            break;
    }
    return area.x + (area.w - width) / 2;
}

int FaceOf(const TextRun& run) {
    return run.bold && run.italic ? kBoldItalic
           : run.bold             ? kBold
           : run.italic           ? kItalic
                                  : kRegular;
}

// The lead byte carries the top bits and each later byte six more: 0xE9 becomes C3 A9, and 0xE001
// becomes EE 80 81.
std::string Utf8(uint32_t codepoint) {
    std::string out;
    if (codepoint < 0x80) {
        out += char(codepoint);
    } else if (codepoint < 0x800) {
        out += char(0xC0 | codepoint >> 6);
        out += char(0x80 | (codepoint & 0x3F));
    } else {
        out += char(0xE0 | codepoint >> 12);
        out += char(0x80 | (codepoint >> 6 & 0x3F));
        out += char(0x80 | (codepoint & 0x3F));
    }
    return out;
}

// Takes the first match in component order, derived types included. The object keeps ownership;
// null means it has no such component.
template <typename T>
T* First(const GameObject& object) {
    for (const auto& component : object.components())
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

}  // namespace

void CanvasRenderer::Draw(const Scene& scene, const Letterbox& view,
                          const WebHighlights& highlights, float dt, Use use) {
    view_ = view;
    // A setting below 1 counts as 1, so labels are never drawn smaller than designed.
    textScale_ = std::max(1.f, scene.platform().comfort.textScale);
    highlights_ = highlights;
    dt_ = dt;
    calls_ = 0;
    const Vec2 window = view.Window();
    const Camera* camera = scene.FindComponent<Camera>();
    const PixelRect screen = view.View();
    const PixelRect whole{0, 0, int(std::lround(window.x)), int(std::lround(window.y))};
    const uint32_t background = Rgb(camera ? camera->background : Color{0, 0, 0, 1});
    // The bars are black, the screen the camera's colour.
    zc_begin_frame(whole.w, whole.h, screen == whole ? background : 0x000000ff, use == Use::Shown);
    if (screen != whole) zc_fill(screen.x, screen.y, screen.w, screen.h, background, 1, 0);
    // clip_ stands for the clip the canvas holds. It starts each frame as the whole window, and
    // ClipTo sends only what differs from it.
    clip_ = whole;
    VisitInDrawOrder(scene, view.screen, [this](GameObject& object, const Placement& placement) {
        DrawObject(object, placement);
    });
    zc_end_frame();
    // An effect whose object was not drawn this frame is dropped and begins anew if the object
    // returns. The flags are cleared only afterwards; cleared first, they would have every effect
    // erased.
    std::erase_if(effects_, [](const auto& entry) { return !entry.second.drawn; });
    for (auto& [id, effect] : effects_)
        effect.drawn = false;
}

void CanvasRenderer::ClipTo(const Rect& world) {
    // Worked out afresh from the view, not from clip_, so the clip can widen again for the next
    // object. Cutting to the view keeps drawing off the bars.
    const PixelRect clip = Intersect(view_.View(), view_.WorldToWindow(world));
    if (clip == clip_) return;
    clip_ = clip;
    zc_clip(clip.x, clip.y, clip.w, clip.h);
    ++calls_;
}

void CanvasRenderer::DrawObject(GameObject& object, const Placement& placement) {
    const float alpha = placement.alpha;
    if (alpha <= 0) return;
    ClipTo(placement.clip);
    if (clip_.w <= 0 || clip_.h <= 0) return;
    const PixelRect area = view_.WorldToWindow(placement.rect);
    // A mirrored object is drawn unmirrored at the same size. Zero is turned away below because
    // icons and fields divide by the scale.
    const Vec2 scale{std::abs(placement.scale.x), std::abs(placement.scale.y)};
    if (scale.x == 0 || scale.y == 0) return;
    // Text and particles can reach beyond the object's rectangle, so they are still tried when the
    // rectangle itself is clipped away; images and clips are not.
    const bool areaShows = Intersect(clip_, area).w > 0;
    auto* particles = First<ParticleSystem>(object);
    auto* text = First<Text>(object);
    if (!areaShows && !particles && !text) return;
    auto* field = First<InputField>(object);
    if (areaShows) {
        if (auto* image = First<Image>(object))
            DrawImage(*image, First<Button>(object), object.id(), area, scale, alpha);
        if (auto* raw = First<RawImage>(object)) DrawRawImage(*raw, area, alpha);
    }
    // Beside an input field, the object's Text only lends its style; its own string is not drawn.
    if (field)
        DrawInputField(*field, text, object.id(), area, scale, alpha);
    else if (text)
        DrawText(text->text, *text, text->richText, area, scale, Faded(text->color, alpha));
    if (particles) DrawParticles(*particles, object.id(), placement.rect.Centre(), alpha);
}

void CanvasRenderer::DrawImage(const Image& image, const Button* button, uint64_t id,
                               const PixelRect& area, Vec2 scale, float alpha) {
    Color color = Faded(image.color, alpha);
    if (button) {
        // Being unpressable wins over being held. Dimming lowers the opacity, while pressing
        // darkens the colour and leaves the opacity alone.
        if (!button->CanPress())
            color.a *= kDimmedAlpha;
        else if (highlights_.pressedControl == id)
            color.r *= kPressedShade, color.g *= kPressedShade, color.b *= kPressedShade;
    }
    ++calls_;
    if (image.sprite.empty()) {
        // The smaller scale keeps corners round under uneven stretching: a radius of 10 at view
        // scale 3 and object scale 2 x 1 gives 30 pixels.
        const float radius = image.cornerRadius * view_.scale * std::min(scale.x, scale.y);
        zc_fill(area.x, area.y, area.w, area.h, Rgb(color), Opacity(color), radius);
        return;
    }
    if (image.sprite.starts_with(kIconPrefix)) {
        const uint32_t codepoint =
            IconCodepoint(std::string_view(image.sprite).substr(kIconPrefix.size()));
        // The object's scale is divided out here and returns as a stretch when the glyph is drawn:
        // an area 80 pixels square at scale 2 asks for a 40 pixel glyph.
        const int size = int(std::lround(std::min(area.w / scale.x, area.h / scale.y)));
        if (codepoint == 0 || size <= 0) return;
        const std::string glyph = Utf8(codepoint);
        const auto [ascent, height] = Metrics(size, kIcons);
        const float width = zc_measure(glyph.c_str(), size, kIcons);
        int w = int(std::lround(width * scale.x)), h = int(std::lround(height * scale.y));
        const PixelRect at =
            w <= area.w && h <= area.h ? CentredIn(area, w, h) : Fitted(area, w, h);
        // Taken from the rectangle actually used, so any shrinking carries over. A glyph of 40 x
        // 50 at scale 2 wants 80 x 100; in 80 x 80 it is fitted to 64 x 80, and both factors
        // become 1.6.
        const float fit = w > 0 ? float(at.w) / (width > 0 ? width : 1) : scale.x;
        const float fitY = h > 0 ? float(at.h) / (height > 0 ? height : 1) : scale.y;
        zc_text(glyph.c_str(), float(at.x), at.y + ascent * fitY, size, kIcons, Rgb(color),
                Opacity(color), fit, fitY);
        return;
    }
    if (image.preserveAspect) {
        // If the size stays zero, Fitted returns the whole area and the sprite fills it.
        int size[2] = {0, 0};
        zc_sprite_size(image.sprite.c_str(), size);
        const PixelRect at = Fitted(area, size[0], size[1]);
        zc_sprite(image.sprite.c_str(), at.x, at.y, at.w, at.h, Rgb(color), Opacity(color));
        return;
    }
    zc_sprite(image.sprite.c_str(), area.x, area.y, area.w, area.h, Rgb(color), Opacity(color));
}

void CanvasRenderer::DrawRawImage(const RawImage& raw, const PixelRect& area, float alpha) {
    const Picture* picture = raw.texture ? raw.texture->picture() : nullptr;
    // Zero means no page video stands behind this picture, and nothing is drawn. Of the image's
    // colour only the opacity is used.
    const int video = picture ? clips_.VideoOf(*picture) : 0;
    if (video == 0) return;
    ++calls_;
    zc_video_draw(video, area.x, area.y, area.w, area.h, Opacity(Faded(raw.color, alpha)));
}

// Labels are laid out anew every frame and ask this for each run; once a size and face are known,
// the map answers instead of the page.
std::pair<float, float> CanvasRenderer::Metrics(int pixelSize, int face) {
    const auto key = std::pair{pixelSize, face};
    if (const auto found = metrics_.find(key); found != metrics_.end()) return found->second;
    float out[2] = {0, 0};
    zc_font_metrics(pixelSize, face, out);
    return metrics_[key] = {out[0], out[1]};
}

PixelRect CanvasRenderer::DrawText(const std::string& text, const Text& style, bool rich,
                                   const PixelRect& area, Vec2 scale, Color color) {
    const int pixelSize = int(std::lround(style.fontSize * view_.scale));
    const int emptyHeight = int(std::lround(pixelSize * scale.y));
    // Even an empty label reports a place one font size high, which gives a caret its height. Font
    // size 20 at view scale 1.5 is 30 pixels, so in an area 60 high it starts 15 down.
    const PixelRect empty{AlignedX(style.alignment, area, 0), area.y + (area.h - emptyHeight) / 2,
                          0, emptyHeight};
    if (text.empty() || pixelSize <= 0) return empty;
    TextRun base;
    base.bold = style.bold;
    base.color = Color{color.r, color.g, color.b, 1};
    base.size = style.fontSize;
    // The laid out blocks point at these runs, so the list must outlive them, both the first and
    // the larger one.
    const std::vector<TextLine> parsed = ParseRichText(text, base, rich);
    TextBlock block = LayOut(parsed, base, 1);
    if (block.width <= 0 || block.height <= 0) return empty;
    if (textScale_ > 1) {
        // Larger only as far as the box leaves room, as the window backend draws it.
        const float room =
            std::min(area.w / (block.width * scale.x), area.h / (block.height * scale.y));
        // With room for 1.5 times and a text scale of 2, this gives 1.455. Font sizes round to
        // whole pixels, so the larger layout is measured again before it replaces the first; a
        // gain of 2% or less is not tried.
        const float grow = std::min(textScale_, room * 0.97f);
        if (grow > 1.02f) {
            TextBlock larger = LayOut(parsed, base, grow);
            if (larger.width * scale.x <= area.w && larger.height * scale.y <= area.h)
                block = std::move(larger);
        }
    }
    const float width = block.width;
    const int w = int(std::lround(width * scale.x)), h = int(std::lround(block.height * scale.y));
    const PixelRect at{AlignedX(style.alignment, area, w), area.y + (area.h - h) / 2, w, h};
    // Nothing visible to draw, but the caller still learns where the label would be.
    if (Intersect(at, clip_).w <= 0) return at;
    float y = 0;
    for (const TextBlock::Line& line : block.lines) {
        // Offsets are in unscaled pixels within the block: a line of 60 in a block of 100 starts
        // at 0, 20 or 40 for left, centre or right.
        const float left = style.alignment == TextAlign::Left    ? 0
                           : style.alignment == TextAlign::Right ? width - line.width
                                                                 : (width - line.width) / 2;
        for (const TextBlock::Placed& placed : line.runs) {
            ++calls_;
            // The opacity comes from the label's colour, not the run's, so runs with colours of
            // their own fade along with the rest.
            zc_text(placed.run->text.c_str(), at.x + (left + placed.x) * scale.x,
                    at.y + (y + line.ascent) * scale.y, placed.size, FaceOf(*placed.run),
                    Rgb(placed.run->color), Opacity(color), scale.x, scale.y);
        }
        y += line.height;
    }
    return at;
}

// Lines laid out as the window backend's labels are: runs on one baseline per line, lines
// aligned against each other, the block centred in the area and scaled about its corner.
CanvasRenderer::TextBlock CanvasRenderer::LayOut(const std::vector<TextLine>& parsed,
                                                 const TextRun& base, float factor) {
    TextBlock block;
    for (const TextLine& runs : parsed) {
        TextBlock::Line line;
        // A blank line has no run to measure, so it takes the base style's height and keeps its
        // room.
        if (runs.empty())
            std::tie(line.ascent, line.height) =
                Metrics(int(std::lround(base.size * factor * view_.scale)), FaceOf(base));
        for (const TextRun& run : runs) {
            // Rounded before measuring, and the same whole size is kept for drawing, so the widths
            // match what is drawn.
            const int size = int(std::lround(run.size * factor * view_.scale));
            if (size <= 0) continue;
            const float w = zc_measure(run.text.c_str(), size, FaceOf(run));
            const auto [ascent, lineHeight] = Metrics(size, FaceOf(run));
            line.runs.push_back({&run, size, line.width, w});
            line.width += w;
            // The tallest run sets the line's ascent, which puts all its runs on one baseline.
            line.ascent = std::max(line.ascent, ascent);
            line.height = std::max(line.height, lineHeight);
        }
        block.width = std::max(block.width, line.width);
        block.height += line.height;
        block.lines.push_back(std::move(line));
    }
    return block;
}

void CanvasRenderer::DrawInputField(const InputField& field, const Text* found, uint64_t id,
                                    const PixelRect& area, Vec2 scale, float alpha) {
    Text fallback;
    // Without a Text, the font is half the field's height in world units: 90 pixels at view scale
    // 1.5 and object scale 1 give 30.
    fallback.fontSize = area.h / view_.scale / scale.y * 0.5f;
    fallback.color = {1, 1, 1, 1};
    fallback.alignment = TextAlign::Left;
    const Text& style = found ? *found : fallback;
    const int padding = int(std::lround(kFieldPadding * view_.scale * scale.x));
    const PixelRect inner{area.x + padding, area.y, std::max(0, area.w - 2 * padding), area.h};
    const bool empty = field.text.empty();
    Color color = Faded(style.color, field.interactable ? alpha : alpha * kDimmedAlpha);
    if (empty) color.a *= 0.5f;  // the placeholder: a hint, not an answer
    // Rich text is off, so tags a player types appear as typed.
    const PixelRect drawn =
        DrawText(empty ? field.placeholder : field.text, style, false, inner, scale, color);
    if (highlights_.focusedField != id || !highlights_.caretShown) return;
    // In an empty field the drawn rectangle is the placeholder's, so the caret goes where typing
    // would begin; otherwise it follows the text.
    const int caretX = empty ? AlignedX(style.alignment, inner, 0) : drawn.x + drawn.w;
    const int width = std::max(2, int(std::lround(3 * view_.scale)));
    const Color caret = Faded(style.color, alpha);
    zc_fill(caretX + width / 2, drawn.y, width, drawn.h, Rgb(caret), Opacity(caret), 0);
}

void CanvasRenderer::DrawParticles(const ParticleSystem& system, uint64_t id, Vec2 emitter,
                                   float alpha) {
    // An object already known keeps its field and goes on from the last frame; only a new one
    // takes the field made here.
    auto [it, added] = effects_.try_emplace(
        id, Effect{ParticleField(id, ParticleField::PlaysBefore(system, dt_)), true});
    Effect& effect = it->second;
    effect.drawn = true;
    effect.field.Advance(system, emitter, dt_);
    const Color& c = system.look.color;
    for (const Particle& p : effect.field.particles()) {
        // The share of life left drives both size and opacity: halfway through, a particle is
        // drawn at 0.65 of its size and half its opacity, and at the end at 0.3 and fully faded.
        const float left = 1 - ParticleField::Progress(p);
        const float size = p.size * (0.3f + 0.7f * left);
        const PixelRect at =
            view_.WorldToWindow({p.position.x - size / 2, p.position.y - size / 2, size, size});
        ++calls_;
        zc_disc(at.x + at.w / 2.f, at.y + at.h / 2.f, at.w / 2.f, Rgb(c),
                std::clamp(c.a * alpha * left, 0.f, 1.f));
    }
}
