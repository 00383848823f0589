/*
 * Turns a selector from a script into an object of the scene. The suffix is split off first, the
 * form of the rest picks the kind of search, and the suffix then picks one match, counted from 1.
 */
#include "app/selector.h"

#include <vector>

#include "app/parse_number.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"

namespace {

// "Name#3" is the third object called Name; no suffix is the first.
bool SplitIndex(const std::string& selector, std::string& base, int& index) {
    // Without a '#', substr takes the whole selector. Name#0 and Name#x are refused.
    const size_t hash = selector.rfind('#');
    base = selector.substr(0, hash);
    index = 1;
    return hash == std::string::npos ||
           (ParseNumber(selector.substr(hash + 1), index) && index >= 1);
}

}  // namespace

GameObject* Select(const Scene& scene, const std::string& selector, std::string& error) {
    std::string base;
    int index = 1;
    if (!SplitIndex(selector, base, index)) {
        error = "bad index in selector: " + selector;
        return nullptr;
    }
    std::vector<GameObject*> matches;
    if (base.starts_with('@')) {
        const std::string operation = base.substr(1);
        for (Button* button : scene.FindComponents<Button>())
            for (const auto& listener : button->listeners())
                if (listener.operation == operation) {
                    matches.push_back(&button->gameObject());
                    // A control counts once even if two of its listeners call the operation;
                    // otherwise #K would be shifted.
                    break;
                }
    } else if (base.find('/') != std::string::npos) {
        // A path gives at most one match, so #2 after it fails.
        if (GameObject* found = scene.FindPath(base)) matches.push_back(found);
    } else {
        matches = scene.FindAll(base);
    }
    // SplitIndex guarantees at least 1, so index - 1 stays in range.
    if (static_cast<size_t>(index) > matches.size()) {
        error = matches.empty() ? "no such object: " + selector
                                : "only " + std::to_string(matches.size()) + " match " + base;
        return nullptr;
    }
    return matches[index - 1];
}

Button* SelectControl(const Scene& scene, const std::string& selector, std::string& error) {
    GameObject* object = Select(scene, selector, error);
    if (!object) return nullptr;
    Button* button = object->GetComponent<Button>();
    if (!button) error = "not a control: " + selector;
    return button;
}
