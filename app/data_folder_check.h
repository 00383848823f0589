// The start's look at the data folder, before the game reads or writes anything in it: a
// folder that cannot be read ends the run with one line; one that cannot be written is said
// once, and the game plays on without saving.
#pragma once

#include <string>

struct DataFolderCheck {
    enum class Outcome { kUsable, kUnwritable, kUnreadable };
    Outcome outcome = Outcome::kUsable;
    std::string why;  // one line naming the folder and the system's reason
};

// Makes the folder if missing (open to this user only, as the game's own folders are), then
// reads it and writes a file into it and removes that file again: permission bits alone do
// not tell (a read-only disk, or a user who passes them all).
DataFolderCheck CheckDataFolder(const std::string& folder);
