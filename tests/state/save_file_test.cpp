/*
 * Checks the saved video list byte for byte when written and value for value when read back.
 * Expected streams are joined from small pieces, and one test ties those pieces to WriteVideoList,
 * so later cases can change a single piece and rely on the rest. Two readers are held against each
 * other: ReadOwnVideoList gives nothing for a layout it does not take, and then
 * ReadVideoListInGeneral decides. Ids link the pieces: by default the list is 1, the library 2,
 * the array 3, then come the videos and after them their descriptions, so a changed id must change
 * in every reference too.
 */
#include "state/save_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>

#include "platform/base/side_thread.h"
#include "tests/platform/nrbf/nrbf_stream_builder.h"
#include "tests/support/file_text.h"

namespace {

using nrbf_test::Bytes;
using nrbf_test::Cat;
using nrbf_test::F32;
using nrbf_test::I32;
using nrbf_test::Mark;
using nrbf_test::Str;
using nrbf_test::Stream;
using nrbf_test::Text;

// ---- the bytes .NET writes, worked out by hand record by record ----

constexpr std::string_view kAssembly =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";  // 70 bytes
// The name is part of the format: it is compared byte for byte, and its length stands before it in
// the stream as 0x72, which is 114. A different name needs a different length byte.
constexpr std::string_view kListType =
    "System.Collections.Generic.List`1[[Video, Assembly-CSharp, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";  // 114 bytes

// These 17 bytes are written out instead of built with Header(), so that the writer is checked
// against plain bytes and not against a helper. Integers are little-endian, lowest byte first.
const Bytes kHeader = {
    0x00,                    // SerializedStreamHeader
    0x01, 0x00, 0x00, 0x00,  // RootId 1: the list
    0xFF, 0xFF, 0xFF, 0xFF,  // HeaderId -1: no remoting headers
    0x01, 0x00, 0x00, 0x00,  // MajorVersion 1
    0x00, 0x00, 0x00, 0x00,  // MinorVersion 0
};

// The game's library, then the list's record up to its values: the same in every list.
Stream ListStart() {
    // The order is fixed: the library record has to come before the class that names library 2.
    // Each Text is bare, so the byte in front of it is its length, such as 0x06 for "_items". The
    // piece ends after the member types, and ListValues must follow directly.
    return Cat(kHeader,
               Bytes{
                   0x0C,                    // BinaryLibrary
                   0x02, 0x00, 0x00, 0x00,  // LibraryId 2
                   0x46,                    // name: 70 bytes
               },
               Text(kAssembly),
               Bytes{
                   0x04,                    // SystemClassWithMembersAndTypes
                   0x01, 0x00, 0x00, 0x00,  // ObjectId 1
                   0x72,                    // name: 114 bytes
               },
               Text(kListType),
               Bytes{0x03, 0x00, 0x00, 0x00,  // 3 members
                     0x06},
               Text("_items"), Bytes{0x05}, Text("_size"), Bytes{0x08}, Text("_version"),
               Bytes{
                   0x04, 0x00, 0x00,  // Class, Primitive, Primitive
                   0x07,              // _items: class "Video[]" ...
               },
               Text("Video[]"),
               Bytes{
                   0x02, 0x00, 0x00, 0x00,  // ... in library 2
                   0x08, 0x08,              // _size and _version: Int32
               });
}

// BinaryArray 3 of Video in library 2, of one dimension; its length follows.
// The list's values: its array, its count, and the count again as _version, one Add each.
Stream ListValues(int32_t count) {
    // 0x09 is a reference, here to object 3, the id that ItemsHead gives the array. The array
    // itself comes later in the stream, so the list points forward.
    return Cat(Bytes{0x09, 0x03, 0x00, 0x00, 0x00}, I32(count), I32(count));
}

// BinaryArray 3 of one dimension, `length` places of class Video in library 2.
Stream ItemsHead(int32_t length) {
    // The length is the list's capacity, not its count: one video needs 4 here. After this head
    // exactly that many places must be filled, by references or by runs of nulls that cover
    // several at once.
    return Cat(
        Bytes{
            0x07,                    // BinaryArray
            0x03, 0x00, 0x00, 0x00,  // ObjectId 3
            0x00,                    // Single
            0x01, 0x00, 0x00, 0x00,  // rank 1
        },
        I32(length), Bytes{0x04, 0x05}, Text("Video"), Bytes{0x02, 0x00, 0x00, 0x00});
}

// The first Video: ClassWithMembersAndTypes 4 with its eight members.
Stream FirstVideoStart() {
    // Names come first, then eight type codes, then a primitive code for each member that is
    // primitive. String has no such code, so there are seven of them for eight members. The values
    // are left to the caller, since later videos reuse this description by naming object 4 and
    // repeat none of it.
    return Cat(
        Bytes{
            0x05,  // ClassWithMembersAndTypes
            0x04,
            0x00,
            0x00,
            0x00,  // ObjectId 4
            0x05,
        },
        Text("Video"), Bytes{0x08, 0x00, 0x00, 0x00, 0x04}, Text("Type"), Bytes{0x05},
        Text("Likes"), Bytes{0x08}, Text("Comments"), Bytes{0x06}, Text("Shares"), Bytes{0x05},
        Text("Views"), Bytes{0x0B}, Text("Description"), Bytes{0x0A}, Text("IsFollowed"),
        Bytes{0x11}, Text("ViewsUnWithdrawed"),
        Bytes{
            0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,  // all Primitive but String
            0x08, 0x0B, 0x0B, 0x0B, 0x0B, 0x01, 0x0B,        // Int32, Single x4, Boolean, Single
            0x02, 0x00, 0x00, 0x00,                          // LibraryId 2
        });
}

TEST(NrbfWriteVideoList, EmptyListIsTheRecordsOfAFreshList) {
    const Stream expected = Cat(ListStart(), ListValues(0),
                                ItemsHead(0),  // nothing was ever added
                                Bytes{0x0B});  // MessageEnd
    // The sum checks the hand-made bytes themselves: 17 for the header, 76 for the library, 120
    // for the class name record, 43 for its members, then 13 for the values, 25 for the array head
    // and 1 for the end, 295 in all.
    EXPECT_EQ(expected.bytes.size(), 295u);
    EXPECT_EQ(WriteVideoList({}), expected.bytes);
}

TEST(NrbfWriteVideoList, OneVideo) {
    const Stream expected = Cat(ListStart(), ListValues(1),
                                ItemsHead(4),  // capacity 4 after the first Add
                                Bytes{
                                    0x09, 0x04, 0x00, 0x00, 0x00,  // [0]: object 4
                                    0x0D, 0x03,                    // [1..3]: 3 nulls
                                },
                                FirstVideoStart(),
                                Bytes{
                                    0x02, 0x00, 0x00, 0x00,              // Type 2
                                    0x00, 0x00, 0x20, 0x41,              // Likes 10
                                    0x00, 0x00, 0x40, 0x40,              // Comments 3
                                    0x00, 0x00, 0x80, 0x3F,              // Shares 1
                                    0x00, 0x00, 0x7A, 0x43,              // Views 250
                                    0x06, 0x05, 0x00, 0x00, 0x00, 0x03,  // string 5, 3 bytes
                                    'c',  'a',  't',                     //
                                    0x01,                                // IsFollowed
                                    0x00, 0x00, 0x7A, 0x43,              // 250
                                    0x0B,                                // MessageEnd
                                });
    // The first 294 bytes are those of the empty list without its end. Then come 7 for the places,
    // 108 for the description of the class, 34 for the values and 1 for the end: 444.
    EXPECT_EQ(expected.bytes.size(), 444u);
    EXPECT_EQ(WriteVideoList({Video(2, 10, 3, 1, 250, "cat", true, 250)}), expected.bytes);
}

TEST(NrbfWriteVideoList, FiveVideosShareTheFirstOnesMetadata) {
    // Each video differs in something the format treats in its own way: no description, an empty
    // one, one with letters of two bytes, and a negative zero. The ids show it: the videos take 4
    // to 8, and the descriptions take only 9 to 12, because the missing one is written as a bare
    // null and uses up no id.
    const std::vector<Video> videos = {
        Video(1, 10, 3, 1, 250, "cat", true, 250),
        Video(2, 0.5f, 2, 0, 100, std::nullopt, false, 0),
        Video(3, -1, 4, 8, 16, "", true, 16),
        Video(0, 1.5f, 0.25f, 0, 1000, "zażółć", false, 1000),
        Video(-1, -0.0f, 5, 6, 7, "dog", true, 7),
    };
    const Stream expected =
        Cat(ListStart(), ListValues(5),
            ItemsHead(8),  // 4 places, doubled at the fifth Add
            Bytes{
                0x09, 0x04, 0x00, 0x00, 0x00,  // [0]: object 4
                0x09, 0x05, 0x00, 0x00, 0x00,  // [1]: object 5
                0x09, 0x06, 0x00, 0x00, 0x00,  // [2]: object 6
                0x09, 0x07, 0x00, 0x00, 0x00,  // [3]: object 7
                0x09, 0x08, 0x00, 0x00, 0x00,  // [4]: object 8
                0x0D, 0x03,                    // [5..7]: 3 nulls
            },
            FirstVideoStart(),
            Bytes{
                0x01, 0x00, 0x00, 0x00,              // Type 1
                0x00, 0x00, 0x20, 0x41,              // 10
                0x00, 0x00, 0x40, 0x40,              // 3
                0x00, 0x00, 0x80, 0x3F,              // 1
                0x00, 0x00, 0x7A, 0x43,              // 250
                0x06, 0x09, 0x00, 0x00, 0x00, 0x03,  // string 9: the ids after the videos'
                'c',  'a',  't',                     //
                0x01,                                // followed
                0x00, 0x00, 0x7A, 0x43,              // 250
                0x01,                                // ClassWithId
                0x05, 0x00, 0x00, 0x00,              // ObjectId 5
                0x04, 0x00, 0x00, 0x00,              // metadata of object 4
                0x02, 0x00, 0x00, 0x00,              // Type 2
                0x00, 0x00, 0x00, 0x3F,              // 0.5
                0x00, 0x00, 0x00, 0x40,              // 2
                0x00, 0x00, 0x00, 0x00,              // 0
                0x00, 0x00, 0xC8, 0x42,              // 100
                0x0A,                                // no description: ObjectNull, no id
                0x00,                                // not followed
                0x00, 0x00, 0x00, 0x00,              // 0
                0x01, 0x06, 0x00, 0x00, 0x00,        // ClassWithId 6
                0x04, 0x00, 0x00, 0x00,              // metadata of object 4
                0x03, 0x00, 0x00, 0x00,              // Type 3
                0x00, 0x00, 0x80, 0xBF,              // -1
                0x00, 0x00, 0x80, 0x40,              // 4
                0x00, 0x00, 0x00, 0x41,              // 8
                0x00, 0x00, 0x80, 0x41,              // 16
                0x06, 0x0A, 0x00, 0x00, 0x00, 0x00,  // string 10, empty
                0x01,                                // followed
                0x00, 0x00, 0x80, 0x41,              // 16
                0x01, 0x07, 0x00, 0x00, 0x00,        // ClassWithId 7
                0x04, 0x00, 0x00, 0x00,              // metadata of object 4
                0x00, 0x00, 0x00, 0x00,              // Type 0
                0x00, 0x00, 0xC0, 0x3F,              // 1.5
                0x00, 0x00, 0x80, 0x3E,              // 0.25
                0x00, 0x00, 0x00, 0x00,              // 0
                0x00, 0x00, 0x7A, 0x44,              // 1000
                0x06, 0x0B, 0x00, 0x00, 0x00, 0x0A,  // string 11, 10 UTF-8 bytes:
                'z',  'a',  0xC5, 0xBC, 0xC3, 0xB3,  // z a ż ó
                0xC5, 0x82, 0xC4, 0x87,              // ł ć
                0x00,                                // not followed
                0x00, 0x00, 0x7A, 0x44,              // 1000
                0x01, 0x08, 0x00, 0x00, 0x00,        // ClassWithId 8
                0x04, 0x00, 0x00, 0x00,              // metadata of object 4
                0xFF, 0xFF, 0xFF, 0xFF,              // Type -1
                0x00, 0x00, 0x00, 0x80,              // -0: the sign bit alone
                0x00, 0x00, 0xA0, 0x40,              // 5
                0x00, 0x00, 0xC0, 0x40,              // 6
                0x00, 0x00, 0xE0, 0x40,              // 7
                0x06, 0x0C, 0x00, 0x00, 0x00, 0x03,  // string 12
                'd',  'o',  'g',                     //
                0x01,                                // followed
                0x00, 0x00, 0xE0, 0x40,              // 7
                0x0B,                                // MessageEnd
            });
    EXPECT_EQ(WriteVideoList(videos), expected.bytes);
}

// ---- round trips ----

// Floats compared by their bits, so NaN payloads and -0 count.
void ExpectSameVideos(const std::vector<Video>& actual, const std::vector<Video>& expected) {
    // The sizes must match before the loop, which indexes both lists by the size of the first. A
    // failed ASSERT leaves only this helper; the test that called it carries on.
    ASSERT_EQ(actual.size(), expected.size());
    // Comparing the floats themselves would fail for a NaN that came back unchanged and pass for a
    // 0 that should be -0. The bit patterns tell both apart, so equal here means the same four
    // bytes.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("video " + std::to_string(i));
        const Video& a = actual[i];
        const Video& e = expected[i];
        EXPECT_EQ(a.Type, e.Type);
        EXPECT_EQ(bits(a.Likes), bits(e.Likes));
        EXPECT_EQ(bits(a.Comments), bits(e.Comments));
        EXPECT_EQ(bits(a.Shares), bits(e.Shares));
        EXPECT_EQ(bits(a.Views), bits(e.Views));
        EXPECT_EQ(a.Description, e.Description);
        EXPECT_EQ(a.IsFollowed, e.IsFollowed);
        EXPECT_EQ(bits(a.ViewsUnWithdrawed), bits(e.ViewsUnWithdrawed));
    }
}

