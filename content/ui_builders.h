// Small builders for laying out the canvas: an area placed in its parent, an image, a label.
#pragma once

#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/scene.h"
#include "platform/ui.h"

// Colours of the game's look, as 0xRRGGBB.
Color Rgb(unsigned rgb, float alpha = 1);

// A child area at an anchor of its parent, offset by position, of the given size.
GameObject& Area(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// An area filled with a colour (or a sprite).
Image& Filled(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
              Color color);
// An effect template: a burst of count particles at once, playing for seconds.
Prefab BurstEffect(Color color, int count, float seconds, float size);
// A text element of the given size and colour.
Text& Label(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
            std::string text, float fontSize, Color color, TextAlign align = TextAlign::Centre);
// Makes the object a control that calls the operation when pressed.
Button& Pressable(GameObject& object, std::string operation, std::function<void()> call);
