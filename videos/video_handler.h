// The publishing screen, registered as "Vids": the player picks a video type from the row of
// type buttons, types a description and presses Publish. Publishing charges the price (the first
// video is free, the second costs 300, then 500 per video already published), appends the video
// to the game state and closes the screen. The screen also owns the catalogue of video types,
// which the video cards read for their clip.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/core/scene.h"
#include "shell/panel_links.h"
#include "videos/video_to_choose.h"

class Animator;
class Button;
class Image;
class InputField;
class PanelNavigation;
class ParticleSystem;
class SaveScript;
class Text;
class TutorialSteps;

class VideoHandler : public Component, public PublishingScreen {
public:
    // "No type chosen yet".
    static constexpr int kNoType = 1000000;

    std::string_view Kind() const override { return "VideoHandler"; }
    std::vector<Field> PublicFields() override;

    // Start-up: scrolls the type row back, finds its neighbours, sets the labels, makes the
    // type buttons (closing the screen 2 seconds later) and shows the price.
    void Start() override;
    // The tutorial report, the counter and the Publish control's state.
    void Update(float dt) override;

    // Enables the Publish control exactly while publishing is possible.
    void publishButton();
    // Makes one type button per catalogue entry, in order of rising required level.
    void SpawnOnStart();
    // "12/100": the description's length and the field's limit.
    std::string NumOfChars() const;
    // Sets the five labels in the player's language.
    void SetLanguage();
    // The dark colour set over the home panel, the light one elsewhere.
    void SetColor(bool black);
    // Opens the screen.
    void VideoIn() override;
    // Closes the screen; it goes off half a second later.
    void VideoOut();
    // Takes the screen off.
    void TurnOff();
    // Charges the price and publishes the typed video, tells the tutorial so, then closes the
    // screen.
    void Publish();
    // The price of the next video, shown in cost_t.
    float Cost();

    // The tutorial, while it has not been removed.
    TutorialSteps* Tutorial() const;
    // The description as typed.
    const std::string& DescriptionText() const;

    // ---- public fields ----
    std::vector<VideoToChoose> vids;
    int choosed_type = kNoType;
    float cost_publish = 0;
    uint64_t tut = 0;  // the tutorial's object by id (0: none); it removes itself when done

    // ---- set in the scene ----
    Animator* anim = nullptr;
    Text* cancel_text = nullptr;
    Text* publish_text = nullptr;
    Text* title_text = nullptr;
    Text* description_text = nullptr;
    Text* inputfield_text = nullptr;
    Text* inputfield_counter = nullptr;
    Text* cost_t = nullptr;
    InputField* inptf = nullptr;
    Image* inputBackground = nullptr;  // the input field's background
    Image* top_vid = nullptr;
    Image* bottom_vid = nullptr;
    Image* image = nullptr;
    std::array<Color, 2> c;
    std::array<std::string, 2> line;  // dividing lines: entry 0 dark set, entry 1 light
    // Per-language labels, index = language number.
    std::vector<std::string> cancel, publish, title, description, inputfield;
    GameObject* Content = nullptr;  // the scrolling holder of the type buttons
    float yMin = -2150;
    Prefab ChooseVidPrefab;  // one type button; carries a VidChoose
    Button* PublishButton = nullptr;
    GameObject* imagePublishDisabler = nullptr;

private:
    // The holder's left edge at 0, its right edge at -yMin right of its right anchor.
    void ResetContent();

    PanelNavigation* panels = nullptr;
    SaveScript* GameManager = nullptr;
    ParticleSystem* publishPS = nullptr;
    bool did = false;
};