// The fast reader split between two threads takes what it takes on one, and gives the same.
void ExpectSplitReadAgrees(std::span<const uint8_t> bytes,
                           const std::optional<std::vector<Video>>& oneThread) {
    // The second argument is the number of videos at which the work is split. With 2 even the
    // short lists of these tests go to two threads, where the usual threshold would leave them on
    // one.
    const auto twoThreads = ReadOwnVideoList(bytes, 2);
    ASSERT_EQ(twoThreads.has_value(), oneThread.has_value());
    // When both gave nothing they agree, and there are no videos to compare.
    if (oneThread) ExpectSameVideos(*twoThreads, *oneThread);
}

// The fast reader takes a stream only where the general one gives the very same videos.
void ExpectReadersAgree(std::span<const uint8_t> bytes) {
    // The largest possible threshold keeps this read on one thread, which makes it the yardstick
    // for the split read.
    const auto own = ReadOwnVideoList(bytes, std::numeric_limits<size_t>::max());
    ExpectSplitReadAgrees(bytes, own);
    if (!own) return;  // not the game's layout: the general reader alone decides
    const auto general = ReadVideoListInGeneral(bytes);
    // The demand goes one way. The fast reader may decline a stream that the general one accepts,
    // but a stream it takes must be valid for the general one and give equal videos.
    ASSERT_TRUE(general.ok()) << "the fast reader took a stream the general one refuses: "
                              << general.error().ToString();
    ExpectSameVideos(*own, general.value());
}

