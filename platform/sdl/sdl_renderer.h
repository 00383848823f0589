// Draws the scene's interface with SDL's renderer, in the scene's draw order (layout.h): the
// camera's background, images, icons and sprites, clips, labels, buttons, input fields and
// particle effects, each faded by its CanvasGroups and clipped to its scroll views.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/drawn_area.h"
#include "platform/core/letterbox.h"
#include "platform/sdl/particle_renderer.h"
#include "platform/sdl/picture_textures.h"
#include "platform/sdl/shape_painter.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

class Fonts;
class ParticleSystem;
class GameObject;
class Scene;
struct Placement;

// What the player is doing that changes how controls look.
struct Highlights {
    uint64_t pressedControl = 0;  // the object of the button held down
    uint64_t focusedField = 0;    // the object of the input field being typed into
    bool caretShown = false;      // the caret blinks
};

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Fonts& fonts, std::string assetsFolder);

    // Draws the whole frame into the renderer's target: bars, background, then the scene
    // fitted into the view. Effects move on by dt (0 for a second look at the same frame).
    void Draw(const Scene& scene, const Letterbox& view, const Highlights& highlights, float dt);
    // Lets go of what was not drawn lately; once per shown frame.
    void EndFrame();

    TextCache& texts() { return texts_; }
    PictureTextures& pictures() { return pictures_; }
    // What the last Draw drew, in draw order.
    const std::vector<DrawnArea>& drawn() const { return drawn_; }
    SpriteCache& sprites() { return sprites_; }

private:
    // The components of an object that draw, each found once.
    struct DrawnParts {
        Image* image = nullptr;
        RawImage* raw = nullptr;
        Text* text = nullptr;
        InputField* field = nullptr;
        Button* button = nullptr;
        ParticleSystem* particles = nullptr;
    };
    static DrawnParts PartsOf(const GameObject& object);

    void DrawObject(GameObject& object, const Placement& placement);
    // Clears the window before the first thing drawn, unless that is an opaque fill covering all
    // of it (the screen's own background), which paints every pixel the clear would. True when
    // that fill draws nothing else and is left to be painted as the clear instead.
    bool ClearUnlessCovered(const DrawnParts& parts, uint64_t id, const PixelRect& area, Vec2 scale,
                            float alpha);
    // The clear still to do, if any.
    void ClearNow();
    // The clear still to do, except under what an opaque picture is about to cover.
    void ClearAround(const SDL_Rect& covered);
    // The window (or the screenshot's target) in pixels.
    PixelRect Whole() const;
    // The colour an image is drawn in: faded, and shaded while its button is held or dimmed
    // while it cannot be pressed.
    Color ImageColor(const Image& image, const Button* button, uint64_t id, float alpha) const;
    void DrawImage(const Image& image, const Button* button, uint64_t id, const PixelRect& area,
                   Vec2 scale, float alpha);
    void DrawRawImage(const RawImage& raw, const PixelRect& area, float alpha);
    // Draws a label in the style of a Text, as much larger as the player's text size asks and
    // its box leaves room for; returns where it went (its height, if empty).
    PixelRect DrawText(const std::string& text, const Text& style, bool rich, const PixelRect& area,
                       Vec2 scale, Color color);
    void DrawInputField(const InputField& field, const Text* style, uint64_t id,
                        const PixelRect& area, Vec2 scale, float alpha);
    void ClipTo(const Rect& world);
    // Notes what went where; window pixels become virtual screen pixels.
    void Note(uint64_t object, DrawnArea::Kind kind, const PixelRect& drawn, const PixelRect& box,
              bool opaque);

    SDL_Renderer* renderer_;
    ShapePainter shapes_;
    TextCache texts_;
    std::vector<DrawnArea> drawn_;  // kept from frame to frame, so noting allocates nothing
    PictureTextures pictures_;
    SpriteCache sprites_;
    ParticleRenderer particles_;
    // The frame being drawn.
    Letterbox view_;
    Highlights highlights_;
    float dt_ = 0;
    float textScale_ = 1;  // the player's text size (Comfort::textScale)
    SDL_Rect clip_{};
    // The window's clear (or the backdrop that stands in for it), until something is drawn.
    std::optional<SDL_Color> pendingClear_;
};
