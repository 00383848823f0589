// What tests and scripts do with the house-ad service where no player is: watch the rewarded
// video on the screen to its end, close it early, and read what the service is doing for the
// scene dump (whether a video is loaded or showing, which reward handlers listen, the banner).
#pragma once

#include <functional>
#include <string>

#include "platform/base/dump_section.h"
#include "platform/local/house_ads.h"

// Steps frames of 1/60 s (with step) until the video on the screen has run to its end and its
// reward notice has been raised. An empty result, or why nothing was watched.
std::string WatchToEnd(HouseAds& ads, const std::function<void()>& step);
// Closes the video on the screen before its end, as its close control does; it pays nothing.
std::string CloseEarly(HouseAds& ads);
// The service's part of the scene dump, under "ads".
DumpSection AdsDumpSection(const HouseAds& ads);
