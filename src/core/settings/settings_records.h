// The sub-records of the user settings: what announcements include, note
// preview and SoundFont, metronome, music-braille presentation and
// engraving. Fields are listed in storage order.
//
// Metronome and braille settings repair out-of-range values when they are
// constructed (silently); later assignments are not checked.
#pragma once

#include <string>

#include "core/settings/announcement_verbosity.h"

namespace brevino {

struct AnnouncementSettings {
    bool verbose_note_names = false;
    bool measure_and_position = true;
    bool object_number = true;
    bool voice_number = true;
    bool staff_and_instrument = true;
    bool key_signature = true;
    bool system_number = true;
    bool attached_graphics = true;
    bool articulations = true;
    bool ties_and_slurs = true;
    bool barlines = true;
    bool text_content = true;
    bool detailed_graphics = true;
    bool suppress_key_signature_accidentals = true;
    // How much a note says when it is entered and when it is reached by
    // moving, and in what order; short by default, since the whole context
    // after every jump keeps the user waiting for the next note.
    AnnouncementDetail entry_detail = AnnouncementDetail::SHORT;
    AnnouncementOrder entry_order = AnnouncementOrder::NOTE_FIRST;
    AnnouncementDetail navigation_detail = AnnouncementDetail::SHORT;
    AnnouncementOrder navigation_order = AnnouncementOrder::NOTE_FIRST;

    friend bool operator==(const AnnouncementSettings&, const AnnouncementSettings&) = default;
};

struct SoundSettings {
    bool play_on_insert = true;
    bool play_on_navigation = true;
    bool play_whole_chord = true;
    std::string soundfont;  // empty: the default SoundFont

    friend bool operator==(const SoundSettings&, const SoundSettings&) = default;
};

struct MetronomeSettingsFields {
    bool during_playback = false;
    bool accent_first_beat = true;
    bool count_in = false;
    int count_in_measures = 1;

    friend bool operator==(const MetronomeSettingsFields&,
                           const MetronomeSettingsFields&) = default;
};

struct MetronomeSettings : MetronomeSettingsFields {
    // Clamps count_in_measures to 1..16.
    explicit MetronomeSettings(MetronomeSettingsFields fields = {});
};

struct BrailleSettingsFields {
    std::string code = "international";  // "international", "czech", "german", "english"
    int cells_per_line = 40;             // the transcription clamps it to 10..80
    bool show_octave_signs = true;
    bool show_measure_numbers = true;
    std::string voice_separator = " ";  // placed between the voices of one staff
    bool unicode_display = true;
    int lines_per_page = 25;                  // BRF pages; the transcription clamps it to 5..100
    std::string chord_direction = "by_part";  // "by_part", "down", "up"
    // "bar_over_bar", "section_by_section" or "line_by_line"
    std::string keyboard_format = "bar_over_bar";
    bool show_clef_signs = false;

    friend bool operator==(const BrailleSettingsFields&, const BrailleSettingsFields&) = default;
};

struct BrailleSettings : BrailleSettingsFields {
    // Replaces a voice_separator of "ěé", or of those letters' UTF-8 bytes
    // read back as Windows-1250 text ("Ä›Ă©"), by a single space; older
    // settings files may hold that unusable separator.
    explicit BrailleSettings(BrailleSettingsFields fields = {});
};

struct PrintSettings {
    std::string paper_size = "a4";  // "a4", "a3", "letter"
    bool landscape = false;
    int staff_size = 20;  // points; the dialog offers 12..40
    bool page_numbers = true;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

}  // namespace brevino
