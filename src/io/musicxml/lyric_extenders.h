// Where the extender lines of a voice's lyrics run. The model marks only the
// syllable a line starts from; MusicXML also names the notes under the line
// ("continue") and the last of them ("stop"), and readers that see no stop
// draw no line.
#pragma once

#include <vector>

#include "core/model/voice.h"

namespace brevino::musicxml_detail {

// An extender line of lyric line `line` (0 for the first verse) passing
// over a note, or ending with it.
struct ExtenderMark {
    int line = 0;
    bool stop = false;

    friend bool operator==(const ExtenderMark&, const ExtenderMark&) = default;
};

// For each measure of a voice and each of its events, the extender lines
// under that event, by line.
using VoiceExtenders = std::vector<std::vector<std::vector<ExtenderMark>>>;

// The extender lines of `voice`. A line runs from its syllable over the
// following notes that have no syllable in that line and ends before the
// next syllable of the line, a rest, or the end of the voice; grace notes
// stand outside it. A syllable followed at once by another gets no marks.
VoiceExtenders lyric_extenders(const Voice& voice);

}  // namespace brevino::musicxml_detail
