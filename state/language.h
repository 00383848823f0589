// The interface language: the number stored under "language" (0 English, 1 Polish, 0 when
// absent), and the entry of a per-language text list for it.
#pragma once

#include <string>
#include <vector>

#include "platform/prefs.h"

// The player's language number as stored.
inline int Language(const Prefs& prefs) {
    return prefs.GetInt("language", 0);
}

// The entry for the language; the English one for a language the list lacks (a stored number
// from a newer build or a broken store), empty for an empty list.
inline const std::string& InLanguage(const std::vector<std::string>& texts, int language) {
    static const std::string kNone;
    if (texts.empty()) return kNone;
    return texts[language >= 0 && static_cast<size_t>(language) < texts.size()
                     ? static_cast<size_t>(language)
                     : 0];
}
