#include "shell/celebration.h"

#include <cmath>

#include "audio/sounds_manager.h"
#include "platform/core/animation.h"
#include "platform/core/particles.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/number_notation.h"

void Celebration::Celebrate(Moment moment, double from, double to, const std::string& prefix,
                            const std::string& what) {
    const auto index = static_cast<size_t>(moment);
    // The sound answers the action at once; the banner may have to wait for a popup.
    if (!sounds[index].empty() && SoundsManager::instance)
        SoundsManager::instance->Play(sounds[index]);
    waiting_ = index;
    from_ = from;
    to_ = to;
    prefix_ = prefix;
    unit_ = what;
    shown_ = -1;
    // Active while it waits, so it sees the popup close; it shows nothing until then.
    gameObject().SetActive(true);
    if (anim) anim->SetBool("isOpened", false);
    if (!APopupIsOpen()) Show();
}

bool Celebration::APopupIsOpen() const {
    bool open = false;
    scene().ForEachComponent<Popup>([&open](Popup& popup) {
        open = open || (popup.IsOpen() && popup.gameObject().activeInHierarchy());
    });
    return open;
}

void Celebration::Show() {
    const size_t index = *waiting_;
    waiting_.reset();
    shown_ = 0;
    gameObject().SetActive(true);
    if (title) title->text = InLanguage(titles_s[index], Language(platform().prefs));
    if (unit) unit->text = unit_;
    ShowFigure(from_);
    if (anim) anim->SetBool("isOpened", true);
    for (ParticleSystem* burst : confetti)
        burst->Play();
}

void Celebration::Update(float dt) {
    if (waiting_) {
        if (!APopupIsOpen()) Show();
        return;
    }
    if (shown_ < 0) return;
    // A popup that opens over the banner sends it off at once.
    if (shown_ < kShowSeconds && APopupIsOpen()) shown_ = kShowSeconds;
    shown_ += dt;
    // Quickly at first, slowing as it nears the value, and exactly there at the end.
    const float count = std::min(1.f, shown_ / kCountSeconds);
    ShowFigure(from_ + (to_ - from_) * Eased(Ease::OutCubic, count));
    if (shown_ >= kShowSeconds && anim) anim->SetBool("isOpened", false);
    if (shown_ >= kShowSeconds + kLeaveSeconds) {
        shown_ = -1;
        gameObject().SetActive(false);
    }
}

void Celebration::ShowFigure(double value) {
    // Whole steps while counting whole numbers, so a level counts 4, 5 and not 4.5.
    if (std::floor(to_) == to_ && std::floor(from_) == from_) value = std::round(value);
    if (figure) figure->text = prefix_ + WordNotation(value, false);
}

void Celebrate(Scene& scene, Celebration::Moment moment, double from, double to,
               const std::string& prefix, const std::string& unit) {
    for (GameObject* object : scene.FindAll("Celebration"))
        if (auto* celebration = object->GetComponent<Celebration>())
            return celebration->Celebrate(moment, from, to, prefix, unit);
}
