// The connectivity check while the tutorial runs: a plain web request to an always-reachable
// site, again 30 seconds after an answer and 5 seconds after a failure, with a no-connection
// warning shown while the last check failed. Once "didTutorial" is stored no request is sent
// again, and the warning stays as it was until the next scene load.
#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"

class Popup;

class InternetConnection : public Component {
public:
    std::string_view Kind() const override { return "InternetConnection"; }
    std::vector<Field> PublicFields() override;

    void Start() override;
    // Starts a check while the timer is below 0, else counts it down; nothing once the
    // tutorial is done.
    void Update(float dt) override;

    // Seconds between two checks after an answer.
    float timerMax = 30;
    // Seconds left before the next check.
    float timer = 0;
    // ---- set in the scene ----
    Popup* UI = nullptr;  // the warning, "isOpened" as 1 shown and 0 hidden
    std::string checkAddress;

private:
    // Asks the site and tells done whether an answer came; the timer restarts from its end.
    Routine CheckInternetConnection(std::function<void(bool)> done);
    // Shows the warning when not connected and hides it when connected.
    void ShowConnected(bool connected);
};
