/*
 * Finds an icon's code point by comparing the name with a fixed table, entry by entry.
 */
#include "platform/core/icons.h"

#include <array>
#include <utility>

// The name comes without kIconPrefix: "heart" gives 0xF004, while "icon:heart" gives 0.
uint32_t IconCodepoint(std::string_view name) {
    // The size has to follow the list: too small does not compile, too large leaves blank entries
    // at the end. Two names may share a glyph, as "close" and "times" do with 0xF00D.
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 45> kIcons{{
        {"heart", 0xF004},
        {"eye", 0xF06E},
        {"user", 0xF007},
        {"flag-checkered", 0xF11E},
        {"arrow-down", 0xF063},
        {"arrow-up", 0xF062},
        {"dollar", 0xF155},
        {"video-camera", 0xF03D},
        {"bell", 0xF0F3},
        {"share", 0xF1E0},
        {"trophy", 0xF091},
        {"heart-o", 0xF08A},
        {"comment", 0xF075},
        {"link", 0xF0C1},
        {"lock", 0xF023},
        {"plus", 0xF067},
        {"close", 0xF00D},
        {"home", 0xF015},
        {"rocket", 0xF135},
        {"envelope", 0xF0E0},
        {"circle-thin", 0xF1DB},
        {"cog", 0xF013},
        {"globe", 0xF0AC},
        {"music", 0xF001},
        {"volume-up", 0xF028},
        {"facebook", 0xF09A},
        {"shield", 0xF132},
        {"times", 0xF00D},
        {"info-circle", 0xF05A},
        {"instagram", 0xF16D},
        {"youtube-play", 0xF16A},
        {"pencil", 0xF040},
        {"wifi", 0xF1EB},
        {"gamepad", 0xF11B},
        {"star", 0xF005},
        {"chevron-left", 0xF053},
        {"camera", 0xF030},
        {"bar-chart", 0xF080},
        {"exclamation-triangle", 0xF071},
        {"history", 0xF1DA},
        {"clipboard", 0xF0EA},
        {"copy", 0xF0C5},
        {"font", 0xF031},
        {"hand-o-up", 0xF0A6},
        {"eye-slash", 0xF070},
    }};
    // The match is exact, case included. No name appears twice, so the order of the entries does
    // not affect the result.
    for (const auto& [icon, codepoint] : kIcons)
        if (icon == name) return codepoint;
    // Free to mean "no such icon", as no entry has this code point.
    return 0;
}
