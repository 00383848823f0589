// The window backend's wall time: the operating system's clock and time zone.
#pragma once

#include "platform/clock.h"

class SystemClock final : public Clock {
public:
    WallTime Now() const override;
};
