// Arbitrary bytes into the save file reader. With libFuzzer (clang, ZUMBLY_FUZZ) this explores
// new inputs; built without it, main() replays the files of the folders it is given, so every
// build runs the corpus as a test.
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

#ifndef ZUMBLY_LIBFUZZER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                             std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::cout << "replayed " << replayed << " inputs\n";
    return replayed > 0 ? 0 : 1;  // an empty corpus means the path is wrong
}
#endif
