/*
 * Looks the stored language up on each Apply, so a changed language shows only after another call.
 */
#include "shell/m_text.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "state/language.h"

void mText::Apply() {
    if (text) text->text = InLanguage(language_text, Language(platform().prefs));
}
