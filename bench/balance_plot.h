// The balance run's picture: the channel's growth minute by minute, drawn into an RGB image
// that platform/base/png.h writes. Top: money, gains and followers on a scale of powers of ten;
// bottom: the level and the videos, and a tick under every minute in which the player bought
// something, so that a stretch without one shows as a gap.
#pragma once

#include <string>
#include <vector>

#include "platform/screen.h"

struct BalanceMinute {
    int minute = 0;
    double money = 0;
    double clickPower = 0;
    double clickPowerPerSec = 0;
    double followers = 0;
    double eCPM = 0;
    int level = 0;
    int videos = 0;
    std::vector<std::string> purchases;
};

RgbImage PlotBalance(const std::vector<BalanceMinute>& minutes);
