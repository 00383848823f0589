#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Passes operations through to the real ones until a chosen step, which fails (a write fails
// half-way); from then on every operation fails, as if the power had gone.
class PowerCut final : public FileOps {
public:
    explicit PowerCut(int failAt) : failAt_(failAt) {}

    int Create(const std::string& path) override { return Next() ? real_.Create(path) : -1; }
    bool Write(int handle, std::span<const uint8_t> bytes) override {
        if (dead_) return false;
        if (Next()) return real_.Write(handle, bytes);
        real_.Write(handle, bytes.first(bytes.size() / 2));  // a torn write
        return false;
    }
    bool Flush(int handle) override { return Next() && real_.Flush(handle); }
    bool Close(int handle) override {
        real_.Close(handle);  // the descriptor goes either way; only the result differs
        return Next();
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return Next() && real_.Rename(from, to);
    }
    bool Remove(const std::string& path) override { return Next() && real_.Remove(path); }

    int steps() const { return step_; }

private:
    bool Next() {
        if (dead_) return false;
        if (step_++ == failAt_) {
            dead_ = true;
            return false;
        }
        return true;
    }
    FileOps& real_ = SystemFileOps();
    int failAt_;
    int step_ = 0;
    bool dead_ = false;
};

std::string ReadText(const std::string& path) {
    const auto bytes = Files::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(Files, JoinPutsOneSeparator) {
    EXPECT_EQ(Files::Join("/a/b", "data"), "/a/b/data");
    EXPECT_EQ(Files::Join("/a/b/", "data"), "/a/b/data");
}

TEST(Files, AReplaceInterruptedAtAnyStepLeavesTheOldFileOrTheNew) {
    TempFolder folder;
    const std::string oldText(5000, 'o'), newText(7000, 'n');
    // Count the steps of an uninterrupted replace first.
    PowerCut counter(-1);
    Files countingFiles(folder.path(), folder.path() + "/cache", counter);
    ASSERT_TRUE(countingFiles.Replace(folder.path() + "/probe", newText));
    ASSERT_GE(counter.steps(), 4);
    for (int failAt = 0; failAt <= counter.steps(); ++failAt) {
        SCOPED_TRACE("interrupted at step " + std::to_string(failAt));
        const std::string path = folder.path() + "/save" + std::to_string(failAt);
        Files setup(folder.path(), folder.path() + "/cache");
        ASSERT_TRUE(setup.Replace(path, oldText));
        PowerCut cut(failAt);
        Files files(folder.path(), folder.path() + "/cache", cut);
        const bool ok = files.Replace(path, newText);
        const std::string now = ReadText(path);
        EXPECT_TRUE(now == oldText || now == newText)
            << "the file holds " << now.size() << " bytes";
        if (ok) {
            EXPECT_EQ(now, newText) << "a reported success must have written";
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
