// The progress as one line: it carries both files exactly, and a line cut, altered or made by a
// newer game is refused with a reason, never half-read.
#include "state/progress_line.h"

#include <gtest/gtest.h>

#include "state/save_file.h"

namespace {

// The sample holds what is easily lost on the way: letters beyond ASCII, an emoji and a video with
// no description. Without a save, progress.save keeps its initial value, and that too must come
// back equal.
ProgressFiles Sample(bool withSave = true) {
    ProgressFiles progress;
    const std::string prefs = R"({"level": {"int": 3}, "PlayerName": {"string": "Zażółć"}})";
    progress.prefs.assign(prefs.begin(), prefs.end());
    if (withSave)
        progress.save = WriteVideoList({Video(2, 10, 3, 1, 250, "kot 🐱", true, 0.5f),
                                        Video(1, 0, 0, 0, 0, std::nullopt, false, 0)});
    return progress;
}

TEST(ProgressLine, CarriesBothFilesExactly) {
    for (const bool withSave : {true, false}) {
        const ProgressFiles progress = Sample(withSave);
        const std::string line = ExportProgressLine(progress);
        EXPECT_TRUE(line.starts_with("ZUMBLY1."));
        // None of these characters may occur, so the line stays one unbroken word in a message;
        // plus, slash and equals are the signs of ordinary Base64 that the line does without.
        EXPECT_EQ(line.find_first_of(" \n+/="), std::string::npos) << line;
        std::string why;
        // A message may wrap the line and add spaces.
        const std::string wrapped = "  " + line.substr(0, 20) + "\n" + line.substr(20) + "\r\n";
        const auto back = ImportProgressLine(wrapped, why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->prefs, progress.prefs);
        EXPECT_EQ(back->save, progress.save);
    }
}

// spoil receives a good line and returns the bad one; reason need only be a part of the message.
struct BadLine {
    const char* name;
    std::function<std::string(std::string)> spoil;
    const char* reason;
};

class ProgressLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(ProgressLineRefuses, WithAReason) {
    const std::string line = GetParam().spoil(ExportProgressLine(Sample()));
    std::string why;
    EXPECT_FALSE(ImportProgressLine(line, why));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// Counts from the end, so 1 is the last letter; fromEnd must lie between 1 and the line's length.
// Any letter becomes A, and A becomes B, so the line is sure to differ.
std::string ChangeOneLetter(std::string line, size_t fromEnd) {
    char& c = line[line.size() - fromEnd];
    c = c == 'A' ? 'B' : 'A';
    return line;
}

// A changed letter may be noticed by more than one check, so those cases ask only for the word
// "line". The newer format keeps everything from index 7, the dot, and changes just the number
// before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressLineRefuses,
    ::testing::Values(
        BadLine{"Empty", [](std::string) { return std::string(); }, "not a progress line"},
        BadLine{"SomethingElse", [](std::string) { return std::string("hello"); },
                "not a progress line"},
        BadLine{"CutShort", [](std::string l) { return l.substr(0, l.size() / 2); }, "cut short"},
        BadLine{"CutInTheHeader", [](std::string l) { return l.substr(0, 12); }, "header"},
        BadLine{"ALetterChangedNearTheEnd", [](std::string l) { return ChangeOneLetter(l, 3); },
                "line"},
        BadLine{"ALetterChangedInTheMiddle",
                [](std::string l) { return ChangeOneLetter(l, l.size() / 3); }, "line"},
        BadLine{"TheChecksumChanged",
                [](std::string l) {
                    // The prefix "ZUMBLY1." takes eight characters, so index 8 is the first of the
                    // checksum.
                    l[8] = l[8] == '0' ? '1' : '0';
                    return l;
                },
                "altered"},
        BadLine{"ALetterOutsideTheAlphabet", [](std::string l) { return l + "*"; }, "cut short"},
        BadLine{"ANewerFormat", [](std::string l) { return "ZUMBLY2" + l.substr(7); },
                "newer version"},
        BadLine{"AHugeClaim",
                [](std::string l) {
                    // The size starts at index 17 and runs to the next dot. Only that number is
                    // replaced, so the refusal comes from the claim itself.
                    const size_t size = l.find('.', 17);
                    return l.substr(0, 17) + "99999999999" + l.substr(size);
                },
                "MB of progress"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
