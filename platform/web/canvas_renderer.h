// Draws the scene's interface on the page's canvas, in the scene's draw order (layout.h), as
// the window backend draws it: the camera's background, plain and rounded areas, sprites and
// icons, clips, labels with their rich text, input fields and particle effects, each faded by
// its CanvasGroups and clipped to its scroll views. The browser keeps the pictures and fonts;
// the canvas's 2D context does the drawing (docs/web.md says why 2D and not WebGL).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/letterbox.h"
#include "platform/core/particle_field.h"
#include "platform/core/rich_text.h"
#include "platform/core/ui.h"

class GameObject;
class ParticleSystem;
class Scene;
class WebClips;
struct Placement;
struct TextRun;

// What the player is doing that changes how controls look.
struct WebHighlights {
    uint64_t pressedControl = 0;
    uint64_t focusedField = 0;
    bool caretShown = false;
};

class CanvasRenderer {
public:
    explicit CanvasRenderer(WebClips& clips) : clips_(clips) {}

    // Whether the frame is shown on the page or read back from the canvas (a screenshot): only
    // a shown one may leave its playing clips to the page's video elements.
    enum class Use { Shown, ReadBack };
    // Draws the whole frame on a canvas of the letterbox's window size; effects move on by dt.
    void Draw(const Scene& scene, const Letterbox& view, const WebHighlights& highlights, float dt,
              Use use);
    // How many draw calls the last frame made (the benchmark page shows it).
    int calls() const { return calls_; }

private:
    void DrawObject(GameObject& object, const Placement& placement);
    void ClipTo(const Rect& world);
    void DrawImage(const Image& image, const Button* button, uint64_t id, const PixelRect& area,
                   Vec2 scale, float alpha);
    void DrawRawImage(const RawImage& raw, const PixelRect& area, float alpha);
    // Draws a label in the style of a Text; returns where it went.
    PixelRect DrawText(const std::string& text, const Text& style, bool rich, const PixelRect& area,
                       Vec2 scale, Color color);
    void DrawInputField(const InputField& field, const Text* style, uint64_t id,
                        const PixelRect& area, Vec2 scale, float alpha);
    void DrawParticles(const ParticleSystem& system, uint64_t id, Vec2 emitter, float alpha);
    // A label's lines, its runs placed along them, at `factor` times their sizes.
    struct TextBlock {
        struct Placed {
            const TextRun* run;
            int size;
            float x;
            float width;
        };
        struct Line {
            std::vector<Placed> runs;
            float width = 0, ascent = 0, height = 0;
        };
        std::vector<Line> lines;
        float width = 0, height = 0;
    };
    TextBlock LayOut(const std::vector<TextLine>& parsed, const TextRun& base, float factor);
    // The face's ascent and line height at a pixel size, asked of the page once.
    std::pair<float, float> Metrics(int pixelSize, int face);

    WebClips& clips_;
    Letterbox view_;
    WebHighlights highlights_;
    float dt_ = 0;
    float textScale_ = 1;  // the player's text size (Comfort::textScale)
    PixelRect clip_{};
    int calls_ = 0;
    std::map<std::pair<int, int>, std::pair<float, float>> metrics_;
    struct Effect {
        ParticleField field;
        bool drawn = true;
    };
    std::unordered_map<uint64_t, Effect> effects_;
};
