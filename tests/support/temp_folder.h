// A fresh folder per test, removed when the test passes (kept for a look when it fails).
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
