/*
 * Checks which font file stands in when some of the system's are missing. Without swaps chosen
 * entries of the system's list for paths that don't exist, and the result goes first to
 * MissingFile, which names a file the start can't do without, then to a Fonts, whose FileOf tells
 * the file each face ended up with. Regular and Icons are required; the other faces fall back with
 * a warning.
 */
#include "platform/sdl/fonts.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log.h"
#include "tests/platform/sdl/sdl_test_renderer.h"

namespace {

constexpr const char* kGone = "/nonexistent/font.ttf";

const std::string& SystemFile(Face face) {
    return Fonts::SystemFiles()[static_cast<size_t>(face)];
}

// The system's files with these faces missing.
FontFiles Without(const std::vector<Face>& missing) {
    FontFiles files = Fonts::SystemFiles();
    for (const Face face : missing)
        files[static_cast<size_t>(face)] = std::string(kGone) + std::to_string(int(face));
    return files;
}

struct MissingFaces {
    const char* name;
    std::vector<Face> missing;
    Face bold, italic, boldItalic;  // the face each is drawn with
    // Only the rows that remove Symbols need to give this.
    Face symbols = Face::Symbols;
};

class OptionalFaceMissing : public ::testing::TestWithParam<MissingFaces> {};

TEST_P(OptionalFaceMissing, IsDrawnWithAPlainerFaceAndAWarningEach) {
    const MissingFaces& c = GetParam();
    // Declared before fonts, so it is destroyed after them.
    SurfaceRenderer fontsStarted;
    Log log;
    log.SetEcho(false);
    const FontFiles files = Without(c.missing);
    EXPECT_EQ(Fonts::MissingFile(files), "") << "an optional face never stops a start";
    Fonts fonts(log, files);
    EXPECT_EQ(fonts.FileOf(Face::Regular), SystemFile(Face::Regular));
    EXPECT_EQ(fonts.FileOf(Face::Bold), SystemFile(c.bold));
    EXPECT_EQ(fonts.FileOf(Face::Italic), SystemFile(c.italic));
    EXPECT_EQ(fonts.FileOf(Face::BoldItalic), SystemFile(c.boldItalic));
    EXPECT_EQ(fonts.FileOf(Face::Symbols), SystemFile(c.symbols));
    // One warning for each missing face, even when several end at the same file: "AllButRegular"
    // must log four.
    ASSERT_EQ(log.Entries().size(), c.missing.size());
    for (size_t i = 0; i < log.Entries().size(); ++i) {
        EXPECT_EQ(log.Entries()[i].level, Log::Level::Warning);
        EXPECT_NE(log.Entries()[i].text.find(kGone), std::string::npos) << log.Entries()[i].text;
    }
    for (const Face face : {Face::Bold, Face::Italic, Face::BoldItalic})
        EXPECT_NE(fonts.Get(face, 30), nullptr) << int(face);
}

// BoldItalic falls back to Bold when that is there, and to Regular when Bold and Italic are gone
// too. Losing Bold or Italic alone leaves BoldItalic with its own file.
INSTANTIATE_TEST_SUITE_P(
    Fonts, OptionalFaceMissing,
    ::testing::Values(
        MissingFaces{"Italic", {Face::Italic}, Face::Bold, Face::Regular, Face::BoldItalic},
        MissingFaces{"BothObliques",
                     {Face::Italic, Face::BoldItalic},
                     Face::Bold,
                     Face::Regular,
                     Face::Bold},
        MissingFaces{"Bold", {Face::Bold}, Face::Regular, Face::Italic, Face::BoldItalic},
        MissingFaces{"AllButRegular",
                     {Face::Bold, Face::Italic, Face::BoldItalic, Face::Symbols},
                     Face::Regular,
                     Face::Regular,
                     Face::Regular,
                     Face::Regular},
        MissingFaces{
            "Symbols", {Face::Symbols}, Face::Bold, Face::Italic, Face::BoldItalic, Face::Regular}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fonts, TheRegularFaceAndTheIconsAreNeededToStart) {
    EXPECT_EQ(Fonts::MissingFile(Fonts::SystemFiles()), "") << "scripts/install-deps installs them";
    // Each is removed on its own, so the path returned can only be the one replaced.
    for (const Face face : {Face::Regular, Face::Icons}) {
        const FontFiles files = Without({face});
        EXPECT_EQ(Fonts::MissingFile(files), files[static_cast<size_t>(face)]);
    }
}

}  // namespace
