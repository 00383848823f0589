// Arbitrary bytes into the save file reader. Whatever reads as a list of videos must write back
// to a stream that reads as the very same videos.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/nrbf/nrbf_json.h"
#include "state/save_file.h"

namespace {

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameVideo(const Video& a, const Video& b) {
    return a.Type == b.Type && SameBits(a.Likes, b.Likes) && SameBits(a.Comments, b.Comments) &&
           SameBits(a.Shares, b.Shares) && SameBits(a.Views, b.Views) &&
           a.Description == b.Description && a.IsFollowed == b.IsFollowed &&
           SameBits(a.ViewsUnWithdrawed, b.ViewsUnWithdrawed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    // Strict: the reader lets only valid UTF-8 through, so a throw here is the reader's fault.
    if (const auto graph = nrbf::Read(bytes))
        (void)nrbf::ToJson(graph.value())
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    const auto videos = ReadVideoList(bytes);
    if (!videos) return 0;
    // Whatever reads as videos writes back to a stream that reads as the very same videos.
    const auto again = ReadVideoList(WriteVideoList(videos.value()));
    if (!again || again->size() != videos->size()) std::abort();
    for (size_t i = 0; i < videos->size(); ++i)
        if (!SameVideo(again.value()[i], videos.value()[i])) std::abort();
    return 0;
}
