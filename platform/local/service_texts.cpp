/*
 * Looks the component up afresh on each call, so texts changed in the scene count from the next
 * call.
 */
#include "platform/local/service_texts.h"

std::string ServiceText(const Scene& scene, std::string_view key, std::string_view english) {
    if (const auto* words = scene.FindComponent<ServiceTexts>()) {
        const auto at = words->texts.find(key);
        if (at != words->texts.end()) return at->second;
    }
    return std::string(english);
}
