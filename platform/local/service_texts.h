// The words our own phone services show (the leaderboard, the share sheet, the house ads), in
// the player's language. The game puts one of these in every scene it builds, with its content's
// texts in the language of that moment; a service reads it whenever it fills a screen, and keeps
// its own English word for a key the scene does not give.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/scene.h"

class ServiceTexts : public Component {
public:
    std::string_view Kind() const override { return "ServiceTexts"; }

    // By key ("leaderboard.title"), in the player's language.
    std::map<std::string, std::string, std::less<>> texts;
};

// The scene's word for the key, or the English one given when the scene has none.
std::string ServiceText(const Scene& scene, std::string_view key, std::string_view english);
