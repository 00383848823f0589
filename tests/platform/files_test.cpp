/*
 * Checks the file operations of Files against real files on disk: replacing a whole file, reading
 * it, and moving it aside under a free name. Tests that touch the disk each make their own
 * TempFolder, so they share no files. Where a failure has to be provoked, other system operations
 * go in as the third constructor argument: PowerCutOps stops at a chosen step, and TakenNames
 * refuses the first names tried. What is left on disk is then read back and compared, along with
 * the reason given for a failure.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/side_thread.h"
#include "tests/support/file_text.h"
#include "tests/support/pass_through_ops.h"
#include "tests/support/power_cut_ops.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Files, JoinPutsOneSeparator) {
    EXPECT_EQ(Files::Join("/a/b", "data"), "/a/b/data");
    EXPECT_EQ(Files::Join("/a/b/", "data"), "/a/b/data");
}

TEST(Files, APowerCutAtAnyStepOfAReplaceLeavesTheOldFileOrTheNew) {
    TempFolder folder;
    // The two texts share no letter and differ in length, so an empty, cut-short or mixed file
    // equals neither of them.
    const std::string oldText(5000, 'o'), newText(7000, 'n');
    // Count the steps of an uninterrupted replace first.
    PowerCutOps counter;
    // PowerCutOps without a step lets the whole replace through and only counts, so steps() gives
    // the range of the loop below.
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
            // The path is the same in each round, so the old text is put back through the real
            // operations before the next cut.
            Files setup(folder.path(), folder.path() + "/cache");
            ASSERT_TRUE(setup.Replace(path, oldText));
            PowerCutOps cut(cutAt, tear);
            Files files(folder.path(), folder.path() + "/cache", cut);
            const bool ok = files.Replace(path, newText).ok();
            // When cutAt equals the step count, the replace runs to its end; cutting now still
            // drops whatever it left unflushed.
            cut.CutNow();
            const std::string now = ReadText(path);
            EXPECT_TRUE(now == oldText || now == newText)
                << "the file holds " << now.size() << " bytes";
            // The rule runs one way. A replace that reports failure may leave either text, but a
            // reported success must survive the cut.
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

// The real operations, except that Create meets a name already taken the first few times.
class TakenNames final : public PassThroughOps {
public:
    std::error_code Create(const std::string& path, int& handle) override {
        // The set grows only with names not seen before, so the first three distinct names are
        // refused and the fourth reaches the real Create. Trying one name again would not get past
        // the refusals.
        tried.insert(path);
        if (tried.size() <= 3) return std::make_error_code(std::errc::file_exists);
        return real_.Create(path, handle);
    }

    std::set<std::string> tried;
};

TEST(Files, CreateMakesOnlyNewFilesAndFollowsNoLink) {
    TempFolder folder;
    const std::string victim = folder.path() + "/victim";
    ASSERT_TRUE(Files(folder.path(), folder.path()).Replace(victim, std::string("precious")));
    const std::string link = folder.path() + "/link";
    std::filesystem::create_symlink(victim, link);
    const std::string dangling = folder.path() + "/dangling";
    std::filesystem::create_symlink(folder.path() + "/would-be-made", dangling);
    // Each of the three names is occupied: by a file, by a link to it, and by a link whose target
    // does not exist. A Create that followed the last one would make would-be-made.
    for (const auto& path : {victim, link, dangling}) {
        SCOPED_TRACE(path);
        // Starts invalid, so that a handle opened despite the error would show as zero or more.
        int handle = -1;
        EXPECT_EQ(SystemFileOps().Create(path, handle), std::errc::file_exists);
        EXPECT_LT(handle, 0);
    }
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/would-be-made"));
}

TEST(Files, AReplaceWritesThroughAFreshTemporaryNameEachTime) {
    TempFolder folder;
    const std::string path = folder.path() + "/data";
    const std::string victim = folder.path() + "/victim";
    std::filesystem::create_directory(folder.path() + "/cache");
    ASSERT_TRUE(Files(folder.path(), folder.path() + "/cache").Replace(victim, std::string("v")));
    // A link planted where a fixed temporary name would be.
    std::filesystem::create_symlink(victim, path + ".tmp");
    TakenNames ops;
    Files files(folder.path(), folder.path() + "/cache", ops);
    const auto result = files.Replace(path, std::string("new"));
    ASSERT_TRUE(result.ok()) << result.why();
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(ReadText(victim), "v");
    EXPECT_EQ(ops.tried.size(), 4u) << "a taken name is passed over for a fresh one";
    EXPECT_FALSE(ops.tried.contains(path + ".tmp"));
    for (const auto& name : ops.tried)
        EXPECT_FALSE(Files::Occupied(name)) << name << " is left behind";
}

TEST(Files, AFailedReplaceSaysWhatFailedOnWhichFileAndWhy) {
    TempFolder folder;
    Files files(folder.path(), folder.path() + "/cache");
    const std::string inMissingFolder = folder.path() + "/no/such/data";
    const auto missing = files.Replace(inMissingFolder, std::string("x"));
    EXPECT_FALSE(missing.ok());
    // rfind with position 0 tests for a prefix; the end of the temporary name varies and is not
    // compared.
    EXPECT_EQ(missing.why().rfind("cannot create " + inMissingFolder + ".tmp-", 0), 0u)
        << missing.why();
    EXPECT_NE(missing.why().find(": No such file or directory"), std::string::npos)
        << missing.why();

    // Steps count from 0: the create is step 0 and goes through, so the write is the first to
    // fail.
    PowerCutOps cut(1);  // the power goes in the write
    Files cutFiles(folder.path(), folder.path() + "/cache", cut);
    const auto torn = cutFiles.Replace(folder.path() + "/data", std::string("x"));
    EXPECT_EQ(torn.why().rfind("cannot write " + folder.path() + "/data.tmp-", 0), 0u)
        << torn.why();
    EXPECT_NE(torn.why().find(": Input/output error"), std::string::npos) << torn.why();
}

TEST(Files, ReadSaysWhyAFileCannotBeRead) {
    TempFolder folder;
    const std::string dir = folder.path() + "/a folder";
    std::filesystem::create_directory(dir);
    const std::string pipe = folder.path() + "/a pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string missing = folder.path() + "/missing";
    const std::pair<std::string, std::string> cases[] = {
        {dir, dir + " is a folder, not a file"},
        {pipe, pipe + " is not a regular file"},  // and does not wait for a writer
        {missing, "cannot read " + missing + ": No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        std::string why, sharedWhy;
        EXPECT_EQ(Files::Read(path, &why), std::nullopt) << path;
        EXPECT_EQ(why, reason);
        EXPECT_FALSE(Files::ReadShared(path, &sharedWhy).has_value()) << path;
        EXPECT_EQ(sharedWhy, reason);
    }
    EXPECT_TRUE(Files::Occupied(dir));
    EXPECT_FALSE(Files::Occupied(missing));
}

// A long file is read in parts on two threads when a helper is given: around the size where
// that starts, and with a last part of any length, the bytes are the file's, as one read gives
// them.
TEST(Files, ReadSharedGivesTheBytesReadGivesWithAHelperOrWithout) {
    TempFolder folder;
    // Since 7 and 251 share no factor, the pattern repeats every 251 bytes, which does not divide
    // a power of two. At offset 1048576 the byte is 39, not the 0 the file starts with, so parts
    // swapped or read from the wrong offset show up.
    const auto patterned = [](size_t size) {
        std::string text(size, '\0');
        for (size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>(i * 7 % 251);
        return text;
    };
    const size_t inParts = size_t{1} << 20;
    SideThread helper;
    // The sizes cover an empty file, the point where reading in parts starts with one byte either
    // side, and 3145731 bytes, which leaves a remainder of 3 after three times that size.
    for (const size_t size : {size_t{0}, size_t{3}, size_t{300000}, inParts - 1, inParts,
                              inParts + 1, 3 * inParts + 3}) {
        const std::string content = patterned(size);
        const std::vector<uint8_t> bytes(content.begin(), content.end());
        const std::string path = folder.path() + "/file";
        ASSERT_TRUE(Files(folder.path(), folder.path()).Replace(path, content));
        const auto read = Files::Read(path);
        const auto shared = Files::ReadShared(path);
        const auto twoThreads = Files::ReadShared(path, nullptr, &helper);
        ASSERT_TRUE(read && shared && twoThreads) << size;
        EXPECT_EQ(*read, bytes) << size;
        EXPECT_TRUE(std::ranges::equal(shared->bytes(), bytes)) << size;
        EXPECT_TRUE(std::ranges::equal(twoThreads->bytes(), bytes)) << size;
    }
}

TEST(Files, KeepAsideThatFailsSaysWhereTheFileStaysAndWhy) {
    TempFolder folder;
    Files files(folder.path(), folder.path() + "/cache");
    std::string why;
    // The free name is picked first and the rename fails after that, which is why the reason can
    // name .broken-1.
    EXPECT_EQ(files.KeepAside(folder.path() + "/gone", &why), std::nullopt);
    EXPECT_EQ(why, "it stays at " + folder.path() + "/gone: cannot rename it to " + folder.path() +
                       "/gone.broken-1: No such file or directory");
}

mode_t ModeOf(const std::string& path) {
    // Zeroed first, so a stat that fails yields mode 0, which matches no permission expected
    // below.
    struct stat info {};
    stat(path.c_str(), &info);
    // Masks off the file-type bits and keeps the permission, set-id and sticky bits.
    return info.st_mode & 07777;
}

TEST(Files, FoldersMadeByTheGameAreItsOwnAndFoldersThereAreLeftAlone) {
    TempFolder folder;
    const std::string shared = folder.path() + "/shared";
    std::filesystem::create_directory(shared);
    // Set outright, because the mode a new folder gets depends on the umask of the process.
    chmod(shared.c_str(), 0775);
    const std::string made = folder.path() + "/new/parent/data";
    // Constructing Files is the step that makes the folders, missing parents included; the object
    // is not used afterwards.
    Files files(shared, made);
    EXPECT_EQ(ModeOf(shared), 0775u) << "an existing folder keeps its permissions";
    EXPECT_EQ(ModeOf(made), 0700u);
    EXPECT_EQ(ModeOf(folder.path() + "/new"), 0700u);
}

}  // namespace
