// A streaming JSON writer for the native file: members in the order they are
// written, two-space indentation, non-ASCII characters as they are. It
// produces the same text as nlohmann's dump(2) without building a document
// tree, which keeps saving an orchestral score fast.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevino {

class JsonWriter {
  public:
    // Containers. In an object, each member starts with field(name); in an
    // array, each item is written directly.
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    JsonWriter& field(std::string_view name);

    // Throws ValueError for text that is not valid UTF-8.
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(long long number);
    void value(int number) { value(static_cast<long long>(number)); }
    void value(bool flag);
    void null();
    void value(const std::optional<std::string>& text);
    void value(const std::optional<int>& number);
    void value(const std::vector<int>& numbers);
    void value(const std::vector<std::string>& texts);

    // Room for `bytes` of text, to spare the growth of a large document.
    void reserve(std::size_t bytes) { out_.reserve(bytes); }

    // The text written so far; complete once every container is closed.
    std::string take() { return std::move(out_); }

  private:
    void _before_value();
    void _newline();
    void _quoted(std::string_view text);

    std::string out_{};
    // Per open container: whether it holds an element yet.
    std::vector<bool> filled_{};
    bool after_field_ = false;
};

}  // namespace brevino
