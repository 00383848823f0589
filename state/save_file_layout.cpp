// The save file in exactly the layout the game writes: encoded straight into one buffer of the
// right size, and read back straight into videos when a file has that layout byte for byte
// (the game's own saves, whatever their records hold). Any other stream, valid or not, is left
// to the general reader, which alone says what is wrong with a broken one.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "platform/base/side_thread.h"
#include "platform/base/utf8.h"
#include "platform/compat/bit_cast.h"
#include "platform/nrbf/nrbf.h"
#include "platform/nrbf/nrbf_cursor.h"
#include "state/save_file.h"
#include "state/save_file_layout.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using namespace save_layout;

using Bytes = std::vector<uint8_t>;

// .NET's Array.MaxLength, where List<T> stops doubling.
constexpr int64_t kArrayMaxLength = 0x7FFFFFC7;

nrbf::TypeInfo Primitive(PrimitiveType type) {
    return {BinaryType::Primitive, type, {}, 0};
}

nrbf::TypeInfo GameClass(std::string name) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), kLibraryId};
}

nrbf::ClassInfo ListClass() {
    return {std::string(kListPrefix) + std::string(kVideoClass) + ", " +
                std::string(kGameAssembly) + "]]",
            std::nullopt,
            {"_items", "_size", "_version"},
            {GameClass(std::string(kVideoClass) + "[]"), Primitive(PrimitiveType::Int32),
             Primitive(PrimitiveType::Int32)},
            true};
}

// Video's fields in declaration order, as state/video.h has them.
nrbf::ClassInfo VideoClass() {
    return {std::string(kVideoClass),
            kLibraryId,
            {"Type", "Likes", "Comments", "Shares", "Views", "Description", "IsFollowed",
             "ViewsUnWithdrawed"},
            {Primitive(PrimitiveType::Int32),
             Primitive(PrimitiveType::Single),
             Primitive(PrimitiveType::Single),
             Primitive(PrimitiveType::Single),
             Primitive(PrimitiveType::Single),
             {BinaryType::String, PrimitiveType::Int32, {}, 0},
             Primitive(PrimitiveType::Boolean),
             Primitive(PrimitiveType::Single)},
            true};
}

// The runs of bytes that are the same in every save, cut where a count goes in between.
struct Layout {
    // From the header to the list's _items: the header, the game's library, the list's record
    // with its members and their types, and the reference to the array.
    Bytes listStart;
    // The array's record up to its length, and after it: its elements' type.
    Bytes itemsStart;
    Bytes itemsEnd;
    // The first video's record up to its values: its class, members and types.
    Bytes firstVideo;
};

const Layout& GameLayout() {
    static const Layout layout = [] {
        const auto encoded = [](const auto& write) {
            nrbf::Writer out;
            write(out);
            return std::move(out).Take();
        };
        Layout built;
        built.listStart = encoded([](nrbf::Writer& out) {
            out.Header(kListId);
            out.Library(kLibraryId, kGameAssembly);
            out.ClassWithTypes(kListId, ListClass());
            out.Reference(kItemsId);
        });
        const Bytes items = encoded([](nrbf::Writer& out) {
            out.SingleArray(kItemsId, 0, GameClass(std::string(kVideoClass)));
        });
        const size_t length = 1 + 4 + 1 + 4;  // record type, id, array type, rank
        built.itemsStart.assign(items.begin(), items.begin() + length);
        built.itemsEnd.assign(items.begin() + length + 4, items.end());
        built.firstVideo =
            encoded([](nrbf::Writer& out) { out.ClassWithTypes(kFirstVideoId, VideoClass()); });
        return built;
    }();
    return layout;
}

// List<T> takes 4 places at its first Add and doubles whenever it is full.
int32_t CapacityFor(size_t count) {
    if (count == 0) return 0;
    int64_t capacity = 4;
    while (capacity < static_cast<int64_t>(count))
        capacity *= 2;
    return static_cast<int32_t>(std::min(capacity, kArrayMaxLength));
}

