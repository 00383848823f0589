// The screens our own phone services show over the game (the leaderboard, the share sheet, a
// delivered notification): a panel above every layer of the game, built the first time it is
// needed in a scene, found again by its name afterwards (a scene reload removes it).
#pragma once

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"

// Draws above every panel and popup of the game.
constexpr int kServiceOverlayOrder = 1000;

// The overlay of this name in the scene, or null while none has been built.
GameObject* FindOverlay(const Scene& scene, const std::string& name);
// A new overlay panel of this size at the centre of the screen, hidden, over a dimmed backdrop
// that keeps taps from the game beneath. Built under "Canvas" when there is one.
GameObject& BuildOverlay(Scene& scene, const std::string& name, Vec2 size);
// A line of text on an overlay, placed by its centre from the panel's centre.
Text& OverlayText(GameObject& panel, const std::string& name, Vec2 position, Vec2 size,
                  float fontSize, TextAlign align = TextAlign::Centre);
// A labelled button on an overlay; the press calls the operation.
Button& OverlayButton(GameObject& panel, const std::string& name, Vec2 position, Vec2 size,
                      const std::string& label, const std::string& operation,
                      std::function<void()> call);
// Shows or hides the overlay of this name, when there is one.
void ShowOverlay(const Scene& scene, const std::string& name, bool shown);
// The text with its spaces turned into line breaks where a line would pass this many
// characters (a word longer than a line keeps a line of its own). Texts are not wrapped when
// drawn, so a service's long line is broken here.
std::string BrokenIntoLines(const std::string& text, size_t maxCharacters);
// The date and time on the device's calendar, "2026-12-24 21:05".
std::string LocalMinuteText(const WallTime& time);
