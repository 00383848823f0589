// Opens web addresses with SDL's own facility, which hands them to the desktop (never a shell).
#pragma once

#include "platform/browser.h"

class Log;

class SdlBrowser final : public Browser {
public:
    explicit SdlBrowser(Log& log) : log_(log) {}
    void Open(const std::string& address) override;

private:
    Log& log_;
};
