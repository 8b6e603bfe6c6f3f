#include <exception>
#include <numeric>
#include <utility>

#include "core/editor/editor.h"
#include "core/editor/history_size.h"

namespace brevino {
namespace {

// Makes every step below the top of `steps` compact, each against the step
// above it while that one is still whole (so from the lowest whole one up).
template <class Steps>
void compact_below_top(Steps& steps) {
    if (steps.size() < 2) {
        return;
    }
    std::size_t first = steps.size() - 1;
    while (first > 0 && !steps[first - 1].compact) {
        --first;
    }
    for (std::size_t i = first; i + 1 < steps.size(); ++i) {
        steps[i].patch = compact_step(steps[i].score, steps[i + 1].score);
        steps[i].bytes = patch_bytes(steps[i].patch);
        steps[i].compact = true;
    }
}

// Makes the top of `steps` whole again from `newer`, the step it was made
// compact against.
template <class Steps>
void expand_top(Steps& steps, const Score& newer) {
    if (steps.empty() || !steps.back().compact) {
        return;
    }
    auto& top = steps.back();
    expand_step(top.score, top.patch, newer);
    top.patch = {};
    top.compact = false;
    top.bytes = bytes_apart(top.score, newer);
}

}  // namespace

void Editor::_checkpoint() {
    undo_.push_back(Snapshot{score_, cursor_});
    redo_.clear();
    // Every edit starts here, and an edited score no longer matches the
    // braille text it was read from: braille exports must transcribe the
    // music afresh. Undo brings the text back with the score it describes.
    score_.braille_source_everest.clear();
    score_.braille_source_format.clear();
}

void Editor::as_one_step(const std::function<void()>& operations) {
    const Transaction transaction(*this);
    const std::size_t depth = undo_.size();
    operations();
    // The first step holds the score as it was before all of them.
    if (undo_.size() > depth + 1) {
        undo_.erase(undo_.begin() + static_cast<std::ptrdiff_t>(depth) + 1, undo_.end());
    }
}

bool Editor::undo() {
    if (undo_.empty()) {
        return false;
    }
    redo_.push_back(Snapshot{std::move(score_), cursor_, undo_.back().bytes});
    score_ = std::move(undo_.back().score);
    cursor_ = undo_.back().cursor;
    undo_.pop_back();
    expand_top(undo_, score_);
    compact_below_top(redo_);
    input_.pending_slur_note_id.reset();
    clear_selection();
    return true;
}

bool Editor::redo() {
    if (redo_.empty()) {
        return false;
    }
    undo_.push_back(Snapshot{std::move(score_), cursor_, redo_.back().bytes});
    score_ = std::move(redo_.back().score);
    cursor_ = redo_.back().cursor;
    redo_.pop_back();
    expand_top(redo_, score_);
    compact_below_top(undo_);
    input_.pending_slur_note_id.reset();
    clear_selection();
    return true;
}

std::size_t Editor::history_bytes() const {
    const auto add = [](std::size_t sum, const Snapshot& step) { return sum + step.bytes; };
    return std::accumulate(redo_.begin(), redo_.end(),
                           std::accumulate(undo_.begin(), undo_.end(), std::size_t{0}, add), add);
}

bool Editor::take_history_budget_notice() {
    const bool notice = history_budget_notice_;
    history_budget_notice_ = false;
    return notice;
}

void Editor::_keep_history_within_budget() {
    // The newest step holds what the last operation replaced; comparing by
    // identity costs in proportion to that change.
    compact_below_top(undo_);
    undo_.back().bytes = bytes_apart(undo_.back().score, score_);
    std::size_t bytes = history_bytes();
    bool dropped = false;
    while (bytes > history_budget_ && undo_.size() > 1) {
        bytes -= undo_.front().bytes;
        undo_.pop_front();
        dropped = true;
    }
    if (dropped && !history_budget_reached_) {
        history_budget_reached_ = true;
        history_budget_notice_ = true;
    }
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
    ++editor.open_transactions_;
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
    const bool stepped = !failed && editor_.undo_.size() != undo_depth_;
    if (!stepped) {
        editor_.redo_ = std::move(redo_);
    }
    // Only the outermost transaction trims the history: inner ones count
    // steps by the depth they saw when they began.
    if (--editor_.open_transactions_ == 0 && stepped) {
        editor_._keep_history_within_budget();
    }
}

}  // namespace brevino
