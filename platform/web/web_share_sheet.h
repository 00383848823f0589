// The share through the browser's own sheet (the Web Share API), the screenshot attached as a
// PNG file, where the browser can share files; elsewhere the game's own share overlay.
#pragma once

#include "platform/share.h"

class Log;

class WebShareSheet final : public ShareSheet {
public:
    // The sheet to fall back on where the browser shares no files (the engine's own), and the
    // log for what goes wrong: the engine's, which is made after this sheet.
    void Connect(ShareSheet& fallback, Log& log) {
        fallback_ = &fallback;
        log_ = &log;
    }
    void Share(const ShareRequest& request) override;
    void Pump() override {}

private:
    ShareSheet* fallback_ = nullptr;
    Log* log_ = nullptr;
};
