// A folder of the fuzzing process's own, in memory or the system's temporary folder, emptied before
// each input so that no input sees what an earlier one left behind, and removed at exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // The folder for this process, made on first use; empty when it cannot be made.
    static const std::string& Path() {
        static const ScratchFolder folder;
        return folder.path_;
    }
    // Removes everything inside the folder, keeping the folder itself.
    static void Empty() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(Path(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    // In memory where the system offers it: a fuzzer replaces files thousands of times a
    // second, and a disk's file system makes each replace cost most of a millisecond.
    ScratchFolder() {
        std::error_code ec;
        const bool inMemory = std::filesystem::is_directory("/dev/shm", ec);
        std::string pattern = ((inMemory ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path()) /
                               "zumbly-fuzz-XXXXXX")
                                  .string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string path_;
};
