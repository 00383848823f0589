// The translated labels of the profile page and the edit-profile page. The bottom bar sets
// them in the current language each time it opens the profile.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "shell/panel_links.h"

class Text;

class YouHandler : public Component, public ProfileLabels {
public:
    std::string_view Kind() const override { return "YouHandler"; }

    // Every label shows its text in the language stored now.
    void SetLanguage() override;

    // ---- set in the scene ----
    Text* EditProfile = nullptr;
    Text* EditProfile_title = nullptr;
    Text* Changephoto_title = nullptr;
    Text* Username_title = nullptr;
    Text* Username_desc = nullptr;
    Text* Bio_title = nullptr;
    Text* Bio_desc = nullptr;
    Text* Instagram_title = nullptr;
    Text* Instagram_desc = nullptr;
    Text* Youtube_title = nullptr;
    Text* Youtube_desc = nullptr;
    // Per-language strings, English first.
    std::vector<std::string> EditProfile_s;
    std::vector<std::string> ChangePhoto_s;
    std::vector<std::string> Username_title_s;
    std::vector<std::string> Username_desc_s;
    std::vector<std::string> Bio_title_s;
    std::vector<std::string> Bio_desc_s;
    std::vector<std::string> Instagram_title_s;
    std::vector<std::string> Instagram_desc_s;
    std::vector<std::string> Youtube_title_s;
    std::vector<std::string> Youtube_desc_s;
};