struct RoundTripCase {
    const char* name;
    std::vector<Video> videos;
};

// GoogleTest finds this function by the type of its argument. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class NrbfVideoListRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(NrbfVideoListRoundTrip, ReadsBackWhatWasWritten) {
    const auto read = ReadVideoList(WriteVideoList(GetParam().videos));
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    ExpectSameVideos(read.value(), GetParam().videos);
}

// Whatever the game writes takes the fast path, and the general reader gives the same.
TEST_P(NrbfVideoListRoundTrip, TheGamesOwnFileTakesTheFastPath) {
    const auto bytes = WriteVideoList(GetParam().videos);
    // An empty list is still a value here, so has_value() tells "read, and there were none" from
    // "not my layout".
    const auto own = ReadOwnVideoList(bytes);
    ASSERT_TRUE(own.has_value());
    ExpectSameVideos(*own, GetParam().videos);
    ExpectSplitReadAgrees(bytes, own);
    const auto general = ReadVideoListInGeneral(bytes);
    ASSERT_TRUE(general.ok()) << general.error().ToString();
    ExpectSameVideos(general.value(), GetParam().videos);
}

Video WithDescription(std::optional<std::string> description) {
    return Video(1, 2, 3, 4, 5, std::move(description), false, 6);
}

// Video i can be told from its neighbours by nearly every field, so a swap or a skipped record
// shows up. For i = 2 the values are type 2, likes 3, comments 2, shares -2, views 2000000, "video
// 2", not followed, and 0.5 left to withdraw. Every third video, from 0 on, is followed.
std::vector<Video> NumberedVideos(int count) {
    std::vector<Video> videos;
    for (int i = 0; i < count; ++i)
        videos.emplace_back(i, i * 1.5f, i, -i, 1e6f * i, "video " + std::to_string(i), i % 3 == 0,
                            i * 0.25f);
    return videos;
}

// The first NaN is quiet and carries 0x12345 in its low bits. The second is signaling: going
// through arithmetic or a wider type can set its quiet bit and make it 0xFFC00001, so it comes
// back whole only if its bytes are moved as they are.
const float kNaNWithPayload = std::bit_cast<float>(0x7FC12345u);
const float kSignalingNaN = std::bit_cast<float>(0xFF800001u);

// The cases sit on the edges of the format. A length takes one byte up to 127 and two from 128;
// 20000 needs three, A0 9C 01. The list's capacity is 4 doubled as often as needed, and the places
// left over decide the null record: 3 videos leave 1 place, 257 leave 255, the longest run whose
// count fits in a byte, and 600 leave 424, which needs the long form. With 8 or 256 videos nothing
// is left and no null record is written.
INSTANTIATE_TEST_SUITE_P(
    Videos, NrbfVideoListRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", {}},
        RoundTripCase{"NullDescription", {WithDescription(std::nullopt)}},
        RoundTripCase{"EmptyDescription", {WithDescription("")}},
        RoundTripCase{"TwoByteLength", {WithDescription(std::string(200, 'x'))}},
        RoundTripCase{"ThreeByteLength", {WithDescription(std::string(20000, 'y'))}},
        RoundTripCase{"Polish", {WithDescription("zażółć gęślą jaźń")}},
        RoundTripCase{"EmojiAndCjk", {WithDescription("猫 🐈 кот")}},
        RoundTripCase{"LongestOneByteLength", {WithDescription(std::string(127, 'a'))}},
        RoundTripCase{"ShortestTwoByteLength", {WithDescription(std::string(128, 'b'))}},
        RoundTripCase{"OrderAndFollowedKept", NumberedVideos(37)},
        RoundTripCase{"ExactlyFull", NumberedVideos(8)},
        RoundTripCase{"OneNullLeft", NumberedVideos(3)},
        RoundTripCase{"FullAt256", NumberedVideos(256)},
        RoundTripCase{"ShortNullRunOf255", NumberedVideos(257)},
        RoundTripCase{"LongNullRun", NumberedVideos(600)},
        RoundTripCase{
            "FloatBits",
            {Video(std::numeric_limits<int>::min(), kNaNWithPayload, -0.0f,
                   std::numeric_limits<float>::infinity(), kSignalingNaN, "n", true,
                   std::numeric_limits<float>::denorm_min()),
             Video(std::numeric_limits<int>::max(), -kNaNWithPayload,
                   std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(), 0.0f,
                   std::nullopt, false, -0.0f)}}),
    [](const auto& info) { return std::string(info.param.name); });