// A video's values without its description: Type, the four counts, IsFollowed, and
// ViewsUnWithdrawed.
constexpr size_t kFixedValues = 4 + 4 * 4 + 1 + 4;
// A later video's record before its values: ClassWithId, its id and the first video's.
constexpr size_t kVideoWithId = 1 + 4 + 4;

size_t LengthPrefixSize(size_t length) {
    size_t size = 1;
    for (; length >= 0x80; length >>= 7)
        ++size;
    return size;
}

// The record .NET uses for a run of nulls this long (see nrbf::Writer::Nulls).
size_t NullsSize(int64_t count) {
    return count <= 0 ? 0 : count == 1 ? 1 : count < 256 ? 2 : 5;
}

uint8_t* PutInt32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
    return at + 4;
}

uint8_t* PutSingle(uint8_t* at, float value) {
    return PutInt32(at, std::bit_cast<uint32_t>(value));
}

// Every byte is counted first, so the save takes one buffer that is never moved or grown.
template <typename Videos>
Bytes Encode(const Videos& videos) {
    const Layout& layout = GameLayout();
    const size_t count = videos.size();
    const int32_t capacity = CapacityFor(count);
    const int64_t nulls = capacity - static_cast<int64_t>(count);
    size_t size = layout.listStart.size() + 8 + layout.itemsStart.size() + 4 +
                  layout.itemsEnd.size() + count * 5 + NullsSize(nulls) + 1;
    if (count > 0) size += layout.firstVideo.size() + (count - 1) * kVideoWithId;
    // Every text goes out as valid UTF-8, which .NET's readers demand: a description that came
    // in some other way than typing is written as a reader would show it.
    std::vector<std::pair<const Video*, std::string>> repaired;
    for (const Video& video : videos) {
        size += kFixedValues + 1;
        if (video.Description) {
            std::string_view text = *video.Description;
            if (!IsValidUtf8(text)) text = repaired.emplace_back(&video, ValidUtf8(text)).second;
            size += 4 + LengthPrefixSize(text.size()) + text.size();
        }
    }
    auto nextRepaired = repaired.begin();
    Bytes bytes(size);
    uint8_t* at = bytes.data();
    const auto put = [&at](const Bytes& part) {
        std::memcpy(at, part.data(), part.size());
        at += part.size();
    };
    put(layout.listStart);
    at = PutInt32(at, static_cast<uint32_t>(count));  // _size
    at = PutInt32(at, static_cast<uint32_t>(count));  // _version: one Add per video
    put(layout.itemsStart);
    at = PutInt32(at, static_cast<uint32_t>(capacity));
    put(layout.itemsEnd);
    for (size_t i = 0; i < count; ++i) {
        *at++ = static_cast<uint8_t>(RecordType::MemberReference);
        at = PutInt32(at, static_cast<uint32_t>(kFirstVideoId + static_cast<int64_t>(i)));
    }
    if (nulls == 1) {
        *at++ = static_cast<uint8_t>(RecordType::ObjectNull);
    } else if (nulls > 1 && nulls < 256) {
        *at++ = static_cast<uint8_t>(RecordType::ObjectNullMultiple256);
        *at++ = static_cast<uint8_t>(nulls);
    } else if (nulls >= 256) {
        *at++ = static_cast<uint8_t>(RecordType::ObjectNullMultiple);
        at = PutInt32(at, static_cast<uint32_t>(nulls));
    }
    // The descriptions take the ids after the videos', in the order the videos are written.
    auto nextId = static_cast<uint32_t>(kFirstVideoId + static_cast<int64_t>(count));
    auto id = static_cast<uint32_t>(kFirstVideoId);
    for (const Video& video : videos) {
        // The first video carries the class's members and types; the others point back to it.
        if (id == kFirstVideoId) {
            put(layout.firstVideo);
        } else {
            *at++ = static_cast<uint8_t>(RecordType::ClassWithId);
            at = PutInt32(at, id);
            at = PutInt32(at, kFirstVideoId);
        }
        ++id;
        at = PutInt32(at, static_cast<uint32_t>(video.Type));
        at = PutSingle(at, video.Likes);
        at = PutSingle(at, video.Comments);
        at = PutSingle(at, video.Shares);
        at = PutSingle(at, video.Views);
        if (video.Description) {
            std::string_view text = *video.Description;
            if (nextRepaired != repaired.end() && nextRepaired->first == &video)
                text = (nextRepaired++)->second;
            *at++ = static_cast<uint8_t>(RecordType::BinaryObjectString);
            at = PutInt32(at, nextId++);
            auto length = static_cast<uint32_t>(text.size());
            for (; length >= 0x80; length >>= 7)
                *at++ = static_cast<uint8_t>(length | 0x80);
            *at++ = static_cast<uint8_t>(length);
            std::memcpy(at, text.data(), text.size());
            at += text.size();
        } else {
            *at++ = static_cast<uint8_t>(RecordType::ObjectNull);
        }
        *at++ = video.IsFollowed ? 1 : 0;
        at = PutSingle(at, video.ViewsUnWithdrawed);
    }
    *at++ = static_cast<uint8_t>(RecordType::MessageEnd);
    return bytes;
}

