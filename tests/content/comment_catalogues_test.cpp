/*
 * Checks that the catalogues of commenters and comments load as shipped, and that a damaged one is
 * refused with an error that tells an editor where to look. The shipped content is loaded straight
 * from its folder; the fault tests copy that folder, spoil or remove a single file and load the
 * copy, so the shipped files stay untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/content_data.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(CommentCatalogues, TheGameShipsAtLeastTenCommentersAndTwentyTextsInBothLanguages) {
    std::string error;
    // The result is empty on failure and error then says why, so the ASSERT must come before the
    // result is used.
    const auto content = LoadContentData(DefaultContentFolder(), error);
    ASSERT_TRUE(content) << error;
    EXPECT_GE(content->users.size(), 10u);
    EXPECT_GE(content->comments.size(), 20u);
    for (const Comment& c : content->comments) {
        // Must stop the test, since the next line reads both entries: English at 0, Polish at 1.
        ASSERT_EQ(c.comment.size(), 2u);
        // A text that is the same in both languages counts as untranslated, so a comment spelled
        // alike in both cannot be shipped.
        EXPECT_NE(c.comment[0], c.comment[1]) << c.comment[0] << ": the Polish is missing";
    }
}

struct BrokenCatalogue {
    const char* file;      // under data/
    const char* text;      // what it holds instead
    const char* expected;  // part of the error
};

// Names a failing case by its file and text instead of raw bytes.
void PrintTo(const BrokenCatalogue& c, std::ostream* out) {
    *out << c.file << ": " << c.text;
}

// A copy of the game's content with one catalogue replaced.
class CatalogueFault : public ::testing::TestWithParam<BrokenCatalogue> {
protected:
    // Copies the whole content so that the replaced catalogue is the one fault the loader can
    // meet.
    CatalogueFault() {
        std::filesystem::copy(DefaultContentFolder(), folder.path() + "/content",
                              std::filesystem::copy_options::recursive);
    }
    TempFolder folder;
};

TEST_P(CatalogueFault, IsRefusedWithTheFileAndTheEntry) {
    const BrokenCatalogue& c = GetParam();
    const std::string path = folder.path() + "/content/data/" + c.file;
    // Opening the file empties it, so the text replaces the catalogue, and the stream closes
    // before the load below.
    std::ofstream(path) << c.text;
    std::string error;
    EXPECT_FALSE(LoadContentData(folder.path() + "/content", error));
    // The full path is required, not just the file name, so the error points at the copy that was
    // loaded.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// Entries are counted from 1: in a list whose second commenter lacks an avatar, the error names
// commenter 2. The cases cover a wrong outer type, a missing or empty list, and entries with a
// missing, empty, overlong or wrongly typed value. An avatar path that climbs out with ../ is
// refused too. JSON that breaks off is reported with its line.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueFault,
    ::testing::Values(
        BrokenCatalogue{"commenters.json", "[1, 2]", "not a JSON object"},
        BrokenCatalogue{"commenters.json", "{\"commenters\": []}", "at least one entry"},
        BrokenCatalogue{"commenters.json", "{}", "\"commenters\" must be a list"},
        BrokenCatalogue{"commenters.json",
                        R"({"commenters": [{"username": "a", "avatar": "commenters/01"},
                                           {"username": "b"}]})",
                        "commenter 2 must"},
        BrokenCatalogue{"commenters.json",
                        R"({"commenters": [{"username": "", "avatar": "commenters/01"}]})",
                        "commenter 1 must"},
        BrokenCatalogue{"commenters.json",
                        R"({"commenters": [{"username": "a", "avatar": "../../secret"}]})",
                        "commenter 1 must"},
        BrokenCatalogue{"commenters.json",
                        R"({"commenters": [{"username": "a_name_far_too_long_to_fit",
                                            "avatar": "commenters/01"}]})",
                        "commenter 1 must"},
        BrokenCatalogue{"comments.json", R"({"comments": [["Hi", "Cześć"], ["Only English"]]})",
                        "comment 2 must be [English, Polish]"},
        BrokenCatalogue{"comments.json", R"({"comments": [["Hi", 5]]})", "comment 1 must"},
        BrokenCatalogue{
            "comments.json",
            R"({"comments": [["This comment is much too long for one row!", "Za długi"]]})",
            "comment 1 must"},
        BrokenCatalogue{"comments.json", "{\"comments\": [", "comments.json:1: not valid JSON"}));

TEST(CommentCatalogues, AMissingCatalogueIsNamed) {
    TempFolder folder;
    std::filesystem::copy(DefaultContentFolder(), folder.path() + "/content",
                          std::filesystem::copy_options::recursive);
    // The rest of the copy stays complete, so the missing file is the sole reason to fail.
    std::filesystem::remove(folder.path() + "/content/data/comments.json");
    std::string error;
    EXPECT_FALSE(LoadContentData(folder.path() + "/content", error));
    // An absent file has its own wording, distinct from the one for a file that opens but does not
    // parse.
    EXPECT_NE(error.find("cannot open " + folder.path() + "/content/data/comments.json"),
              std::string::npos)
        << error;
}

}  // namespace
