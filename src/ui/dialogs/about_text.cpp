/*
 * Builds the About text as plain lines in two steps. One of two platform builders, picked at
 * compile time, gathers the component lines, and about_text then sets them between a heading and a
 * closing sentence. Outside Windows the gathering reads the head of a SoundFont file and may run a
 * program, so the caller waits for both. Nothing is kept here between calls: each call gathers its
 * lines again.
 */
#include "ui/dialogs/about_text.h"

#include <fluidsynth.h>
#include <lame/lame.h>
#include <utf8proc.h>
#include <wx/utils.h>
#include <zip.h>
#include <lua.hpp>
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#ifndef _WIN32
#include <libspeechd_version.h>
#endif

#include "core/files/utf8_path.h"
#include "core/process/process.h"
#include "playback/fluidsynth_backend.h"

namespace brevino {
namespace {

// Only the exact code "cs" selects Czech; any other value, an empty one or "cs_CZ" included, gives
// English.
std::string words(std::string_view language, std::string_view czech, std::string_view english) {
    return std::string(language == "cs" ? czech : english);
}

// An empty version drops its leading space too, so a line never has a double gap: "pugixml",
// "1.14" and "MIT License" give "pugixml 1.14 — MIT License", and without the version "pugixml —
// MIT License".
std::string entry(std::string_view name, std::string_view version, std::string_view licence) {
    std::string line(name);
    if (!version.empty()) {
        line += " " + std::string(version);
    }
    return line + " — " + std::string(licence);
}

// Asks the wxWidgets library in use at run time, not the headers, so a shared library that was
// updated after the build shows its own number.
std::string wx_version() {
    const wxVersionInfo info = wxGetLibraryVersionInfo();
    return std::to_string(info.GetMajor()) + "." + std::to_string(info.GetMinor()) + "." +
           std::to_string(info.GetMicro());
}

// The macro packs the version into one number whose last digit is dropped here: 1140 gives 1140 /
// 1000 = 1 and 1140 % 1000 / 10 = 14, thus "1.14".
std::string pugixml_version() {
    return std::to_string(PUGIXML_VERSION / 1000) + "." +
           std::to_string(PUGIXML_VERSION % 1000 / 10);
}

#ifndef _WIN32

// Asks the program itself for its version. A program that is not on PATH, a run that throws
// ProcessError and an output without the expected name all end in the same "not found" line, so
// the list keeps its LilyPond entry in each of these cases.
std::string lilypond_entry(std::string_view language) {
    constexpr std::string_view NAME = "GNU LilyPond";
    constexpr std::string_view LICENCE = "GPL-3.0-or-later";
    const std::string missing = words(language, "(nenalezen)", "(not found)");
    const auto program = find_on_path("lilypond");
    if (!program) {
        return entry(NAME, missing, LICENCE);
    }
    try {
        // The time limit keeps a program that hangs from holding up the dialog for good.
        const ProcessResult result =
            run_process({path_to_utf8(*program), "--version"}, {.time_limit = std::chrono::seconds(10)});
        // "GNU LilyPond 2.24.1 (running Guile 2.2)"
        const std::string& text = result.standard_output;
        const std::size_t start = text.find(NAME);
        if (start != std::string::npos) {
            // Skips the name and the one space after it. In the sample above the name starts at 0
            // and is 12 long, so the version starts at 13 and ends before the space at 19:
            // "2.24.1". With no space or line end after it, substr takes the rest of the text.
            const std::size_t from = start + NAME.size() + 1;
            const std::size_t end = text.find_first_of(" \n", from);
            return entry(NAME, text.substr(from, end - from), LICENCE);
        }
    } catch (const ProcessError&) {
    }
    return entry(NAME, missing, LICENCE);
}

// Describes the SoundFont that the setting resolves to, with its full path in brackets where other
// entries have a version. The licence is chosen by the title stored inside the file, so a renamed
// file is still recognised.
std::string soundfont_entry(std::string_view language, std::string_view setting) {
    const std::filesystem::path path = resolve_soundfont_path(setting);
    // This test has to come before canonical below, which throws for a path that does not exist.
    if (!std::filesystem::exists(path)) {
        return entry(words(language, "SoundFont", "SoundFont"),
                     words(language, "(nenalezen)", "(not found)"), "—");
    }
    const std::string name = soundfont_title(path_to_utf8(path));
    const std::string file = path_to_utf8(std::filesystem::canonical(path));
    std::string licence = words(language, "licence podle souboru", "licence as given in the file");
    // An empty title matches neither name, so such a file keeps the general wording even when its
    // file name, which is then shown instead, contains one of them.
    if (name.find("MuseScore_General") != std::string::npos) {
        licence = "MIT License";
    } else if (name.find("TimGM6mb") != std::string::npos) {
        licence = "GPL-2.0-only";
    }
    return entry("SoundFont " + (name.empty() ? path_to_utf8(path.filename()) : name), "(" + file + ")",
                 licence);
}

// The order here is the order on screen, as about_text does not sort. Versions taken from macros
// (GCC, pugixml, simdjson, nlohmann/json, libspeechd) are fixed when the program is built, while
// those returned by functions come from the library loaded at run time.
std::vector<std::string> platform_entries(std::string_view language,
                                          std::string_view soundfont_setting) {
    std::vector<std::string> entries = {
        entry("GNU C++ Library (GCC)",
              std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
                  std::to_string(__GNUC_PATCHLEVEL__),
              "GPL-3.0-or-later with the GCC Runtime Library Exception"),
        entry("wxWidgets", wx_version(), "wxWindows Library Licence 3.1"),
#ifdef __WXGTK__
        entry("GTK",
              std::to_string(gtk_get_major_version()) + "." +
                  std::to_string(gtk_get_minor_version()) + "." +
                  std::to_string(gtk_get_micro_version()),
              "LGPL-2.1-or-later"),
#endif
        entry("FluidSynth", fluid_version_str(), "LGPL-2.1-or-later"),
        soundfont_entry(language, soundfont_setting),
        entry("LAME", get_lame_version(), "LGPL-2.0-or-later"),
        lilypond_entry(language),
        entry(LUA_RELEASE, "", "MIT License"),
        entry("pugixml", pugixml_version(), "MIT License"),
        entry("libzip", zip_libzip_version(), "BSD-3-Clause"),
        entry("simdjson", BREVINO_SIMDJSON_VERSION, "Apache-2.0"),
        entry("nlohmann/json", BREVINO_JSON_VERSION, "MIT License"),
        entry("utf8proc", utf8proc_version(), "MIT License"),
        entry("speech-dispatcher (libspeechd)",
              std::to_string(LIBSPEECHD_MAJOR_VERSION) + "." +
                  std::to_string(LIBSPEECHD_MINOR_VERSION) + "." +
                  std::to_string(LIBSPEECHD_MICRO_VERSION),
              "LGPL-2.1-or-later"),
    };
    return entries;
}

#else

// What the Windows package ships beside the program.
std::vector<std::string> platform_entries(std::string_view, std::string_view) {
    // Both arguments are ignored, so nothing is looked up on disk and the lines are the same in
    // both languages. The plain strings bypass entry() and must therefore carry the " — "
    // separator themselves, and their versions have to be changed by hand whenever the package
    // changes.
    return {
        entry("Microsoft Visual C++ Runtime", "", "Microsoft Visual C++ Redistributable licence"),
        entry("wxWidgets", wx_version(), "wxWindows Library Licence 3.1"),
        entry("Inno Setup", "", "Inno Setup License"),
        "FluidSynth 2.5.7 — LGPL-2.1-or-later",
        "SDL 3.2.10 — zlib License",
        "libsndfile 1.2.2 — LGPL-2.1-or-later",
        "MuseScore General 0.2 — MIT License",
        "GeneralUser GS 2.0.3 — free redistribution under its included terms",
        entry("LAME", get_lame_version(), "LGPL-2.0-or-later"),
        "FFmpeg 7.1 essentials with libmp3lame — GPL-3.0-or-later",
        "GNU LilyPond 2.26.0 — GPL-3.0-or-later",
        "NVDA Controller Client — LGPL-2.1-or-later",
        "Microsoft WebView runtime — system print-preview component",
        entry(LUA_RELEASE, "", "MIT License"),
        entry("pugixml", pugixml_version(), "MIT License"),
        entry("libzip", zip_libzip_version(), "BSD-3-Clause"),
        entry("simdjson", BREVINO_SIMDJSON_VERSION, "Apache-2.0"),
        entry("nlohmann/json", BREVINO_JSON_VERSION, "MIT License"),
        entry("utf8proc", utf8proc_version(), "MIT License"),
        "LilyPond runtime: Guile 2.2, Ghostscript 10, Pango 1.50, FreeType 2.13, Fontconfig 2.15, "
        "TeX Gyre and Emmentaler fonts — GPL-3.0-or-later, AGPL-3.0-or-later, LGPL-2.1-or-later, "
        "FreeType License, MIT License, GUST Font License and OFL-1.1",
    };
}

#endif

}  // namespace

// Searches only the first 4096 bytes for the tag instead of walking the file's chunks. A file that
// cannot be opened gives a count of 0, hence an empty view and an empty title.
std::string soundfont_title(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 4096> head{};
    file.read(head.data(), head.size());
    const std::string_view bytes(head.data(), static_cast<std::size_t>(file.gcount()));
    const std::size_t tag = bytes.find("INAM");
    // The tag takes four bytes and the length after it four more; a header cut off by the end of
    // the buffer counts as no title.
    if (tag == std::string_view::npos || tag + 8 > bytes.size()) {
        return {};
    }
    // The length is stored with its lowest byte first, so the loop runs from the last byte down:
    // 0C 00 00 00 gives 12. The cast to unsigned char keeps bytes of 0x80 and above from turning
    // negative and spoiling the higher bits.
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) {
        size = size << 8 | static_cast<unsigned char>(bytes[tag + 4 + static_cast<std::size_t>(i)]);
    }
    // substr stops at the end of the buffer, so a length larger than what was read yields a
    // shortened title and no read past the end. The title then ends at its first zero byte, or
    // runs to the end of the field if there is none.
    const std::string_view field = bytes.substr(tag + 8, size);
    return std::string(field.substr(0, field.find('\0')));
}

