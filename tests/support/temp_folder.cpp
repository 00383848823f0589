/*
 * Makes a uniquely named folder on construction and deletes it on destruction, unless the running
 * test has failed by then. An empty path marks a folder that could not be made, and both the
 * destructor and Empty do nothing in that case.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "platform/core/engine.h"

namespace {

// Only inside a test: a benchmark or a fuzzer has none that could have failed.
bool InAFailedTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info() && ::testing::Test::HasFailure();
}

}  // namespace

TempFolder::TempFolder(Place place) {
    std::error_code ec;
    const bool inMemory = place == Place::Memory && std::filesystem::is_directory("/dev/shm", ec);
    std::string pattern =
        ((inMemory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
         "zumbly-test-XXXXXX")
            .string();
    // mkdtemp fills in the X's in place, so afterwards pattern holds the real name.
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
        return;
    }
    std::cerr << "cannot make a temporary folder " << pattern << "\n";
    // Outside a running test the message on cerr and the empty path are the only signs of the
    // failure.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "cannot make a temporary folder";
}

TempFolder::~TempFolder() {
    if (path_.empty() || InAFailedTest()) return;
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

void TempFolder::Empty() const {
    if (path_.empty()) return;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}
