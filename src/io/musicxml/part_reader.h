// Reading one MusicXML "part" into one staff: measures in order, voices by
// their voice identifiers, and the attribute state (time, key, clef,
// divisions, voltas, tablature) carried from measure to measure.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/model/staff.h"
#include "io/import_message.h"
#include "io/musicxml/note_reader.h"
#include "io/musicxml/part_list.h"
#include "io/musicxml/placed_directions.h"
#include "io/musicxml/voice_table.h"
#include "io/musicxml/voice_timeline.h"

namespace brevino {

// More staves than any instrument uses; beyond them a part's staves are
// read as its last one would be by a single-staff reading.
constexpr int MAX_PART_STAVES = 16;

// The events of each voice in the measure being read.
using MeasureEvents = VoiceTable<std::vector<Event>>;

class PartReader {
  public:
    // `tempo` is shared by every part of the document: the last tempo read
    // wins. Approximations are added to `warnings`, each once.
    PartReader(const PartInfo& info, std::optional<long long>& tempo,
               std::vector<ImportMessage>& warnings);

    // Reads the part's measures and returns the staff numbered `number`.
    // Throws MusicXMLError naming the staff and measure for a note without a
    // usable pitch or a pitch the model refuses. In a part of several
    // staves, `part_staff` (from 1) chooses the staff read: only its notes,
    // directions and clefs are taken; 0 takes everything.
    Staff read(const pugi::xml_node& part, int number, int part_staff = 0);

    // The number of staves the attributes of the part read give (the most
    // any of them gives, at least 1, at most MAX_PART_STAVES).
    int staves() const { return staves_; }

  private:
    // The children of an "attributes" element that the reader uses, found
    // in one walk: for key, time and clef the one meant for the staff read
    // (the first numbered for it, else the first numbered for none).
    struct AttributeParts {
        pugi::xml_node divisions, staves, key, time, clef, staff_details;
        std::vector<pugi::xml_node> transposes{};
    };

    // One child element of a measure with its local name, and for an
    // "attributes" element, the clef it gives the staff read.
    struct Child {
        pugi::xml_node node;
        std::string_view name;
        pugi::xml_node clef{};
    };

    void _read_measure(const pugi::xml_node& measure, int position);
    void _read_voltas(const std::vector<pugi::xml_node>& barlines);
    AttributeParts _attribute_parts(const pugi::xml_node& attributes) const;
    void _read_attributes(const AttributeParts& attributes, int position, Measure& values);
    void _read_tempo(const std::vector<pugi::xml_node>& sounds);
    void _read_content(int position, MeasureEvents& events);
    // Reads one note element into `voice`; a rest that is not `printed`
    // becomes a hidden rest.
    void _read_note(const NoteParts& parts, std::string_view voice, bool printed, int position,
                    VoiceTimeline& timeline, MeasureEvents& events);
    // Whether an element naming a staff (a note, direction or harmony)
    // belongs to the staff read; one naming none belongs to the first.
    bool _on_this_staff(const pugi::xml_node& staff) const;
    void _note_percussion_sound(const NoteElement& element);
    // A clef of the staff read, from any "attributes" of the measure: it
    // waits for the staff's next event, before which it takes effect.
    void _read_clef(const pugi::xml_node& clef);
    // Puts a waiting clef before `list[index]`, or at the measure's start
    // when that is the voice's first event.
    void _place_clef(std::vector<Event>& list, std::size_t index);
    // The length a "duration" element gives, in whole notes (0 without one).
    Fraction _length_of(const pugi::xml_node& duration) const;
    void _warn(ImportMessage message, int position);
    void _append_measures(int position, Measure values, MeasureEvents& events);

    const PartInfo& info_;
    std::optional<long long>& tempo_;
    std::vector<ImportMessage>& warnings_;
    int number_ = 1;
    int part_staff_ = 0;
    int staves_ = 1;
    int numerator_ = 4;
    int denominator_ = 4;
    std::vector<int> numerator_groups_{};
    std::string time_symbol_{};  // "common", "cut" or ""
    int key_ = 0;
    std::string clef_ = "treble";
    int divisions_ = 1;
    std::vector<int> voltas_{};
    int staff_key_ = 0;
    std::string staff_clef_ = "treble";
    int transposition_ = 0;
    std::string notation_style_ = "standard";
    std::vector<int> tuning_ = {40, 45, 50, 55, 59, 64};
    PercussionMap percussion_map_{};
    // The number of measures of the part read.
    std::size_t measure_count_ = 0;
    // The measures of each voice, the voices in the order they were met.
    VoiceTable<std::vector<Measure>> measures_{};
    // The stem directions each voice's notes give (STEM_UP, STEM_DOWN).
    VoiceTable<unsigned> stems_{};
    // The child elements of the measure being read, gathered in the one
    // walk over them (kept to reuse their storage).
    std::vector<Child> children_{};
    // Its barlines, and its children other than notes.
    std::vector<pugi::xml_node> barlines_{};
    std::vector<pugi::xml_node> outside_notes_{};
    // How many of them are notes.
    std::size_t notes_in_measure_ = 0;
    // A clef read but not yet placed before an event (and whether it came
    // before every event of the staff in the measure), and the clef change
    // at the start of the measure being read.
    std::optional<std::string> pending_clef_{};
    bool pending_at_start_ = false;
    std::optional<std::string> measure_clef_{};
    // The measure's directions and chord symbols (kept to reuse storage).
    PlacedDirections placed_{};
    // Whether a note of the staff was written without pitch ("unpitched").
    bool unpitched_read_ = false;
    // Whether the measure being read is marked implicit (a pickup).
    bool implicit_ = false;
    // Whether the measure being read has shown an event of the staff yet.
    bool staff_event_read_ = false;
};

}  // namespace brevino
