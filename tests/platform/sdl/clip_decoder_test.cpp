#include "platform/sdl/clip_decoder_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/sdl/clip_engine.h"

namespace {

using namespace std::chrono_literals;

// Takes pictures due by each tick of a 60 fps clock, waiting real time between ticks, until
// count pictures came or the clock has run for limit seconds. Returns how many came.
int TakePictures(ClipDecoder& decoder, Picture& picture, int count, double limit, double& clock,
                 const std::function<void()>& each = {}) {
    int taken = 0;
    for (; taken < count && clock < limit; clock += 1.0 / 60) {
        std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 120));
        if (decoder.PictureAt(clock, picture)) {
            ++taken;
            if (each) each();
        }
    }
    return taken;
}

TEST(ClipDecoderThread, ReusesItsBuffersOnceRunning) {
    ClipDecoderThread decoder(AssetPath("clips/clip1.mp4"), 720, 1080);
    Picture picture;
    double clock = 0;
    ASSERT_EQ(TakePictures(decoder, picture, 10, 5, clock), 10) << decoder.error();
    // The pictures going round are the decoder's own, lent: those of the ring, the one the
    // caller holds, and the decoder's picture in progress with the two it keeps (its reference
    // and the one it conceals damage from).
    std::set<const uint8_t*> buffers;
    const int taken = TakePictures(decoder, picture, 60, 10, clock, [&] {
        ASSERT_NE(picture.lent, nullptr);
        buffers.insert(picture.View().data[0]);
    });
    ASSERT_EQ(taken, 60);
    EXPECT_LE(buffers.size(), static_cast<size_t>(ClipDecoderThread::kAhead + 1 + 3));
}

TEST(ClipDecoderThread, ReusesItsOwnBuffersForPicturesAtTheDrawnSize) {
    ClipDecoderThread decoder(AssetPath("clips/clip1.mp4"), 720, 1080);
    Picture picture;
    double clock = 0;
    ASSERT_EQ(TakePictures(decoder, picture, 1, 5, clock), 1) << decoder.error();
    picture.drawnSize->Set(1080, 1620);
    ASSERT_EQ(TakePictures(decoder, picture, 10, 5, clock), 10) << decoder.error();
    // Made at another size, the pictures are copies in the ring's buffers and the caller's.
    std::set<const uint8_t*> buffers;
    const int taken = TakePictures(decoder, picture, 60, 10, clock, [&] {
        ASSERT_EQ(picture.lent, nullptr);
        buffers.insert(picture.planes.data());
    });
    ASSERT_EQ(taken, 60);
    EXPECT_LE(buffers.size(), static_cast<size_t>(ClipDecoderThread::kAhead + 1));
}

struct StopCase {
    const char* name;
    int picturesFirst;   // taken before the decoder goes
    double idleSeconds;  // then left alone this long (its ring fills up)
};

class ClipDecoderStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ClipDecoderStop, DestroyingItJoinsItsThreadPromptly) {
    const StopCase& c = GetParam();
    auto decoder = std::make_unique<ClipDecoderThread>(AssetPath("clips/clip2.mp4"), 720, 1080);
    Picture picture;
    double clock = 0;
    ASSERT_EQ(TakePictures(*decoder, picture, c.picturesFirst, 5, clock), c.picturesFirst);
    std::this_thread::sleep_for(std::chrono::duration<double>(c.idleSeconds));

    // A watchdog, so that a hang fails the test instead of stalling the run.
    std::promise<void> destroyed;
    std::thread destroyer([&] {
        decoder.reset();
        destroyed.set_value();
    });
    const bool joined = destroyed.get_future().wait_for(5s) == std::future_status::ready;
    if (!joined) {
        destroyer.detach();
        FAIL() << "the decoder's thread did not stop";
    }
    destroyer.join();
}

INSTANTIATE_TEST_SUITE_P(Moments, ClipDecoderStop,
                         ::testing::Values(StopCase{"WhileOpening", 0, 0},
                                           StopCase{"WhileDecoding", 3, 0},
                                           StopCase{"WithItsRingFull", 3, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DrawnSizeCase {
    const char* name;
    int askedWidth, askedHeight;
    int madeWidth, madeHeight;  // the size the pictures then come at
};

class ClipDecoderDrawnSize : public ::testing::TestWithParam<DrawnSizeCase> {};

TEST_P(ClipDecoderDrawnSize, PicturesDecodedAfterTheAskComeAtTheDrawnSize) {
    const DrawnSizeCase& c = GetParam();
    ClipDecoderThread decoder(AssetPath("clips/clip1.mp4"), 720, 1080);
    Picture picture;
    double clock = 0;
    ASSERT_EQ(TakePictures(decoder, picture, 1, 5, clock), 1) << decoder.error();
    ASSERT_NE(picture.drawnSize, nullptr) << "the window has nowhere to say the drawn size";
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1080);
    picture.drawnSize->Set(c.askedWidth, c.askedHeight);

    // The pictures decoded before the ask keep their size; every one after it has the new one.
    std::vector<std::pair<int, int>> sizes;
    ASSERT_EQ(TakePictures(decoder, picture, 12, 10, clock,
                           [&] { sizes.emplace_back(picture.width, picture.height); }),
              12);
    const std::pair made(c.madeWidth, c.madeHeight);
    size_t old = 0;
    while (old < sizes.size() && sizes[old] == std::pair(720, 1080) && sizes[old] != made)
        ++old;
    EXPECT_LE(old, static_cast<size_t>(ClipDecoderThread::kAhead + 1));
    for (size_t i = old; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], made) << "picture " << i;
    EXPECT_TRUE(HoldsWholePicture(picture, c.madeWidth, c.madeHeight));
}

TEST(ClipDecoderThread, PicturesComeAtTheSizeOpenedWithOnceNoLongerDrawn) {
    ClipDecoderThread decoder(AssetPath("clips/clip1.mp4"), 720, 1080);
    Picture picture;
    double clock = 0;
    ASSERT_EQ(TakePictures(decoder, picture, 1, 5, clock), 1) << decoder.error();
    ASSERT_NE(picture.drawnSize, nullptr);
    const std::shared_ptr<DrawnSize> drawnSize = picture.drawnSize;
    drawnSize->Set(301, 451);
    ASSERT_EQ(TakePictures(decoder, picture, ClipDecoderThread::kAhead + 2, 10, clock),
              ClipDecoderThread::kAhead + 2);
    ASSERT_EQ(picture.width, 301);
    drawnSize->Set(0, 0);
    ASSERT_EQ(TakePictures(decoder, picture, ClipDecoderThread::kAhead + 2, 10, clock),
              ClipDecoderThread::kAhead + 2);
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1080);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClipDecoderDrawnSize,
                         ::testing::Values(DrawnSizeCase{"Smaller", 301, 451, 301, 451},
                                           DrawnSizeCase{"Larger", 1080, 1620, 1080, 1620},
                                           DrawnSizeCase{"TooLarge", 5000, 7500, 720, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
