#include "shell/tutorial.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "platform/prefs.h"
#include "shell/popup.h"
#include "state/language.h"
#include "state/save_script.h"

std::vector<Field> tutorial::PublicFields() {
    return {{"popUpIndex", &popUpIndex},
            {"was9", &was9},
            {"was10", &was10},
            {"was11", &was11},
            {"isOpened", &isOpened}};
}

bool tutorial::Finished() const {
    return platform().prefs.GetInt("didTutorial", 0) != 0;
}

void tutorial::Start() {
    if (Finished()) scene().Destroy(gameObject());
}

void tutorial::Update(float) {
    if (gameObject().destroyed()) return;
    const Prefs& prefs = platform().prefs;

    // The language choice waits for the privacy consent and never shows again once the guide
    // is done.
    if (Finished() || prefs.GetInt("PrivacyPolicy", 0) != 1) {
        if (startTut && startTut->IsOpen()) startTut->CloseUI();
    } else if (!isOpened) {
        isOpened = true;
        if (startTut) startTut->OpenUI();
    }

    // A language has been picked before this load: the guide goes on at pop-up 1, and the
    // choice just opened above goes away within the same frame, unseen.
    if (popUpIndex == 0 && prefs.GetInt("pickedLanguage", 0) == 1) {
        ClickButton(1);
        if (startTut) startTut->gameObject().SetActive(false);
    }

    if (popUpIndex == 9) ScheduleOnce(was9, 10);
    if (popUpIndex == 10) ScheduleOnce(was10, 11);
    if (popUpIndex == 11) ScheduleOnce(was11, 12);
}

void tutorial::ScheduleOnce(bool& scheduled, int whenPopUp) {
    if (scheduled) return;
    scheduled = true;
    StartRoutine(WT(whenPopUp));
}

Routine tutorial::WT(int whenPopUp) {
    co_await Seconds{kAutomaticStepSeconds};
    ClickButton(whenPopUp);
}

void tutorial::ClickButton(int whenPopUp) {
    if (whenPopUp > static_cast<int>(pops.size())) platform().prefs.SetInt("didTutorial", 1);
    if (whenPopUp == popUpIndex + 1) popUpIndex = whenPopUp;

    const int language = Language(platform().prefs);
    for (size_t j = 0; j < pops.size(); ++j) {
        const popUp& pop = pops[j];
        if (!pop.PopUpObject) continue;
        if (static_cast<int>(j) == popUpIndex - 1) {
            pop.PopUpObject->OpenUI();
            if (pop.PopUpText) pop.PopUpText->text = InLanguage(pop.PopUpS, language);
        } else {
            // Every other pop-up fades out and leaves the screen, also one already hidden; a
            // pop-up shown again before it has gone stays.
            pop.PopUpObject->CloseUI();
        }
    }
}

void tutorial::SetLanguage(int language) {
    Prefs& prefs = platform().prefs;
    prefs.SetInt("language", language);
    prefs.SetInt("pickedLanguage", 1);
    // The first-run gift, paid this very start, is stored before the reload.
    SaveAndReload(scene());
}

void tutorial::TurnOff(Popup* panel) {
    if (panel) panel->CloseUI();
}
