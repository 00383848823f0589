// Arbitrary bytes as the world-time service's reply, and as the datetime text a reply holds
// (which is also what the game stores for the time away). A reply either reads, with a datetime
// that reads as a moment, or says why not; a moment read shows the very date and the time of
// day the text held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "economy/time_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto reply = ReadTimeData(text, why);
    if (reply.has_value() == !why.empty()) std::abort();
    if (reply && !ParseDateTime(reply->datetime)) std::abort();

    if (const auto moment = ParseDateTime(text)) {
        // The date is the text's first ten characters (a year below 1000 shows unpadded).
        if (text[0] != '0' && FormatDateTime(*moment, "%Y-%m-%d") != text.substr(0, 10))
            std::abort();
        if (text.find(FormatDateTime(*moment, "%H:%M:%S")) == std::string_view::npos) std::abort();
    }
    return 0;
}
