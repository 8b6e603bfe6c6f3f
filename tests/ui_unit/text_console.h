// A `ConsoleText` over a plain string, for tests without a display: the
// views write into it as into the window's console, and it remembers the
// highlighted ranges, the caret and how each write reached it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/console_text.h"

namespace brevino {

struct TextConsole : ConsoleText {
    std::string text;
    std::vector<std::pair<long, long>> highlights;
    long caret = 0;
    // "set" for a whole new text, "replace" for a stretch, in order.
    std::vector<std::string> writes;

    std::string value() const override { return text; }
    void set_value(const std::string& value) override {
        text = value;
        highlights.clear();
        caret = 0;
        writes.emplace_back("set");
    }
    void replace(long from, long to, const std::string& value) override {
        const std::size_t start = byte_of(from);
        text.replace(start, byte_of(to) - start, value);
        writes.emplace_back("replace");
    }
    void highlight(long from, long to) override { highlights.emplace_back(from, to); }
    long insertion_point() const override { return caret; }
    void set_insertion_point(long position) override { caret = position; }
    void set_insertion_point_end() override { caret = length(); }

    // The text's length in characters.
    long length() const {
        long count = 0;
        for (const char byte : text) {
            count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
        }
        return count;
    }

  private:
    std::size_t byte_of(long position) const {
        std::size_t byte = 0;
        for (long seen = 0; byte < text.size(); ++byte) {
            if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80 && seen++ == position) {
                break;
            }
        }
        return byte;
    }
};

}  // namespace brevino
