// Everything the window saves, exports and typesets, gathered in one header:
// the native and MusicXML writers, braille text, LilyPond source and
// typesetting, part files, the HTML page, and MIDI and audio. Each operation
// is declared, with its contract, in the header included for it; failures
// are the kinds those headers name (LilyPondError, AudioExportError, a
// file-system error or a value error), whose text a caller shows unchanged.
#pragma once

#include "io/braille_text/braille_export.h"  // score_to_everest, score_to_alva
#include "io/musicxml/musicxml_writer.h"     // save_musicxml
#include "io/native/native_format.h"         // save_score
#include "output/audio_export_error.h"       // AudioExportError
#include "output/html_export.h"              // export_html
#include "output/lilypond_export.h"          // export_lilypond
#include "output/lilypond_render.h"          // render_lilypond, lilypond_pages, LilyPondError
#include "output/metronome_options.h"        // MetronomeOptions, metronome_options
#include "output/midi_export.h"              // export_midi, soundfont_name
#include "output/mp3_export.h"               // export_mp3
#include "output/musicxml_parts.h"           // export_musicxml_parts
#include "output/performance_parts.h"        // export_performance_parts
#include "output/staff_part_score.h"         // staff_part_score
