/*
 * Looks the language up once and writes the matching string to each label, skipping labels the
 * scene left unset.
 */
#include "shell/you_handler.h"

#include "platform/core/ui.h"
#include "platform/platform.h"
#include "state/language.h"

void YouHandler::SetLanguage() {
    const int language = Language(platform().prefs);
    const auto show = [language](Text* label, const std::vector<std::string>& texts) {
        if (label) label->text = InLanguage(texts, language);
    };
    show(EditProfile, EditProfile_s);
    // The page title shares its strings with the EditProfile label, so a change to EditProfile_s
    // shows in both.
    show(EditProfile_title, EditProfile_s);
    show(Changephoto_title, ChangePhoto_s);
    show(Username_title, Username_title_s);
    show(Username_desc, Username_desc_s);
    show(Bio_title, Bio_title_s);
    show(Bio_desc, Bio_desc_s);
    show(Instagram_title, Instagram_title_s);
    show(Instagram_desc, Instagram_desc_s);
    show(Youtube_title, Youtube_title_s);
    show(Youtube_desc, Youtube_desc_s);
}
