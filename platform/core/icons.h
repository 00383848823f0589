// The game's icons: glyphs of Font Awesome 4.7, named as content names them ("icon:heart").
#pragma once

#include <cstdint>
#include <string_view>

// The sprite name's prefix that makes an Image show an icon.
inline constexpr std::string_view kIconPrefix = "icon:";

// The icon font's code point for an icon name, or 0 when there is no such icon.
uint32_t IconCodepoint(std::string_view name);
