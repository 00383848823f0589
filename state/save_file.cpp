/*
 * Turns the bytes of a saved list into videos, first by the reader for the game's own layout and,
 * when that gives nothing, through the record graph of nrbf::Read. On the graph path a mapping
 * starts at the root object, checks that it is the expected list, follows its array and reads each
 * item's members by name. The first mismatch stops the whole read with a message and a stream
 * offset, so a caller gets a complete list or an error. Descriptions that needed repair do not
 * stop it; their places are collected in the caller's ReadNotes.
 */
#include "state/save_file.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "state/save_file_layout.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using save_layout::kListPrefix;
using save_layout::kVideoClass;

// The type argument ends at the first "," (an assembly name follows, as ListClass writes it) or at
// the closing "]". Only the class part is compared, so a list whose class comes from another
// assembly name passes too.
bool IsVideoList(std::string_view className) {
    if (!className.starts_with(kListPrefix) || !className.ends_with("]]")) return false;
    const auto argument = className.substr(kListPrefix.size());
    return argument.substr(0, argument.find_first_of(",]")) == kVideoClass;
}

// Tells classes and arrays apart by their casts and takes whatever remains to be a string. The
// null case serves values that resolve to no object.
std::string Describe(const nrbf::Graph& graph, const nrbf::Object* object) {
    if (!object) return "not an object";
    if (const auto* instance = object->AsClass())
        return "an object of class " + graph.ClassOf(*instance).name;
    if (object->AsArray()) return "an array";
    return "a string";
}

// Nulls and primitives are answered here, before the value is resolved to an object for the other
// overload.
std::string Describe(const nrbf::Graph& graph, const nrbf::Value& value) {
    if (value.IsNull()) return "null";
    if (value.kind() == nrbf::Value::Kind::Primitive)
        return "a primitive " + std::string(NameOf(value.primitiveType()));
    return Describe(graph, graph.Resolve(value));
}

// Maps a graph onto the game's videos, following the list's members by name.
class VideoListMapping {
public:
    // Both references are kept, so the graph and the notes must outlive the mapping.
    VideoListMapping(const nrbf::Graph& graph, ReadNotes& notes) : graph_(graph), notes_(notes) {}

    nrbf::Result<std::vector<Video>> Run() {
        std::vector<Video> videos;
        // Every path on which ReadList returns false has gone through Fail, which is what makes
        // dereferencing error_ below valid. A new failure path must do the same. Videos read
        // before the failure are dropped.
        if (ReadList(videos)) return videos;
        return *error_;
    }

private:
    // Returns false so that a check can report and leave in one statement; since callers return at
    // once, the error kept is the first one met.
    bool Fail(size_t at, std::string message) {
        error_ = nrbf::Error{std::move(message), at};
        return false;
    }

    bool ReadList(std::vector<Video>& videos) {
        const nrbf::Object& root = *graph_.Find(graph_.rootId);  // the reader made sure of it
        const auto* list = root.AsClass();
        if (!list || !IsVideoList(graph_.ClassOf(*list).name))
            return Fail(root.offset,
                        "the root is " + Describe(graph_, &root) + ", not a List of Video");
        const nrbf::Value* items = nullptr;
        int32_t size = 0;
        if (!FindMember(root, *list, "_items", 0, items) ||
            !ReadPrimitive<int64_t>(root, *list, "_size", 1, PrimitiveType::Int32, size))
            return false;
        const nrbf::Object* array = graph_.Resolve(*items);
        const auto* places = array ? array->AsArray() : nullptr;
        // The single dimension has to be settled here, because lengths[0] is read below.
        if (!places || places->lengths.size() != 1)
            return Fail(items->offset(), "the list's _items is " + Describe(graph_, *items) +
                                             ", not an array of one dimension");
        if (!HoldsVideos(places->elementType))
            return Fail(array->offset, "the list's _items is not an array of Video");
        // The array is usually longer than the list: three videos give _size 3 and four places. A
        // negative size must be refused before the cast to size_t, which would turn -1 into a huge
        // count.
        if (size < 0 || size > places->lengths[0])
            return Fail(root.offset, "the list's _size is " + std::to_string(size) +
                                         " but its _items has " +
                                         std::to_string(places->lengths[0]) + " places");
        return ReadItems(places->elements, static_cast<size_t>(size), videos);
    }

