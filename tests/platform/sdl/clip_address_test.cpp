/*
 * Checks one rule on clip addresses from both sides: ClipAddressProblem gives an empty string for
 * an address that counts as a local path, and a reason for any other listed here. Refused
 * addresses then go through FfmpegClips as well, whose decoder must carry that same reason and
 * give no picture.
 */
#include "platform/sdl/clip_address.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "platform/sdl/ffmpeg_clips.h"

namespace {

class PlayedAddress : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayedAddress, IsALocalFilePath) {
    EXPECT_EQ(ClipAddressProblem(GetParam()), "");
}

// A colon alone doesn't make a scheme: in these names a slash, or the commas of "subfile,,", come
// before the first one.
INSTANTIATE_TEST_SUITE_P(Table, PlayedAddress,
                         ::testing::Values("clips/clip1.mp4", "/tmp/clip.mp4", "./a:b.mp4",
                                           "clips/at 10:30.mp4", "clip",
                                           "subfile,,start,0,end,0,:clip.mp4"));

class RefusedAddress : public ::testing::TestWithParam<std::string> {};

TEST_P(RefusedAddress, NeverReachesTheDecoder) {
    const std::string& address = GetParam();
    const std::string problem = ClipAddressProblem(address);
    EXPECT_NE(problem, "");
    Log log;
    FfmpegClips clips(log, "");
    // A refusal still yields a decoder, not null; the reason is read from its error().
    std::unique_ptr<ClipDecoder> decoder = clips.Open(address, 720, 1080);
    ASSERT_NE(decoder, nullptr);
    // Refused at once, before any thread or file is touched.
    EXPECT_EQ(decoder->error(), problem);
    Picture picture;
    EXPECT_FALSE(decoder->PictureAt(1, picture));
}

// The explicit length 17 (8 + 1 + 8) keeps the NUL and the text behind it; built from a plain
// literal, the string would end at "clip.mp4".
INSTANTIATE_TEST_SUITE_P(Table, RefusedAddress,
                         ::testing::Values("", "http://example.com/a.mp4",
                                           "https://example.com/a.mp4", "file:clips/clip1.mp4",
                                           "FILE:///tmp/clip.mp4", "concat:a.mp4|b.mp4", "pipe:0",
                                           "rtmp+tcp://host/x", "c:clip.mp4",
                                           std::string("clip.mp4\0http://x", 17)));

}  // namespace
