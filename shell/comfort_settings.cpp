/*
 * Keeps three settings in the prefs and mirrors them into the platform's Comfort. The prefs hold
 * the only copy: a switch writes its key, then applies all three settings and rewrites all three
 * labels from what is stored, so neither can drift from it. Awake applies the stored values and
 * Start fills in the labels.
 */
#include "shell/comfort_settings.h"

#include <algorithm>

#include "platform/core/comfort.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "state/language.h"

namespace {

constexpr const char* kTextSizeKey = "comfortTextSize";
constexpr const char* kHoldToTapKey = "comfortHoldToTap";
constexpr const char* kReducedMotionKey = "comfortReducedMotion";

// Exactly 1 is on; a stray 2 reads as off, and the next switch stores 1.
bool On(const Prefs& prefs, const char* key) {
    return prefs.GetInt(key, 0) == 1;
}

}  // namespace

int ComfortSettings::TextSize(const Prefs& prefs) {
    const int stored = prefs.GetInt(kTextSizeKey, 0);
    // The result indexes kTextScales and textSize_s unchecked, so a stored 7 or -1 must become 0
    // here.
    return stored >= 0 && stored < kTextSizes ? stored : 0;
}

void ComfortSettings::Apply(const Prefs& prefs, Comfort& comfort) {
    comfort.textScale = kTextScales[TextSize(prefs)];
    comfort.heldTapsPerSecond = On(prefs, kHoldToTapKey) ? kHeldTapsPerSecond : 0;
    comfort.reducedMotion = On(prefs, kReducedMotionKey);
}

void ComfortSettings::Awake() {
    Apply(platform().prefs, platform().comfort);
}

void ComfortSettings::Start() {
    ShowAll();
}

void ComfortSettings::TextSizeSwitch() {
    Prefs& prefs = platform().prefs;
    // Counts on from the checked size: 2 gives 3 % 3 = 0, and a stray 7 reads as 0 and becomes 1.
    prefs.SetInt(kTextSizeKey, (TextSize(prefs) + 1) % kTextSizes);
    Apply(prefs, platform().comfort);
    ShowAll();
}

void ComfortSettings::HoldToTapSwitch() {
    Switch(kHoldToTapKey);
}

void ComfortSettings::ReducedMotionSwitch() {
    Switch(kReducedMotionKey);
}

void ComfortSettings::Switch(const char* key) {
    Prefs& prefs = platform().prefs;
    prefs.SetInt(key, On(prefs, key) ? 0 : 1);
    Apply(prefs, platform().comfort);
    ShowAll();
}

void ComfortSettings::ShowAll() {
    const Prefs& prefs = platform().prefs;
    const int language = Language(prefs);
    const auto show = [language](Text* element, const std::vector<std::string>& texts) {
        if (element) element->text = InLanguage(texts, language);
    };
    show(textSize_t, textSize_s[static_cast<size_t>(TextSize(prefs))]);
    show(holdToTap_t, On(prefs, kHoldToTapKey) ? on_s : off_s);
    show(reducedMotion_t, On(prefs, kReducedMotionKey) ? on_s : off_s);
}
