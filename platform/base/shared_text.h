// A text that may be missing (a video written by an older build has no description), kept as
// a piece of a block of bytes that other texts may share. The descriptions of a loaded save
// are pieces of the save's own bytes: a list of 100,000 videos then holds one buffer instead
// of a string of its own for each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/unfilled_bytes.h"

class SharedText {
public:
    struct Block;

    SharedText() = default;
    SharedText(std::nullopt_t) {}
    // A copy of the text in a block of its own.
    SharedText(std::string_view text);
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const std::optional<std::string>& text);

    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept
        : block_(other.block_), data_(other.data_), size_(other.size_) {
        other.Forget();
    }
    SharedText& operator=(const SharedText& other) noexcept;
    // In line: a load moves a text into each of thousands of records.
    SharedText& operator=(SharedText&& other) noexcept {
        if (this == &other) return *this;
        if (block_) LetGo();
        block_ = other.block_;
        data_ = other.data_;
        size_ = other.size_;
        other.Forget();
        return *this;
    }
    ~SharedText() {
        if (block_) LetGo();
    }

    bool has_value() const { return data_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The text; empty when there is none.
    std::string_view operator*() const { return {data_, size_}; }
    void reset() { *this = SharedText(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.has_value() == b.has_value() && *a == *b;
    }
    friend void PrintTo(const SharedText& text, std::ostream* out);

private:
    friend class TextCutter;
    SharedText(Block* block, const char* data, size_t size)
        : block_(block), data_(data), size_(size) {}
    void Forget() {
        block_ = nullptr;
        data_ = nullptr;
        size_ = 0;
    }
    void LetGo() noexcept;

    Block* block_ = nullptr;  // none for no text and for an empty one
    const char* data_ = nullptr;
    size_t size_ = 0;
};

// A block of bytes that texts are cut from, such as a save file's, kept while any of them
// lives. Holding it is this object's own share.
class SharedBytes {
public:
    explicit SharedBytes(UnfilledBytes bytes);
    // A copy of these bytes.
    explicit SharedBytes(std::span<const uint8_t> bytes);
    SharedBytes(SharedBytes&& other) noexcept;
    SharedBytes& operator=(SharedBytes&& other) noexcept;
    SharedBytes(const SharedBytes&) = delete;
    SharedBytes& operator=(const SharedBytes&) = delete;
    ~SharedBytes();

    std::span<const uint8_t> bytes() const;

private:
    friend class TextCutter;
    SharedText::Block* block_;
};

// Cuts texts out of one block, on one thread. A reader cuts tens of thousands of them, and an
// atomic step for each would cost more than reading them: the cutter takes its share of the
// block for as many texts as it is told it will cut, in one step, and gives back what it did
// not cut when it goes.
class TextCutter {
public:
    TextCutter(const SharedBytes& source, size_t most);
    TextCutter(const TextCutter&) = delete;
    TextCutter& operator=(const TextCutter&) = delete;
    ~TextCutter();

    // A text of these bytes, which lie in the block.
    SharedText Cut(std::span<const uint8_t> piece) {
        if (left_ == 0) TakeMore();
        --left_;
        return SharedText(block_, reinterpret_cast<const char*>(piece.data()), piece.size());
    }

private:
    void TakeMore();

    SharedText::Block* block_;
    size_t left_;
};