// A part after the first starts at bytes that look like a later video's record. Descriptions
// that hold such bytes (heads pointing at other videos, or the head and values of their own
// video with the next description's id, which read on well into the next true record), nulls
// between them and every count from 2 to 60 put the parts' starts at many places: whatever the
// parts found, the videos are those one thread reads, and those that were written.
TEST(NrbfReadVideoList, TwoThreadsReadWhatOneReadsWhateverTheDescriptionsHold) {
    // The braces make a string of exactly four characters, zeros included, where a literal would
    // stop at the first zero. One byte holds the value because the highest id used here is below
    // 128.
    const auto id = [](int value) {
        return std::string{static_cast<char>(value), '\0', '\0', '\0'};
    };
    // Nine bytes, just as a later video starts: 0x01, its id, then the 4 that points at the first
    // video's members. For video 2 that is 01 06 00 00 00 04 00 00 00.
    const auto head = [&](int video) { return '\x01' + id(4 + video) + '\x04' + id(0).substr(1); };
    for (int count = 2; count <= 60; ++count) {
        SCOPED_TRACE(std::to_string(count) + " videos");
        std::vector<Video> videos = NumberedVideos(count);
        // Descriptions take their ids after those of the videos, so with 5 videos the first gets
        // 9. The counter must move only for a description that is really written: a null uses no
        // id, which is why its branch continues before the increment.
        int descriptionId = 4 + count;
        for (int i = 0; i < count; ++i) {
            const std::string other = head((i * 7 + 3) % count);
            if (i % 4 == 1) {
                videos[i].Description.reset();
                continue;
            }
            // This text imitates the video's own record: its head, 20 bytes where the type and
            // four floats would be, and a string of length zero with the id this description
            // really has. What follows the text is the true followed flag and last float, so they
            // complete the imitation and the next record begins where it should. A part that
            // started here would read on without trouble and give video i with false numbers, and
            // only the comparison would tell.
            if (i % 4 == 2)
                videos[i].Description =
                    "own " + head(i) + std::string(20, '\x11') + '\x06' + id(descriptionId) + '\0';
            else
                videos[i].Description = "fake " + other + other.substr(0, 5 + i % 4) + other;
            ++descriptionId;
        }
        const auto bytes = WriteVideoList(videos);
        const auto oneThread = ReadOwnVideoList(bytes, std::numeric_limits<size_t>::max());
        ASSERT_TRUE(oneThread.has_value());
        ExpectSameVideos(*oneThread, videos);
        ExpectSplitReadAgrees(bytes, oneThread);
    }
}

