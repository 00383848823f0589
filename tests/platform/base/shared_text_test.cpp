// Descriptions kept as pieces of a shared block: no text, an empty text and a text stay apart
// through copies and moves, and a piece outlives everything it was cut from. A piece let go
// of too early or a block never let go of shows under the sanitizers' build.
#include "platform/base/shared_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/save_file.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(SharedText, NoTextAnEmptyTextAndATextStayApartThroughCopiesAndMoves) {
    struct Case {
        const char* name;
        SharedText text;
        bool present;
        std::string_view shown;
    };
    const std::vector<Case> cases = {
        {"no text", SharedText(), false, ""},
        {"from nullopt", SharedText(std::optional<std::string>()), false, ""},
        {"empty", SharedText(""), true, ""},
        {"empty string", SharedText(std::optional<std::string>("")), true, ""},
        {"text", SharedText("zażółć 🐈"), true, "zażółć 🐈"},
    };
    for (const Case& c : cases) {
        SharedText copy = c.text;
        SharedText assigned = "something else";
        assigned = copy;
        SharedText moved = std::move(copy);
        for (const SharedText* each :
             std::initializer_list<const SharedText*>{&c.text, &assigned, &moved}) {
            EXPECT_EQ(each->has_value(), c.present) << c.name;
            EXPECT_EQ(**each, c.shown) << c.name;
            EXPECT_EQ(*each, c.text) << c.name;
        }
        EXPECT_FALSE(copy.has_value()) << c.name << ": a text moved from is no text";
        for (const Case& other : cases)
            EXPECT_EQ(c.text == other.text, c.present == other.present && c.shown == other.shown)
                << c.name << " against " << other.name;
    }
    SharedText reset = "gone";
    reset.reset();
    EXPECT_EQ(reset, SharedText());
}

TEST(SharedText, APieceOutlivesTheBlockItWasCutFromAndItsCutter) {
    std::optional<SharedText> first, last;
    {
        const SharedBytes source(Bytes("first|last"));
        TextCutter cutter(source, 1);
        first = cutter.Cut(source.bytes().first(5));
        last = cutter.Cut(source.bytes().last(4));  // one more than the cutter was told
        std::vector<SharedText> more;
        for (int i = 0; i < 200; ++i)
            more.push_back(cutter.Cut(source.bytes().subspan(6, 1)));
        EXPECT_EQ(*more.back(), "l");
    }
    EXPECT_EQ(**first, "first");
    SharedText copy = *last;
    last.reset();
    EXPECT_EQ(*copy, "last");
}

// The game's own load: the list's descriptions are pieces of the file's bytes.
TEST(SharedText, ADescriptionReadFromASaveOutlivesTheListAndTheBytes) {
    std::vector<Video> videos(20000);
    for (size_t i = 0; i < videos.size(); ++i)
        if (i % 3 != 0) videos[i].Description = "the video numbered " + std::to_string(i);
    std::vector<SharedText> kept;
    {
        auto read = ReadVideos(SharedBytes(WriteVideoList(videos)));
        ASSERT_TRUE(read.ok()) << read.error().ToString();
        VideoList list = std::move(read).value();
        for (size_t i : {size_t{1}, size_t{10000}, size_t{19999}})
            kept.push_back(list[i].Description);
        list[2].Description = "changed after the load";
        EXPECT_EQ(*list[2].Description, "changed after the load");
    }
    EXPECT_EQ(*kept[0], "the video numbered 1");
    EXPECT_EQ(*kept[1], "the video numbered 10000");
    EXPECT_EQ(*kept[2], "the video numbered 19999");
}

}  // namespace
