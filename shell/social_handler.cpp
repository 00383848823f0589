/*
 * Start either deactivates the object for this run or sets a delay that Update counts down until
 * it opens the popup. Closing removes both the popup and this component's object; the link buttons
 * only open addresses and leave the popup up.
 */
#include "shell/social_handler.h"

#include "platform/browser.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/popup.h"

std::vector<Field> SocialHandler::PublicFields() {
    return {{"_timer", &_timer},
            {"isTicking", &isTicking},
            {"tycoonAddress", &tycoonAddress},
            {"developerAddress", &developerAddress},
            {"clickerAddress", &clickerAddress}};
}

void SocialHandler::Start() {
    Random& random = platform().random;
    if (random.Range(0, 11) <= 7) {  // 8 chances in 11: not in this run
        gameObject().SetActive(false);
        return;
    }
    _timer = static_cast<float>(random.Range(60, 120));
}

void SocialHandler::Update(float dt) {
    // Tested before the subtraction, so the popup opens on the update after the timer reaches
    // zero.
    if (_timer <= 0 && isTicking) {
        OpenUI();
        return;
    }
    _timer -= dt;
}

void SocialHandler::OpenUI() {
    // Without this, Update would open the popup again on every frame.
    isTicking = false;
    if (popup) popup->OpenUI();
}

void SocialHandler::CloseUI() {
    if (popup) {
        popup->CloseUI();
        // The one-second delay lets the popup's fade finish before its object goes.
        scene().Destroy(popup->gameObject(), 1);
    }
    scene().Destroy(gameObject(), 1);
}

void SocialHandler::OpenGoogle() {
    OpenAddress(tycoonAddress);
}

void SocialHandler::OpenMoreGames() {
    OpenAddress(developerAddress);
}

void SocialHandler::OpenVexloClicker() {
    OpenAddress(clickerAddress);
    platform().log.Line("click vexlo");
}

void SocialHandler::OpenAddress(const std::string& address) {
    if (address.empty()) {
        platform().log.Warning("no address for that store page");
        return;
    }
    platform().browser.Open(address);
}
