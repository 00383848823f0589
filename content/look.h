// The game's look: the colours and anchors every area shares.
#pragma once

#include "content/ui_builders.h"
#include "platform/ads.h"

namespace look {

inline const Color kBackground = Rgb(0x0E0E14);
inline const Color kInk = Rgb(0xF4F4F8);
inline const Color kMuted = Rgb(0x9A9AB0);
inline const Color kMoney = Rgb(0x5BE08A);
inline const Color kAccent = Rgb(0xFE2C55);
inline const Color kTeal = Rgb(0x25F4EE);
inline const Color kCard = Rgb(0x222232);
inline const Color kGold = Rgb(0xFFD34E);
inline const Color kBar = Rgb(0x181824);
inline const Color kHairline = Rgb(0x2C2C3C);
inline const Color kPopupCard = Rgb(0x20202E);
inline const Color kShade = Rgb(0x000000, 0.6f);
// A panel's own area: it takes the taps on it and shows the colour the bottom bar gives the
// camera for the open panel.
inline const Color kClear = Rgb(0x000000, 0);

// The type scale: every text of the game is drawn at one of these sizes (in the units of a
// screen 1080 wide), each a sixth or so above the one before; the player's text size scales
// them all.
namespace type {
constexpr float kTag = 24;       // a tag on a control, a small badge's caption
constexpr float kCaption = 28;   // what a figure stands for, a hint
constexpr float kBody = 34;      // running text, a row's words, a button
constexpr float kLead = 40;      // a row's title, a field being typed
constexpr float kValue = 46;     // a figure in a row or a card
constexpr float kTitle = 52;     // a popup's or a panel's title
constexpr float kHeadline = 64;  // the money, a popup's headline
constexpr float kDisplay = 84;   // a popup's big figures
constexpr float kHero = 110;     // the one figure a moment is about
inline constexpr float kScale[] = {kTag,   kCaption,  kBody,    kLead, kValue,
                                   kTitle, kHeadline, kDisplay, kHero};
}  // namespace type

// The status line's bar across the top of the screen; panels open under it.
constexpr float kTopBarHeight = 372;
// The panel bar across the foot of the screen, over the banner's strip.
constexpr float kBottomBarHeight = 200;
// The ad banner's strip across the foot of the screen: the bottom bar and every control stand
// above it.
constexpr float kBannerStrip = kStandardBannerHeight;

constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};

}  // namespace look
