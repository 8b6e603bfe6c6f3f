/*
 * Menu commands land here and become changes to the shared settings, made either by a dialog that
 * edits them in place or directly by a handler. A change is then written out, pushed to the window
 * through its callbacks and, where there is something to tell, announced. Choosing a SoundFont is
 * the one path that goes on after its command returns: `sound_settings` starts a second driver and
 * a timer, and `check_soundfont` later either installs that driver or puts the former setting
 * back. `pending_driver_` and `replaced_soundfont_` carry the state between the two.
 */
#include "ui/controllers/preferences_controller.h"

#include <chrono>
#include <utility>

#include "core/files/utf8_path.h"
#include "i18n/translator.h"

namespace brevino {
namespace {

// How often the window looks whether a new SoundFont has loaded.
constexpr std::chrono::milliseconds SOUNDFONT_POLL{100};

}  // namespace

// Context and feedback are kept by reference, so both must outlive the controller; the window's
// callbacks are moved in and owned.
PreferencesController::PreferencesController(WindowContext& context, Feedback& feedback,
                                             PreferencesWindow window)
    : context_(context), feedback_(feedback), window_(std::move(window)) {}

// The registered closures capture `this`, so the controller must live as long as the registry can
// run them.
void PreferencesController::register_commands(CommandRegistry& registry) {
    using M = MenuCommand;
    // Captures the registry by reference, which holds only because `add` is not used after this
    // function returns.
    const auto add = [&registry](MenuCommand menu, std::string_view action, DocumentNeed document,
                                 std::function<void()> run) {
        registry.add({menu, action, document, KeyStage::MENU,
                      [run = std::move(run)](const CommandCall&) { run(); }});
    };
    // Turns a member function without arguments into a closure bound to this controller, so such
    // commands need no lambda of their own.
    const auto plain = [this](void (PreferencesController::*member)()) {
        return [this, member] { (this->*member)(); };
    };
    using P = PreferencesController;
    // The two preview switches share one handler; the member pointer tells it which flag to flip.
    add(M::PLAY_ON_INSERT, {}, DocumentNeed::NEEDS,
        [this] { toggle_sound_setting(&SoundSettings::play_on_insert); });
    add(M::PLAY_ON_NAVIGATION, {}, DocumentNeed::NEEDS,
        [this] { toggle_sound_setting(&SoundSettings::play_on_navigation); });
    add(M::LANGUAGE_CZECH, {}, DocumentNeed::NONE, [this] { change_language("cs"); });
    add(M::LANGUAGE_ENGLISH, {}, DocumentNeed::NONE, [this] { change_language("en"); });
    add(M::ANNOUNCEMENT_SETTINGS, {}, DocumentNeed::NONE, plain(&P::announcement_settings));
    add(M::SOUND_SETTINGS, {}, DocumentNeed::NONE, plain(&P::sound_settings));
    add(M::KEYBOARD_SETTINGS, {}, DocumentNeed::NONE, plain(&P::keyboard_settings));
    add(M::SHORTCUT_SETTINGS, {}, DocumentNeed::NONE, plain(&P::shortcut_settings));
    add(M::BRAILLE_SETTINGS, {}, DocumentNeed::NONE, plain(&P::braille_settings));
    add(M::PRINT_SETTINGS, {}, DocumentNeed::NONE, plain(&P::print_settings));
    add(M::DIAGNOSTIC_MODE, {}, DocumentNeed::NONE, plain(&P::toggle_diagnostic_mode));
    add(M::OPEN_DIAGNOSTIC_LOG, {}, DocumentNeed::NONE, plain(&P::open_diagnostic_log));
    // The one entry here with an action name; the others pass an empty one.
    add(M::METRONOME, "metronome", DocumentNeed::NEEDS, plain(&P::metronome));
}

// --- Saving ---

void PreferencesController::save_settings() {
    // A failed write rolls nothing back: the changed values stay in memory and only the notice is
    // given.
    if (!context_.save_settings()) {
        feedback_.announce(context_.unsaved_notice());
    }
}

// The dialog gets `save_settings` as its callback, so callers need not save again for the dialog's
// own values. The focus returns to the console on acceptance and on cancelling alike, before the
// caller applies anything.
bool PreferencesController::_edit(PreferenceDialogKind kind) {
    const bool accepted = window_.edit(kind, [this] { save_settings(); });
    feedback_.focus_console();
    return accepted;
}

// --- The dialogs ---

void PreferencesController::announcement_settings() {
    _edit(PreferenceDialogKind::ANNOUNCEMENTS);
}

void PreferencesController::braille_settings() {
    // A cancelled dialog has changed nothing, so the console is refreshed only after acceptance.
    if (_edit(PreferenceDialogKind::BRAILLE)) {
        window_.braille_changed();
    }
}

void PreferencesController::print_settings() {
    if (_edit(PreferenceDialogKind::PRINT)) {
        window_.print_changed();
    }
}

void PreferencesController::metronome() {
    // Playback and audio export read the metronome settings when they start.
    _edit(PreferenceDialogKind::METRONOME);
}

// Unlike the dialogs run through `_edit`, this one returns the choice instead of storing it;
// `apply_keyboard_setting` does the storing and saving.
void PreferencesController::keyboard_settings() {
    const std::optional<std::string> chosen = window_.choose_keyboard();
    feedback_.focus_console();
    if (chosen) {
        apply_keyboard_setting(*chosen);
    }
}

void PreferencesController::apply_keyboard_setting(const std::string& naming) {
    context_.settings.note_naming = naming;
    // Saves through the context rather than `save_settings`, so a failure joins the confirmation
    // in one announcement instead of making a second one.
    const bool saved = context_.save_settings();
    feedback_.focus_console();
    std::string message = naming == "czech" ? "Nastavena česká klaviatura C D E F G A H."
                                            : "English note keyboard A B C D E F G selected.";
    if (!saved) {
        message += " " + context_.unsaved_notice();
    }
    feedback_.announce(message);
}

void PreferencesController::shortcut_settings() {
    if (_edit(PreferenceDialogKind::SHORTCUTS)) {
        apply_shortcuts();
    }
}

void PreferencesController::apply_shortcuts() {
    const bool saved = context_.save_settings();
    // Every window shares the table: each shows and answers the new keys.
    window_.shortcuts_changed();
    // On failure the notice replaces the confirmation, since "saved" would be untrue. The windows
    // have taken the new keys either way.
    feedback_.announce(saved ? _text("Klávesové zkratky byly uloženy.", "Keyboard shortcuts saved.")
                             : context_.unsaved_notice());
}

// --- Sound ---

void PreferencesController::sound_settings() {
    // Must be read before the dialog edits the setting. While a bank is still loading, the setting
    // already names that one and not the one sounding. Example: A sounds, B is loading and the
    // user now picks C; `in_use` is A, so if C fails the setting goes back to A and not to B.
    const std::string in_use =
        pending_driver_ ? replaced_soundfont_ : context_.settings.sound.soundfont;
    // Cancelling leaves a load already under way, and its timer, as they were.
    if (!_edit(PreferenceDialogKind::SOUND)) {
        return;
    }
    window_.show_shared_settings();
    // The new bank loads beside the driver in use, which keeps sounding
    // until the new one is ready.
    replaced_soundfont_ = in_use;
    // Built after the dialog, because it takes the sound settings as they stand. The assignment
    // also destroys a driver still pending from an earlier choice.
    pending_driver_ = window_.make_driver();
    // Made at the first accepted change and reused for later ones.
    if (!soundfont_timer_) {
        soundfont_timer_ = window_.make_timer();
    }
    soundfont_timer_->start(SOUNDFONT_POLL, [this] { check_soundfont(); });
}

// Each poll ends in one of three ways: still loading, so the timer runs on; failed, so the old
// setting is restored; or loaded, so the driver is handed to the window. The timer must exist by
// then, which `sound_settings` sees to.
void PreferencesController::check_soundfont() {
    if (!pending_driver_) {
        soundfont_timer_->stop();
        return;
    }
    // A wait of zero only asks for the state, so the interface thread is not held up.
    if (!pending_driver_->wait_until_ready(std::chrono::milliseconds(0))) {
        return;  // still loading
    }
    soundfont_timer_->stop();
    // Moving the driver out empties `pending_driver_`, so `soundfont_loading` is false from here
    // on and the next `sound_settings` trusts the setting again.
    std::unique_ptr<MidiPreview> loaded = std::move(pending_driver_);
    // Ready means only that loading has ended; `available` tells whether it ended well.
    if (!loaded->available()) {
        // The bank in use stays, and so does its setting, so the next start
        // does not meet the broken file either.
        // The bank the user chose; the default one when the setting is empty.
        const std::filesystem::path tried =
            context_.settings.sound.soundfont.empty()
                ? loaded->soundfont_path()
                : path_from_utf8(context_.settings.sound.soundfont);
        // Has to follow the computation of `tried`, which reads the setting; the other way round
        // the message would name the old bank.
        context_.settings.sound.soundfont = replaced_soundfont_;
        // Wholly in the interface language: the driver's reason is English,
        // so Czech says only the file. What the user most needs to know is
        // that playback goes on as before.
        const std::string reason = loaded->error();
        // With the name "piano.sf2" and the reason "bad header", the English text reads "The
        // SoundFont piano.sf2 could not be loaded (bad header)." With no reason the brackets go
        // too.
        std::string message = fill_placeholders(
            _text("SoundFont {name} se nepodařilo načíst. Dál se používají dosavadní zvuky.",
                  "The SoundFont {name} could not be loaded{reason}. The previous sounds stay "
                  "in use."),
            {{"name", path_to_utf8(tried.filename())},
             {"reason", reason.empty() ? std::string() : " (" + reason + ")"}});
        // The dialog's callback may already have written the failed choice to disk, so the
        // restored one is written over it.
        if (!context_.save_settings()) {
            message += " " + context_.unsaved_notice();
        }
        loaded->close();
        feedback_.announce(message, false);
        return;
    }
    // Taken before the move below, which leaves `loaded` empty. Asking the driver rather than the
    // setting gives a name even when the setting is empty.
    const std::string name = path_to_utf8(loaded->soundfont_path().filename());
    window_.use_driver(std::move(loaded));
    feedback_.announce(_text("Zvuk byl načten: ", "Sound loaded: ") + name + ".", false);
}

// Works for whichever flag the member pointer selects. The check marks are refreshed even if
// saving fails, since the new value holds in memory.
void PreferencesController::toggle_sound_setting(bool SoundSettings::*setting) {
    context_.settings.sound.*setting = !(context_.settings.sound.*setting);
    save_settings();
    window_.show_shared_settings();
}

// --- Language and diagnostics ---

void PreferencesController::change_language(const std::string& language) {
    context_.settings.language = language;
    // The translator is replaced before the window rebuilds its texts, and the confirmation below
    // is therefore spoken in the new language.
    context_.t = Translator(language);
    window_.language_changed();
    const bool saved = context_.save_settings();
    feedback_.announce(saved ? context_.t("language_changed")
                             : context_.t("language_changed") + " " + context_.unsaved_notice());
}

void PreferencesController::toggle_diagnostic_mode() {
    DiagnosticLog& log = window_.diagnostic_log();
    context_.settings.diagnostic_mode = !context_.settings.diagnostic_mode;
    // The log receives the value after the flip, so turning the mode on is what asks for the file.
    const bool created = log.set_enabled(context_.settings.diagnostic_mode);
    // The other windows log (or stop) as well: the mode is one setting.
    window_.show_shared_settings();
    const std::string path = path_to_utf8(log.path());
    std::string message;
    // Tested first, so a failure is reported with its cause instead of a claim that the mode is on
    // or off.
    if (!created) {
        message = _text("Diagnostický log nelze vytvořit: ",
                        "The diagnostic log could not be created: ") +
                  log.last_error();
    } else if (context_.settings.diagnostic_mode) {
        message =
            _text("Diagnostický režim zapnut. Záznam: ", "Diagnostic mode enabled. Log: ") + path;
    } else {
        message =
            _text("Diagnostický režim vypnut. Záznam: ", "Diagnostic mode disabled. Log: ") + path;
    }
    if (!context_.save_settings()) {
        message += " " + context_.unsaved_notice();
    }
    // Said once the menu has closed, so the screen reader's report of the
    // closing menu does not cut it off.
    window_.post([this, message] { feedback_.announce(message); });
}

void PreferencesController::open_diagnostic_log() {
    DiagnosticLog& log = window_.diagnostic_log();
    // Makes sure there is a file to open even if diagnostic mode has not been on; without one, the
    // cause is announced and nothing is opened.
    if (!log.ensure_created()) {
        feedback_.announce(_text("Diagnostický log nelze vytvořit: ",
                                 "The diagnostic log could not be created: ") +
                           log.last_error());
        return;
    }
    const std::filesystem::path& path = log.path();
    const bool opened = window_.open_file(path);
    feedback_.announce(opened ? _text("Otevírám diagnostický log: ", "Opening diagnostic log: ") +
                                    path_to_utf8(path)
                              : _text("Diagnostický log se nepodařilo otevřít: ",
                                      "The diagnostic log could not be opened: ") +
                                    path_to_utf8(path));
}

}  // namespace brevino
