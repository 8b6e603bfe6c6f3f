// An immutable text shared by every copy: copying a score (as each undo
// step does) copies a pointer, however long the text is. Compares by
// content, like the string it stands for.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace brevino {

class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string text)  // NOLINT: stands in for a string
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT

    const std::string& str() const { return text_ ? *text_ : empty_text(); }
    operator const std::string&() const { return str(); }  // NOLINT
    operator std::string_view() const { return str(); }    // NOLINT
    bool empty() const { return !text_; }
    void clear() { text_.reset(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.text_ == b.text_ || a.str() == b.str();
    }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    // Exact matches for the usual right-hand sides, which would otherwise
    // convert to both a SharedText and a string_view.
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
        return out << text.str();
    }

  private:
    static const std::string& empty_text() {
        static const std::string empty;
        return empty;
    }

    std::shared_ptr<const std::string> text_{};
};

}  // namespace brevino