// Reads the game's layout and nothing else: any byte that differs from what the game's writer
// would put there stops it. A long list is read in parts by two threads, each part after the
// first from a later video's record found by its bytes; a part is taken only when the one
// before it ends exactly where it began, so what is taken is always what one thread reading the
// whole stream would give.
class OwnLayoutReader {
public:
    // The descriptions read are pieces of the source's bytes. A long list's second part is read
    // on the helper, or on a thread of the reader's own when none is given.
    OwnLayoutReader(const SharedBytes& source, size_t videosToSplit, SideThread* helper)
        : source_(&source),
          bytes_(source.bytes()),
          videosToSplit_(videosToSplit),
          helper_(helper) {}

    std::optional<VideoList> Run() {
        const Layout& layout = GameLayout();
        int32_t size = 0, version = 0, capacity = 0;
        if (bytes_.size() > nrbf::kMaxStreamSize || !Expect(layout.listStart) || !ReadInt32(size) ||
            !ReadInt32(version) || !Expect(layout.itemsStart) || !ReadInt32(capacity) ||
            !Expect(layout.itemsEnd))
            return std::nullopt;
        // The general reader's bounds on an array; and every video takes at least a reference
        // and a record of its own, which bounds what a count can make us reserve.
        constexpr size_t kSmallestVideo = 5 + kVideoWithId + kFixedValues + 1;
        if (size < 0 || capacity < size || capacity > nrbf::ReadLimits{}.maxArrayLength ||
            static_cast<size_t>(size) > remaining() / kSmallestVideo)
            return std::nullopt;
        const auto count = static_cast<size_t>(size);
        if (!References(count) || !Nulls(static_cast<int64_t>(capacity) - size))
            return std::nullopt;
        // Room for every record, where it stays, so that two threads can each make their parts
        // of the list in place; the count is bounded by the bytes above. Every place is made
        // by the end, the records read or not, so that the list lets go of each.
        VideoList videos;
        videos.MakeRoom(count);
        nextId_ = static_cast<int32_t>(kFirstVideoId + static_cast<int64_t>(count));
        const bool read = AllRecords(videos, count);
        videos.Adopt(count);
        if (!read || !Byte(static_cast<uint8_t>(RecordType::MessageEnd))) return std::nullopt;
        return videos;
    }

private:
    size_t remaining() const { return bytes_.size() - at_; }

