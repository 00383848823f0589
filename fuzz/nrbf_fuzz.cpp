// Arbitrary bytes into the save file reader. Whatever reads as a list of videos must write back
// to a stream that reads as the very same videos, on the fast path of the game's own layout;
// and whatever the fast path takes, the general reader must read as the very same videos.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <sstream>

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

void ExpectSameVideos(const std::vector<Video>& a, const std::vector<Video>& b) {
    if (a.size() != b.size()) std::abort();
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameVideo(a[i], b[i])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    // Strict: the reader lets only valid UTF-8 through, so a throw here is the reader's fault.
    if (const auto graph = nrbf::Read(bytes)) {
        std::ostringstream text;
        JsonStream json(text, nlohmann::json::error_handler_t::strict);
        nrbf::WriteJson(graph.value(), json);
    }
    const auto general = ReadVideoListInGeneral(bytes);
    // Split between two threads from two videos on, the fast path takes the same and gives the
    // same as on one.
    const auto split = ReadOwnVideoList(bytes, 2);
    if (const auto own = ReadOwnVideoList(bytes, std::numeric_limits<size_t>::max())) {
        if (!split) std::abort();
        ExpectSameVideos(*split, *own);
        if (!general) std::abort();
        ExpectSameVideos(*own, general.value());
    } else if (split) {
        std::abort();
    }
    if (!general) return 0;
    // Whatever reads as videos writes back to the game's layout, which the fast path takes.
    const auto again = ReadOwnVideoList(WriteVideoList(general.value()));
    if (!again) std::abort();
    ExpectSameVideos(*again, general.value());
    return 0;
}
