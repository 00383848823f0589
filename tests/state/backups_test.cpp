// The rolling backups: which are kept, that only a progress that reads is copied, and that a
// restore loses nothing of what it replaces.
#include "state/backups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/save_file.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
// A fixed moment, so that the names and ages below can be worked out by hand; names are written in
// UTC.
constexpr int64_t kStart = 1'800'000'000;  // 2027-01-15_08-00-00

struct KeepCase {
    const char* name;
    // Runs in step with kept: flag i is the verdict on age i.
    std::vector<int64_t> agesNewestFirst;  // seconds before the newest
    std::vector<bool> kept;
};

class BackupsToKeepTable : public ::testing::TestWithParam<KeepCase> {};

// BackupsToKeep takes times from newest to oldest and answers with one flag for each, in the same
// order. No times give no flags.
TEST_P(BackupsToKeepTable, KeepsTheNewestTenAndTheNewestOfEachOfSevenDays) {
    std::vector<int64_t> times;
    for (const int64_t age : GetParam().agesNewestFirst)
        times.push_back(kStart - age);
    EXPECT_EQ(BackupsToKeep(times), GetParam().kept);
}

std::vector<int64_t> Hourly(int count) {
    std::vector<int64_t> ages;
    for (int i = 0; i < count; ++i)
        ages.push_back(i * kHour);
    return ages;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupsToKeepTable,
    ::testing::Values(
        KeepCase{"None", {}, {}}, KeepCase{"FewerThanTen", Hourly(3), {true, true, true}},
        // Twelve an hour apart: the newest ten; the 11th and 12th fall on the first day,
        // whose newest is already kept.
        KeepCase{"TwelveInADay",
                 Hourly(12),
                 {true, true, true, true, true, true, true, true, true, true, false, false}},
        // Past the newest ten, the newest of each older day stays, up to a week back.
        KeepCase{"TenThenOneADay",
                 [] {
                     auto ages = Hourly(10);
                     for (int64_t day = 1; day <= 8; ++day) {
                         // A day is a 24-hour period counted back from the newest, not a calendar
                         // date. Day 1 adds ages of 25 h and 26 h, both in the second period, so
                         // the first is kept and the other is not. By date, the backup aged 9 h
                         // would already stand for the day before, and the one of 25 h would go.
                         ages.push_back(day * kDay + kHour);
                         ages.push_back(day * kDay + 2 * kHour);
                     }
                     return ages;
                 }(),
                 [] {
                     std::vector<bool> kept(10, true);
                     // Has to push in the same order as the loop that made the ages. The newest
                     // ten already cover the first of the seven days, which leaves six older ones:
                     // day 6 at 145 h is kept, day 7 at 169 h is past the week.
                     for (int64_t day = 1; day <= 8; ++day) {
                         kept.push_back(day < 7);
                         kept.push_back(false);
                     }
                     return kept;
                 }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackupNames, ReadBackAsTheirMomentAndOnlyOursAreTaken) {
    EXPECT_EQ(BackupName(kStart), "2027-01-15_08-00-00");
    EXPECT_EQ(BackupTime("2027-01-15_08-00-00"), kStart);
    // A numbered suffix marks a further backup of the same second, and does not change the moment
    // read back.
    EXPECT_EQ(BackupTime("2027-01-15_08-00-00-2"), kStart);
    // Some of these would pass a looser check. The 30th of February has the right shape but is no
    // date, and the last two names have the same 19 characters in length as a proper one.
    for (const char* name : {"notes", "2027-01-15", "2027-02-30_08-00-00", "2027-01-15_08-00-00x",
                             "2027-01-15_08-00-00-", "2027-1-15_08-00-000", "../2027-01-15_08-00"})
        EXPECT_EQ(BackupTime(name), std::nullopt) << name;
}

class BackupsOnDisk : public ::testing::Test {
protected:
    void WriteProgress(const std::string& prefs, const std::vector<uint8_t>& save) {
        // Both streams are temporaries, closed at the end of their statements, so the bytes are on
        // disk before a test goes on to read or copy them. Earlier contents are replaced.
        std::ofstream(data_ + "/prefs.json") << prefs;
        std::ofstream(data_ + "/data", std::ios::binary)
            .write(reinterpret_cast<const char*>(save.data()),
                   static_cast<std::streamsize>(save.size()));
    }
    static std::string Read(const std::string& path) { return ReadText(path); }

    TempFolder temp_;
    // The members below are built from this path, and it from temp_, so the order of declaration
    // has to stay.
    const std::string data_ = temp_.path() + "/data";
    Files files_{data_, data_ + "/cache", SystemFileOps(), false};
    Backups backups_{data_};
    const std::string goodPrefs_ = R"({"level": {"int": 4}, "money": {"float": 12.5}})";
    const std::vector<uint8_t> goodSave_ = WriteVideoList({Video(1, 2, 3, 4, 5, "a", false, 6)});
};

TEST_F(BackupsOnDisk, AProgressThatDoesNotReadIsNeverCopied) {
    // First the save is broken under good preferences, then the other way round: one unreadable
    // file is enough to refuse the whole copy.
    WriteProgress(goodPrefs_, {1, 2, 3});
    const FileResult broken = backups_.Take(files_, kStart);
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.why().find("not a list of videos"), std::string::npos) << broken.why();
    WriteProgress("{not json", goodSave_);
    EXPECT_FALSE(backups_.Take(files_, kStart));
    EXPECT_TRUE(backups_.List().empty());

    WriteProgress(goodPrefs_, goodSave_);
    ASSERT_TRUE(backups_.Take(files_, kStart));
    const auto all = backups_.List();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].takenAt, kStart);
    EXPECT_EQ(all[0].summary.level, 4);
    EXPECT_EQ(all[0].summary.money, 12.5f);
    EXPECT_EQ(all[0].summary.videos, 1u);
}