// A long save read the way the game reads it, on two threads, gives every video back: with a
// thread of the reader's own, and with a helper busy with other work for longer than the
// whole read, which leaves this thread to read every part.
TEST(NrbfReadVideoList, ALongSaveReadsBackOnTwoThreads) {
    // The count lies above the threshold, so ReadVideos has reason to split the work. Every fifth
    // description is then removed, so ids of descriptions do not run in step with those of videos.
    std::vector<Video> videos = NumberedVideos(static_cast<int>(kVideosToSplit) * 2 + 3);
    for (size_t i = 0; i < videos.size(); i += 5)
        videos[i].Description.reset();
    const SharedBytes bytes(WriteVideoList(videos));
    SideThread helper;
    for (SideThread* given : {static_cast<SideThread*>(nullptr), &helper}) {
        if (given) given->Start([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
        const auto list = ReadVideos(bytes, given);
        ASSERT_TRUE(list.ok()) << list.error().ToString();
        ExpectSameVideos(std::vector<Video>(list.value().begin(), list.value().end()), videos);
    }
}

TEST(NrbfReadVideoList, ASaveOfManyVideosIsHeldInAFewTimesItsSize) {
    // For 20000 videos the list has 32768 places, so 12768 of them are empty. The graph must stay
    // within eight bytes of memory for each byte of the file; a reader that grew heavier per
    // record or per empty place would hit the limit and fail here.
    const auto bytes = WriteVideoList(NumberedVideos(20000));
    const auto graph = nrbf::Read(bytes, nrbf::ReadLimits{.maxMemoryPerByte = 8});
    EXPECT_TRUE(graph.ok()) << graph.error().ToString();
}

// List<T> doubles from 4 places; the places past the count are one run of nulls in the record
// .NET picks for its length.
TEST(NrbfWriteVideoList, CapacityAndNullRunFollowListGrowth) {
    struct Case {
        int count;
        int32_t capacity;
        std::optional<uint8_t> nullRecord;
    };
    // Each row is a count, the capacity it leads to and the first byte of the null record. One
    // video leaves 3 places, a short run, 0x0D. Three leave a single place, 0x0A. Six hundred in
    // 1024 places leave 424, too many for a one-byte count, so 0x0E. Zero and four leave none, and
    // there the record is absent.
    const Case cases[] = {{0, 0, std::nullopt}, {1, 4, 0x0D}, {3, 4, 0x0A},
                          {4, 4, std::nullopt}, {5, 8, 0x0D}, {9, 16, 0x0D},
                          {600, 1024, 0x0E}};
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        const auto bytes = WriteVideoList(NumberedVideos(c.count));
        const auto graph = nrbf::Read(bytes);
        ASSERT_TRUE(graph.ok()) << graph.error().ToString();
        const auto& items = *graph->Find(3)->AsArray();
        ASSERT_EQ(items.lengths, std::vector<int32_t>{c.capacity});
        const int32_t nulls = c.capacity - c.count;
        // The graph keeps a run of nulls as one element however long it is. For one video in 4
        // places that makes 2 elements, for four videos it makes 4.
        ASSERT_EQ(items.elements.size(), static_cast<size_t>(c.count + (nulls > 0 ? 1 : 0)));
        const auto& list = *graph->Find(1)->AsClass();
        // Values stand in the order of the members, _items, _size, _version, so index 2 is the
        // version.
        EXPECT_EQ(std::get<int64_t>(graph->PrimitiveOf(list.values[2])->value), c.count)
            << "_version counts the Adds";
        if (!c.nullRecord) continue;
        const auto& run = items.elements.back();
        EXPECT_EQ(run.nullCount(), nulls);
        // The run remembers where its record starts, so the byte at that offset in the stream is
        // the kind of record that was written.
        EXPECT_EQ(bytes[run.offset()], *c.nullRecord);
    }
}

// ---- the other forms a .NET writer may use ----

const Video kCat(2, 10, 3, 1, 250, "cat", true, 250);
// Having no description, this video is written with a null record and takes no string id. As the
// second video it also covers the record that borrows the first one's members.
const Video kQuiet(5, 0.5f, 2, 0, 100, std::nullopt, false, 0);
const Video kCatAgain(7, 1, 1, 1, 1, "cat", false, 1);

const Bytes kNull = {0x0A};
const Bytes kEnd = {0x0B};

Stream Ref(int32_t id) {
    return Cat(Bytes{0x09}, I32(id));
}
// Str puts the length in front of the text by itself, while Text, used for the bytes worked out by
// hand above, leaves it to the caller.
Stream String(int32_t id, std::string_view text) {
    return Cat(Bytes{0x06}, I32(id), Str(text));
}

// The defaults are the ids the writer gives. Pass the same set to TypedList and VideoArray, or the
// list will refer to an array that has another id.
struct Ids {
    int32_t list = 1;
    int32_t library = 2;
    int32_t items = 3;
};

Stream Header(int32_t rootId) {
    return Cat(Bytes{0x00}, I32(rootId), I32(-1), I32(1), I32(0));
}

Stream Library(int32_t id, std::string_view name = kAssembly) {
    return Cat(Bytes{0x0C}, I32(id), Str(name));
}

Stream ListMembers() {
    return Cat(I32(3), Str("_items"), Str("_size"), Str("_version"));
}

// The size is written twice, as _size and as _version, and nothing compares it with the array that
// follows. That leaves a case free to claim 5 or -1 for an array of 4 places.
Stream TypedList(int32_t size, Ids ids = {}) {
    return Cat(Bytes{0x04}, I32(ids.list), Str(kListType), ListMembers(), Bytes{0x04, 0x00, 0x00},
               Str("Video[]"), I32(ids.library), Bytes{0x08, 0x08}, Ref(ids.items), I32(size),
               I32(size));
}

// The length and the elements are independent, so the caller must see that they agree unless the
// disagreement is the point of the case.
Stream VideoArray(int32_t length, const Stream& elements, Ids ids = {}) {
    return Cat(Bytes{0x07}, I32(ids.items), Bytes{0x00}, I32(1), I32(length), Bytes{0x04},
               Str("Video"), I32(ids.library), elements);
}

Stream VideoMembers() {
    return Cat(I32(8), Str("Type"), Str("Likes"), Str("Comments"), Str("Shares"), Str("Views"),
               Str("Description"), Str("IsFollowed"), Str("ViewsUnWithdrawed"));
}

// Eight type codes, then seven primitive codes, because the sixth member is a string. Moving a
// member means moving its entry in both rows.
const Bytes kVideoTypes = {0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                           0x08, 0x0B, 0x0B, 0x0B, 0x0B, 0x01, 0x0B};

Stream TypedVideo(int32_t id, const Stream& values, int32_t library = 2) {
    return Cat(Bytes{0x05}, I32(id), Str("Video"), VideoMembers(), kVideoTypes, I32(library),
               values);
}

// Holds no names or types: the reader takes them from the record metadataId names, which must have
// come earlier in the stream. The values have to follow in that record's order.
Stream VideoWithId(int32_t id, int32_t metadataId, const Stream& values) {
    return Cat(Bytes{0x01}, I32(id), I32(metadataId), values);
}

// The description is a stream and not a text, so a case can put a string, a reference or a null in
// its place. That record is the only part of the values whose length varies.
Stream Values(const Video& video, const Stream& description) {
    return Cat(I32(video.Type), F32(video.Likes), F32(video.Comments), F32(video.Shares),
               F32(video.Views), description, Bytes{video.IsFollowed ? uint8_t{1} : uint8_t{0}},
               F32(video.ViewsUnWithdrawed));
}

// Values of a record without member types: each primitive as a MemberPrimitiveTyped.
Stream UntypedValues(const Video& video, const Stream& description) {
    // With no types announced, each primitive says its own: 0x08 for the record, then the code of
    // the type, 0x0B for a float, 0x08 for an Int32 and 0x01 for a Boolean. That is why the type
    // of the video begins with two bytes 0x08. The description needs no such prefix, being a
    // record already.
    const auto single = [](float value) { return Cat(Bytes{0x08, 0x0B}, F32(value)); };
    return Cat(Bytes{0x08, 0x08}, I32(video.Type), single(video.Likes), single(video.Comments),
               single(video.Shares), single(video.Views), description,
               Bytes{0x08, 0x01, video.IsFollowed ? uint8_t{1} : uint8_t{0}},
               single(video.ViewsUnWithdrawed));
}

// Two videos as .NET's BinaryFormatter writes them; the cases below change one thing each.
Stream TwoVideos() {
    // Two videos in four places leave a run of 2 nulls. They take the ids 4 and 5, so the only
    // description gets 6, and the second video names 4 for its members.
    return Cat(Header(1), Library(2), TypedList(2),
               VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
               TypedVideo(4, Values(kCat, String(6, "cat"))),
               VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd);
}

TEST(NrbfReadVideoList, ThePiecesOfTheseTestsAreWhatTheWriterWrites) {
    // The cases below rest on this equality. If the writer's layout changes, this fails first and
    // says that the pieces must follow.
    EXPECT_EQ(TwoVideos().bytes, WriteVideoList({kCat, kQuiet}));
}

struct AcceptedCase {
    const char* name;
    Stream stream;
    std::vector<Video> expected;
};

void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class NrbfReadVideoListAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(NrbfReadVideoListAccepts, EveryFormOfTheSameList) {
    const auto read = ReadVideoList(GetParam().stream.bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    ExpectSameVideos(read.value(), GetParam().expected);
}

// Only the game's own layout takes the fast path; every other form reads through the general
// reader, as before.
TEST_P(NrbfReadVideoListAccepts, OtherFormsGoThroughTheGeneralReader) {
    const auto& bytes = GetParam().stream.bytes;
    // Making it a std::string lets the comparisons below look at the text; two const char pointers
    // would be compared by address.
    const std::string name = GetParam().name;
    // Three forms still count as the game's own layout: the plain one, one with bytes after the
    // end record, and an emptied list with its places kept. For every other name the fast reader
    // has to return nothing, so a new case needs its name here if the fast reader takes it.
    EXPECT_EQ(ReadOwnVideoList(bytes).has_value(), name == "AsDotNetWritesIt" ||
                                                       name == "BytesAfterMessageEnd" ||
                                                       name == "ClearedListKeepsItsPlaces");
    ExpectReadersAgree(bytes);
}

// The order of the members is kept in three places that must match: these codes, ReversedValues
// and the names spelled out in the case MembersInAnotherOrder. The string is third here, so its
// code is the third of the first eight.
const Bytes kReversedVideoTypes = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0x0B, 0x01, 0x0B, 0x0B, 0x0B, 0x0B, 0x08};

Stream ReversedValues(const Video& video, const Stream& description) {
    return Cat(F32(video.ViewsUnWithdrawed), Bytes{video.IsFollowed ? uint8_t{1} : uint8_t{0}},
               description, F32(video.Views), F32(video.Shares), F32(video.Comments),
               F32(video.Likes), I32(video.Type));
}

// Each stream says the same thing in another permitted way. IdsWithGaps numbers the list 9, the
// library 7 and the array 30. ForwardReferences writes the videos before the array and the
// description after both, so references can be resolved only once everything is read.
// ItemsBeyondTheSizeAreNotContent has size 1 and a reference to a string in its third place; that
// place lies past the size, so its kind does not matter and one video comes back.
// ClearedListKeepsItsPlaces covers 100000 places with a single null record.
INSTANTIATE_TEST_SUITE_P(
    Forms, NrbfReadVideoListAccepts,
    ::testing::Values(
        AcceptedCase{"AsDotNetWritesIt", TwoVideos(), {kCat, kQuiet}},
        AcceptedCase{"SimpleLibraryName",
                     Cat(Header(1), Library(2, "Assembly-CSharp"), TypedList(2),
                         VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                         TypedVideo(4, Values(kCat, String(6, "cat"))),
                         VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd),
                     {kCat, kQuiet}},
        AcceptedCase{"TwoSingleNulls",
                     Cat(Header(1), Library(2), TypedList(2),
                         VideoArray(4, Cat(Ref(4), Ref(5), kNull, kNull)),
                         TypedVideo(4, Values(kCat, String(6, "cat"))),
                         VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd),
                     {kCat, kQuiet}},
        AcceptedCase{"ObjectNullMultiple",
                     Cat(Header(1), Library(2), TypedList(2),
                         VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0E}, I32(2))),
                         TypedVideo(4, Values(kCat, String(6, "cat"))),
                         VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd),
                     {kCat, kQuiet}},
        AcceptedCase{"IdsWithGaps",
                     Cat(Header(9), Library(7), TypedList(2, {9, 7, 30}),
                         VideoArray(4, Cat(Ref(31), Ref(86), Bytes{0x0D, 0x02}), {9, 7, 30}),
                         TypedVideo(31, Values(kCat, String(111, "cat")), 7),
                         VideoWithId(86, 31, Values(kQuiet, kNull)), kEnd),
                     {kCat, kQuiet}},
        AcceptedCase{
            "ForwardReferences",
            Cat(Header(1), Library(2), TypedList(2), TypedVideo(4, Values(kCat, Ref(9))),
                VideoWithId(5, 4, Values(kQuiet, kNull)),
                VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})), String(9, "cat"), kEnd),
            {kCat, kQuiet}},
        AcceptedCase{"SharedString",
                     Cat(Header(1), Library(2), TypedList(2),
                         VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                         TypedVideo(4, Values(kCat, String(6, "cat"))),
                         VideoWithId(5, 4, Values(kCatAgain, Ref(6))), kEnd),
                     {kCat, kCatAgain}},
        AcceptedCase{
            "RecordsWithoutMemberTypes",
            Cat(Header(1), Library(2), Bytes{0x02}, I32(1), Str(kListType), ListMembers(), Ref(3),
                Bytes{0x08, 0x08}, I32(2), Bytes{0x08, 0x08}, I32(2),
                VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})), Bytes{0x03}, I32(4),
                Str("Video"), VideoMembers(), I32(2), UntypedValues(kCat, String(6, "cat")),
                VideoWithId(5, 4, UntypedValues(kQuiet, kNull)), kEnd),
            {kCat, kQuiet}},
        AcceptedCase{
            "MembersInAnotherOrder",
            Cat(Header(1), Library(2), Bytes{0x04}, I32(1), Str(kListType), I32(3), Str("_size"),
                Str("_version"), Str("_items"), Bytes{0x00, 0x00, 0x04, 0x08, 0x08}, Str("Video[]"),
                I32(2), I32(2), I32(2), Ref(3),
                VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})), Bytes{0x05}, I32(4),
                Str("Video"), I32(8), Str("ViewsUnWithdrawed"), Str("IsFollowed"),
                Str("Description"), Str("Views"), Str("Shares"), Str("Comments"), Str("Likes"),
                Str("Type"), kReversedVideoTypes, I32(2), ReversedValues(kCat, String(6, "cat")),
                VideoWithId(5, 4, ReversedValues(kQuiet, kNull)), kEnd),
            {kCat, kQuiet}},
        AcceptedCase{"ItemsBeyondTheSizeAreNotContent",
                     Cat(Header(1), Library(2), TypedList(1),
                         VideoArray(4, Cat(Ref(4), Ref(5), Ref(7), kNull)),
                         TypedVideo(4, Values(kCat, String(6, "cat"))),
                         VideoWithId(5, 4, Values(kQuiet, kNull)), String(7, "stale"), kEnd),
                     {kCat}},
        AcceptedCase{
            "BytesAfterMessageEnd", Cat(TwoVideos(), Bytes{0x13, 0x00, 0xFF}), {kCat, kQuiet}},
        AcceptedCase{"ItemsAsArraySingleObject",
                     Cat(Header(1), Library(2), TypedList(2), Bytes{0x10}, I32(3), I32(4), Ref(4),
                         Ref(5), Bytes{0x0D, 0x02}, TypedVideo(4, Values(kCat, String(6, "cat"))),
                         VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd),
                     {kCat, kQuiet}},
        AcceptedCase{"EveryVideoWithItsOwnMetadata",
                     Cat(Header(1), Library(2), TypedList(2),
                         VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                         TypedVideo(4, Values(kCat, String(6, "cat"))),
                         TypedVideo(5, Values(kQuiet, kNull)), kEnd),
                     {kCat, kQuiet}},
        AcceptedCase{"ClearedListKeepsItsPlaces",
                     Cat(Header(1), Library(2), TypedList(0),
                         VideoArray(100000, Cat(Bytes{0x0E}, I32(100000))), kEnd),
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what the reader refuses, and where it says the fault is ----

class NrbfReadVideoListRejects : public ::testing::TestWithParam<nrbf_test::RejectedCase> {};

// Mark adds no bytes: it notes the offset at which the reader should place the fault. It stands
// before the record or field at fault, which may be earlier than the byte where reading stopped,
// as when _size proves too large only after the array is known.
TEST_P(NrbfReadVideoListRejects, SaysWhatAndWhere) {
    nrbf_test::ExpectRejected(ReadVideoList(GetParam().stream.bytes), GetParam());
}

TEST_P(NrbfReadVideoListRejects, TakeNoFastPath) {
    // The fast reader has no message to give, so it must return nothing and leave the refusal,
    // with its reason, to the general one.
    EXPECT_FALSE(ReadOwnVideoList(GetParam().stream.bytes).has_value());
}

// A list of the one video given.
Stream OneVideo(const Stream& video) {
    // One reference and a run of 3 nulls fill the four places. The video passed in must have the
    // id 4, as the reference names it.
    return Cat(Header(1), Library(2), TypedList(1), VideoArray(4, Cat(Ref(4), Bytes{0x0D, 0x03})),
               video, kEnd);
}

Stream WithItems(int32_t size, int32_t length, const Stream& elements) {
    // The array is given no elements of its own, and those of the case follow at once, which
    // yields the same bytes because elements are the last part of the record. Both videos are
    // written whether or not the elements refer to them.
    return Cat(Header(1), Library(2), TypedList(size), VideoArray(length, {}), elements,
               TypedVideo(4, Values(kCat, String(6, "cat"))),
               VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd);
}

// Takes the type codes from the case, so they can contradict the member names. If they announce
// other types, the values must be laid out to match the codes, or the reader would stumble over a
// different fault first.
Stream Typed(const Bytes& types, const Stream& values) {
    return Cat(Bytes{0x05}, I32(4), Str("Video"), VideoMembers(), types, I32(2), values);
}

// Large claims must be refused from the number alone, before any room is made for them. The length
// FF FF FF FF 07 is 2147483647, the most that 31 bits hold, and it fails because one byte is left;
// with 08 at the end it is too large in itself. A claim of 4000 members is under the limit of
// 4096, so there it is the 7 remaining bytes, the length and letters of "_items", that give it
// away. The parameter name becomes part of the test's name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    Faults, NrbfReadVideoListRejects,
    ::testing::Values(
        nrbf_test::RejectedCase{
            "UnknownRecordKind",
            Cat(Header(1), Library(2), TypedList(2),
                VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                TypedVideo(4, Values(kCat, String(6, "cat"))), Mark{}, Bytes{0x13}),
            "record type 19 is unknown"},
        nrbf_test::RejectedCase{"RemotingRecord", Cat(Header(1), Library(2), Mark{}, Bytes{0x15}),
                                "MethodCall cannot stand at the top level"},
        nrbf_test::RejectedCase{
            "ReferenceThatNeverComes",
            Cat(Header(1), Library(2), TypedList(2), TypedVideo(4, Values(kCat, kNull)),
                VideoArray(4, Cat(Ref(4), Mark{}, Ref(99), Bytes{0x0D, 0x02})), kEnd),
            "names object 99, which the stream never writes"},
        nrbf_test::RejectedCase{"ItemIsTheListItself",
                                WithItems(2, 4, Cat(Ref(4), Mark{}, Ref(1), Bytes{0x0D, 0x02})),
                                "item 1 of the list is an object of class System.Collections"},
        nrbf_test::RejectedCase{"ItemsIsTheListItself",
                                Cat(Header(1), Library(2), Bytes{0x04}, I32(1), Str(kListType),
                                    ListMembers(), Bytes{0x04, 0x00, 0x00}, Str("Video[]"), I32(2),
                                    Bytes{0x08, 0x08}, Mark{}, Ref(1), I32(0), I32(0), kEnd),
                                "_items is an object of class System.Collections"},
        nrbf_test::RejectedCase{
            "DescriptionIsItsVideo",
            OneVideo(Cat(TypedVideo(4, Cat(I32(1), F32(1), F32(1), F32(1), F32(1), Mark{}, Ref(4),
                                           Bytes{1}, F32(1))))),
            "Description of class Video is an object of class Video, not a string"},
        nrbf_test::RejectedCase{"WrongMemberType",
                                OneVideo(Cat(Typed({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                                    0x08, 0x08, 0x0B, 0x0B, 0x0B, 0x01, 0x0B},
                                                   Cat(I32(2), Mark{}, I32(10))),
                                             F32(3), F32(1), F32(250), kNull, Bytes{1}, F32(250))),
                                "member Likes of class Video is a primitive Int32, not a Single"},
        nrbf_test::RejectedCase{"DescriptionAsNumber",
                                OneVideo(Cat(Typed({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                    0x08, 0x0B, 0x0B, 0x0B, 0x0B, 0x08, 0x01, 0x0B},
                                                   Cat(I32(2), F32(10), F32(3), F32(1), F32(250))),
                                             Mark{}, I32(0), Bytes{1}, F32(250))),
                                "Description of class Video is a primitive Int32, not a string"},
        nrbf_test::RejectedCase{
            "StringTypedMemberHoldsNumber",
            OneVideo(Typed(kVideoTypes, Cat(I32(2), F32(10), F32(3), F32(1), F32(250), Mark{},
                                            I32(7), Bytes{1}, F32(250)))),
            "cannot stand as a member value of type String"},
        nrbf_test::RejectedCase{
            "MissingMember",
            OneVideo(Cat(Mark{}, Bytes{0x05}, I32(4), Str("Video"), I32(7), Str("Type"),
                         Str("Likes"), Str("Comments"), Str("Shares"), Str("Views"),
                         Str("Description"), Str("ViewsUnWithdrawed"),
                         Bytes{0, 0, 0, 0, 0, 1, 0, 0x08, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B}, I32(2),
                         I32(2), F32(10), F32(3), F32(1), F32(250), kNull, F32(250))),
            "class Video has no member IsFollowed"},
        nrbf_test::RejectedCase{"DuplicateId",
                                Cat(Header(1), Library(2), TypedList(2),
                                    VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                                    TypedVideo(4, Values(kCat, kNull)), Mark{},
                                    VideoWithId(4, 4, Values(kQuiet, kNull)), kEnd),
                                "id 4 is given to two records"},
        nrbf_test::RejectedCase{
            "StringLengthFarBeyondTheData",
            Cat(Header(1), Bytes{0x0C}, I32(2), Mark{}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'A'}),
            "a library name claims 2147483647 bytes but the stream ends 1 bytes later"},
        nrbf_test::RejectedCase{
            "LengthBeyondThirtyOneBits",
            Cat(Header(1), Bytes{0x0C}, I32(2), Mark{}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x08}),
            "the length of a library name is beyond 2^31-1"},
        nrbf_test::RejectedCase{
            "ArrayLengthFarBeyondTheLimit",
            Cat(Header(1), Library(2), TypedList(2), Bytes{0x07}, I32(3), Mark{}, Bytes{0x00},
                I32(1), I32(0x7FFFFFFF), Bytes{0x04}, Str("Video"), I32(2), kEnd),
            "an array of more than 16777216 places"},
        nrbf_test::RejectedCase{"MemberCountFarBeyondTheData",
                                Cat(Header(1), Library(2), Bytes{0x04}, I32(1), Str(kListType),
                                    Mark{}, I32(4000), Str("_items")),
                                "claims 4000 members but the stream ends 7 bytes later"},
        nrbf_test::RejectedCase{"MemberCountBeyondTheLimit",
                                Cat(Header(1), Library(2), Bytes{0x04}, I32(1), Str(kListType),
                                    Mark{}, I32(0x7FFFFFFF)),
                                "claims 2147483647 members, beyond the limit of 4096"},
        nrbf_test::RejectedCase{"NullRunPastTheEnd",
                                WithItems(2, 4, Cat(Ref(4), Ref(5), Mark{}, Bytes{0x0D, 0x03})),
                                "a run of 3 nulls where 2 places are left"},
        nrbf_test::RejectedCase{
            "NullRunAsMemberValue",
            OneVideo(Cat(TypedVideo(4, Cat(I32(1), F32(1), F32(1), F32(1), F32(1), Mark{},
                                           Bytes{0x0D, 0x01}, Bytes{1}, F32(1))))),
            "record ObjectNullMultiple256 cannot stand as a member value of type String"},
        nrbf_test::RejectedCase{
            "SizeBeyondTheItems",
            Cat(Header(1), Library(2), Mark{}, TypedList(5),
                VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                TypedVideo(4, Values(kCat, kNull)), VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd),
            "_size is 5 but its _items has 4 places"},
        nrbf_test::RejectedCase{
            "NegativeSize",
            Cat(Header(1), Library(2), Mark{}, TypedList(-1),
                VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                TypedVideo(4, Values(kCat, kNull)), VideoWithId(5, 4, Values(kQuiet, kNull)), kEnd),
            "_size is -1"},
        nrbf_test::RejectedCase{"NullItemWithinTheSize",
                                WithItems(2, 4, Cat(Ref(4), Mark{}, Bytes{0x0D, 0x03})),
                                "item 1 of the list is null"},
        nrbf_test::RejectedCase{"MetadataNeverRead",
                                Cat(Header(1), Library(2), TypedList(2),
                                    VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0D, 0x02})),
                                    Bytes{0x01}, I32(4), Mark{}, I32(40), kEnd),
                                "reuses the members of object 40, which is no class record with "
                                "members read before it"},
        nrbf_test::RejectedCase{"LibraryUsedBeforeItIsWritten",
                                Cat(Header(1), Bytes{0x04}, I32(1), Str(kListType), ListMembers(),
                                    Bytes{0x04, 0x00, 0x00}, Str("Video[]"), Mark{}, I32(2)),
                                "library 2 is used before it is written"},
        nrbf_test::RejectedCase{"NoHeader", Cat(Mark{}, Library(2)),
                                "does not start with a SerializedStreamHeader"},
        nrbf_test::RejectedCase{"OtherVersion",
                                Cat(Bytes{0x00}, I32(1), I32(-1), Mark{}, I32(2), I32(0), kEnd),
                                "format version 2.0 is not 1.0"},
        nrbf_test::RejectedCase{
            "RootNeverWritten",
            Cat(Bytes{0x00}, Mark{}, I32(5), I32(-1), I32(1), I32(0), String(1, "lonely"), kEnd),
            "the root object 5 is never written"},
        nrbf_test::RejectedCase{"RootIsNotAList",
                                Cat(Header(1), Mark{}, String(1, "just a string"), kEnd),
                                "the root is a string, not a List of Video"},
        nrbf_test::RejectedCase{
            "ListOfSomethingElse",
            Cat(Header(1), Mark{}, Bytes{0x04}, I32(1),
                Str("System.Collections.Generic.List`1[[System.Int32, mscorlib]]"), I32(0), kEnd),
            "not a List of Video"},
        nrbf_test::RejectedCase{
            "ItemsOfAnotherClass",
            Cat(Header(1), Library(2), TypedList(0), Mark{}, Bytes{0x07}, I32(3), Bytes{0x00},
                I32(1), I32(0), Bytes{0x04}, Str("Photo"), I32(2), kEnd),
            "_items is not an array of Video"}),
    [](const auto& info) { return std::string(info.param.name); });

