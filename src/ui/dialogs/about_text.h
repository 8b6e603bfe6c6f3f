// The About text: program name and version, the outside software and data
// the program uses, each with its version and licence, and where the full
// licence texts are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brevino {

// One line per outside component, "{name} {version} — {licence}", in the
// language ("cs" Czech, else English) where a part is words (a component
// not found). On Linux the versions are those the program was built with
// or finds at run time: the libraries' own, the `lilypond` on PATH and the
// SoundFont that `soundfont_setting` (the sound setting, "" for the
// default) resolves to.
std::vector<std::string> third_party_entries(std::string_view language,
                                             std::string_view soundfont_setting = {});

// The About text for `version` with the given component lines.
std::string about_text(std::string_view version, std::string_view language,
                       const std::vector<std::string>& entries);
// The same with `third_party_entries(language)`.
std::string about_text(std::string_view version, std::string_view language);

// The title a SoundFont file gives itself (its INAM field), or "" when the
// file cannot be read or has none; not the file name that MIDI files record
// (`soundfont_name` of the MIDI export).
std::string soundfont_title(const std::string& path);

}  // namespace brevino
