/*
 * Passes an address to the desktop only once IsWebAddress accepts it; a refusal or a failed open
 * becomes a warning.
 */
#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include "platform/log.h"

void SdlBrowser::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        log_.Warning("not a web address, not opened: " + address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0)
        log_.Warning(std::string("cannot open ") + address + ": " + SDL_GetError());
}
