// A list whose elements never move: they are kept in blocks of a fixed number of elements, and
// a block, once made, stays where it is until the list lets it go. Whoever holds a pointer to an
// element (a card to its video) keeps it while elements are added at the end. The blocks are
// large, so that a list of 100,000 elements is a few dozen allocations; and room can be made
// for many elements at once, for threads to make their parts of it in place (see MakeRoom).
#pragma once

#include <algorithm>
#include <bit>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Blocks of a power of two elements, under the 128 KB from which malloc maps fresh pages for
// each allocation: blocks come from the heap, and a list let go of and made again (a reload)
// takes back the same memory instead of faulting in new pages, microseconds each.
template <typename T>
constexpr size_t ElementsPerBlock() {
    return std::bit_floor(std::max<size_t>(1, (size_t{120} << 10) / sizeof(T)));
}

template <typename T, size_t kPerBlock = ElementsPerBlock<T>()>
class BlockList {
    static_assert((kPerBlock & (kPerBlock - 1)) == 0, "a block holds a power of two elements");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    template <typename Value>
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using iterator_concept = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        Iterator(T* const* blocks, size_t index) : blocks_(blocks), index_(index) {}
        // An iterator of a list one may change is also one of a list one may only read.
        operator Iterator<const Value>() const { return {blocks_, index_}; }

        reference operator*() const { return *At(blocks_, index_); }
        pointer operator->() const { return At(blocks_, index_); }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        Iterator& operator--() {
            --index_;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --index_;
            return before;
        }
        Iterator& operator+=(difference_type n) {
            index_ = static_cast<size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator at, difference_type n) { return at += n; }
        friend Iterator operator+(difference_type n, Iterator at) { return at += n; }
        friend Iterator operator-(Iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const Iterator& a, const Iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        // The blocks' table, not the list: a list moved keeps its table, and its iterators.
        T* const* blocks_ = nullptr;
        size_t index_ = 0;
    };

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iterator<T>;
    using const_iterator = Iterator<const T>;

    BlockList() = default;
    BlockList(std::initializer_list<T> elements) { assign(elements.begin(), elements.end()); }
    template <std::input_iterator In>
    BlockList(In first, In last) {
        assign(first, last);
    }
    BlockList(const BlockList& other) { assign(other.begin(), other.end()); }
    BlockList(BlockList&& other) noexcept
        : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {}
    BlockList& operator=(const BlockList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    BlockList& operator=(BlockList&& other) noexcept {
        if (this == &other) return *this;
        LetGo();
        blocks_ = std::move(other.blocks_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    ~BlockList() { LetGo(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](size_t index) { return *At(blocks_.data(), index); }
    const T& operator[](size_t index) const { return *At(blocks_.data(), index); }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    iterator begin() { return {blocks_.data(), 0}; }
    iterator end() { return {blocks_.data(), size_}; }
    const_iterator begin() const { return {blocks_.data(), 0}; }
    const_iterator end() const { return {blocks_.data(), size_}; }

    template <typename... Args>
    T& emplace_back(Args&&... args) {
        MakeRoom(1);
        T* made =
            ::new (static_cast<void*>(At(blocks_.data(), size_))) T(std::forward<Args>(args)...);
        ++size_;
        return *made;
    }
    void push_back(const T& element) { emplace_back(element); }
    void push_back(T&& element) { emplace_back(std::move(element)); }

    void pop_back() {
        --size_;
        std::destroy_at(At(blocks_.data(), size_));
    }

    // Keeps the first `count` elements, or adds elements made with no value up to it.
    void resize(size_t count) {
        while (size_ > count)
            pop_back();
        while (size_ < count)
            emplace_back();
    }

    // Lets every element go; the blocks stay for the elements to come.
    void clear() { resize(0); }

    template <std::input_iterator In>
    void assign(In first, In last) {
        clear();
        for (; first != last; ++first)
            emplace_back(*first);
    }

    friend bool operator==(const BlockList& a, const BlockList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    // The storage of the elements by index, below the room made: elements to make with
    // placement new, or elements made already. A loop filling them keeps this copy of the
    // blocks' table, which its stores into elements never make it read again from the list.
    class Places {
    public:
        T* operator[](size_t index) const { return At(blocks_, index); }

    private:
        friend class BlockList;
        explicit Places(T* const* blocks) : blocks_(blocks) {}
        T* const* blocks_;
    };

    // Blocks enough for `count` elements after the last one. Their places are made by whoever
    // fills them, each exactly once, through Places, before Adopt counts them in.
    void MakeRoom(size_t count) {
        const size_t needed = size_ + count;
        blocks_.reserve((needed + kPerBlock - 1) / kPerBlock);
        while (blocks_.size() * kPerBlock < needed)
            blocks_.push_back(static_cast<T*>(::operator new(sizeof(T) * kPerBlock)));
    }
    // Valid until more room is made.
    Places places() { return Places(blocks_.data()); }
    // The next `count` places, made through Places, are elements of the list from now on.
    void Adopt(size_t count) { size_ += count; }

private:
    static T* At(T* const* blocks, size_t index) {
        return blocks[index / kPerBlock] + index % kPerBlock;
    }

    void LetGo() noexcept {
        std::destroy(begin(), end());
        for (T* block : blocks_)
            ::operator delete(block);
        blocks_.clear();
        size_ = 0;
    }

    std::vector<T*> blocks_;
    size_t size_ = 0;
};
