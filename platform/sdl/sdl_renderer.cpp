/*
 * Paints a scene object by object, in draw order, through the shape, text, picture, sprite and
 * particle helpers. Draw first stores the frame's letterbox, highlights, time step and text scale
 * in members, and DrawObject and the functions under it read them from there. Each object is
 * clipped, tested for showing at all and split into its parts, which are then painted from image
 * to particles. The window's clear waits in pendingClear_ until something draws, so it can be
 * dropped, recoloured or kept to the edges a picture leaves bare. Images, clips, fields and labels
 * are also noted in drawn_.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/core/comfort.h"
#include "platform/core/icons.h"
#include "platform/core/layout.h"
#include "platform/core/particles.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "platform/platform.h"

namespace {

// How a button looks while held, and while it cannot be pressed.
constexpr float kPressedShade = 0.78f;
// Multiplies the alpha, so a control already faded to 0.5 ends at 0.225.
constexpr float kDimmedAlpha = 0.45f;
// The gap between an input field's edge and its text, in world units.
constexpr float kFieldPadding = 16;

// Clamped before scaling, so a value out of range saturates instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// The modulation stays on a texture until it is set again, so a shared texture needs it set before
// each copy.
void Tint(SDL_Texture* texture, const Color& c) {
    const SDL_Color s = ToSdl(c);
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
}

// An area of this size, centred in the given one.
PixelRect CentredIn(const PixelRect& area, int w, int h) {
    // A size larger than the area spills evenly: 120 wide in 100 starts at -10.
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

// Where a thing this wide starts when aligned in the area.
int AlignedX(TextAlign align, const PixelRect& area, int width) {
    // A width of 0 gives the point where text would begin, which is how the caret of an empty
    // field finds its place.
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

// The largest area of the picture's shape that fits in the given one, centred.
PixelRect Fitted(const PixelRect& area, int width, int height) {
    // Guards the divisions below against a picture without a size.
    if (width <= 0 || height <= 0) return area;
    // The tighter side decides: a 200 by 100 picture in a 100 by 100 area gets min(0.5, 1) and
    // becomes 100 by 50, 25 down from the top.
    const float scale = std::min(float(area.w) / width, float(area.h) / height);
    return CentredIn(area, int(std::lround(width * scale)), int(std::lround(height * scale)));
}

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const PixelRect& to) {
    const SDL_Rect rect{to.x, to.y, to.w, to.h};
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
}

Vec2 Magnitude(Vec2 scale) {
    return {std::abs(scale.x), std::abs(scale.y)};
}

SDL_Rect Intersect(const SDL_Rect& a, const PixelRect& b) {
    const SDL_Rect other{b.x, b.y, b.w, b.h};
    SDL_Rect out{};
    // Without an overlap the answer is an empty rectangle at zero, so callers need only test its
    // width.
    if (!SDL_IntersectRect(&a, &other, &out)) return {};
    return out;
}

}  // namespace

// particles_ is built from shapes_, which must therefore stay declared before it in the class:
// that order, not this list's, decides which is constructed first.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Fonts& fonts, std::string assetsFolder)
    : renderer_(renderer),
      shapes_(renderer),
      texts_(renderer, fonts),
      pictures_(renderer),
      sprites_(renderer, std::move(assetsFolder)),
      particles_(shapes_) {}

void SceneRenderer::Draw(const Scene& scene, const Letterbox& view, const Highlights& highlights,
                         float dt) {
    pictures_.BeginFrame();
    drawn_.clear();
    view_ = view;
    highlights_ = highlights;
    dt_ = dt;
    // Values below 1 count as 1, so this setting can enlarge labels but not shrink them.
    textScale_ = std::max(1.f, scene.platform().comfort.textScale);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The bars are black, the screen the camera's colour: one clear when there are no bars.
    const Camera* camera = scene.FindComponent<Camera>();
    SDL_Color background = ToSdl(camera ? camera->background : Color{0, 0, 0, 1});
    // Forced opaque, or a see-through camera colour would mix with the black clear under the fill.
    background.a = 255;
    const PixelRect screen = view.View();
    const bool bars = screen != Whole();
    // Matches the clip just switched off in SDL. The first object with a visible clip then differs
    // from it, and ClipTo passes the new clip on; an empty one makes DrawObject stop anyway.
    clip_ = {};
    pendingClear_ = bars ? SDL_Color{0, 0, 0, 255} : background;
    // With bars the clear happens here at once, so nothing is pending for the rest of the frame
    // and the savings in ClearUnlessCovered do not apply.
    if (bars) {
        ClearNow();
        shapes_.Fill(screen, background, 0);
    }
    VisitInDrawOrder(scene, view.screen, [this](GameObject& object, const Placement& placement) {
        DrawObject(object, placement);
    });
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Also paints a lone backdrop that took the clear's place and had nothing drawn after it.
    ClearNow();  // if nothing was drawn
}

void SceneRenderer::ClearNow() {
    // Makes repeated calls harmless: once the clear is done or dropped, a later call cannot wipe
    // what has been drawn since.
    if (!pendingClear_) return;
    SDL_SetRenderDrawColor(renderer_, pendingClear_->r, pendingClear_->g, pendingClear_->b, 255);
    SDL_RenderClear(renderer_);  // the whole window, whatever the clip
    pendingClear_.reset();
}

PixelRect SceneRenderer::Whole() const {
    const Vec2 window = view_.Window();
    return {0, 0, int(std::lround(window.x)), int(std::lround(window.y))};
}

bool SceneRenderer::ClearUnlessCovered(const DrawnParts& parts, uint64_t id, const PixelRect& area,
                                       Vec2 scale, float alpha) {
    if (!pendingClear_) return false;
    // Only a plain fill with square corners qualifies, as rounded corners would leave pixels
    // unpainted.
    if (parts.image && parts.image->sprite.empty() && parts.image->cornerRadius == 0 &&
        scale.x > 0 && scale.y > 0) {
        const PixelRect whole = Whole();
        // In an 800 by 600 window an area at (-5, -5) of 810 by 610 covers, since 805 >= 800 and
        // 605 >= 600; one starting at x = 1 does not. The clip must be the whole window too, or it
        // would cut the fill short.
        const bool covers = area.x <= 0 && area.y <= 0 && area.x + area.w >= whole.w &&
                            area.y + area.h >= whole.h && clip_.x == 0 && clip_.y == 0 &&
                            clip_.w == whole.w && clip_.h == whole.h;
        // Judged by the colour as it will be drawn, so a button that cannot be pressed, dimmed to
        // 0.45, does not count as a cover.
        const SDL_Color color = ToSdl(ImageColor(*parts.image, parts.button, id, alpha));
        if (covers && color.a == 255) {
            // Alone, the fill becomes the clear still to do, which a clip picture drawn next
            // spares under itself.
            const bool alone = !parts.raw && !parts.text && !parts.field && !parts.particles;
            // An object with more parts needs its fill painted now, beneath them. The clear is
            // then dropped, because doing it later would wipe them.
            if (alone)
                pendingClear_ = color;
            else
                pendingClear_.reset();
            return alone;
        }
    }
    // A picture's drawing does the clear itself, around what it covers.
    if (!parts.image && parts.raw) return false;
    // Anything else may leave pixels bare, so the clear has to come before it.
    ClearNow();
    return false;
}

// Fills up to four strips around the covered part. In an 800 by 600 window, covering 600 by 500 at
// (100, 50) leaves 800 by 50 above and below and 100 by 500 at each side. A picture over the whole
// window leaves four empty strips, and nothing is filled.
void SceneRenderer::ClearAround(const SDL_Rect& covered) {
    if (!pendingClear_) return;
    const PixelRect whole = Whole();
    const int top = std::max(covered.y, 0), bottom = std::min(covered.y + covered.h, whole.h);
    const int left = std::max(covered.x, 0), right = std::min(covered.x + covered.w, whole.w);
    // Nothing of the window is covered, so all of it needs the clear.
    if (top >= bottom || left >= right) {
        ClearNow();
        return;
    }
    // The strips lie outside what the clip lets through, so it is lifted for them. It is put back
    // afterwards because ClipTo skips the call to SDL when clip_ is unchanged, and relies on the
    // two agreeing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const PixelRect around[] = {{0, 0, whole.w, top},
                                {0, bottom, whole.w, whole.h - bottom},
                                {0, top, left, bottom - top},
                                {right, top, whole.w - right, bottom - top}};
    for (const PixelRect& part : around)
        if (part.w > 0 && part.h > 0) shapes_.Fill(part, *pendingClear_, 0);
    SDL_RenderSetClipRect(renderer_, &clip_);
    pendingClear_.reset();
}

void SceneRenderer::EndFrame() {
    texts_.EndFrame();
    sprites_.EndFrame();
    pictures_.EndFrame();
    particles_.EndFrame();
}

void SceneRenderer::ClipTo(const Rect& world) {
    const SDL_Rect view{view_.View().x, view_.View().y, view_.View().w, view_.View().h};
    // Cut to the view as well, so that nothing spills onto the bars.
    const SDL_Rect clip = Intersect(view, view_.WorldToWindow(world));
    if (SDL_RectEquals(&clip, &clip_)) return;
    clip_ = clip;
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void SceneRenderer::Note(uint64_t object, DrawnArea::Kind kind, const PixelRect& drawn,
                         const PixelRect& box, bool opaque) {
    const auto screenArea = [this](int x, int y, int w, int h) {
        // Window y grows downwards, so the low corner comes from the bottom edge, y + h, and the
        // high one from the top edge.
        const Vec2 low = view_.WindowToScreen({float(x), float(y + h)});
        const Vec2 high = view_.WindowToScreen({float(x + w), float(y)});
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    drawn_.push_back({object, kind, screenArea(drawn.x, drawn.y, drawn.w, drawn.h),
                      screenArea(box.x, box.y, box.w, box.h),
                      screenArea(clip_.x, clip_.y, clip_.w, clip_.h), opaque});
}

void SceneRenderer::DrawObject(GameObject& object, const Placement& placement) {
    const float alpha = placement.alpha;
    // A fully faded object is neither painted nor noted, and its particles get no time step.
    if (alpha <= 0) return;
    ClipTo(placement.clip);
    if (clip_.w <= 0 || clip_.h <= 0) return;
    const PixelRect area = view_.WorldToWindow(placement.rect);
    const Vec2 scale = Magnitude(placement.scale);
    if (scale.x == 0 || scale.y == 0) return;  // squashed flat: nothing shows
    // Images stay inside their areas, so an object whose area misses the clip (a card off
    // screen) can show only a label spilling out of its area, or particles flying from it.
    const bool areaShows = Intersect(clip_, area).w > 0;
    if (!areaShows && !object.GetComponent<ParticleSystem>() && !object.GetComponent<Text>())
        return;
    const DrawnParts parts = PartsOf(object);
    const bool draws =
        (areaShows && (parts.image || parts.raw)) || parts.text || parts.field || parts.particles;
    // When the area is out of the clip only the text is passed on: an image that will not be
    // painted must not stand in for the clear.
    const bool pending =
        draws && ClearUnlessCovered(areaShows ? parts : DrawnParts{.text = parts.text}, object.id(),
                                    area, scale, alpha);
    // When pending is true the image's colour already waits in pendingClear_; it is not painted
    // here but is still noted below.
    if (parts.image && areaShows && !pending)
        DrawImage(*parts.image, parts.button, object.id(), area, scale, alpha);
    // Opaque here means a plain fill of nearly full alpha: 0.95 times 0.95 is 0.9025 and counts,
    // 0.9 times 0.9 does not.
    if (parts.image && areaShows)
        Note(object.id(), DrawnArea::Kind::Image, area, area,
             parts.image->sprite.empty() && alpha * parts.image->color.a >= 0.9f);
    if (parts.raw && areaShows) {
        DrawRawImage(*parts.raw, area, alpha);
        Note(object.id(), DrawnArea::Kind::Clip, area, area, alpha >= 0.9f);
    }
    // Beside an input field a Text only lends its style; its own string is not drawn.
    if (parts.field) {
        DrawInputField(*parts.field, parts.text, object.id(), area, scale, alpha);
        Note(object.id(), DrawnArea::Kind::Field, area, area, false);
    } else if (parts.text) {
        const Text& text = *parts.text;
        const PixelRect at =
            DrawText(text.text, text, text.richText, area, scale, Faded(text.color, alpha));
        if (at.w > 0) Note(object.id(), DrawnArea::Kind::Text, at, area, false);
    }
    if (parts.particles)
        particles_.Draw(*parts.particles, object.id(), placement.rect.Centre(), dt_, alpha, view_);
}

SceneRenderer::DrawnParts SceneRenderer::PartsOf(const GameObject& object) {
    // One look at each component: the first of each kind is the one drawn.
    DrawnParts parts;
    // The slot's type picks the cast, and dynamic_cast lets a component of a derived class fill it
    // too.
    const auto first = [](auto*& slot, Component* c) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        if (!slot) slot = dynamic_cast<T*>(c);
    };
    for (const auto& component : object.components()) {
        Component* c = component.get();
        first(parts.image, c);
        first(parts.raw, c);
        first(parts.text, c);
        first(parts.field, c);
        first(parts.button, c);
        first(parts.particles, c);
    }
    return parts;
}

Color SceneRenderer::ImageColor(const Image& image, const Button* button, uint64_t id,
                                float alpha) const {
    Color color = Faded(image.color, alpha);
    if (button) {
        // Being unpressable wins over being held, so the two effects never add up. Holding turns a
        // full channel into 0.78, or 199 of 255.
        if (!button->CanPress()) {
            color.a *= kDimmedAlpha;
        } else if (highlights_.pressedControl == id) {
            color.r *= kPressedShade, color.g *= kPressedShade, color.b *= kPressedShade;
        }
    }
    return color;
}

void SceneRenderer::DrawImage(const Image& image, const Button* button, uint64_t id,
                              const PixelRect& area, Vec2 scale, float alpha) {
    const Color color = ImageColor(image, button, id, alpha);
    if (image.sprite.empty()) {
        // The smaller scale is used, so a stretched image keeps round corners: radius 20 at view
        // scale 0.5, stretched 1 by 2, gives 10 pixels.
        const float radius = image.cornerRadius * view_.scale * std::min(scale.x, scale.y);
        shapes_.Fill(area, ToSdl(color), static_cast<int>(std::lround(radius)));
        return;
    }
    if (image.sprite.starts_with(kIconPrefix)) {
        // Rendered at the icon's unscaled size, so a popping icon makes no new textures.
        const uint32_t codepoint =
            IconCodepoint(std::string_view(image.sprite).substr(kIconPrefix.size()));
        // The area already includes the scale, so dividing takes it out: 120 pixels at scale 1.5
        // asks for 80, the same as at rest.
        const int size =
            static_cast<int>(std::lround(std::min(area.w / scale.x, area.h / scale.y)));
        const TextTexture* icon = texts_.Icon(codepoint, size, color);
        if (!icon) return;
        // White leaves the texture's colours alone; the image's colour went to Icon, so only its
        // alpha is applied here.
        Tint(icon->texture, {1, 1, 1, color.a});
        const int w = int(std::lround(icon->width * scale.x)),
                  h = int(std::lround(icon->height * scale.y));
        Copy(renderer_, icon->texture,
             w <= area.w && h <= area.h ? CentredIn(area, w, h) : Fitted(area, w, h));
        return;
    }
    const SDL_Color tint = ToSdl(color);
    // Fetched first to learn the sprite's own size, which decides the target area; the second Get
    // then asks for that target's size.
    SDL_Texture* own = sprites_.Get(image.sprite, tint);
    if (!own) return;
    int w = 0, h = 0;
    SDL_QueryTexture(own, nullptr, nullptr, &w, &h);
    const PixelRect to = image.preserveAspect ? Fitted(area, w, h) : area;
    SDL_Texture* sprite = sprites_.Get(image.sprite, tint, to.w, to.h);
    SDL_SetTextureAlphaMod(sprite, tint.a);
    Copy(renderer_, sprite, to);
}

void SceneRenderer::DrawRawImage(const RawImage& raw, const PixelRect& area, float alpha) {
    SDL_Texture* texture = raw.texture ? pictures_.Get(*raw.texture, area.w, area.h) : nullptr;
    if (!texture) {
        // ClearUnlessCovered may have left the clear to this function, so it must be done even
        // when there is no picture to show.
        ClearNow();
        return;
    }
    // A picture is opaque: the clear need not paint what it covers.
    ClearAround(Intersect(clip_, area));
    Tint(texture, Faded(raw.color, alpha));
    Copy(renderer_, texture, area);
}

PixelRect SceneRenderer::DrawText(const std::string& text, const Text& style, bool rich,
                                  const PixelRect& area, Vec2 scale, Color color) {
    // Rendered at the label's unscaled size and scaled when drawn, so a pop or a fade never
    // renders the label again; unscaled, it is copied pixel for pixel.
    TextLook look;
    look.pixelsPerUnit = view_.scale;
    look.pixelSize = static_cast<int>(std::lround(style.fontSize * view_.scale));
    look.bold = style.bold;
    look.rich = rich;
    look.color = Color{color.r, color.g, color.b, 1};
    look.align = style.alignment;
    const TextTexture* label = texts_.Label(text, look);
    if (label && label->width > 0 && label->height > 0 && textScale_ > 1) {
        // Larger only as far as the box leaves room: no label grows out of its place.
        const float room =
            std::min(area.w / (label->width * scale.x), area.h / (label->height * scale.y));
        const float grow = std::min(textScale_, room * 0.97f);
        if (grow > 1.02f) {
            TextLook larger = look;
            larger.pixelSize = static_cast<int>(std::floor(look.pixelSize * grow));
            const TextTexture* grown = texts_.Label(text, larger);
            // Measured again, since rendered text need not grow exactly in step with its font
            // size; if it does not fit, the first label stays.
            if (grown && grown->width * scale.x <= area.w && grown->height * scale.y <= area.h) {
                label = grown;
                look = larger;
            }
        }
    }
    const int height = static_cast<int>(std::lround(look.pixelSize * scale.y));
    // No texture, but a place of zero width and the font's height, which is what the caret needs
    // in an empty field.
    if (!label)
        return {AlignedX(style.alignment, area, 0), area.y + (area.h - height) / 2, 0, height};
    const int w = static_cast<int>(std::lround(label->width * scale.x));
    const int h = static_cast<int>(std::lround(label->height * scale.y));
    const PixelRect at{AlignedX(style.alignment, area, w), area.y + (area.h - h) / 2, w, h};
    SDL_SetTextureColorMod(label->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(label->texture, Byte(color.a));
    Copy(renderer_, label->texture, at);
    return at;
}

void SceneRenderer::DrawInputField(const InputField& field, const Text* found, uint64_t id,
                                   const PixelRect& area, Vec2 scale, float alpha) {
    // The field's text takes the look of a Text beside it; without one, a plain left-aligned
    // label half the field's height.
    Text fallback;
    // Both scales are divided out because DrawText multiplies them back in: a field 60 pixels high
    // at view scale 0.5 gets font size 60, drawn 30 pixels high.
    fallback.fontSize = area.h / view_.scale / scale.y * 0.5f;
    fallback.color = {1, 1, 1, 1};
    fallback.alignment = TextAlign::Left;
    const Text& style = found ? *found : fallback;
    const int padding = static_cast<int>(std::lround(kFieldPadding * view_.scale * scale.x));
    // A field narrower than its two paddings gets a width of 0, not a negative one.
    const PixelRect inner{area.x + padding, area.y, std::max(0, area.w - 2 * padding), area.h};
    const bool empty = field.text.empty();
    Color color = Faded(style.color, field.interactable ? alpha : alpha * kDimmedAlpha);
    if (empty) color.a *= 0.5f;  // the placeholder: a hint, not an answer
    const PixelRect drawn =
        DrawText(empty ? field.placeholder : field.text, style, false, inner, scale, color);
    if (highlights_.focusedField != id || !highlights_.caretShown) return;
    // In an empty field the caret stands where typing will begin, not after the placeholder.
    const int caretX = empty ? AlignedX(style.alignment, inner, 0) : drawn.x + drawn.w;
    // At least 2 pixels, to stay visible in a small window; at view scale 2 it is 6, and it starts
    // 3 pixels after the text.
    const int width = std::max(2, static_cast<int>(std::lround(3 * view_.scale)));
    shapes_.Fill({caretX + width / 2, drawn.y, width, drawn.h}, ToSdl(Faded(style.color, alpha)),
                 0);
}
