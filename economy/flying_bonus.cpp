/*
 * Moves a tappable bonus in a straight line to its destination and hands its amount on when
 * tapped. Start settles the look and the amount, then Update steps the position by frame time. The
 * object ends either by arriving or through Click, which gives the amount to the BonusHandler
 * before opening the popup.
 */
#include "economy/flying_bonus.h"

#include <algorithm>
#include <cmath>

#include "economy/bonus_handler.h"
#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "shell/popup.h"
#include "state/save_script.h"

// Closer than this to the destination, the bonus has left the screen.
static constexpr float kArrived = 5;

std::vector<Field> FlyingBonus::PublicFields() {
    return {{"bonus", &bonus}};
}

void FlyingBonus::Start() {
    gameObject().transform.position.z = 0;
    if (look && !bonus_sprites.empty())
        look->sprite = bonus_sprites[static_cast<size_t>(
            platform().random.Range(0, static_cast<int>(bonus_sprites.size())))];
    GameObject* manager = scene().Find("GameManager");
    if (const auto* state = manager ? manager->GetComponent<SaveScript>() : nullptr) {
        // A whole amount; a half goes to the even neighbour (2.5 gives 2).
        bonus = std::nearbyint((state->clickPower + state->clickPowerPerSec) * state->eCPM);
    }
}

void FlyingBonus::Update(float dt) {
    CheckPos(dt);
}

void FlyingBonus::CheckPos(float dt) {
    Vec3& position = gameObject().transform.position;
    const float dx = destination.x - position.x, dy = destination.y - position.y;
    const float distance = std::hypot(dx, dy);
    if (distance < kArrived) {
        scene().Destroy(gameObject());
        return;
    }
    // Along the straight line, never past the destination.
    const float step = std::min(speed * dt, distance);
    // The distance is at least kArrived here, so the division cannot meet a zero. With 30 and 40
    // left to go the distance is 50; at speed 100 and dt 0.1 the step is 10, a move of 6 and 8.
    position = {position.x + dx / distance * step, position.y + dy / distance * step, 0};
}

void FlyingBonus::Click() {
    if (auto* handler = scene().FindComponent<BonusHandler>()) handler->UpdateUI(bonus);
    GameObject* popup = scene().Find("bonus_UI");
    if (auto* ui = popup ? popup->GetComponent<Popup>() : nullptr) ui->OpenUI();
    scene().Destroy(gameObject());
}
