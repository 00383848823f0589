#include "services/share_button.h"

#include "platform/base/png.h"
#include "platform/core/routine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/share.h"

void ShareButton::ClickShareButton() {
    StartRoutine(TakeScreenshotAndShare());
}

Routine ShareButton::TakeScreenshotAndShare() {
    co_await EndOfFrame();
    Screen& screen = platform().screen;
    // A screen that shows nothing (headless) leaves the picture black.
    RgbImage image{screen.width(), screen.height(), {}};
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    RgbImage shown;
    if (screen.Capture(shown) && shown.width == image.width && shown.height == image.height)
        image = std::move(shown);
    const std::string path = Files::Join(platform().files.CacheFolder(), kFileName);
    // The sheet reads the file by its path: with no file written, nothing is shared.
    if (const FileResult written = platform().files.Replace(path, EncodePng(image)); !written) {
        platform().log.Warning(written.why());
        co_return;
    }
    platform().share.Share({kSubject, shareMassage, shareMassage, {path}});
}
