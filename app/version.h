// What --version prints.
#pragma once

#include <string>

// "zumbly 0.1.0 (commit 0123456789ab)": the build's version, with the commit it was built
// from when built from a git checkout.
std::string VersionText();
