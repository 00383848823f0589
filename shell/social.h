// The two social buttons of the profile page: they open the player's Instagram and YouTube
// pages in the system's browser. A handle is whatever the player typed, so it goes into the
// address as one percent-encoded path segment: it can never change the scheme, the host or the
// path of the page that opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/scene.h"

class SaveScript;

// The prefix followed by the handle as one path segment: every byte but the letters, digits and
// "-._~" percent-encoded. Nothing for an empty handle or one that is only "." or "..", which
// would step through the prefix's path instead of naming a page under it.
std::optional<std::string> ProfileAddress(std::string_view prefix, std::string_view handle);

class Social : public Component {
public:
    std::string_view Kind() const override { return "Social"; }
    std::vector<Field> PublicFields() override;

    // Finds the game state, the scene's one SaveScript.
    void Awake() override;

    // Opens the Instagram page of PlayerInstagram.
    void OpenInstagram();
    // Opens the YouTube page of PlayerYoutube.
    void OpenYoutube();

    SaveScript* GameManager = nullptr;
    // ---- set in the scene (configuration) ----
    std::string instagramAddress;  // the page of a profile, up to its handle
    std::string youtubeAddress;    // the same, its "/user/" path included

private:
    void Open(const std::string& prefix, const std::string& handle, const char* what);
};
