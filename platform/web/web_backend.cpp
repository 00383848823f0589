/*
 * Joins the engine to the page. The constructor builds the engine over the browser's devices or
 * the given replacements, Step advances and draws the scene, and the pointer and wheel calls turn
 * canvas pixels into virtual-screen positions through the same fit the drawing uses. Pointer
 * follows one touch at a time and, after a tap, chooses the field that Type and Key edit. The
 * pressed and the focused object are kept as ids, 0 for none, and the focused one is looked up
 * again at each use, so no pointer to it is held between calls.
 */
#include "platform/web/web_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/base/png.h"
#include "platform/core/ui.h"
#include "platform/web/page_calls.h"

namespace {

// Climbs from the object through its parents and returns the nearest component of this type, so a
// touch on a child of a scroll view still finds the view. A null object gives null.
template <typename T>
T* ComponentAtOrAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (auto* found = o->GetComponent<T>()) return found;
    return nullptr;
}

// World units one notch of the wheel scrolls, as in the window.
constexpr float kWheelStep = 120;

}  // namespace

WebBackend::WebBackend(const EngineOptions& options, std::string assetsFolder,
                       const WebDeviceChoice& instead)
    : screen_(options.screenWidth, options.screenHeight),
      browser_(deviceLog_),
      audio_(std::move(assetsFolder)) {
    engine_ = std::make_unique<Engine>(
        options, Engine::Devices{screen_, instead.browser ? *instead.browser : browser_,
                                 instead.audio ? *instead.audio : audio_, clips_,
                                 instead.clock ? *instead.clock : clock_,
                                 instead.memoryClipboard ? nullptr : &clipboard_});
    // A capture passes 0 where Step passes its dt, and fits the virtual screen into its own size,
    // not the canvas's.
    screen_.SetDrawing([this] {
        const Vec2 size{float(screen_.width()), float(screen_.height())};
        renderer_.Draw(engine_->scene, FitScreen(screen_.width(), screen_.height(), size),
                       Highlights(), 0, CanvasRenderer::Use::ReadBack);
    });
}

// The scene goes before the devices it plays on.
WebBackend::~WebBackend() {
    // Members are destroyed in reverse order of declaration, so without this renderer_ would go
    // before the engine.
    engine_.reset();
}

Letterbox WebBackend::View() const {
    const Vec2 size{float(screen_.width()), float(screen_.height())};
    int canvas[2] = {0, 0};
    zc_canvas_pixels(canvas);
    // While the canvas has no size, the virtual screen is fitted into itself, so no fit is made to
    // a zero size.
    if (canvas[0] <= 0 || canvas[1] <= 0) return FitScreen(screen_.width(), screen_.height(), size);
    return FitScreen(canvas[0], canvas[1], size);
}

WebHighlights WebBackend::Highlights() const {
    // The caret shows for the first half of every second.
    const bool caretShown = std::fmod(engine_->scene.time(), 1.0) < 0.5;
    return {pressed_, focused_, caretShown};
}

void WebBackend::Step(float dt) {
    if (engine_->quitting()) return;
    const Letterbox view = View();
    engine_->scene.Frame(dt, [&] {
        renderer_.Draw(engine_->scene, view, Highlights(), dt, CanvasRenderer::Use::Shown);
    });
}

void WebBackend::Pointer(int phase, float x, float y) {
    const Letterbox view = View();
    const Vec2 screen = view.WindowToScreen({x, y});
    // Moves and releases past the edge are held at the edge, while a press is tested with the
    // unclamped point, which tells a bar from the screen.
    const Vec2 clamped{std::clamp(screen.x, 0.f, view.screen.x),
                       std::clamp(screen.y, 0.f, view.screen.y)};
    Input& input = engine_->input;
    switch (phase) {
        case 0: {
            if (down_ || !view.OnScreen(screen)) return;  // a press on a bar is no touch
            down_ = true;
            input.PointerDown(screen);
            Button* control = input.ControlAt(screen);
            // Only a control that can be pressed is highlighted.
            pressed_ = control && control->CanPress() ? control->gameObject().id() : 0;
            return;
        }
        case 1:
            if (!down_) return;
            input.PointerMove(clamped);
            // Once the touch is a drag the highlight goes, and only a new press brings one back.
            if (input.dragging()) pressed_ = 0;
            return;
        // Every phase other than 0 and 1 ends the touch.
        default: {
            if (!down_) return;
            down_ = false;
            pressed_ = 0;
            // Asked before PointerUp, while the touch is still under way; the release of a drag
            // leaves the focus as it was.
            const bool tapped = !input.dragging();
            input.PointerUp(clamped);
            if (tapped) FocusAt(input.lastTouch());
            return;
        }
    }
}

void WebBackend::Wheel(float x, float y, float notches) {
    const Vec2 screen = View().WindowToScreen({x, y});
    // The sign turns over: one notch away from the player scrolls by -120 units.
    if (auto* scroll = ComponentAtOrAbove<ScrollView>(engine_->input.TopmostAt(screen)))
        scroll->ScrollBy({0, -notches * kWheelStep});
}

void WebBackend::FocusAt(Vec2 screen) {
    auto* field = ComponentAtOrAbove<InputField>(engine_->input.TopmostAt(screen));
    // A tap on anything but an interactable field clears the focus.
    focused_ = field && field->interactable ? field->gameObject().id() : 0;
}

void WebBackend::Type(const std::string& typed) {
    GameObject* object = focused_ ? engine_->scene.FindById(focused_) : nullptr;
    // Text typed while the field is inactive is dropped, but the focus stays.
    if (!object || !object->activeInHierarchy()) return;
    if (auto* field = object->GetComponent<InputField>())
        field->SetTextAsTyped(field->text + typed);
}

void WebBackend::Key(int code) {
    GameObject* object = focused_ ? engine_->scene.FindById(focused_) : nullptr;
    auto* field =
        object && object->activeInHierarchy() ? object->GetComponent<InputField>() : nullptr;
    if (!field) return;
    if (code == 13) {
        focused_ = 0;
        return;
    }
    if (code != 8 || field->text.empty()) return;
    std::string text = field->text;
    size_t at = text.size() - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the character's first byte: for "é",
    // C3 A9, it moves from A9 to C3 and both are erased, so no half character is left.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    text.erase(at);
    field->SetTextAsTyped(text);
}

std::string WebBackend::Screenshot(const std::string& path) {
    RgbImage image;
    if (!screen_.Capture(image)) return "cannot read the canvas";
    const FileResult written = engine_->files.Replace(path, EncodePng(image));
    return written ? std::string() : written.why();
}
