// The English help topics: the same ground as the Czech ones, more briefly.
// Shortcuts of configurable commands are placeholders, so the help names
// the keys the user has set.
#include "ui/help/help_texts.h"

namespace brevino {

// Holds the shorter English help, which `help_topics` picks only for the language "en" and fills
// in the same way as the Czech table. The two tables do not pair up by index: the second topic is
// the consoles here but the wizard in Czech, so a position in one says nothing about the other.
// Only bodies are filled, so a placeholder in a title would be shown with its braces. The last
// body is a single placeholder, and its whole text is generated from the user's shortcuts. Leaving
// out an entry without lowering the size would still compile and give an empty topic at the end.
const std::array<HelpText, 12> ENGLISH_HELP_TEXTS = {{
    {"Getting started",
     "Brevino is a keyboard-first music notation editor for blind and partially sighted "
     "musicians. Every command has a key; every result is spoken and shown in the message "
     "field.\n"
     "\n"
     "No score is open at start: {new_blank} creates a blank score, {new_wizard} a score "
     "through the wizard with an ensemble template, {open} opens a file.\n"
     "\n"
     "Digits {duration_1} to {duration_9} choose the note value ({duration_5} is a quarter), "
     "the letters C D E F G A H enter notes (H is B), {rest} enters a rest and {dot} toggles "
     "the dot. Hold left Shift for the octave below, right Shift for the octave above; "
     "{octave_down} and {octave_up} move the base octave. {chord_mode} toggles chord mode. "
     "{undo} undoes, {redo} redoes."},
    {"Consoles and navigation",
     "{focus_console} shows the notation console, {braille_view} the braille transcription "
     "(type notes as six-key chords with S D F J K L), {lilypond_view} the typesetting source, "
     "{print_view} the print view; {toggle_panes} moves between the console and the message "
     "field.\n"
     "\n"
     "{move_left} and {move_right} walk object by object, {voice_previous} and {voice_next} "
     "change the voice, {staff_previous} and {staff_next} the staff. Home and End go to the "
     "start and end of the measure, Ctrl+Home and Ctrl+End to the start and end of the score, "
     "Ctrl+Left and Ctrl+Right by measures; {go_to_measure} goes to the measure of the number "
     "typed (numbered as announced, a pickup being measure 1). Shift+Left and Shift+Right select by object, "
     "Ctrl+Shift+Left and Ctrl+Shift+Right by measure; with Alt added, across all staves. "
     "{select_voice} selects the voice, {select_staff} the staff, {select_all} everything."},
    {"Printing",
     "{print_score} typesets the score with LilyPond to PDF and writes a MIDI file of the same "
     "name beside it. {print_parts} prints the part of one staff. Settings, Print engraving holds "
     "the "
     "paper size and the engraving options. The system print dialog shows a local preview "
     "page because it prints the pages of the print view ({print_view})."},
    {"Accidentals, review and parts",
     "Keypad + and - give a sharp or flat for the next note (twice quickly: double), * a "
     "natural; or use {accidental_sharp}, {accidental_flat}, {accidental_natural}, "
     "{accidental_double_sharp} and {accidental_double_flat}.\n"
     "\n"
     "The score review ({score_review}) lists unfilled and overfull measures, open ties and "
     "slurs, unfinished tuplets, jumps without their markers and a missing title; choose a "
     "finding to go there.\n"
     "\n"
     "Staff parts: {export_parts} (MusicXML), {export_staff_midi}, {export_staff_mp3}, written as "
     "score-staff1 and so on; voice parts: {export_voice_midi}, {export_voice_mp3}, written as "
     "score-staff1-voice1."},
    {"Tuplets, pickup, instruments and playback map",
     "{tuplet_triplet}, {tuplet_quintuplet} and {tuplet_septuplet} start triplets, quintuplets "
     "and septuplets; {tuplet_off} ends tuplet entry. {pickup} sets a pickup measure.\n"
     "\n"
     "A staff's sounding transposition is set in its staff settings; {concert_pitch} switches "
     "concert pitch. A percussion staff plays through its map, one line per sound such as "
     "c4=36; {staff_notation} chooses standard notation, tablature or both, with the string "
     "tuning. {linked_parts} edits the linked parts, {mixer} the volume, pan, mute and solo of "
     "each staff."},
    {"Multi-measure voltas and fermatas",
     "Voltas are entered measure by measure with {volta}: give 1 for each measure of the first "
     "ending and 2 for the second; 1,2 means both passes. {navigation} adds Segno, Coda, Fine and "
     "the D.C. and D.S. jumps, which playback follows.\n"
     "\n"
     "A fermata and the other marks above a note are added and removed from Insert, Special "
     "symbols; the cursor visits them as attachments and {delete_forward} deletes the one it "
     "stands on."},
    {"Melodic ornaments",
     "Choose an ornament from Insert, Melodic ornaments, or with {insert_ornament} from a list "
     "that describes each one: trill, mordents, turn, appoggiatura and others. Playback sounds "
     "them: a trill alternates with the upper neighbour, a mordent adds a quick neighbour note, "
     "a turn circles the note."},
    {"FluidSynth and playback focus",
     "Playback goes through the FluidSynth synthesizer with the SoundFont chosen in "
     "Settings, FluidSynth; it loads in the background when a window opens.\n"
     "\n"
     "{play_all} plays from the cursor, {play_staff} the focused staff, {play_voice} the focused "
     "voice, {play_measure} the current measure and {play_arpeggio} the position as an "
     "arpeggio. Escape pauses; the same command resumes where it stopped, pressed twice quickly "
     "it starts again from the cursor. {playback_tempo} sets the tempo, {metronome} the "
     "metronome and count-in."},
    {"Windows and backups",
     "Each score has its own window; Ctrl+Tab and Ctrl+Shift+Tab or the Window menu move "
     "between them. {close} closes the score, Alt+F4 the window.\n"
     "\n"
     "Every minute the open score is backed up: a saved score beside its file (song.brv.json.bak "
     "beside song.brv.json), any other in the backups folder:\n"
     "{backups_folder}"},
    {"Diagnostic mode",
     "With diagnostic mode on (Settings menu), every announcement and every reading, entry and "
     "deletion key adds one line to the diagnostic log:\n"
     "{diagnostic_log}\n"
     "\n"
     "Each line holds the time, the action, its result, the cursor and its measure. Send this "
     "file when something was announced wrongly."},
    {"Scripts and API 2.0",
     "User scripts are Lua files (*.lua) in the scripts folder:\n"
     "{scripts_folder}\n"
     "\n"
     "{user_scripts} offers them, {repeat_script} runs the last one again; Escape stops a running "
     "script, and a failed script leaves the score as it was. Examples live in the program's "
     "assets/scripts folder.\n"
     "\n"
     "API 2.0: editor (every editor operation as a method, such as editor:insert_pitch(\"c\", 0), "
     "and editor:score(), editor:cursor(), editor:input()), announcer (the spoken descriptions), "
     "announce(text), and brevino (version, api_version, language, review(), braille(), "
     "measure_order(), playback_events(), load(path), save(path))."},
    {"Main shortcuts", "{shortcut_list}"},
}};

}  // namespace brevino
