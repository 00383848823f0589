/*
 * Checks that an empty --data-dir value is refused with its own message, while a named folder
 * reaches the options unchanged.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(DataDirOption, AnEmptyNameIsAUsageErrorNotThePlayersOwnFolder) {
    std::string error;
    EXPECT_FALSE(ParseOptions({"--data-dir", ""}, error).has_value());
    EXPECT_EQ(error, "--data-dir: the folder name is empty");

    const auto options = ParseOptions({"--data-dir", "/tmp/z"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dataDir, "/tmp/z");
}

}  // namespace
