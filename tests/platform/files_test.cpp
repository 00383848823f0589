#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/power_cut_ops.h"
#include "tests/support/temp_folder.h"

namespace {

std::string ReadText(const std::string& path) {
    const auto bytes = Files::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(Files, JoinPutsOneSeparator) {
    EXPECT_EQ(Files::Join("/a/b", "data"), "/a/b/data");
    EXPECT_EQ(Files::Join("/a/b/", "data"), "/a/b/data");
}

TEST(Files, APowerCutAtAnyStepOfAReplaceLeavesTheOldFileOrTheNew) {
    TempFolder folder;
    const std::string oldText(5000, 'o'), newText(7000, 'n');
    // Count the steps of an uninterrupted replace first.
    PowerCutOps counter;
    Files countingFiles(folder.path(), folder.path() + "/cache", counter);
    ASSERT_TRUE(countingFiles.Replace(folder.path() + "/probe", newText));
    ASSERT_GE(counter.steps(), 4);
    EXPECT_EQ(counter.misuses(), std::vector<std::string>());
    // At every step, and after the last one, when unflushed bytes would still be lost.
    for (int cutAt = 0; cutAt <= counter.steps(); ++cutAt) {
        for (const PowerCutOps::Tear tear : PowerCutOps::kTears) {
            SCOPED_TRACE("power cut at step " + std::to_string(cutAt) + ", tear " +
                         std::to_string(static_cast<int>(tear)));
            const std::string path = folder.path() + "/save";
            Files setup(folder.path(), folder.path() + "/cache");
            ASSERT_TRUE(setup.Replace(path, oldText));
            PowerCutOps cut(cutAt, tear);
            Files files(folder.path(), folder.path() + "/cache", cut);
            const bool ok = files.Replace(path, newText);
            cut.CutNow();
            const std::string now = ReadText(path);
            EXPECT_TRUE(now == oldText || now == newText)
                << "the file holds " << now.size() << " bytes";
            if (ok) {
                EXPECT_EQ(now, newText) << "a reported success must have written";
            }
            EXPECT_EQ(cut.misuses(), std::vector<std::string>());
        }
    }
}

TEST(Files, KeepAsideFindsAFreeName) {
    TempFolder folder;
    Files files(folder.path(), folder.path() + "/cache");
    const std::string path = folder.path() + "/data";
    ASSERT_TRUE(files.Replace(path, std::string("first")));
    EXPECT_EQ(files.KeepAside(path), path + ".broken-1");
    ASSERT_TRUE(files.Replace(path, std::string("second")));
    EXPECT_EQ(files.KeepAside(path), path + ".broken-2");
    EXPECT_EQ(ReadText(path + ".broken-1"), "first");
    EXPECT_EQ(ReadText(path + ".broken-2"), "second");
    EXPECT_FALSE(Files::Exists(path));
}

}  // namespace
