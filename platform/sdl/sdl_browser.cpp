#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include "platform/log.h"

void SdlBrowser::Open(const std::string& address) {
    // Only web addresses: a save or a setting must never make us open a local program.
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        log_.Warning("not a web address, not opened: " + address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0)
        log_.Warning(std::string("cannot open ") + address + ": " + SDL_GetError());
}
