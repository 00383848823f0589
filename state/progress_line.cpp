/*
 * Turns the two progress files into one line of text and back. Export packs them into one block,
 * takes its checksum and size, then compresses and encodes it. Import undoes this in reverse,
 * checking the prefix, format, header and claimed size before it decodes anything, and the
 * checksum before it splits the block. Pack and Unpack must agree byte for byte, as must Base64
 * and FromBase64; a change to either layout makes lines already handed out unreadable unless the
 * format number changes with it.
 */
#include "state/progress_line.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "platform/base/deflate.h"

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kPrefix = "ZUMBLY";

std::string Base64(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (n > 1) group |= uint32_t{bytes[i + 1]} << 8;
        if (n > 2) group |= bytes[i + 2];
        // n bytes give n + 1 letters, with no "=" padding at the end: the single byte 255 becomes
        // group 0xFF0000 and the letters "_w" (63, then 48).
        for (size_t k = 0; k <= n; ++k)
            text += kAlphabet[(group >> (18 - 6 * k)) & 63];
    }
    return text;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        value[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int>(i);
    // One letter left over carries six bits, too few for a byte, so no encoded text has this
    // length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = value[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast drops the bits above the byte, which were already written. For "_w" the
            // group is 4080 with 12 bits; shifted by 4 it gives 255 again.
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    return bytes;
}

// Highest byte first, whatever the machine's own order: 258 is written 0, 0, 1, 2. Unpack reads it
// back the same way.
void PutUint32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The files one after the other: the preferences' length, the preferences, whether a save
// follows, the save.
std::vector<uint8_t> Pack(const ProgressFiles& progress) {
    std::vector<uint8_t> packed;
    PutUint32(packed, static_cast<uint32_t>(progress.prefs.size()));
    packed.insert(packed.end(), progress.prefs.begin(), progress.prefs.end());
    packed.push_back(progress.save ? 1 : 0);
    if (progress.save) packed.insert(packed.end(), progress.save->begin(), progress.save->end());
    return packed;
}

std::optional<ProgressFiles> Unpack(const std::vector<uint8_t>& packed) {
    // Four bytes of length and the save flag are the least a block can hold.
    if (packed.size() < 5) return std::nullopt;
    const uint32_t prefsSize = uint32_t{packed[0]} << 24 | uint32_t{packed[1]} << 16 |
                               uint32_t{packed[2]} << 8 | packed[3];
    // Subtracting from the checked size cannot wrap, as adding to prefsSize might, and it leaves
    // room for the flag byte read at prefsEnd.
    if (prefsSize > packed.size() - 5) return std::nullopt;
    ProgressFiles progress;
    const auto prefsEnd = packed.begin() + 4 + prefsSize;
    progress.prefs.assign(packed.begin() + 4, prefsEnd);
    const uint8_t hasSave = *prefsEnd;
    // Without a save the block must end at the flag. With flag 1 and nothing after it, the save is
    // present but empty, which differs from having none.
    if (hasSave > 1 || (hasSave == 0 && prefsEnd + 1 != packed.end())) return std::nullopt;
    if (hasSave) progress.save.emplace(prefsEnd + 1, packed.end());
    return progress;
}

uint32_t Crc(const std::vector<uint8_t>& bytes) {
    return Crc32(bytes);
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& number, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
    // refused rather than read as 12.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string ExportProgressLine(const ProgressFiles& progress) {
    const std::vector<uint8_t> packed = Pack(progress);
    const std::vector<uint8_t> compressed = ZlibPack(packed, 9);
    char crc[9];
    // The checksum covers the packed bytes before compression. Padding to eight digits matters,
    // since the import insists on that width.
    std::snprintf(crc, sizeof crc, "%08x", Crc(packed));
    return std::string(kPrefix) + std::to_string(kProgressLineFormat) + "." + crc + "." +
           std::to_string(packed.size()) + "." + Base64(compressed);
}

std::optional<ProgressFiles> ImportProgressLine(std::string_view line, std::string& why,
                                                LineFault* fault) {
    const auto refused = [&why, fault](LineFault kind, std::string reason) {
        why = std::move(reason);
        if (fault) *fault = kind;
        return std::nullopt;
    };
    std::string text;
    for (const char c : line)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
    if (!text.starts_with(kPrefix))
        return refused(LineFault::NotALine,
                       "this is not a progress line of the game (it starts with " +
                           std::string(kPrefix) + ")");
    const size_t formatEnd = text.find('.');
    int format = 0;
    if (formatEnd == std::string::npos ||
        !ParseWhole(std::string_view(text).substr(kPrefix.size(), formatEnd - kPrefix.size()),
                    format))
        return refused(LineFault::Damaged, "the progress line is damaged (no format number)");
    // Told apart before the rest of the header is read, so a newer format with another layout is
    // reported as newer, not as damaged.
    if (format > kProgressLineFormat)
        return refused(LineFault::Newer,
                       "the progress line was made by a newer version of the game (format " +
                           std::to_string(format) + "; this one reads format " +
                           std::to_string(kProgressLineFormat) + ")");
    const size_t crcEnd = text.find('.', formatEnd + 1);
    // npos + 1 wraps to 0, so without this test a missing second dot would make the search start
    // over and find the first one.
    const size_t sizeEnd = crcEnd == std::string::npos ? crcEnd : text.find('.', crcEnd + 1);
    uint32_t crc = 0;
    size_t size = 0;
    const std::string_view all(text);
    // A distance of 9 is the dot and eight hex digits. The tests run left to right, so the pieces
    // are cut out only once all three dots are known to exist.
    if (format != kProgressLineFormat || sizeEnd == std::string::npos || crcEnd - formatEnd != 9 ||
        !ParseWhole(all.substr(formatEnd + 1, crcEnd - formatEnd - 1), crc, 16) ||
        !ParseWhole(all.substr(crcEnd + 1, sizeEnd - crcEnd - 1), size))
        return refused(LineFault::Damaged,
                       "the progress line is damaged (its header is not whole)");
    // The size comes from the line itself, so it is capped before the buffer below is allocated
    // from it.
    if (size > kMaxProgressBytes)
        return refused(LineFault::Damaged, "the progress line claims more than " +
                                               std::to_string(kMaxProgressBytes >> 20) +
                                               " MB of progress");
    const auto compressed = FromBase64(all.substr(sizeEnd + 1));
    std::vector<uint8_t> packed(size);
    if (!compressed || !ZlibUnpack(*compressed, packed))
        return refused(LineFault::Damaged,
                       "the progress line is cut short or damaged; copy it again, whole");
    // Unpack runs only on a matching checksum; a block that matches but has a bad layout ends in
    // the same refusal.
    auto progress = Crc(packed) == crc ? Unpack(packed) : std::nullopt;
    if (!progress)
        return refused(LineFault::Damaged,
                       "the progress line was altered (its checksum does not match)");
    return progress;
}
