// A vector with value semantics whose copies share storage until written.
//
// Copying a `CowVector` copies one pointer. The first write through a copy
// duplicates the vector of element pointers (not the elements), and a write
// to an element duplicates that element only. Nested `CowVector`s therefore
// make a snapshot of a whole score cost one pointer copy, and a later edit
// cost a copy of the path from the score down to the changed measure.
//
// Reading goes through the const interface and never copies. Any non-const
// access (operator[], at, front, back, non-const iteration) detaches what it
// touches, so code that only reads should hold a const reference.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brevino {

template <class T>
class CowVector {
    using Slot = std::shared_ptr<T>;
    using Slots = std::vector<Slot>;

    template <bool Mutable>
    class Iterator {
        using SlotIterator =
            std::conditional_t<Mutable, typename Slots::iterator, typename Slots::const_iterator>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Mutable, T*, const T*>;
        using reference = std::conditional_t<Mutable, T&, const T&>;

        Iterator() = default;
        explicit Iterator(SlotIterator position) : position_(position) {}

        reference operator*() const {
            if constexpr (Mutable) {
                return CowVector::unshared(*position_);
            } else {
                return **position_;
            }
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++() { ++position_; return *this; }
        Iterator operator++(int) { Iterator old = *this; ++position_; return old; }
        Iterator& operator--() { --position_; return *this; }
        Iterator operator--(int) { Iterator old = *this; --position_; return old; }
        Iterator& operator+=(difference_type n) { position_ += n; return *this; }
        Iterator& operator-=(difference_type n) { position_ -= n; return *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return a.position_ - b.position_;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.position_ == b.position_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.position_ <=> b.position_; }

    private:
        SlotIterator position_{};
    };

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = Iterator<true>;
    using const_iterator = Iterator<false>;

    CowVector() = default;
    CowVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    explicit CowVector(const std::vector<T>& items) { assign(items.begin(), items.end()); }
    explicit CowVector(std::vector<T>&& items) {
        auto slots = std::make_shared<Slots>();
        slots->reserve(items.size());
        for (T& item : items) {
            slots->push_back(std::make_shared<T>(std::move(item)));
        }
        slots_ = std::move(slots);
    }

    size_type size() const { return slots_ ? slots_->size() : 0; }
    bool empty() const { return size() == 0; }

    const T& operator[](size_type index) const { return *(*slots_)[index]; }
    T& operator[](size_type index) { return unshared(own()[index]); }
    const T& at(size_type index) const { check(index); return (*this)[index]; }
    T& at(size_type index) { check(index); return (*this)[index]; }
    const T& front() const { return (*this)[0]; }
    T& front() { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    T& back() { return (*this)[size() - 1]; }

    const_iterator begin() const { return slots_ ? const_iterator(slots_->cbegin()) : const_iterator(); }
    const_iterator end() const { return slots_ ? const_iterator(slots_->cend()) : const_iterator(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return iterator(own().begin()); }
    iterator end() { return iterator(own().end()); }

    void push_back(T item) { own().push_back(std::make_shared<T>(std::move(item))); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        return *own().emplace_back(std::make_shared<T>(std::forward<Args>(args)...));
    }
    // Inserts before position `index` (0..size()).
    void insert(size_type index, T item) {
        Slots& slots = own();
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(index), std::make_shared<T>(std::move(item)));
    }
    void erase(size_type index) { erase(index, index + 1); }
    // Removes the elements at positions first..last-1.
    void erase(size_type first, size_type last) {
        Slots& slots = own();
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(first),
                    slots.begin() + static_cast<std::ptrdiff_t>(last));
    }
    void pop_back() { own().pop_back(); }
    void clear() { slots_.reset(); }
    // Moves the element at `from` so that it ends up at position `to`.
    void move(size_type from, size_type to) {
        Slots& slots = own();
        Slot item = std::move(slots[from]);
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(from));
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    }

    // True when both hold the very same element storage at `index`
    // (for tests of sharing; says nothing about equality of values).
    bool shares_element(const CowVector& other, size_type index) const {
        return (*slots_)[index] == (*other.slots_)[index];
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
    template <class It>
    void assign(It first, It last) {
        auto slots = std::make_shared<Slots>();
        for (; first != last; ++first) {
            slots->push_back(std::make_shared<T>(*first));
        }
        slots_ = std::move(slots);
    }

    void check(size_type index) const {
        if (index >= size()) {
            throw std::out_of_range("CowVector index out of range");
        }
    }

    // The slot vector, copied first when another CowVector shares it.
    Slots& own() {
        if (!slots_) {
            slots_ = std::make_shared<Slots>();
        } else if (slots_.use_count() > 1) {
            slots_ = std::make_shared<Slots>(*slots_);
        }
        return *slots_;
    }

    // The element of `slot`, copied first when another vector shares it.
    static T& unshared(Slot& slot) {
        if (slot.use_count() > 1) {
            slot = std::make_shared<T>(*slot);
        }
        return *slot;
    }

    std::shared_ptr<Slots> slots_;
};

}  // namespace brevino
