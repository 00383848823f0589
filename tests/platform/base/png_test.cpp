#include "platform/base/png.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace {

RgbImage Noise(int width, int height) {
    Random random(7);
    RgbImage image{width, height, {}};
    for (int i = 0; i < width * height * 3; ++i)
        image.pixels.push_back(static_cast<uint8_t>(random.Range(0, 256)));
    return image;
}

TEST(Png, APictureReadsBackExactly) {
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {270, 480}}) {
        const RgbImage image = Noise(width, height);
        std::string why;
        const auto back = DecodePng(EncodePng(image), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->width, width);
        EXPECT_EQ(back->height, height);
        EXPECT_EQ(back->pixels, image.pixels);
    }
}

// A damaged or foreign file is refused with a reason, never read past its end.
TEST(Png, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = EncodePng(Noise(8, 8));
    std::vector<std::vector<uint8_t>> bad;
    for (size_t cut : {size_t{0}, size_t{7}, size_t{20}, size_t{40}, good.size() - 13})
        bad.emplace_back(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
    auto wrongType = good;
    wrongType[25] = 6;  // RGBA
    bad.push_back(wrongType);
    auto huge = good;
    huge[16] = 0x7f;  // a width beyond any screen
    bad.push_back(huge);
    auto longChunk = good;
    longChunk[8] = 0xff;  // the header chunk claims more bytes than the file has
    bad.push_back(longChunk);
    for (const auto& bytes : bad) {
        std::string why;
        EXPECT_FALSE(DecodePng(bytes, why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