// A description with bytes that are not UTF-8 costs neither its video nor the others: it reads as
// .NET's decoder reads it, and the notes name the video.
TEST(NrbfReadVideoList, ReadsADescriptionThatIsNotUtf8AsReplacementCharacters) {
    // The text is three bytes long. 0xC3 opens a sequence of two bytes, but 0x28 cannot continue
    // one, so 0xC3 alone becomes U+FFFD and 0x28 stays as the bracket it is. The flag after it
    // must still read as true, which shows that the repair did not shift the reading of the
    // stream.
    const Stream stream =
        OneVideo(Cat(TypedVideo(4, Cat(I32(1), F32(1), F32(1), F32(1), F32(1), Bytes{0x06}, I32(6),
                                       Bytes{0x03, 'a', 0xC3, 0x28}, Bytes{1}, F32(1)))));
    ReadNotes notes;
    const auto videos = ReadVideoList(stream.bytes, notes);
    ASSERT_TRUE(videos) << videos.error().ToString();
    ASSERT_EQ(videos->size(), 1u);
    EXPECT_EQ(videos.value()[0].Description, "a\uFFFD(");
    EXPECT_TRUE(videos.value()[0].IsFollowed);
    // The notes count from zero, while the sentence for the player counts from one, so index 0 is
    // called video 1.
    EXPECT_EQ(notes.repairedDescriptions, std::vector<size_t>{0});
    EXPECT_EQ(notes.Describe("FILE"),
              "the description of video 1 in FILE held bytes that are not UTF-8; each such "
              "sequence now reads as U+FFFD");
}

