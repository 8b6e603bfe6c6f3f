#include <exception>
#include <utility>

#include "core/editor/editor.h"

namespace brevino {

void Editor::_checkpoint() {
    undo_.push_back(Snapshot{score_, cursor_});
    redo_.clear();
    // Every edit starts here, and an edited score no longer matches the
    // braille text it was read from: braille exports must transcribe the
    // music afresh. Undo brings the text back with the score it describes.
    score_.braille_source_everest.clear();
    score_.braille_source_format.clear();
}

bool Editor::undo() {
    if (undo_.empty()) {
        return false;
    }
    redo_.push_back(Snapshot{std::move(score_), cursor_});
    score_ = std::move(undo_.back().score);
    cursor_ = undo_.back().cursor;
    undo_.pop_back();
    input_.pending_slur_note_id.reset();
    clear_selection();
    return true;
}

bool Editor::redo() {
    if (redo_.empty()) {
        return false;
    }
    undo_.push_back(Snapshot{std::move(score_), cursor_});
    score_ = std::move(redo_.back().score);
    cursor_ = redo_.back().cursor;
    redo_.pop_back();
    input_.pending_slur_note_id.reset();
    clear_selection();
    return true;
}

// The redo stack is set aside rather than copied: a successful operation that
// took a checkpoint has emptied it anyway, any other outcome gets it back.
Editor::Transaction::Transaction(Editor& editor)
    : editor_(editor),
      score_(editor.score_),
      cursor_(editor.cursor_),
      input_(editor.input_),
      undo_depth_(editor.undo_.size()),
      redo_(std::move(editor.redo_)),
      exceptions_(std::uncaught_exceptions()) {
    editor.redo_.clear();
}

Editor::Transaction::~Transaction() {
    const bool failed = std::uncaught_exceptions() > exceptions_;
    if (failed) {
        editor_.score_ = std::move(score_);
        editor_.cursor_ = std::move(cursor_);
        editor_.input_ = std::move(input_);
        editor_.undo_.erase(editor_.undo_.begin() + static_cast<std::ptrdiff_t>(undo_depth_),
                            editor_.undo_.end());
    }
    if (failed || editor_.undo_.size() == undo_depth_) {
        editor_.redo_ = std::move(redo_);
    }
}

}  // namespace brevino
