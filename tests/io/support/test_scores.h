// Scores and helpers shared by the io tests.
#pragma once

#include <filesystem>
#include <string>

#include "core/files/utf8_path.h"
#include "core/model.h"

namespace brevino::testing {

// A score that uses every field the native file stores: two staves (one
// percussion), two voices, chords, tuplets, attachments, barlines, voltas,
// navigation, clef/key/time changes, a pickup, parts and braille source text.
Score rich_score();

// A score that MusicXML can carry without the listed losses (no subtitle,
// parts, fingering, mute/solo; voice numbers equal to positions...).
Score musicxml_safe_score();

// The score with every event identifier replaced by "0", for comparing
// scores whose identifiers were not kept.
Score without_ids(const Score& score);

// A fresh empty directory under the system temporary folder, removed again
// when the object goes.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8.
    std::filesystem::path operator/(const std::string& name) const {
        return path_ / path_from_utf8(name);
    }

  private:
    std::filesystem::path path_;
};

std::string read_text(const std::filesystem::path& path);
void write_text(const std::filesystem::path& path, const std::string& text);

// The shared test data folder, or empty when it is not present.
std::filesystem::path testdata_dir();

}  // namespace brevino::testing
