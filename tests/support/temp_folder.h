// A fresh folder per test, removed when the test passes (kept for a look when it fails).
#pragma once

#include <string>

struct EngineOptions;

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return path_; }
    // An engine's data and cache folders inside this one, with a quiet log.
    EngineOptions Options() const;

private:
    std::string path_;
};