    // _items: a reference to each video in turn.
    bool References(size_t count) {
        if (remaining() / 5 < count) return false;
        const uint8_t* at = bytes_.data() + at_;
        bool same = true;
        for (size_t i = 0; i < count; ++i, at += 5)
            same &=
                at[0] == static_cast<uint8_t>(RecordType::MemberReference) &&
                Int32At(at + 1) == static_cast<int32_t>(kFirstVideoId + static_cast<int64_t>(i));
        at_ += 5 * count;
        return same;
    }

    // Where a part of the records begins: the place of its first video's record, and which
    // video that is.
    struct PartStart {
        size_t at;
        size_t first;
    };
    // What reading a part came to: where it ended, and its descriptions' ids.
    struct PartRead {
        bool read = false;
        size_t end = 0;
        bool openId = false;
        int32_t firstId = 0;
        int32_t nextId = 0;
    };

    // The parts two threads take in turn, each whichever is free first: where one of them runs
    // slower (a core shared with other work, a phone's small core), the other takes more.
    static constexpr size_t kParts = 16;

    bool AllRecords(VideoList& videos, size_t count) {
        // This thread may have to read every record on its own.
        TextCutter texts(*source_, count);
        const std::vector<PartStart> starts = PartStarts(count);
        if (starts.size() < 2) return Records(videos, 0, count, texts);
        std::optional<SideThread> own;
        SideThread& helper = helper_ ? *helper_ : own.emplace();
        std::vector<PartRead> reads(starts.size());
        std::atomic<size_t> next{0};
        const auto readParts = [&] {
            for (size_t part;
                 (part = next.fetch_add(1, std::memory_order_relaxed)) < starts.size();)
                reads[part] = ReadPart(videos, starts, part, count);
        };
        helper.Start(readParts);
        readParts();
        helper.Wait();
        for (size_t part = 0; part < starts.size(); ++part) {
            const PartRead& read = reads[part];
            const bool follows =
                part == 0 || (at_ == starts[part].at && (read.openId || read.firstId == nextId_));
            if (read.read && follows) {
                at_ = read.end;
                if (!read.openId) nextId_ = read.nextId;
                continue;
            }
            if (part == 0) return false;
            // The bytes found were not that record's start, or its part could not be read:
            // this thread reads on alone from where the part before it ended, in place of what
            // the parts from there on made.
            const auto places = videos.places();
            for (size_t i = starts[part].first; i < count; ++i)
                std::destroy_at(places[i]);
            return Records(videos, starts[part].first, count, texts);
        }
        return true;
    }

    // The first part starts here; each later one at the first later video's record head found
    // past its even share of the bytes, when that is past the part before it.
    std::vector<PartStart> PartStarts(size_t count) const {
        std::vector<PartStart> starts{{at_, 0}};
        if (count < std::max<size_t>(videosToSplit_, 2)) return starts;
        for (size_t part = 1; part < kParts; ++part) {
            const std::optional<size_t> later =
                LaterRecordAtOrAfter(at_ + remaining() / kParts * part, count);
            if (!later) break;
            const auto first =
                static_cast<size_t>(Int32At(bytes_.data() + *later + 1) - kFirstVideoId);
            if (*later > starts.back().at && first > starts.back().first)
                starts.push_back({*later, first});
        }
        return starts;
    }

    // Reads one part on a reader of its own, on the stack of the thread that takes it: beside
    // the other thread's, every step of the two would fight over the same cache line.
    PartRead ReadPart(VideoList& videos, const std::vector<PartStart>& starts, size_t part,
                      size_t count) const {
        OwnLayoutReader reader(*source_, videosToSplit_, nullptr);
        reader.at_ = starts[part].at;
        if (part == 0)
            reader.nextId_ = nextId_;
        else
            reader.openId_ = true;
        const size_t to = part + 1 < starts.size() ? starts[part + 1].first : count;
        TextCutter texts(*source_, to - starts[part].first);
        PartRead read;
        read.read = reader.Records(videos, starts[part].first, to, texts);
        read.end = reader.at_;
        read.openId = reader.openId_;
        read.firstId = reader.firstId_;
        read.nextId = reader.nextId_;
        return read;
    }

