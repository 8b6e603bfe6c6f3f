// Values kept per voice while one measure is read.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brevino {

// A value per voice identifier, found by a linear search: a measure has a
// handful of voices, and every note looks its voice up, which a search
// tree makes cost an allocation per voice and several string comparisons.
template <class T>
class VoiceTable {
  public:
    using Entry = std::pair<std::string, T>;

    // The value of `voice`, added as T{} when the voice is new.
    T& operator[](std::string_view voice) {
        if (T* found = find(voice)) {
            return *found;
        }
        return entries_.emplace_back(std::string(voice), T{}).second;
    }

    T* find(std::string_view voice) {
        for (Entry& entry : entries_) {
            if (entry.first == voice) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    const T* find(std::string_view voice) const {
        return const_cast<VoiceTable*>(this)->find(voice);
    }

    // Puts the entries in the order of their voice texts (a search tree's
    // order), or in the order `before` gives the voice texts.
    void sort() { sort(std::less<>()); }
    template <class Before>
    void sort(Before before) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const Entry& a, const Entry& b) { return before(a.first, b.first); });
    }

    // The entries in the order their voices were first met, or sorted.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_{};
};

}  // namespace brevino
