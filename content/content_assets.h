// The generated files the catalogues name: each video type's clip and thumbnail, each
// commenter's avatar, each sponsor's logo, each sound and track. A window run checks them
// before it opens, so a game with a file missing does not start half-built.
#pragma once

#include <string>

#include "content/content_data.h"

// The first file that is not in the assets folder, as one line naming the catalogue file, the
// entry and the file; empty when every one is there.
std::string MissingAsset(const ContentData& data, const std::string& contentFolder,
                         const std::string& assetsFolder);
