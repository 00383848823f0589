// What every area builder of the screen is handed: the scene, the content data, the language
// and the canvas. Areas find what earlier areas built by its registered name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/content_data.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "shell/m_text.h"

struct AreaContext {
    Scene& scene;
    const ContentData& content;
    int language;
    GameObject& canvas;

    // The text under the key in the player's language.
    const std::string& Text(const std::string& key) const { return content.Text(key, language); }
    // The text under the key in every language, in language order (for components that pick
    // the language themselves).
    std::vector<std::string> Texts(const std::string& key) const {
        std::vector<std::string> all;
        for (int l = 0; l < kLanguageCount; ++l)
            all.push_back(content.Text(key, l));
        return all;
    }
    // The label shows the text under the key in the player's language, through a binding that
    // keeps every language's text with it.
    mText& Translated(::Text& label, const std::string& key) const {
        auto& binding = label.gameObject().AddComponent<mText>();
        binding.text = &label;
        binding.language_text = Texts(key);
        binding.Apply();
        return binding;
    }
    // A number of the configuration within [low, high]; the fallback when it is absent, and
    // also, with one warning naming the key, when it is not a number or out of that range.
    double ConfigNumber(const char* key, double fallback, double low, double high) const;
    // The component T on the first object registered under the name, or null.
    template <typename T>
    T* Find(std::string_view name) const {
        GameObject* object = scene.Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

// The component T of the live object registered under the name, looked up when it is wanted. A
// control's listener reaches what it calls so, never through a pointer kept at building: after
// a scene reload it finds the instance that carried on across the load (not the copy removing
// itself), an object built by a later area, and nothing once the object has gone.
template <typename T>
T* Live(const Scene& scene, std::string_view name) {
    for (GameObject* object : scene.FindAll(name))
        if (!object->destroyed())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

// Builds one area of the screen.
using AreaBuilder = void (*)(const AreaContext&);
