#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_devices.h"
#include "tests/support/temp_folder.h"

namespace {

// Shows a new 4 x 2 picture every frame it is pumped, and says when it is let go and what
// buffer the player handed it to write into.
class CountingDecoder final : public ClipDecoder {
public:
    CountingDecoder(int& alive, size_t& handedBytes) : alive_(alive), handedBytes_(handedBytes) {
        ++alive_;
    }
    ~CountingDecoder() override { --alive_; }
    bool PictureAt(double, Picture& out) override {
        handedBytes_ = out.planes.capacity();
        out.width = 4;
        out.height = 2;
        out.planes.assign(4 * 2 + 2 * 2 * 1, 128);
        return true;
    }
    const std::string& error() const override { return error_; }

private:
    int& alive_;
    size_t& handedBytes_;
    std::string error_;
};

class CountingClips final : public ClipService {
public:
    std::unique_ptr<ClipDecoder> Open(const std::string&, int, int) override {
        ++opened;
        return std::make_unique<CountingDecoder>(alive, handedBytes);
    }
    int opened = 0;
    int alive = 0;
    size_t handedBytes = 0;  // the capacity of the buffer handed in last
};

class VideoPlayerRelease : public ::testing::Test {
protected:
    VideoPlayerRelease()
        : audio_(&noScene_),
          engine_(folder_.Options(), {screen_, browser_, audio_, clips, clock_}) {
        player = &engine_.scene.CreateObject("Card").AddComponent<VideoPlayer>();
        player->url = "clips/clip1.mp4";
        player->targetTexture = &texture;
        player->releaseAfter = 2;
    }
    // Steps frames of a quarter second, which float adds up exactly.
    void Seconds(float seconds) {
        // The cast cuts off any part of a frame, so lengths should be multiples of 0.25: 1.75
        // gives 7 frames.
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i)
            engine_.scene.Frame(0.25f);
    }

    TempFolder folder_;
    HeadlessScreen screen_{1080, 1920};
    RecordingBrowser browser_;
    const Scene* noScene_ = nullptr;
    HeadlessAudio audio_;
    CountingClips clips;
    HeadlessClock clock_;
    RenderTexture texture{4, 2};
    // Declared after the devices, the clips and the texture, so it is destroyed before them and a
    // decoder still held can count itself out.
    Engine engine_;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerRelease, TargetKeepsItsPictureUntilThePlayerHasBeenOffLongEnough) {
    player->Play();
    Seconds(0.5f);
    ASSERT_NE(texture.picture(), nullptr);
    EXPECT_EQ(texture.picture()->width, 4);

    player->Stop();
    EXPECT_EQ(clips.alive, 0) << "the decoder and the pictures it decoded ahead go at the stop";
    Seconds(1.75f);  // off for less than releaseAfter: a card scrolled back shows at once
    EXPECT_NE(texture.picture(), nullptr);

    const uint64_t serial = texture.serial();
    Seconds(0.25f);
    EXPECT_EQ(texture.picture(), nullptr);
    EXPECT_NE(texture.serial(), serial) << "the backend must see the memory go";
}

TEST_F(VideoPlayerRelease, PlayingAgainAfterTheReleaseOpensTheClipAnew) {
    player->Play();
    Seconds(0.5f);
    player->Stop();
    Seconds(2.f);
    ASSERT_EQ(texture.picture(), nullptr);

    player->Play();
    Seconds(0.25f);
    EXPECT_NE(texture.picture(), nullptr);
    EXPECT_EQ(clips.opened, 2);
    EXPECT_EQ(clips.alive, 1);
}

TEST_F(VideoPlayerRelease, AStoppedPlayerHoldsNoPictureOfItsOwn) {
    player->Play();
    Seconds(1.f);
    ASSERT_GT(clips.handedBytes, 0u) << "while playing, the picture shown before is reused";
    player->Stop();
    Seconds(0.25f);
    player->Play();  // before the release: the target's picture stayed
    Seconds(0.25f);
    EXPECT_EQ(clips.opened, 2);
    EXPECT_EQ(clips.handedBytes, 0u) << "the stopped player kept a picture's buffer";
}

TEST_F(VideoPlayerRelease, PlayingAgainBeforeTheReleaseShowsTheKeptPictureUntilANewOne) {
    player->Play();
    Seconds(0.5f);
    player->Stop();
    Seconds(1.f);
    const uint64_t kept = texture.serial();
    player->Play();
    EXPECT_EQ(texture.serial(), kept);
    EXPECT_NE(texture.picture(), nullptr) << "shown while the clip opens again";
    Seconds(3.f);  // playing: the time off starts over at the next stop
    EXPECT_NE(texture.picture(), nullptr);
    EXPECT_GT(texture.serial(), kept);
    EXPECT_EQ(clips.opened, 2);
    EXPECT_EQ(clips.alive, 1);
}

}  // namespace