    // Where the record of a video after the first one seems to begin, found by its head alone
    // (ClassWithId, an id of a later video, the first video's id): a description may hold the
    // same bytes, which is why whatever is read from there is checked afterwards.
    std::optional<size_t> LaterRecordAtOrAfter(size_t from, size_t count) const {
        const uint8_t* const end = bytes_.data() + bytes_.size();
        const uint8_t* at = bytes_.data() + from;
        while (end - at >= static_cast<ptrdiff_t>(kVideoWithId)) {
            at = static_cast<const uint8_t*>(
                std::memchr(at, static_cast<int>(RecordType::ClassWithId),
                            static_cast<size_t>(end - at) - kVideoWithId + 1));
            if (!at) return std::nullopt;
            const int64_t id = Int32At(at + 1);
            if (Int32At(at + 5) == kFirstVideoId && id > kFirstVideoId &&
                id < kFirstVideoId + static_cast<int64_t>(count))
                return static_cast<size_t>(at - bytes_.data());
            ++at;
        }
        return std::nullopt;
    }

    // Where the records are read, apart from the reader: the loop keeps it in registers, where
    // what it stores into the records never makes it read its own place back from memory.
    struct Cursor {
        const uint8_t* at;
        const uint8_t* end;
        int32_t nextId;
        bool openId;
        int32_t firstId;

        size_t left() const { return static_cast<size_t>(end - at); }

        // A later video's record points back to the first one's class.
        bool LaterHead(size_t item) {
            if (left() < kVideoWithId) return false;
            const bool same = at[0] == static_cast<uint8_t>(RecordType::ClassWithId) &&
                              Int32At(at + 1) == static_cast<int32_t>(kFirstVideoId +
                                                                      static_cast<int64_t>(item)) &&
                              Int32At(at + 5) == kFirstVideoId;
            at += kVideoWithId;
            return same;
        }

        // Makes the video in its place once its record has been read whole.
        bool Values(Video* place, TextCutter& texts) {
            if (left() < kFixedValues + 1) return false;
            const uint8_t* const values = at;
            at += 20;
            SharedText description;
            if (!Description(description, texts) || left() < 5) return false;
            ::new (static_cast<void*>(place))
                Video(Int32At(values), std::bit_cast<float>(Int32At(values + 4)),
                      std::bit_cast<float>(Int32At(values + 8)),
                      std::bit_cast<float>(Int32At(values + 12)),
                      std::bit_cast<float>(Int32At(values + 16)), std::move(description),
                      at[0] != 0,  // as the general reader takes a Boolean
                      std::bit_cast<float>(Int32At(at + 1)));
            at += 5;
            return true;
        }

        // At least one byte is left: Values made sure of it.
        bool Description(SharedText& description, TextCutter& texts) {
            if (*at == static_cast<uint8_t>(RecordType::ObjectNull)) {
                ++at;
                return true;
            }
            if (left() < 5 || *at != static_cast<uint8_t>(RecordType::BinaryObjectString))
                return false;
            const int32_t id = Int32At(at + 1);
            at += 5;
            // A later part cannot know how many descriptions came before it: it takes the
            // first id it meets, which is checked against the part before it afterwards.
            if (openId) {
                openId = false;
                firstId = nextId = id;
            }
            if (id != nextId++) return false;
            // [MS-NRBF] 2.1.1.6, read as the general reader reads it.
            uint32_t length = 0;
            for (int group = 0;; ++group) {
                if (at == end) return false;
                const uint8_t byte = *at++;
                if (group == 4 && byte > 0x07) return false;
                length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
                if ((byte & 0x80) == 0) break;
            }
            if (length > left()) return false;
            const std::span<const uint8_t> text(at, length);
            if (!IsValidUtf8({reinterpret_cast<const char*>(text.data()), text.size()}))
                return false;
            description = texts.Cut(text);
            at += length;
            return true;
        }
    };

