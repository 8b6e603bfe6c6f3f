// Shows one of the program's dialogs on its own, as the window would, so
// that the accessibility checks can meet dialogs that no window command
// opens yet, or that need a score, and the preference dialogs over default
// settings. Usage: dialog_viewer about|voice|staff|new-score|announcements|
// shortcuts|keyboard|sound|braille|metronome|print|score-properties|
// staff-notation|mixer|linked-parts|part-export|review|text-prompt|
// choice-prompt|ticks-prompt [cs|en]
// Prints the dialog's result code when it ends.
#include <wx/app.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/review/review.h"
#include "core/settings/app_settings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/announcement_settings_dialog.h"
#include "ui/dialogs/braille_settings_dialog.h"
#include "ui/dialogs/choice_dialog.h"
#include "ui/dialogs/keyboard_settings_dialog.h"
#include "ui/dialogs/linked_parts_dialog.h"
#include "ui/dialogs/metronome_dialog.h"
#include "ui/dialogs/mixer_dialog.h"
#include "ui/dialogs/new_score_dialog.h"
#include "ui/dialogs/part_export_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/score_properties_dialog.h"
#include "ui/dialogs/shortcut_settings_dialog.h"
#include "ui/dialogs/sound_settings_dialog.h"
#include "ui/dialogs/staff_notation_dialog.h"
#include "ui/dialogs/staff_setup_dialog.h"
#include "ui/dialogs/text_entry_dialog.h"
#include "ui/dialogs/voice_insert_dialog.h"
#include "ui/document_prompts.h"

