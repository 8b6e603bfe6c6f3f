// Values kept per voice while one measure is read.
#pragma once

#include <algorithm>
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
    bool contains(std::string_view voice) const { return find(voice) != nullptr; }

    // Puts the entries in the order of their voice texts (a search tree's order).
    void sort() {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }

    // The entries in the order their voices were first met, or sorted.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<Entry> entries_{};
};

}  // namespace brevino
