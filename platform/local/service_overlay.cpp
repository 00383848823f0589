/*
 * Builds and finds the panels that services lay over the game, and formats the text they show.
 * BuildOverlay makes a backdrop object with one panel inside and leaves it hidden; the caller adds
 * texts and buttons to the returned panel, then calls ShowOverlay. No pointers are kept here: an
 * overlay is looked up by name each time, so names must be unique within a scene.
 */
#include "platform/local/service_overlay.h"

#include <cstdio>

#include "platform/base/utf8.h"
#include "platform/core/press_pop.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace {

const Color kPanel{0.12f, 0.12f, 0.16f, 1};
const Color kBackdrop{0, 0, 0, 0.6f};
const Color kButton{0.2f, 0.55f, 0.6f, 1};
const Color kLight{1, 1, 1, 1};

GameObject& Placed(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& object = parent.AddChild(name);
    object.transform.anchor = {0.5f, 0.5f};
    object.transform.position = {position.x, position.y, 0};
    object.transform.size = size;
    return object;
}

}  // namespace

GameObject* FindOverlay(const Scene& scene, const std::string& name) {
    return scene.Find(name);
}

GameObject& BuildOverlay(Scene& scene, const std::string& name, Vec2 size) {
    GameObject* canvas = scene.Find("Canvas");
    GameObject& root = canvas ? canvas->AddChild(name) : scene.CreateObject(name);
    root.transform.anchor = {0.5f, 0.5f};
    // The whole canvas, in its units; the whole screen without one.
    root.transform.size = canvas ? canvas->transform.size
                                 : Vec2{float(scene.platform().screen.width()),
                                        float(scene.platform().screen.height())};
    root.AddComponent<PanelLayer>().sortingOrder = kServiceOverlayOrder;
    root.AddComponent<Image>().color = kBackdrop;
    // The panel is the backdrop's first child, and callers get back to it through
    // children().front(); anything added to the root before it would break them.
    GameObject& panel = Placed(root, name + "Panel", {0, 0}, size);
    Image& face = panel.AddComponent<Image>();
    face.color = kPanel;
    face.cornerRadius = 24;
    root.SetActive(false);
    return panel;
}

Text& OverlayText(GameObject& panel, const std::string& name, Vec2 position, Vec2 size,
                  float fontSize, TextAlign align) {
    Text& text = Placed(panel, name, position, size).AddComponent<Text>();
    text.fontSize = fontSize;
    text.color = kLight;
    text.alignment = align;
    text.richText = false;  // what a service shows is the player's own text, never markup
    return text;
}

Button& OverlayButton(GameObject& panel, const std::string& name, Vec2 position, Vec2 size,
                      const std::string& label, const std::string& operation,
                      std::function<void()> call) {
    GameObject& object = Placed(panel, name, position, size);
    Image& face = object.AddComponent<Image>();
    face.color = kButton;
    face.cornerRadius = 16;
    Button& button = object.AddComponent<Button>();
    button.AddListener(operation, std::move(call));
    GivePressPop(button);
    // The label is a child of the button, centred on it and of the same size, so it follows the
    // button.
    OverlayText(object, name + "Label", {0, 0}, size, 40).text = label;
    return button;
}

void ShowOverlay(const Scene& scene, const std::string& name, bool shown) {
    // A missing overlay is simply passed over, so a caller may hide one that a scene reload has
    // already removed.
    if (GameObject* overlay = FindOverlay(scene, name)) overlay->SetActive(shown);
}

std::string LocalMinuteText(const WallTime& time) {
    using namespace std::chrono;
    const auto local = time.Local();
    // floor rounds towards the past, so the time of day is never negative even before 1970: one
    // second before the epoch gives the day before, at 23:59. The minutes are cut the same way,
    // 21:05:59 to 21:05.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<minutes>(local - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()));
    return text;
}

std::string BrokenIntoLines(const std::string& text, size_t maxCharacters) {
    std::string out;
    size_t lineLength = 0, wordStart = 0;
    // Equality is let through so that a trailing space survives: it leaves an empty last word
    // starting at the end of the text.
    while (wordStart <= text.size()) {
        size_t wordEnd = text.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = text.size();
        const std::string_view word(text.data() + wordStart, wordEnd - wordStart);
        // Counted in characters, not bytes, so accented letters do not shorten a line.
        const size_t length = Utf8CharacterCount(word);
        // The 1 is the space that would join the word to the line. With a limit of 5, "aa bb cc"
        // fits "aa bb" exactly (2 + 1 + 2), then 5 + 1 + 2 = 8 forces a break before "cc".
        // Requiring a line already begun keeps an overlong first word from being preceded by an
        // empty line.
        if (lineLength > 0 && lineLength + 1 + length > maxCharacters) {
            out += '\n';
            lineLength = 0;
        } else if (wordStart > 0) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += length;
        wordStart = wordEnd + 1;
    }
    return out;
}