namespace {

// What the preference dialogs edit; never saved.
brevino::AppSettings settings;

// Hands each dialog its own section of the global settings, which exist before main starts and
// outlive the dialog. An unknown name gives a null pointer, which make_dialog passes on and OnInit
// turns into the usage message.
std::unique_ptr<brevino::AccessibleDialog> make_preference_dialog(const std::string& name,
                                                                  const std::string& language) {
    using namespace brevino;
    if (name == "announcements") {
        return std::make_unique<AnnouncementSettingsDialog>(nullptr, settings.announcements,
                                                            language, nullptr);
    }
    if (name == "shortcuts") {
        return std::make_unique<ShortcutSettingsDialog>(nullptr, settings.shortcuts, language,
                                                        nullptr);
    }
    if (name == "keyboard") {
        return std::make_unique<KeyboardSettingsDialog>(nullptr, settings.note_naming, language,
                                                        nullptr);
    }
    if (name == "sound") {
        return std::make_unique<SoundSettingsDialog>(nullptr, settings.sound, language, nullptr);
    }
    if (name == "braille") {
        return std::make_unique<BrailleSettingsDialog>(nullptr, settings.braille, language,
                                                       nullptr);
    }
    if (name == "metronome") {
        return std::make_unique<MetronomeDialog>(nullptr, settings.metronome, language, nullptr);
    }
    if (name == "print") {
        return std::make_unique<PrintSettingsDialog>(nullptr, settings.printing, language, nullptr);
    }
    return nullptr;
}

// Two staves, "Flute" and "Cello", one part holding both.
const brevino::Score& sample_score() {
    // Built on the first call and kept until the program ends, so the reference stays valid for a
    // dialog that is still open after make_dialog has returned.
    static const brevino::Score score = [] {
        brevino::Score made;
        // Relies on a default score already having its first staff, which is renamed here instead
        // of added.
        made.staves[0].name = "Flute";
        brevino::Staff cello;
        // The second staff gets number 2, and the part below lists the staves as 1 and 2.
        cello.number = 2;
        cello.name = "Cello";
        made.staves.push_back(cello);
        made.parts.emplace_back("Duo", std::vector<int>{1, 2});
        return made;
    }();
    return score;
}

// Compares the name with one dialog after another and builds the match without showing it. The
// parent is null throughout because the viewer has no main window.
std::unique_ptr<brevino::AccessibleDialog> make_dialog(const std::string& name,
                                                       const std::string& language) {
    if (name == "about") {
        return std::make_unique<brevino::AboutDialog>(nullptr, "0.8.21", language);
    }
    if (name == "voice") {
        return std::make_unique<brevino::VoiceInsertDialog>(nullptr, language);
    }
    if (name == "staff") {
        return std::make_unique<brevino::StaffSetupDialog>(nullptr, language);
    }
    if (name == "new-score") {
        return std::make_unique<brevino::NewScoreDialog>(nullptr, language);
    }
    if (name == "score-properties") {
        return std::make_unique<brevino::ScorePropertiesDialog>(nullptr, sample_score(), language);
    }
    if (name == "staff-notation") {
        return std::make_unique<brevino::StaffNotationDialog>(nullptr, sample_score().staves[0],
                                                              language);
    }
    if (name == "mixer") {
        return std::make_unique<brevino::MixerDialog>(nullptr, sample_score(), language);
    }
    if (name == "linked-parts") {
        // The dialog is shown after this function has returned, so the prompts handed to it must
        // not be locals. The language is assigned before the prompts are first constructed from
        // it, and they are constructed just once.
        static std::string prompt_language;
        prompt_language = language;
        static brevino::WxDocumentPrompts prompts(prompt_language);
        return std::make_unique<brevino::PartsDialog>(nullptr, sample_score(), language, prompts);
    }
    if (name == "part-export") {
        // temp_directory_path() supplies a folder that exists on the machine at hand; it throws if
        // the system names none.
        return std::make_unique<brevino::PartExportDialog>(
            nullptr, sample_score(), language, true, "mp3", std::filesystem::temp_directory_path());
    }
    if (name == "review") {
        // The review runs while the arguments are evaluated, so its result is complete before the
        // dialog is built, and both use the same language.
        return std::make_unique<brevino::ScoreReviewDialog>(
            nullptr, brevino::review_score(sample_score(), language), language);
    }
    // The questions the window asks through its prompts, with the texts
    // of the tempo, clef and part-staves questions.
    const bool czech = language == "cs";
    // The texts of these prompts are Czech for exactly "cs" and English for anything else, while
    // the dialog still receives the language as it was given. With "de" the next prompt would be
    // titled "Clef".
    if (name == "text-prompt") {
        return std::make_unique<brevino::TextEntryDialog>(
            nullptr, "Tempo",
            czech ? "Zadejte tempo přehrávání v BPM (20 až 400):"
                  : "Enter playback tempo in BPM (20 to 400):",
            language, "120");
    }
    if (name == "choice-prompt") {
        return std::make_unique<brevino::ChoiceDialog>(
            nullptr, czech ? "Klíč" : "Clef", czech ? "Zvolte klíč:" : "Choose a clef:",
            std::vector<std::string>{czech ? "Houslový klíč" : "Treble clef",
                                     czech ? "Basový klíč" : "Bass clef"},
            brevino::ChoiceKind::one, language);
    }
    // Uses the same dialog class as the clef question, but with ChoiceKind::many in place of
    // ChoiceKind::one.
    if (name == "ticks-prompt") {
        return std::make_unique<brevino::ChoiceDialog>(
            nullptr, czech ? "Osnovy partu" : "Part staves",
            czech ? "Vyberte osnovy partu:" : "Select staves for the part:",
            std::vector<std::string>{"Flute", "Cello"}, brevino::ChoiceKind::many, language);
    }
    // Reached by the names of the preference dialogs and by unknown ones: "sound" passes all the
    // tests above and is matched there, while a misspelt name comes back as null.
    return make_preference_dialog(name, language);
}

class ViewerApp : public wxApp {
  public:
    // Does the whole job of the program. ShowModal runs its own event loop until the dialog
    // closes, so returning false afterwards is enough and the main loop of the application never
    // starts.
    bool OnInit() override {
        // Without a first argument the name is empty, which matches no dialog and leads to the
        // usage message. A missing language means English.
        const std::string name = argc > 1 ? argv[1].utf8_string() : "";
        const std::string language = argc > 2 ? argv[2].utf8_string() : "en";
        // Dialogs can be built from here on because the toolkit has been initialised. The pointer
        // is local, so the dialog is destroyed when OnInit returns, before the toolkit shuts down.
        const auto dialog = make_dialog(name, language);
        if (!dialog) {
            // Goes to stderr, so standard output stays free for the result code and is left empty
            // when no dialog was shown.
            std::fprintf(stderr, "usage: dialog_viewer DIALOG [cs|en]\n");
            return false;
        }
        std::printf("%d\n", dialog->ShowModal());
        return false;
    }
};

}  // namespace

// Registers the class that wxEntry will create, without generating a main function, which would
// clash with the one below.
wxIMPLEMENT_APP_NO_MAIN(ViewerApp);

// Ending from OnInit makes wxEntry report a failure; the printed code tells.
int main(int argc, char** argv) {
    wxEntry(argc, argv);
    // The exit status is 0 even after the usage message, so a caller has to read the printed code.
    return 0;
}
