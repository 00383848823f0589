// The comfort rows of the settings: a text size of three steps, hold to tap (a held finger
// taps the video eight times a second) and reduced motion (no particles, no popping
// controls). Each is stored at once under a key of its own ("comfortTextSize" 0 to 2,
// "comfortHoldToTap" and "comfortReducedMotion" 0 or 1; 0 while absent or not understood) and
// handed to the platform (Comfort) when the scene is made and at every change.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/scene.h"

class Prefs;
class Text;
struct Comfort;

class ComfortSettings : public Component {
public:
    std::string_view Kind() const override { return "ComfortSettings"; }

    static constexpr int kTextSizes = 3;
    // How much larger each step draws the texts, where their boxes leave room.
    static constexpr std::array<float, kTextSizes> kTextScales{1, 1.2f, 1.4f};
    static constexpr float kHeldTapsPerSecond = 8;

    // The stored settings reach the platform before anything is drawn.
    void Awake() override;
    void Start() override;

    // The text size row: the next larger step, and from the largest back to the first.
    void TextSizeSwitch();
    void HoldToTapSwitch();
    void ReducedMotionSwitch();

    // What the stored settings ask of the platform.
    static void Apply(const Prefs& prefs, Comfort& comfort);
    static int TextSize(const Prefs& prefs);

    // ---- set in the scene ----
    Text* textSize_t = nullptr;
    Text* holdToTap_t = nullptr;
    Text* reducedMotion_t = nullptr;
    // Per language: each step's name, and the words of a switch.
    std::array<std::vector<std::string>, kTextSizes> textSize_s;
    std::vector<std::string> on_s;
    std::vector<std::string> off_s;

private:
    void Switch(const char* key);
    void ShowAll();
};
