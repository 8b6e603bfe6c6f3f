// A vector with value semantics whose copies share storage until written.
//
// Copying a `CowVector` copies one pointer. Elements are held through
// pointers grouped in fixed chunks of 32; the first write through a copy
// duplicates the small table of chunks and the one chunk it touches (not the
// elements), and a write to an element duplicates that element only. So a
// write costs in proportion to the chunk size, not to the vector's length:
// nested `CowVector`s make a snapshot of a whole score cost one pointer copy,
// and a later edit cost a copy of the path from the score down to the changed
// measure, even in a voice of thousands of measures.
//
// Reading goes through the const interface and never copies. Any non-const
// access (operator[], at, front, back, dereferencing a non-const iterator)
// detaches what it touches, so code that only reads should hold a const
// reference. Inserting or erasing before the end rebuilds the chunks from
// that position on (the elements themselves stay shared).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace brevino {

template <class T>
class CowVector {
    using Slot = std::shared_ptr<T>;
    using Chunk = std::vector<Slot>;  // every chunk but the last holds kChunk slots
    using Chunks = std::vector<std::shared_ptr<Chunk>>;
    static constexpr std::size_t kChunk = 32;

    template <bool Mutable>
    class Iterator {
        using Owner = std::conditional_t<Mutable, CowVector, const CowVector>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Mutable, T*, const T*>;
        using reference = std::conditional_t<Mutable, T&, const T&>;

        Iterator() = default;
        Iterator(Owner* owner, difference_type index) : owner_(owner), index_(index) {}