    // An array declared as plain objects is let through as well, since ReadVideo checks the class
    // of each item anyway.
    static bool HoldsVideos(const nrbf::TypeInfo& type) {
        return type.binaryType == BinaryType::Object ||
               (type.binaryType == BinaryType::Class && type.className == kVideoClass);
    }

    // The first `size` places; what a list keeps beyond its size is not its content.
    bool ReadItems(const std::vector<nrbf::Value>& elements, size_t size,
                   std::vector<Video>& videos) {
        // Reserves no more than the elements at hand, whatever the size asks for.
        videos.reserve(std::min(size, elements.size()));
        for (const auto& element : elements) {
            // The number of videos read so far is also the index of the current item. Stopping
            // before the null check matters: with size 3 and four places, the null in the fourth
            // is never taken for a missing video.
            if (videos.size() == size) break;
            if (element.IsNull())
                return Fail(element.offset(),
                            "item " + std::to_string(videos.size()) + " of the list is null");
            Video video;
            if (!ReadVideo(element, videos.size(), video)) return false;
            videos.push_back(std::move(video));
        }
        return true;
    }

    bool ReadVideo(const nrbf::Value& element, size_t item, Video& video) {
        const nrbf::Object* object = graph_.Resolve(element);
        const auto* fields = object ? object->AsClass() : nullptr;
        if (!fields || graph_.ClassOf(*fields).name != kVideoClass)
            return Fail(element.offset(), "item " + std::to_string(item) + " of the list is " +
                                              Describe(graph_, element) + ", not a Video");
        // The numbers follow the member order in VideoClass. The chain stops at the first member
        // that is missing or of the wrong type; members not named here are ignored.
        return ReadPrimitive<int64_t>(*object, *fields, "Type", 0, PrimitiveType::Int32,
                                      video.Type) &&
               ReadPrimitive<float>(*object, *fields, "Likes", 1, PrimitiveType::Single,
                                    video.Likes) &&
               ReadPrimitive<float>(*object, *fields, "Comments", 2, PrimitiveType::Single,
                                    video.Comments) &&
               ReadPrimitive<float>(*object, *fields, "Shares", 3, PrimitiveType::Single,
                                    video.Shares) &&
               ReadPrimitive<float>(*object, *fields, "Views", 4, PrimitiveType::Single,
                                    video.Views) &&
               ReadDescription(*object, *fields, item, video.Description) &&
               ReadPrimitive<bool>(*object, *fields, "IsFollowed", 6, PrimitiveType::Boolean,
                                   video.IsFollowed) &&
               ReadPrimitive<float>(*object, *fields, "ViewsUnWithdrawed", 7, PrimitiveType::Single,
                                    video.ViewsUnWithdrawed);
    }

    // expectedAt: the member's place in the records .NET writes.
    bool FindMember(const nrbf::Object& object, const nrbf::ClassObject& fields,
                    std::string_view name, size_t expectedAt, const nrbf::Value*& value) {
        const auto& info = graph_.ClassOf(fields);
        const auto index = info.MemberIndex(name, expectedAt);
        if (!index)
            return Fail(object.offset,
                        "class " + info.name + " has no member " + std::string(name));
        // Points into the graph's own values, which run parallel to the class's member names;
        // nothing is copied, and on failure the caller's pointer is left as it was.
        value = &fields.values[*index];
        return true;
    }

