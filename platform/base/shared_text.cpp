#include "platform/base/shared_text.h"

#include <atomic>
#include <cstring>
#include <new>
#include <ostream>
#include <utility>

struct SharedText::Block {
    std::atomic<size_t> holders{1};
    UnfilledBytes bytes;  // a file's; a text of its own lies right after the block instead
};

namespace {

// A block with room for this many bytes after it, so that a text of its own takes one
// allocation, as a string of its own would.
SharedText::Block* NewBlock(size_t room) {
    return ::new (::operator new(sizeof(SharedText::Block) + room)) SharedText::Block();
}

char* RoomAfter(SharedText::Block* block) {
    return reinterpret_cast<char*>(block + 1);
}

// What an empty text points at, so that it differs from no text without a block.
constexpr char kEmpty[] = "";

void Hold(SharedText::Block* block, size_t shares) {
    block->holders.fetch_add(shares, std::memory_order_relaxed);
}

void LetGoOf(SharedText::Block* block, size_t shares) {
    if (shares == 0) return;
    if (block->holders.fetch_sub(shares, std::memory_order_acq_rel) != shares) return;
    block->~Block();
    ::operator delete(block);
}

}  // namespace

SharedText::SharedText(std::string_view text) {
    if (text.empty()) {
        data_ = kEmpty;
        return;
    }
    block_ = NewBlock(text.size());
    std::memcpy(RoomAfter(block_), text.data(), text.size());
    data_ = RoomAfter(block_);
    size_ = text.size();
}

SharedText::SharedText(const std::optional<std::string>& text) {
    if (text) *this = SharedText(std::string_view(*text));
}

SharedText::SharedText(const SharedText& other) noexcept
    : block_(other.block_), data_(other.data_), size_(other.size_) {
    if (block_) Hold(block_, 1);
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (other.block_) Hold(other.block_, 1);
    if (block_) LetGo();
    block_ = other.block_;
    data_ = other.data_;
    size_ = other.size_;
    return *this;
}

void SharedText::LetGo() noexcept {
    LetGoOf(block_, 1);
}

void PrintTo(const SharedText& text, std::ostream* out) {
    if (text)
        *out << '"' << *text << '"';
    else
        *out << "no text";
}

SharedBytes::SharedBytes(UnfilledBytes bytes) : block_(NewBlock(0)) {
    block_->bytes = std::move(bytes);
}

SharedBytes::SharedBytes(std::span<const uint8_t> bytes)
    : SharedBytes(UnfilledBytes(bytes.begin(), bytes.end())) {}

SharedBytes::SharedBytes(SharedBytes&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)) {}

SharedBytes& SharedBytes::operator=(SharedBytes&& other) noexcept {
    std::swap(block_, other.block_);
    return *this;
}

SharedBytes::~SharedBytes() {
    if (block_) LetGoOf(block_, 1);
}

std::span<const uint8_t> SharedBytes::bytes() const {
    return block_->bytes;
}

TextCutter::TextCutter(const SharedBytes& source, size_t most)
    : block_(source.block_), left_(most) {
    Hold(block_, most);
}

TextCutter::~TextCutter() {
    LetGoOf(block_, left_);
}

void TextCutter::TakeMore() {
    constexpr size_t kMore = 64;
    Hold(block_, kMore);
    left_ = kMore;
}
