/*
 * Toggles the panel through isOpened, which flips even when no panel is set; null panels and text
 * entries are skipped.
 */
#include "shell/info_button.h"

#include "shell/m_text.h"
#include "shell/popup.h"

void InfoButton::ClickInfo() {
    if (isOpened) {
        CloseInfo();
        return;
    }
    isOpened = true;
    if (info) info->OpenUI();
    CheckText();
}

void InfoButton::CloseInfo() {
    isOpened = false;
    if (info) info->CloseUI();
}

void InfoButton::CheckText() {
    for (mText* binding : t)
        if (binding) binding->Apply();
}
