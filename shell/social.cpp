/*
 * Each button passes its address prefix and the player's handle to Open, which builds the full
 * address with ProfileAddress and either starts the browser or logs a warning.
 */
#include "shell/social.h"

#include <cctype>

#include "platform/browser.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "state/save_script.h"

std::optional<std::string> ProfileAddress(std::string_view prefix, std::string_view handle) {
    // Dots are left unencoded below, so these two handles would pass through unchanged and must be
    // refused here.
    if (handle.empty() || handle == "." || handle == "..") return std::nullopt;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address(prefix);
    for (const char ch : handle) {
        // Passing a negative char to isalnum is undefined, and the shifts below need a value from
        // 0 to 255.
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            address += ch;
        } else {
            address += '%';
            // A space is 0x20, giving "%20", so "a b" becomes "a%20b".
            address += kHex[byte >> 4];
            address += kHex[byte & 0xF];
        }
    }
    return address;
}

std::vector<Field> Social::PublicFields() {
    return {{"instagramAddress", &instagramAddress}, {"youtubeAddress", &youtubeAddress}};
}

void Social::Awake() {
    GameManager = scene().FindComponent<SaveScript>();
}

void Social::OpenInstagram() {
    if (GameManager) Open(instagramAddress, GameManager->PlayerInstagram, "Instagram");
}

void Social::OpenYoutube() {
    if (GameManager) Open(youtubeAddress, GameManager->PlayerYoutube, "YouTube");
}

void Social::Open(const std::string& prefix, const std::string& handle, const char* what) {
    const std::optional<std::string> address = ProfileAddress(prefix, handle);
    if (prefix.empty() || !address) {
        platform().log.Warning(std::string("no ") + what + " page to open for that handle");
        return;
    }
    platform().browser.Open(*address);
}
