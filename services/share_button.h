// The share of a video card: a screenshot of the whole screen, taken after the frame has been
// drawn, written to the cache folder as "shared img.png" (replacing the last one), then handed
// with the message to the system's share sheet.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "videos/card_links.h"

class ShareButton : public Component, public ShareControl {
public:
    std::string_view Kind() const override { return "ShareButton"; }
    std::vector<Field> PublicFields() override { return {{"shareMassage", &shareMassage}}; }

    // Starts the share routine; it runs at the end of this frame.
    void ClickShareButton() override;

    // The message shared with the screenshot.
    std::string shareMassage = "Twoj older na rowerku. Pozdrawiam";

    static constexpr const char* kFileName = "shared img.png";
    static constexpr const char* kSubject = "Zumbly Clicker";

private:
    Routine TakeScreenshotAndShare();
};
