/*
 * Opens an address only if IsWebAddress accepts it; any other is logged and dropped.
 */
#include "platform/web/web_browser.h"

#include "platform/log.h"
#include "platform/web/page_calls.h"

void WebBrowser::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        log_.Warning("not a web address, not opened: " + address);
        return;
    }
    zc_open_tab(address.c_str());
}