        reference operator*() const { return (*owner_)[static_cast<std::size_t>(index_)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() { ++index_; return *this; }
        Iterator operator++(int) { Iterator old = *this; ++index_; return old; }
        Iterator& operator--() { --index_; return *this; }
        Iterator operator--(int) { Iterator old = *this; --index_; return old; }
        Iterator& operator+=(difference_type n) { index_ += n; return *this; }
        Iterator& operator-=(difference_type n) { index_ -= n; return *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return a.index_ - b.index_;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

    private:
        Owner* owner_ = nullptr;
        difference_type index_ = 0;
    };

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = Iterator<true>;
    using const_iterator = Iterator<false>;

    CowVector() = default;
    CowVector(const CowVector&) = default;
    CowVector& operator=(const CowVector&) = default;
    // A moved-from vector is empty.
    CowVector(CowVector&& other) noexcept
        : chunks_(std::move(other.chunks_)), size_(std::exchange(other.size_, 0)) {}
    CowVector& operator=(CowVector&& other) noexcept {
        chunks_ = std::move(other.chunks_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    CowVector(std::initializer_list<T> items) {
        for (const T& item : items) {
            push_back(item);
        }
    }
    explicit CowVector(const std::vector<T>& items) {
        for (const T& item : items) {
            push_back(item);
        }
    }
    explicit CowVector(std::vector<T>&& items) {
        for (T& item : items) {
            push_back(std::move(item));
        }
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](size_type index) const { return *slot(index); }
    T& operator[](size_type index) { return unshared(own_slot(index)); }
    const T& at(size_type index) const { check(index); return (*this)[index]; }
    T& at(size_type index) { check(index); return (*this)[index]; }
    const T& front() const { return (*this)[0]; }
    T& front() { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    T& back() { return (*this)[size() - 1]; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<std::ptrdiff_t>(size_)); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, static_cast<std::ptrdiff_t>(size_)); }

    // Puts `item` in place of the element at `index` without copying the
    // element it replaces.
    void set(size_type index, T item) { own_slot(index) = std::make_shared<T>(std::move(item)); }
    void push_back(T item) { push_slot(std::make_shared<T>(std::move(item))); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        push_slot(std::make_shared<T>(std::forward<Args>(args)...));
        return *slot(size_ - 1);
    }
    // Inserts before position `index` (0..size()).
    void insert(size_type index, T item) {
        Chunk tail = take_tail(index);
        push_slot(std::make_shared<T>(std::move(item)));
        for (Slot& moved : tail) {
            push_slot(std::move(moved));
        }
    }
    void erase(size_type index) { erase(index, index + 1); }
    // Removes the elements at positions first..last-1.
    void erase(size_type first, size_type last) {
        Chunk tail = take_tail(first);
        for (size_type i = last - first; i < tail.size(); ++i) {
            push_slot(std::move(tail[i]));
        }
    }
    void pop_back() { erase(size_ - 1); }
    void clear() {
        chunks_.reset();
        size_ = 0;
    }
    // Moves the element at `from` so that it ends up at position `to`.
    void move(size_type from, size_type to) {
        const size_type first = from < to ? from : to;
        Chunk tail = take_tail(first);
        Slot item = std::move(tail[from - first]);
        tail.erase(tail.begin() + static_cast<std::ptrdiff_t>(from - first));
        tail.insert(tail.begin() + static_cast<std::ptrdiff_t>(to - first), std::move(item));
        for (Slot& moved : tail) {
            push_slot(std::move(moved));
        }
    }

    // True when both hold the very same element storage at `index`
    // (for tests of sharing; says nothing about equality of values).
    bool shares_element(const CowVector& other, size_type index) const {
        return slot(index) == other.slot(index);
    }

    // Calls `visit(index)` for every index below both sizes where `other`
    // holds different element storage. Tables and chunks shared whole are
    // passed over at once, so the cost follows the difference, not the size.
    template <class Visit>
    void for_each_unshared(const CowVector& other, Visit&& visit) const {
        const size_type common = size_ < other.size_ ? size_ : other.size_;
        if (common == 0 || chunks_ == other.chunks_) {
            return;
        }
        for (size_type first = 0; first < common; first += kChunk) {
            if ((*chunks_)[first / kChunk] == (*other.chunks_)[first / kChunk]) {
                continue;
            }
            const size_type end = first + kChunk < common ? first + kChunk : common;
            for (size_type index = first; index < end; ++index) {
                if (slot(index) != other.slot(index)) {
                    visit(index);
                }
            }
        }
    }

    friend bool operator==(const CowVector& a, const CowVector& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_type i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }

private:
    void check(size_type index) const {
        if (index >= size()) {
            throw std::out_of_range("CowVector index out of range");
        }
    }

    const Slot& slot(size_type index) const { return (*(*chunks_)[index / kChunk])[index % kChunk]; }

    // The chunk table, copied first when another CowVector shares it.
    Chunks& own_chunks() {
        if (!chunks_) {
            chunks_ = std::make_shared<Chunks>();
        } else if (chunks_.use_count() > 1) {
            chunks_ = std::make_shared<Chunks>(*chunks_);
        }
        return *chunks_;
    }

    // Chunk `number`, copied first when another table shares it.
    Chunk& own_chunk(size_type number) {
        std::shared_ptr<Chunk>& chunk = own_chunks()[number];
        if (chunk.use_count() > 1) {
            chunk = std::make_shared<Chunk>(*chunk);
        }
        return *chunk;
    }

    Slot& own_slot(size_type index) { return own_chunk(index / kChunk)[index % kChunk]; }

    void push_slot(Slot item) {
        if (size_ % kChunk == 0) {
            auto chunk = std::make_shared<Chunk>();
            chunk->reserve(kChunk);
            own_chunks().push_back(std::move(chunk));
        }
        own_chunk(size_ / kChunk).push_back(std::move(item));
        ++size_;
    }

    // Removes the slots from `index` on and returns them (elements stay shared).
    Chunk take_tail(size_type index) {
        Chunk tail;
        tail.reserve(size_ - index);
        for (size_type i = index; i < size_; ++i) {
            tail.push_back(slot(i));
        }
        if (index == 0) {
            clear();
            return tail;
        }
        const size_type kept_chunks = (index + kChunk - 1) / kChunk;
        Chunks& chunks = own_chunks();
        chunks.resize(kept_chunks);
        if (index % kChunk != 0) {
            own_chunk(kept_chunks - 1).resize(index % kChunk);
        }
        size_ = index;
        return tail;
    }

    // The element of `slot`, copied first when another vector shares it.
    static T& unshared(Slot& slot) {
        if (slot.use_count() > 1) {
            slot = std::make_shared<T>(*slot);
        }
        return *slot;
    }

    std::shared_ptr<Chunks> chunks_;
    size_type size_ = 0;
};

}  // namespace brevino
