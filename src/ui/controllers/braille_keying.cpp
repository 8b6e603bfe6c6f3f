#include "ui/controllers/braille_keying.h"

#include <utility>

#include "core/braille/braille_cell_reader.h"
#include "core/braille/unicode_text.h"

namespace brevino {
namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;
constexpr char32_t LAST_SIX_DOT_CELL = 0x283F;

}  // namespace

bool is_braille_cell(char32_t character) {
    return character >= BRAILLE_BLANK && character <= LAST_SIX_DOT_CELL;
}

BrailleKeying::BrailleKeying(WindowContext& context, Feedback& feedback, BrailleEntry entry)
    : context_(context), feedback_(feedback), entry_(std::move(entry)) {}

std::optional<int> BrailleKeying::dot_of_key(int code) {
    switch (code) {
        case 'F':
            return 1;
        case 'D':
            return 2;
        case 'S':
            return 3;
        case 'J':
            return 4;
        case 'K':
            return 5;
        case 'L':
            return 6;
        default:
            return std::nullopt;
    }
}

bool BrailleKeying::press(int code) {
    const std::optional<int> dot = dot_of_key(code);
    if (!dot) {
        return false;
    }
    // The chord waits for the last release.
    if (keys_down_.insert(code).second) {
        chord_.insert(*dot);
    }
    return true;
}

bool BrailleKeying::release(int code) {
    if (keys_down_.erase(code) == 0) {
        return false;
    }
    if (!keys_down_.empty()) {
        return true;
    }
    char32_t cell = BRAILLE_BLANK;
    for (const int dot : chord_) {
        cell += char32_t{1} << (dot - 1);
    }
    chord_.clear();
    process_cell(cell);
    return true;
}

void BrailleKeying::process_cell(char32_t cell) {
    Editor& editor = *context_.editor;
    if (const std::optional<int> octave = octave_from_braille(cell)) {
        octave_ = *octave;
        feedback_.announce(context_.text("Oktáva ", "Octave ") + std::to_string(*octave) + ".");
        return;
    }
    if (const std::optional<Duration> value = rest_from_braille(cell)) {
        editor.set_duration(shortcut(*value));
        return entry_.insert_rest();
    }
    if (const auto note = braille_cell_to_pitch(cell)) {
        const int base = editor.input().base_octave;
        const int octave = octave_.value_or(base);
        octave_.reset();
        editor.set_duration(shortcut(note->second));
        return entry_.insert_pitch(std::string(1, note->first), octave - base);
    }
    std::string text;
    append_utf8(text, cell);
    feedback_.announce(context_.text("Braillský znak ", "Braille cell ") + text + ".");
}

void BrailleKeying::forget_keys() {
    keys_down_.clear();
    chord_.clear();
}

bool BrailleKeying::clear() {
    const bool pending = !keys_down_.empty() || !chord_.empty() || octave_.has_value();
    forget_keys();
    octave_.reset();
    return pending;
}

}  // namespace brevino
