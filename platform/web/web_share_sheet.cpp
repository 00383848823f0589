/*
 * Offers the request's first file to the browser's sheet, and hands the whole request to the
 * fallback when there is no file, it cannot be read or zc_share returns 0.
 */
#include "platform/web/web_share_sheet.h"

#include <optional>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/web/page_calls.h"

void WebShareSheet::Share(const ShareRequest& request) {
    std::string why;
    const auto picture = request.files.empty() ? std::nullopt : Files::Read(request.files[0], &why);
    if (picture && zc_share(request.title.c_str(), request.text.c_str(), picture->data(),
                            int(picture->size())))
        return;
    if (!why.empty() && log_) log_->Warning("cannot attach the picture to the share: " + why);
    if (fallback_) fallback_->Share(request);
}
