// A fresh folder under the system's temporary one for a test, a benchmark or a fuzzer, removed
// with everything in it at the end; a folder of a test that failed is kept for a look.
#pragma once

#include <string>

struct EngineOptions;

class TempFolder {
public:
    enum class Place {
        Disk,
        // In memory where the system offers it (/dev/shm): a fuzzer replaces files thousands
        // of times a second, and a disk's file system makes each replace cost most of a
        // millisecond.
        Memory,
    };

    explicit TempFolder(Place place = Place::Disk);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }
    // An engine's data and cache folders inside this one, with a quiet log.
    EngineOptions Options() const;
    // Removes everything inside the folder, keeping the folder itself.
    void Empty() const;

private:
    std::string path_;
};
