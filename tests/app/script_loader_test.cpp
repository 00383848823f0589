/*
 * Checks how a script file is loaded into one flat list of lines, with includes put in place and
 * each repeat tied to its end. Every test writes small scripts into a temporary folder, loads
 * main.txt and looks at either the lines or the error. Paths in both are compared without the
 * test's folder, so the expected text is the same wherever that folder lies.
 */
#include "app/script_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_folder.h"

namespace {

// Load fills either loaded or error from the files that Write has made, so the scripts must be
// written first.
class ScriptLoader : public ::testing::Test {
protected:
    // Writes a script into the test's folder; its path.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder.path() + "/" + name;
        // Lets a name such as parts/open.txt bring its own folder with it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    bool Load(const std::string& name) {
        return LoadScriptFile(folder.path() + "/" + name, loaded, error);
    }
    // Each line as FILE:LINE TEXT, the file named without the test's folder.
    std::vector<std::string> Lines() const {
        // Where gives the full path, so the folder's length and one more for the slash are cut
        // from its front.
        std::vector<std::string> lines;
        for (const ScriptLine& line : loaded.lines)
            lines.push_back(loaded.Where(line).substr(folder.path().size() + 1) + " " + line.text);
        return lines;
    }

    TempFolder folder;
    LoadedScript loaded;
    std::string error;
};

TEST_F(ScriptLoader, AnIncludePutsTheOtherScriptsLinesInItsPlace) {
    Write("parts/open.txt", "# opening\nframes 30\n\ninclude tap.txt\n");
    Write("parts/tap.txt", "tap Clip\n");
    Write("main.txt", "frames 1\ninclude parts/open.txt\nexpect money 25\ninclude parts/tap.txt\n");
    ASSERT_TRUE(Load("main.txt")) << error;
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"main.txt:1 frames 1", "parts/open.txt:2 frames 30",
                                        "parts/tap.txt:1 tap Clip", "main.txt:3 expect money 25",
                                        "parts/tap.txt:1 tap Clip"}));
}

// Repeats are not unrolled: the eight lines stay eight, and partner is an index into that list.
// The outer repeat at 0 pairs with the end at 5, the inner one at 1 with 3. A count of 0 is
// accepted and still has its pair.
TEST_F(ScriptLoader, ARepeatKnowsItsEndAndTheEndItsRepeat) {
    Write("main.txt", "repeat 3\nrepeat 2\ntap Clip\nend\nframes 2\nend\nrepeat 0\nend\n");
    ASSERT_TRUE(Load("main.txt")) << error;
    const auto& lines = loaded.lines;
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].count, 3);
    EXPECT_EQ(lines[0].partner, 5u);
    EXPECT_EQ(lines[5].partner, 0u);
    EXPECT_EQ(lines[1].count, 2);
    EXPECT_EQ(lines[1].partner, 3u);
    EXPECT_EQ(lines[6].count, 0);
    EXPECT_EQ(lines[6].partner, 7u);
}

struct BadScript {
    const char* name;
    const char* main;      // main.txt
    const char* included;  // other.txt
    const char* message;   // all the error says, the test's folder left out
};

// The test library finds this by the type's namespace and uses it to show a case by its name.
void PrintTo(const BadScript& c, std::ostream* out) {
    *out << c.name;
}

// ScriptLoader is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadScripts : public ScriptLoader, public ::testing::WithParamInterface<BadScript> {};

TEST_P(BadScripts, RunNoLineAndNameWhereTheyGoWrong) {
    Write("main.txt", GetParam().main);
    Write("other.txt", GetParam().included);
    EXPECT_FALSE(Load("main.txt"));
    const std::string here = folder.path() + "/";
    // Each pass removes one mention of the folder and searches again from the start, so an error
    // that names two files is cleaned of both.
    for (size_t at; (at = error.find(here)) != std::string::npos;)
        error.erase(at, here.size());
    EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Loading, BadScripts,
    ::testing::Values(
        BadScript{"missing", "frames 1\ninclude nowhere.txt\n", "",
                  "main.txt:2: include: no such script: nowhere.txt"},
        BadScript{"no file", "include\n", "", "main.txt:1: include: expected include FILE"},
        BadScript{"itself", "frames 1\ninclude main.txt\n", "",
                  "main.txt:2: include: main.txt includes itself"},
        BadScript{"in a loop", "include other.txt\n", "frames 1\ninclude ./main.txt\n",
                  "other.txt:2: include: ./main.txt includes itself"},
        BadScript{"a bad line inside", "include other.txt\n", "frames 1\nrepeat x\nend\n",
                  "other.txt:2: repeat: expected a count, such as: repeat 3"},
        BadScript{"no end", "frames 1\nrepeat 2\ntap Clip\n", "",
                  "main.txt:2: repeat: no end for it"},
        BadScript{"an end alone", "frames 1\nend\n", "", "main.txt:2: end: no repeat to end"},
        BadScript{"an end of the includer's repeat", "repeat 2\ninclude other.txt\n", "end\n",
                  "other.txt:1: end: no repeat to end"},
        BadScript{"a repeat left open for the includer", "include other.txt\nend\n", "repeat 2\n",
                  "other.txt:1: repeat: no end for it"},
        BadScript{"a negative count", "repeat -1\nend\n", "",
                  "main.txt:1: repeat: expected a count, such as: repeat 3"},
        BadScript{"words after end", "repeat 1\nend now\n", "",
                  "main.txt:2: end: expected end alone on its line"},
        BadScript{"too deep",
                  "repeat 1\nrepeat 1\nrepeat 1\nrepeat 1\nrepeat 1\nrepeat 1\n"
                  "repeat 1\nrepeat 1\nrepeat 1\n",
                  "", "main.txt:9: repeat: more than 8 inside each other"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "no end" becomes no_end.
        // Two cases must not come out the same after this. The cast is needed because isalnum is
        // undefined for negative char values.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
