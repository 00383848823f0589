#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/core/engine.h"

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zumbly-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

TempFolder::~TempFolder() {
    if (path_.empty() || ::testing::Test::HasFailure()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

EngineOptions TempFolder::Options() const {
    EngineOptions options;
    options.dataFolder = path_ + "/data";
    options.cacheFolder = path_ + "/cache";
    options.echoLog = false;
    return options;
}
