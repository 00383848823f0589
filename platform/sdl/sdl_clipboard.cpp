/*
 * Moves text to and from SDL's clipboard; reading gives nullopt for absent, unreadable and empty
 * text alike, so callers never receive an empty string.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

bool SdlClipboard::SetText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlClipboard::Text() const {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();  // empty, not null, on a failure
    if (!text) return std::nullopt;
    std::string copied = text;
    SDL_free(text);
    if (copied.empty()) return std::nullopt;
    return copied;
}