// A cut stream fails at or before the cut, saying the stream ends, whatever record it cuts.
TEST(NrbfReadVideoList, RejectsEveryCutOfAValidStream) {
    // Between them the two streams hold most kinds of record used above. The first has records
    // without member types, a long null run, a reference to a later string and a letter of two
    // bytes that a cut can split; the second is what the writer makes.
    const Stream streams[] = {
        Cat(Header(1), Library(2), Bytes{0x02}, I32(1), Str(kListType), ListMembers(), Ref(3),
            Bytes{0x08, 0x08}, I32(2), Bytes{0x08, 0x08}, I32(2),
            VideoArray(4, Cat(Ref(4), Ref(5), Bytes{0x0E}, I32(2))), Bytes{0x03}, I32(4),
            Str("Video"), VideoMembers(), I32(2), UntypedValues(kCat, Ref(9)),
            VideoWithId(5, 4, UntypedValues(kQuiet, kNull)), String(9, "ça"), kEnd),
        Cat(WriteVideoList(NumberedVideos(5)))};
    for (const auto& stream : streams) {
        const auto& whole = stream.bytes;
        // The whole stream must read well first, or the refusals below would prove nothing about
        // the cuts.
        ASSERT_TRUE(ReadVideoList(whole).ok()) << ReadVideoList(whole).error().ToString();
        // Starts at an empty stream and stops one byte short of the whole. The last cut removes
        // only the end record, so a list whose videos are all there is still refused without it.
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
            const auto read = ReadVideoList(std::span(whole).first(length));
            ASSERT_FALSE(read.ok());
            EXPECT_FALSE(ReadOwnVideoList(std::span(whole).first(length)).has_value());
            // The offset may lie before the cut, since it can name the start of a record or field
            // that was not complete, but never past the bytes that were given.
            EXPECT_LE(read.error().offset, length);
            EXPECT_NE(read.error().message.find("ends"), std::string::npos) << read.error().message;
        }
    }
}

