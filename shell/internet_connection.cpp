#include "shell/internet_connection.h"

#include "platform/http.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"

namespace {

// Seconds to the next check after a failed one.
constexpr float kRetrySeconds = 5;

}  // namespace

std::vector<Field> InternetConnection::PublicFields() {
    return {{"timerMax", &timerMax}, {"timer", &timer}, {"checkAddress", &checkAddress}};
}

void InternetConnection::Start() {
    timer = 0;
}

void InternetConnection::Update(float dt) {
    if (platform().prefs.GetInt("didTutorial", 0) != 0) return;
    // The timer stays below 0 until a check completes, so a slow check is joined by a new one
    // every frame; each completion sets the warning, and the last one decides.
    if (timer < 0) {
        StartRoutine(CheckInternetConnection([this](bool connected) { ShowConnected(connected); }));
        return;
    }
    timer -= dt;
}

Routine InternetConnection::CheckInternetConnection(std::function<void(bool)> done) {
    const HttpRequest request = platform().http.Fetch(checkAddress);
    co_await WaitUntil{[&request] { return request.Done(); }};
    if (!request.Result().ok) {
        done(false);
        timer = kRetrySeconds;
    } else {
        done(true);
        timer = timerMax;
    }
}

void InternetConnection::ShowConnected(bool connected) {
    if (!UI) return;
    if (connected)
        UI->CloseUI();
    else
        UI->OpenUI();
}