    // Stored is how the graph keeps a primitive of this type (see nrbf::Primitive).
    template <typename Stored, typename Field>
    bool ReadPrimitive(const nrbf::Object& object, const nrbf::ClassObject& fields,
                       std::string_view name, size_t expectedAt, PrimitiveType type, Field& field) {
        const nrbf::Value* value = nullptr;
        if (!FindMember(object, fields, name, expectedAt, value)) return false;
        const auto primitive = graph_.PrimitiveOf(*value);
        // The type must match exactly, with no widening: an Int64 is refused where an Int32 is
        // expected. This also has to come before std::get, which throws when asked for an
        // alternative the value doesn't hold.
        if (!primitive || primitive->type != type)
            return Fail(value->offset(), "member " + std::string(name) + " of class " +
                                             graph_.ClassOf(fields).name + " is " +
                                             Describe(graph_, *value) + ", not a " +
                                             std::string(NameOf(type)));
        // An Int32 is held as int64_t, so casting it back to the field loses nothing.
        field = static_cast<Field>(std::get<Stored>(primitive->value));
        return true;
    }

    bool ReadDescription(const nrbf::Object& object, const nrbf::ClassObject& fields, size_t item,
                         SharedText& description) {
        const nrbf::Value* value = nullptr;
        if (!FindMember(object, fields, "Description", 5, value)) return false;
        // A null is a valid description, the form Encode writes for a video without one; the field
        // keeps its initial state.
        if (value->IsNull()) return true;
        const nrbf::Object* target = graph_.Resolve(*value);
        const auto* text = target ? target->AsString() : nullptr;
        if (!text)
            return Fail(value->offset(), "member Description of class Video is " +
                                             Describe(graph_, *value) + ", not a string");
        description = text->value;
        // Noted per video and not per string, so two videos that refer to the same repaired string
        // are both listed.
        if (graph_.Repaired(*target)) notes_.repairedDescriptions.push_back(item);
        return true;
    }

    const nrbf::Graph& graph_;
    // Belongs to the caller and is only appended to: earlier entries stay, and so do those added
    // before a read that then fails.
    ReadNotes& notes_;
    std::optional<nrbf::Error> error_;
};

}  // namespace

std::string ReadNotes::Describe(const std::string& file) const {
    if (repairedDescriptions.empty()) return {};
    // Cannot wrap below zero, as the empty case has returned. Places are stored from 0 and shown
    // from 1: {2, 5, 9} reads as "video 3 and of 2 more".
    const size_t others = repairedDescriptions.size() - 1;
    return "the description of video " + std::to_string(repairedDescriptions.front() + 1) +
           (others ? " and of " + std::to_string(others) + " more" : std::string()) + " in " +
           file + " held bytes that are not UTF-8; each such sequence now reads as U+FFFD";
}

nrbf::Result<std::vector<Video>> ReadVideoList(std::span<const uint8_t> bytes) {
    ReadNotes notes;
    return ReadVideoList(bytes, notes);
}

nrbf::Result<std::vector<Video>> ReadVideoList(std::span<const uint8_t> bytes, ReadNotes& notes) {
    // Getting nothing here is no error, only a sign to take the general path. Text that is not
    // UTF-8 also makes this reader give up, so skipping the notes when it succeeds loses no
    // repair.
    if (auto videos = ReadOwnVideoList(bytes)) return std::move(*videos);
    return ReadVideoListInGeneral(bytes, notes);
}

nrbf::Result<std::vector<Video>> ReadVideoListInGeneral(std::span<const uint8_t> bytes) {
    ReadNotes notes;
    return ReadVideoListInGeneral(bytes, notes);
}

nrbf::Result<std::vector<Video>> ReadVideoListInGeneral(std::span<const uint8_t> bytes,
                                                        ReadNotes& notes) {
    // The graph is a local that the mapping refers to, so it has to stay alive until Run returns.
    // An error from parsing the records is passed on unchanged.
    const auto graph = nrbf::Read(bytes);
    if (!graph) return graph.error();
    return VideoListMapping(graph.value(), notes).Run();
}