TEST_F(BackupsOnDisk, TakingMoreThanTheRuleKeepsLetsTheOldestGo) {
    WriteProgress(goodPrefs_, goodSave_);
    // Fourteen hourly backups and the extra one below make fifteen, all within one day, so only
    // the rule of the newest ten applies. What stays is hour 13 twice and hours 12 down to 5.
    for (int i = 0; i < 14; ++i)
        ASSERT_TRUE(backups_.Take(files_, kStart + i * kHour));
    // Two in the same second are both kept, under two names.
    ASSERT_TRUE(backups_.Take(files_, kStart + 13 * kHour));
    const auto all = backups_.List();
    ASSERT_EQ(all.size(), Backups::kNewestKept);
    EXPECT_EQ(all.front().takenAt, kStart + 13 * kHour);
    EXPECT_EQ(all[1].takenAt, kStart + 13 * kHour);
    EXPECT_EQ(all.back().takenAt, kStart + 5 * kHour);
    // Counts what is really on disk, so a dropped backup whose folder stayed behind would be
    // noticed even if List no longer showed it.
    size_t folders = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(backups_.Folder()))
        ++folders;
    EXPECT_EQ(folders, Backups::kNewestKept);
}

TEST_F(BackupsOnDisk, ARestoreKeepsWhatItReplacesEvenWhenThatDoesNotRead) {
    WriteProgress(goodPrefs_, goodSave_);
    ASSERT_TRUE(backups_.Take(files_, kStart));
    // The progress goes bad after the backup.
    const std::string laterPrefs = R"({"level": {"int": 9}})";
    WriteProgress(laterPrefs, {9, 9, 9});
    // Held as a copy from before the restore, which adds a backup of its own and so changes what
    // List returns.
    const Backup chosen = backups_.List().at(0);
    ASSERT_TRUE(backups_.Restore(files_, chosen, kStart + kHour));

    EXPECT_EQ(Read(data_ + "/prefs.json"), goodPrefs_);
    EXPECT_EQ(Read(data_ + "/data"), std::string(goodSave_.begin(), goodSave_.end()));
    // The time passed to Restore names the backup made of the replaced progress, and that copy
    // skips the check that Take makes.
    const std::string kept = backups_.Folder() + "/" + BackupName(kStart + kHour);
    EXPECT_EQ(Read(kept + "/prefs.json"), laterPrefs);
    EXPECT_EQ(Read(kept + "/data"), std::string("\x09\x09\x09"));
}

TEST_F(BackupsOnDisk, ABackupThatNoLongerReadsIsNotRestored) {
    WriteProgress(goodPrefs_, goodSave_);
    ASSERT_TRUE(backups_.Take(files_, kStart));
    const Backup chosen = backups_.List().at(0);
    // Spoilt after the listing, so Restore has to read the backup again at the moment of use. A
    // summary read earlier proves nothing about the files now.
    std::ofstream(chosen.folder + "/data") << "spoilt";
    const std::string current = R"({"level": {"int": 2}})";
    // The current progress is readable, which leaves the spoilt backup as the only ground for
    // refusal.
    WriteProgress(current, goodSave_);
    EXPECT_FALSE(backups_.Restore(files_, chosen, kStart + kHour));
    EXPECT_EQ(Read(data_ + "/prefs.json"), current);
}

}  // namespace
