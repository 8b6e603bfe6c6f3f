/*
 * Builds one self-contained HTML page from a score: a heading, a section for each staff with its
 * measures as list items, and the braille transcription at the end. export_html creates a Page,
 * whose write method appends everything in reading order to a single string that the helpers
 * share. Measures become phrases in measure_text, which takes each event's wording from event_text
 * and through it from the ObjectAnnouncer. Text from the score is escaped at the point where it is
 * appended, so the helpers that return phrases return them unescaped.
 */
#include "output/html_export.h"

#include <string>

#include "core/announcer/announcer_texts.h"
#include "core/announcer/object_announcer.h"
#include "core/announcer/phrases.h"
#include "core/braille/score_braille.h"
#include "core/catalogues/instruments.h"
#include "core/model/clef_changes.h"
#include "output/html_text.h"

namespace brevino {
namespace {

// Appends every part to `out` in order.
template <class... Parts>
void append(std::string& out, const Parts&... parts) {
    (out.append(std::string_view(parts)), ...);
}

// The page's own words.
constexpr Wording UNTITLED{"Bez názvu", "Untitled"};
// The spaces at the edges of these wordings are part of them, since they are joined directly to
// names and numbers: "Staff " and "1" give "Staff 1".
constexpr Wording AUTHOR{"Autor: ", "Author: "};
constexpr Wording TEMPO{" dob za minutu", " beats per minute"};
constexpr Wording STAFF{"Osnova ", "Staff "};
constexpr Wording INSTRUMENT{"Nástroj ", "Instrument "};
constexpr Wording PERCUSSION{"Bicí nástroje", "Percussion"};
constexpr Wording TIME{"taktové označení ", "time signature "};
constexpr Wording VOICE{"Hlas ", "Voice "};
constexpr Wording MEASURE{"Takt ", "Measure "};
constexpr Wording EMPTY{"prázdný", "empty"};
constexpr Wording BRAILLE{"Braillský zápis", "Braille transcription"};
constexpr Wording CHORD{"akord ", "chord "};

// Goes into the page unescaped, because browsers do not resolve character references inside a
// style element. The pre-wrap rule keeps the spaces and line breaks of the braille while still
// letting long lines wrap.
constexpr std::string_view STYLE =
    "body{font-family:sans-serif;line-height:1.5;margin:1em auto;max-width:50em;padding:0 1em}"
    "pre.braille{font-size:1.5em;line-height:1.3;white-space:pre-wrap}";

// Keeps a reference to the score, which must outlive the page, and is good for one call of write,
// which gives its text away.
class Page {
  public:
    // czech_ must be declared before announcer_, because members are initialised in the order of
    // declaration and the announcer's language is read from it. A language other than "cs" gives
    // English.
    Page(const Score& score, std::string_view language)
        : score_(score), czech_(language == "cs"), announcer_(czech_ ? "cs" : "en") {}

    std::string write(const BrailleOptions& options) {
        head();
        append(out_, "<main>\n<h1>", html_escape(title()), "</h1>\n");
        if (!score_.subtitle.empty()) {
            append(out_, "<p>", html_escape(score_.subtitle), "</p>\n");
        }
        if (!score_.authors.empty()) {
            append(out_, "<p>", say(AUTHOR), html_escape(score_.authors), "</p>\n");
        }
        append(out_, "<p>Tempo: ", std::to_string(score_.tempo_bpm), say(TEMPO), "</p>\n");
        for (std::size_t index = 0; index < score_.staves.size(); ++index) {
            staff(index);
        }
        // The parser drops one line feed right after <pre>, so the braille
        // keeps its first line even if that is empty.
        append(out_, "<h2>", say(BRAILLE),
               "</h2>\n<pre class=\"braille\" role=\"region\" aria-label=\"", say(BRAILLE),
               "\" tabindex=\"0\">\n", html_escape(score_to_braille(score_, options)),
               "</pre>\n</main>\n</body>\n</html>\n");
        // The text is a member, which a plain return would copy; the explicit move avoids that and
        // leaves the page without its content.
        return std::move(out_);
    }

  private:
    std::string_view say(const Wording& wording) const { return wording.in(czech_); }

    std::string title() const {
        return score_.title.empty() ? std::string(say(UNTITLED)) : score_.title;
    }

    void head() {
        append(out_, "<!DOCTYPE html>\n<html lang=\"", czech_ ? "cs" : "en",
               "\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>",
               html_escape(title()), "</title>\n<style>", STYLE, "</style>\n</head>\n<body>\n");
    }

    // The sign picks the wording and the count is always positive: -3 asks for key_flats with a
    // count of 3, 2 for key_sharps with a count of 2, and 0 has a text of its own.
    std::string key_phrase(int fifths) const {
        if (fifths == 0) {
            return announcer_text("key_none", czech_);
        }
        return announcer_text(fifths > 0 ? "key_sharps" : "key_flats", czech_,
                              {{"count", std::to_string(fifths > 0 ? fifths : -fifths)}});
    }

    static std::string time_signature(const Measure& measure) {
        return measure.numerator_text() + "/" + std::to_string(measure.denominator);
    }

