// Score-wide settings the window changes directly: concert pitch, tempo,
// the records the score dialogs edit, and the braille text a score was read
// from.
#include "core/editor/editor.h"

namespace brevino {

bool Editor::toggle_concert_pitch() {
    Transaction transaction(*this);
    _checkpoint();
    score_.concert_pitch = !score_.concert_pitch;
    return score_.concert_pitch;
}

void Editor::set_tempo(int bpm) {
    Transaction transaction(*this);
    _checkpoint();
    score_.tempo_bpm = bpm;
}

void Editor::change_score(const std::function<void(Score&)>& change) {
    Transaction transaction(*this);
    _checkpoint();
    change(score_);
}

void Editor::forget_braille_source() {
    score_.braille_source_everest.clear();
    score_.braille_source_format.clear();
}

}  // namespace brevino
