// The browser backend's wall time: the browser's clock and the device's time zone.
#pragma once

#include "platform/clock.h"

class WallClock final : public Clock {
public:
    WallTime Now() const override;
};
