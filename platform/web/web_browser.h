// Opening a web address: a new tab of the browser, without a way back to the game's page.
#pragma once

#include "platform/browser.h"

class Log;

class WebBrowser final : public Browser {
public:
    explicit WebBrowser(Log& log) : log_(log) {}
    void Open(const std::string& address) override;

private:
    Log& log_;
};
