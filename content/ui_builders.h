// Small builders for laying out the canvas: an area placed in its parent, an image, a label.
#pragma once

#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/core/press_pop.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"

class Animator;

// Colours of the game's look, as 0xRRGGBB.
Color Rgb(unsigned rgb, float alpha = 1);

// A child area at an anchor of its parent, offset by position, of the given size.
GameObject& Area(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// An area filled with a colour (or a sprite).
Image& Filled(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
              Color color);
// A strip across the parent, its middle at `position` from the anchor's point on the parent's
// edge (kTop: y below 0), with an icon at its left; drawn at the sorting order (under the
// popups unless given) and taking no taps. The game shows such a strip while something is
// wrong that the player should know of.
Image& WarningStrip(GameObject& parent, const std::string& name, Vec2 anchor, float y, float height,
                    Color color, std::string icon, Color iconColor, int order = 9);
// An effect template: a burst of count particles at once, playing for seconds.
Prefab BurstEffect(Color color, int count, float seconds, float size);
// A text element of the given size and colour.
Text& Label(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
            std::string text, float fontSize, Color color, TextAlign align = TextAlign::Centre);
// Makes the object a control that calls the operation when pressed, and pops when pressed.
Button& Pressable(GameObject& object, std::string operation, std::function<void()> call);
// A pressable area over a picture, where it stands and of the given size (a finger's larger
// than a small icon), that calls the operation when pressed; a press pops the picture. The
// picture takes no taps itself.
Button& PressArea(GameObject& parent, std::string name, Image& picture, Vec2 size,
                  std::string operation, std::function<void()> call);
// A pop a little past the size and back, as the state of the object's animator, for controls
// whose component plays it itself (the card's heart, comment and share).
Animator& PopState(GameObject& object, const std::string& state);
