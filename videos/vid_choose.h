// One type button of the publishing screen: the type's thumbnail, and while the player's level
// is below the type's required level a lock and "Level N" instead of a press.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"

class Button;
class Image;
class SaveScript;
class Text;
class VideoHandler;

class VidChoose : public Component {
public:
    std::string_view Kind() const override { return "VidChoose"; }
    std::vector<Field> PublicFields() override;

    // Binds to the screen and shows its thumbnail; selects itself if its type is the chosen one.
    void Start() override;
    // Check: the lock state.
    void Update(float dt) override;

    // Locks the button while the level is below requiredLevel.
    void Check();
    // "Level N" in the player's language.
    void SetRequiredLevel();
    // Chooses this type.
    void Select();
    // Shows the button as not chosen.
    void Deselect();

    // ---- public fields ----
    int type = 0;
    int requiredLevel = 0;
    ::Image* Image = nullptr;  // shows the type's thumbnail

    // ---- set in the template ----
    GameObject* locker = nullptr;
    Text* requiredLevel_text = nullptr;
    std::vector<std::string> requiredLevel_lan;
    std::array<Color, 2> c;  // background: entry 0 not chosen, entry 1 chosen
    ::Image* background = nullptr;
    Button* button = nullptr;

private:
    SaveScript* GameManager = nullptr;
    VideoHandler* videoHandler = nullptr;
};
