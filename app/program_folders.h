// Where the program finds its content (texts, catalogues, configuration) and its generated
// assets (clips, sprites, sounds, music). Installed, both sit in share/zumbly of the install
// prefix, found from the program's own place (so an installed game runs from any folder and
// from any prefix); in the build tree, where the sources and the build keep them.
#pragma once

#include <string>

struct ProgramFolders {
    std::string content;
    std::string assets;
    bool installed = false;
};

// The installed folders when the program's install has them, else the build tree's: the
// content folder of DefaultContentFolder() and buildAssets.
ProgramFolders FindProgramFolders(const std::string& buildAssets);

// One line naming the folder that is missing or unreadable; empty when both are there.
std::string MissingProgramFolder(const ProgramFolders& folders);