    // The records of videos [from, to), from where the reader stands, made in their places.
    // Where a record cannot be read, it and the places after it are made with no values.
    bool Records(VideoList& videos, size_t from, size_t to, TextCutter& texts) {
        const bool started = from > 0 || to == 0 || Expect(GameLayout().firstVideo);
        Cursor cursor{bytes_.data() + at_, bytes_.data() + bytes_.size(), nextId_, openId_,
                      firstId_};
        const auto places = videos.places();
        size_t i = from;
        if (started)
            while (i < to && (i == 0 || cursor.LaterHead(i)) && cursor.Values(places[i], texts))
                ++i;
        const bool read = i == to;
        for (; i < to; ++i)
            ::new (static_cast<void*>(places[i])) Video;
        at_ = static_cast<size_t>(cursor.at - bytes_.data());
        nextId_ = cursor.nextId;
        openId_ = cursor.openId;
        firstId_ = cursor.firstId;
        return read;
    }

    static int32_t Int32At(const uint8_t* at) {
        return static_cast<int32_t>(uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 |
                                    uint32_t{at[3]} << 24);
    }

    bool Expect(const Bytes& part) {
        if (remaining() < part.size() || std::memcmp(bytes_.data() + at_, part.data(), part.size()))
            return false;
        at_ += part.size();
        return true;
    }

    bool Byte(uint8_t expected) {
        if (remaining() < 1 || bytes_[at_] != expected) return false;
        ++at_;
        return true;
    }

    bool ExpectInt32(int32_t expected) {
        int32_t value = 0;
        return ReadInt32(value) && value == expected;
    }

    bool ReadInt32(int32_t& value) {
        if (remaining() < 4) return false;
        value = Int32At(bytes_.data() + at_);
        at_ += 4;
        return true;
    }

    // The places past the count, in the one record the game's writer uses for their number.
    bool Nulls(int64_t count) {
        if (count == 0) return true;
        if (count == 1) return Byte(static_cast<uint8_t>(RecordType::ObjectNull));
        if (count < 256)
            return Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) &&
                   Byte(static_cast<uint8_t>(count));
        return Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple)) &&
               ExpectInt32(static_cast<int32_t>(count));
    }

    const SharedBytes* source_;
    std::span<const uint8_t> bytes_;
    size_t videosToSplit_;
    SideThread* helper_;
    size_t at_ = 0;
    int32_t nextId_ = 0;
    // A later part's first description id, while it has met none (openId_) and after.
    bool openId_ = false;
    int32_t firstId_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteVideoList(const std::vector<Video>& videos) {
    return Encode(videos);
}

std::vector<uint8_t> WriteVideoList(const VideoList& videos) {
    return Encode(videos);
}

std::vector<uint8_t> WriteVideoList(std::initializer_list<Video> videos) {
    return Encode(videos);
}

std::optional<std::vector<Video>> ReadOwnVideoList(std::span<const uint8_t> bytes,
                                                   size_t videosToSplit) {
    const SharedBytes source(bytes);
    auto videos = OwnLayoutReader(source, videosToSplit, nullptr).Run();
    if (!videos) return std::nullopt;
    return std::vector<Video>(std::make_move_iterator(videos->begin()),
                              std::make_move_iterator(videos->end()));
}

nrbf::Result<VideoList> ReadVideos(const SharedBytes& source, SideThread* helper,
                                   ReadNotes* notes) {
    if (auto videos = OwnLayoutReader(source, kVideosToSplit, helper).Run())
        return std::move(*videos);
    ReadNotes ignored;
    auto videos = ReadVideoListInGeneral(source.bytes(), notes ? *notes : ignored);
    if (!videos) return videos.error();
    return VideoList(std::make_move_iterator(videos.value().begin()),
                     std::make_move_iterator(videos.value().end()));
}
