// What every area builder of the screen is handed: the scene, the content data, the language
// and the canvas. Areas find what earlier areas built by its registered name.
#pragma once

#include <string>
#include <string_view>

#include "content/content_data.h"
#include "platform/scene.h"

struct AreaContext {
    Scene& scene;
    const ContentData& content;
    int language;
    GameObject& canvas;

    // The text under the key in the player's language.
    const std::string& Text(const std::string& key) const { return content.Text(key, language); }
    // The component T on the first object registered under the name, or null.
    template <typename T>
    T* Find(std::string_view name) const {
        GameObject* object = scene.Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

// Builds one area of the screen.
using AreaBuilder = void (*)(const AreaContext&);
