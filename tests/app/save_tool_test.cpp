/*
 * Checks the save tool by writing bytes to a temporary folder, running the tool on them in the
 * same process and comparing its status, output and error text. Good files come from the game's
 * own list writer, and the damaged one is such a file cut short. The dumps are parsed back as
 * JSON, so their layout is free while names and values are fixed. Failures are held to more:
 * unusable files and wrong arguments must give a single line of error and no output.
 */
#include "app/save_tool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/exit_codes.h"
#include "state/save_file.h"
#include "tests/support/temp_folder.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Each test gets its own folder, so file names can be reused between tests.
class NrbfSaveTool : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before its path is returned.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder_.path() + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static ToolRun Tool(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = RunSaveTool(args, out, err);
        return {status, out.str(), err.str()};
    }

    TempFolder folder_;
};

// The second video holds the awkward values: a negative type, a NaN, a negative zero, a very large
// number and no description at all. The first has text outside ASCII and 0.1f, which has no exact
// binary form.
const std::vector<Video> kVideos = {
    Video(2, 10, 3, 1, 250, "zażółć", true, 0.1f),
    Video(-4, std::bit_cast<float>(0x7FC00001u), -0.0f, 1e30f, 7, std::nullopt, false, 5),
};

TEST_F(NrbfSaveTool, DumpPrintsTheVideosAsJson) {
    const auto path = WriteFile("save.dat", WriteVideoList(kVideos));
    const auto run = Tool({"dump", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto json = nlohmann::json::parse(run.out);
    // JSON has no NaN, so it is expected as a string, and a missing description as null. The
    // number 0.1 is parsed here as a double, so the tool must print the short form of the float;
    // the digits of 0.1f widened to a double, 0.100000001..., would not compare equal.
    EXPECT_EQ(json, nlohmann::json::parse(R"([
        {"Type": 2, "Likes": 10.0, "Comments": 3.0, "Shares": 1.0, "Views": 250.0,
         "Description": "zażółć", "IsFollowed": true, "ViewsUnWithdrawed": 0.1},
        {"Type": -4, "Likes": "NaN", "Comments": -0.0, "Shares": 1e30, "Views": 7.0,
         "Description": null, "IsFollowed": false, "ViewsUnWithdrawed": 5.0}
    ])"));
}

// Uses a single video so that the ids can be followed by hand: the list is 1, the library 2, the
// array 3, the video 4 and its description 5. The library's offset is 17 because the stream header
// before it takes 17 bytes.
TEST_F(NrbfSaveTool, DumpRecordsShowsTheGraphWithNamesTypesAndReferences) {
    const auto path = WriteFile("save.dat", WriteVideoList({kVideos[0]}));
    const auto run = Tool({"dump", "--records", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["rootId"], 1);
    EXPECT_EQ(json["libraries"], nlohmann::json::parse(R"([{"id": 2, "offset": 17,
        "name": "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}])"));
    const auto& records = json["records"];
    ASSERT_EQ(records.size(), 3u) << "the list, its array and the video; the string is inline";

    EXPECT_EQ(records[0]["record"], "SystemClassWithMembersAndTypes");
    // The list is a system class, so it names no library, while the video's class refers to
    // library 2.
    EXPECT_EQ(records[0]["library"], nullptr);
    EXPECT_EQ(records[0]["members"], nlohmann::json::parse(R"([
        {"name": "_items", "type": {"kind": "Class", "class": "Video[]", "library": 2},
         "value": {"ref": 3}},
        {"name": "_size", "type": {"kind": "Primitive", "primitive": "Int32"},
         "value": {"Int32": 1}},
        {"name": "_version", "type": {"kind": "Primitive", "primitive": "Int32"},
         "value": {"Int32": 1}}
    ])"));

    EXPECT_EQ(records[1]["record"], "BinaryArray");
    // The array has room for 4 although the list's _size is 1: one reference to the video and a
    // run of 3 nulls fill it.
    EXPECT_EQ(records[1]["lengths"], nlohmann::json::array({4}));
    EXPECT_EQ(records[1]["elements"], nlohmann::json::parse(R"([{"ref": 4}, {"nulls": 3}])"));

    EXPECT_EQ(records[2]["class"], "Video");
    EXPECT_EQ(records[2]["library"], 2);
    // Description is the sixth member. Its string sits inside the video's record, so it uses up id
    // 5 without being counted among the three records.
    const auto& description = records[2]["members"][5];
    EXPECT_EQ(description["name"], "Description");
    EXPECT_EQ(description["type"], nlohmann::json::parse(R"({"kind": "String"})"));
    EXPECT_EQ(description["value"]["record"], "BinaryObjectString");
    EXPECT_EQ(description["value"]["id"], 5);
    EXPECT_EQ(description["value"]["value"], "zażółć");
}

// A file that is not a list is an answer and not an error of the tool, so the reason is expected
// on the output, with status 1.
TEST_F(NrbfSaveTool, CheckSaysWhetherTheFileIsAListOfVideos) {
    const auto good = WriteFile("good.dat", WriteVideoList(kVideos));
    const auto goodRun = Tool({"check", good});
    EXPECT_EQ(goodRun.status, 0);
    EXPECT_EQ(goodRun.out, good + ": a list of 2 videos\n");

    // 300 bytes end right after the record byte of the array's second reference.
    auto bytes = WriteVideoList(kVideos);
    // The record byte is there but the id that should follow it is not, so the fault is reported
    // at byte 300, the length of the cut file.
    bytes.resize(300);
    const auto cut = WriteFile("cut.dat", bytes);
    const auto cutRun = Tool({"check", cut});
    EXPECT_EQ(cutRun.status, 1);
    EXPECT_EQ(cutRun.out, cut +
                              ": not a list of videos: byte 300: the stream ends inside a "
                              "MemberReference\n");
}

TEST_F(NrbfSaveTool, DumpOfSomethingElseFailsWithTheReason) {
    const std::vector<uint8_t> notASave = {'h', 'e', 'l', 'l', 'o'};
    const auto path = WriteFile("hello.txt", notASave);
    for (const auto& args : {std::vector<std::string>{"dump", path},
                             std::vector<std::string>{"dump", "--records", path}}) {
        // Both forms must find the fault before printing anything, so that no half-written JSON
        // reaches the output.
        const auto run = Tool(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("byte 0: the stream does not start with a SerializedStreamHeader"),
                  std::string::npos)
            << run.err;
    }
}

TEST_F(NrbfSaveTool, UnreadableFileAndBadUsageSayOneLine) {
    const std::string missing = folder_.path() + "/missing.dat";
    // Status 1 is for a well-formed command whose file is missing, kExitUsage for wrong words. The
    // check on the message below picks its text by status == 1, so the two codes have to differ.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"dump", missing}, 1},
        {{"check", missing}, 1},
        {{"dump", "--records", missing}, 1},
        {{}, kExitUsage},
        {{"dump"}, kExitUsage},
        {{"dump", "--records"}, kExitUsage},
        {{"dump", "--bogus", missing}, kExitUsage},
        {{"check", missing, missing}, kExitUsage},
        {{"frobnicate", missing}, kExitUsage},
    };
    for (const auto& [args, status] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const auto run = Tool(args);
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.out, "");
        // Needed before the next check: on an empty string size() - 1 wraps round to npos, which
        // is also what find returns, and the two would compare equal.
        ASSERT_FALSE(run.err.empty());
        // The first newline must be the last character, which rules out both a second line and a
        // missing line end.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.err.rfind("zumbly save: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(status == 1 ? "cannot read" : "usage:"), std::string::npos)
            << run.err;
    }
}

TEST_F(NrbfSaveTool, AFolderOrAnUnreadableFileIsOneLineAndStatusOne) {
    const std::string folder = folder_.path() + "/a folder";
    std::filesystem::create_directory(folder);
    const std::string pipe = folder_.path() + "/a pipe";
    // Nothing ever writes to this pipe, so an ordinary open for reading would wait for ever; the
    // tool has to look at the kind of file first.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = folder_.path() + "/a link";
    // The link's target does not exist, so the link itself is present but reading it gives the
    // system's own message.
    std::filesystem::create_symlink(folder_.path() + "/nowhere", link);
    const std::pair<std::string, std::string> files[] = {
        {folder, folder + " is a folder, not a file"},
        {pipe, pipe + " is not a regular file"},
        {link, "cannot read " + link + ": No such file or directory"},
    };
    for (const auto& [path, reason] : files) {
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"check", path}, {"dump", path}, {"dump", "--records", path}}) {
            SCOPED_TRACE(::testing::PrintToString(args));
            const auto run = Tool(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "zumbly save: " + reason + "\n");
        }
    }
}

}  // namespace