// Any one byte of a game's save changed: the fast reader either steps aside or gives what the
// general reader gives.
TEST(NrbfReadVideoList, ReadersAgreeOnEveryOneByteChangeOfASave) {
    // A missing description and one with letters of two and four bytes give the changes more to
    // hit: a null record, and sequences that stop being UTF-8 when one bit flips.
    std::vector<Video> videos = NumberedVideos(5);
    videos[1].Description = std::nullopt;
    videos[2].Description = "zażółć 🐈";
    const auto whole = WriteVideoList(videos);
    for (size_t at = 0; at < whole.size(); ++at) {
        // The four masks flip the lowest bit, the next one, the highest and all of them. With 0x01
        // the null record 0x0A turns into the end record 0x0B; with 0x80 the one-byte length 7
        // becomes 0x87 and claims a second byte. The stream is copied afresh each time, so exactly
        // one byte differs from the save.
        for (const uint8_t change : {0x01, 0x02, 0x80, 0xFF}) {
            auto bytes = whole;
            bytes[at] ^= change;
            SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(change));
            ExpectReadersAgree(bytes);
        }
    }
}

// The fuzzers' seeds and regression cases: the saves the game wrote take the fast path, and on
// every file the two readers agree.
TEST(NrbfReadVideoList, ReadersAgreeOnEveryFileOfTheFuzzCorpus) {
    const std::filesystem::path corpus =
        std::filesystem::path(ZUMBLY_CONTENT_DIR) / ".." / "fuzz" / "corpus" / "nrbf";
    int files = 0;
    // The iterator throws if the folder does not exist, so a wrong path fails the test. The order
    // of the files is not fixed, and nothing here depends on it.
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().string());
        const Bytes bytes = ReadBytes(entry.path().string());
        // The name carries a promise: a file that starts with "save-" must be in the game's own
        // layout. Other files may take either path, as long as the readers agree on them.
        if (entry.path().filename().string().starts_with("save-")) {
            EXPECT_TRUE(ReadOwnVideoList(bytes).has_value());
        }
        ExpectReadersAgree(bytes);
        ++files;
    }
    // Without a lower bound an empty folder would pass, having compared nothing.
    EXPECT_GE(files, 10);
}

}  // namespace