// Gives other files access to the platform builder, which is private to this one.
std::vector<std::string> third_party_entries(std::string_view language,
                                             std::string_view soundfont_setting) {
    return platform_entries(language, soundfont_setting);
}

// Works on its arguments alone, so passing ready-made entries gives a text that does not depend on
// the machine. Every entry becomes a bullet line of its own, and the closing sentence has no line
// break after it.
std::string about_text(std::string_view version, std::string_view language,
                       const std::vector<std::string>& entries) {
    const bool czech = language == "cs";
    std::string text = "Brevino " + std::string(version) + "\n";
    text += czech ? "Přístupný editor not ovládaný především klávesnicí.\n"
                  : "Accessible keyboard-first music notation editor.\n";
    text += "\n";
    text += czech ? "Software a data třetích stran:\n" : "Third-party software and data:\n";
    text += "\n";
    for (const std::string& line : entries) {
        text += "• " + line + "\n";
    }
    text += "\n";
    text += czech
                ? "Úplné texty licencí jsou distribuovány s aplikací a uvedeny v THIRD_PARTY.md."
                : "Full license texts are distributed with the application and in THIRD_PARTY.md.";
    return text;
}

// Uses the default SoundFont setting. Outside Windows this call may start lilypond and wait for
// it.
std::string about_text(std::string_view version, std::string_view language) {
    return about_text(version, language, third_party_entries(language));
}

}  // namespace brevino