    void staff(std::size_t index) {
        const Staff& staff = score_.staves[index];
        // The number in the heading is the position in the score, counted from 1, and not
        // staff.number.
        append(out_, "<h2>", say(STAFF), std::to_string(index + 1));
        if (!staff.name.empty()) {
            append(out_, ": ", html_escape(staff.name));
        }
        out_ += "</h2>\n";
        Phrases facts;
        facts.add(
            staff.percussion
                ? std::string(say(PERCUSSION))
                : std::string(say(INSTRUMENT)) +
                      std::string(
                          instrument_by_program(staff.midi_program).name(czech_ ? "cs" : "en")));
        facts.add(clef_name(staff.clef, czech_));
        facts.add(key_phrase(staff.key_signature));
        // The opening time signature is read from the first measure of the first voice. A staff
        // without voices, or whose first voice has no measures, simply gets no such fact.
        if (!staff.voices.empty() && !staff.voices[0].measures.empty()) {
            facts.add(std::string(say(TIME)) + time_signature(staff.voices[0].measures[0]));
        }
        // The facts are escaped once, after joining. Escaping them on the way in as well would
        // show entities such as "&amp;amp;" to the reader.
        append(out_, "<p>", html_escape(facts.joined()), "</p>\n");
        // Pitches are shifted only for a score in concert pitch, by the staff's own transposition;
        // otherwise the value is 0 and they are named as stored.
        const int semitones = score_.concert_pitch ? staff.transposition : 0;
        for (const Voice& voice : staff.voices) {
            // A single voice gets no heading of its own, as its list directly follows the staff's
            // line.
            if (staff.voices.size() > 1) {
                append(out_, "<h3>", say(VOICE), std::to_string(voice.number), "</h3>\n");
            }
            out_ += "<ul>\n";
            for (std::size_t at = 0; at < voice.measures.size(); ++at) {
                append(out_, "<li>",
                       html_escape(measure_text(voice, voice.measures[at], at == 0, semitones)),
                       "</li>\n");
            }
            out_ += "</ul>\n";
        }
    }

    // "Takt 2: akord 4c4 4e4 (ligatura), 4d4 (f), koncová taktová čára": what
    // changes at the start of the measure (the first measure's facts are in
    // the staff's line), each event with what is attached to it, and a
    // special barline at its end.
    std::string measure_text(const Voice& voice, const Measure& measure, bool first,
                             int semitones) const {
        Phrases phrases;
        // The clef, key and time signature of the first measure are already in the staff's
        // paragraph, so repeating them here would have them read twice.
        if (!first) {
            if (measure.clef_change) {
                phrases.add(clef_name(*measure.clef_change, czech_));
            }
            if (measure.key_signature_change) {
                phrases.add(key_phrase(*measure.key_signature_change));
            }
            if (measure.time_signature_explicit) {
                phrases.add(std::string(say(TIME)) + time_signature(measure));
            }
        }
        if (measure.events.empty()) {
            phrases.add(say(EMPTY));
        }
        for (const Event& event : measure.events) {
            // Added before the event, so that the clef is read before the note or rest it applies
            // to.
            if (const std::optional<std::string>& clef = clef_before(event)) {
                phrases.add(clef_name(*clef, czech_));
            }
            phrases.add(event_text(voice, event, semitones));
        }
        // An ordinary barline is not mentioned; another kind comes last, after the events.
        if (measure.end_barline != "normal") {
            phrases.add(barline_name(measure.end_barline, czech_));
        }
        return std::string(say(MEASURE)) + std::to_string(measure.number) + ": " + phrases.joined();
    }

    // The event's short name, a chord's marked as one, and its attachments.
    std::string event_text(const Voice& voice, const Event& event, int semitones) const {
        // Only the name is taken from the shifted copy. The marks below are read from the score's
        // own note, passed together with its voice.
        std::string text = announcer_._event_name(sounding(event, semitones));
        const Note* note = event.as_note();
        if (note == nullptr) {
            return text;
        }
        if (note->pitches.size() > 1) {
            text = std::string(say(CHORD)) + text;
        }
        const std::string marks = announcer_._note_marks(*note, voice);
        // The brackets appear only when there are marks, so a plain note does not end in "()".
        return marks.empty() ? text : text + " (" + marks + ")";
    }

    static Event sounding(const Event& event, int semitones) {
        const Note* note = event.as_note();
        // Rests have no pitches to move, and a shift of 0 changes nothing, so both come back as
        // plain copies.
        if (semitones == 0 || note == nullptr) {
            return event;
        }
        // Works on a copy, since the score is only read during an export. The new event is built
        // from the shifted note, which keeps the note's other fields.
        Note moved = *note;
        for (Pitch& pitch : moved.pitches) {
            pitch = transpose_pitch(pitch, semitones);
        }
        return Event(std::move(moved));
    }

    const Score& score_;
    bool czech_;
    ObjectAnnouncer announcer_;
    std::string out_;
};

}  // namespace

std::string export_html(const Score& score, const BrailleOptions& options,
                        std::string_view language) {
    // The page is a temporary that lasts until the end of this statement; the returned string owns
    // its text and does not depend on it.
    return Page(score, language).write(options);
}

}  // namespace brevino
