// The moment of celebration after a purchase, a level-up and a signed deal: a banner pops in
// over the game with what happened and a figure that counts up to its new value, confetti
// bursts from it and the moment's sound plays; a moment later it leaves by itself. A new moment
// while one shows takes its place. The banner never covers a popup: a moment that comes while
// one is open waits for it to close (its sound rings at once), and a popup that opens sends the
// banner off. The banner takes no taps. Registered as "Celebration".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "state/state_links.h"

class Animator;
class ParticleSystem;
class Text;

class Celebration : public Component, public LevelUpCheer {
public:
    enum class Moment { Purchase, LevelUp, Deal };

    std::string_view Kind() const override { return "Celebration"; }

    // The figure counts from `from` to `to`, in the count form of the number notation after
    // the prefix ("+", "x"), over what it counts (already in the player's language).
    void Celebrate(Moment moment, double from, double to, const std::string& prefix = "",
                   const std::string& unit = "");
    void CelebrateLevelUp(double from, double to) override { Celebrate(Moment::LevelUp, from, to); }
    bool showing() const { return shown_ >= 0; }
    bool waiting() const { return waiting_.has_value(); }

    void Update(float dt) override;

    // Set with the scene.
    Animator* anim = nullptr;  // its "isOpened" pops the banner in and out
    Text* title = nullptr;
    Text* figure = nullptr;
    Text* unit = nullptr;
    std::vector<ParticleSystem*> confetti;
    std::vector<std::string> titles_s[3];  // each moment's title, per language
    std::string sounds[3];                 // each moment's effect ("": none of its own)

    static constexpr float kCountSeconds = 0.7f;  // the figure reaches its value
    static constexpr float kShowSeconds = 1.8f;   // then the banner starts to leave
    static constexpr float kLeaveSeconds = 0.3f;

private:
    bool APopupIsOpen() const;
    void Show();
    void ShowFigure(double value);

    std::optional<size_t> waiting_;  // the moment to show once no popup is open
    double from_ = 0, to_ = 0;
    std::string prefix_, unit_;
    float shown_ = -1;  // seconds since the moment began; below 0 when none shows
};

// Celebrates in the scene's "Celebration", if it has one.
void Celebrate(Scene& scene, Celebration::Moment moment, double from, double to,
               const std::string& prefix = "", const std::string& unit = "");
