/*
 * Moves events between the score and a clipboard held in memory, and selects music by scope. Copy,
 * paste and select all first ask whether the typesetting source is being edited and, if so, hand
 * over to the window's text commands; otherwise they work through the editor. The controllers
 * share the one vector behind `music`, which is how a copy in one window can be pasted in another.
 */
#include "ui/controllers/clipboard_controller.h"

#include <tuple>
#include <utility>

#include "core/announcer/selection_span.h"
#include "ui/controllers/editor_change.h"

namespace brevino {

ClipboardController::ClipboardController(WindowContext& context, Feedback& feedback,
                                         ClipboardWindow window)
    : context_(context), feedback_(feedback), window_(std::move(window)) {}

void ClipboardController::register_commands(CommandRegistry& registry) {
    registry.add({MenuCommand::COPY, "copy", DocumentNeed::NEEDS, KeyStage::DOCUMENT,
                  [this](const CommandCall&) { copy(); }});
    registry.add({MenuCommand::PASTE, "paste", DocumentNeed::NEEDS, KeyStage::DOCUMENT,
                  [this](const CommandCall&) { paste(); }});
    for (const auto& [menu, action, scope] :
         {std::tuple{MenuCommand::SELECT_ALL, "select_all", SelectionScope::ALL},
          std::tuple{MenuCommand::SELECT_VOICE, "select_voice", SelectionScope::VOICE},
          std::tuple{MenuCommand::SELECT_STAFF, "select_staff", SelectionScope::STAFF}}) {
        // The init capture stores the scope by value; the loop's own names refer to a list that is
        // gone when the command runs.
        registry.add({menu, action, DocumentNeed::NEEDS, KeyStage::DOCUMENT,
                      [this, scope = scope](const CommandCall&) { select(scope); }});
    }
}

std::vector<Event>& ClipboardController::music() {
    // Created on the first call and kept until the program ends, so it outlives the window that
    // filled it.
    static std::vector<Event> events;
    return events;
}

void ClipboardController::copy() {
    if (window_.editing_source_text()) {
        return window_.copy_text();
    }
    const std::vector<Event> selected = context_.editor->selected_events();
    // Returns before the clipboard is touched: what was copied earlier can still be pasted.
    if (selected.empty()) {
        return feedback_.announce(context_.t("nothing_selected"));
    }
    // Events are values: the clipboard keeps its own copies, which later
    // edits of the score do not touch.
    music() = selected;
    // Other programs get the short names as plain text; the music itself
    // never leaves the program.
    std::string names;
    for (const Event& event : selected) {
        names += (names.empty() ? "" : " ") + window_.name(event);
    }
    window_.offer_text(names);
    feedback_.announce(
        context_.t("copied_objects", {{"count", static_cast<int>(selected.size())}}));
}

void ClipboardController::paste() {
    if (window_.editing_source_text()) {
        return window_.paste_text();
    }
    if (music().empty()) {
        return feedback_.announce(context_.t("nothing_selected"));
    }
    int pasted = 0;
    // The editor reports how many events it pasted. After a failed attempt, neither the finish nor
    // the count follows.
    if (!attempt_change(context_, feedback_,
                        [&] { pasted = context_.editor->paste_as_one_step(music()); })) {
        return;
    }
    finish_change(context_, feedback_);
    feedback_.announce(context_.t("pasted_objects", {{"count", pasted}}));
}

void ClipboardController::select(SelectionScope scope) {
    // Only select all has a counterpart for text; voice and staff select in the score even from
    // the source view.
    if (scope == SelectionScope::ALL && window_.editing_source_text()) {
        return window_.select_all_text();
    }
    Editor& editor = *context_.editor;
    const int count = scope == SelectionScope::ALL     ? editor.select_all()
                      : scope == SelectionScope::VOICE ? editor.select_voice()
                                                       : editor.select_staff();
    // Selecting is no edit, so the view is redrawn without the finish used after a change.
    feedback_.render();
    const std::string span = selection_span(editor, context_.t.language(), window_.name);
    feedback_.announce(context_.t("selected_objects", {{"count", count}}) +
                       (span.empty() ? "" : " " + span));
}

}  // namespace brevino
