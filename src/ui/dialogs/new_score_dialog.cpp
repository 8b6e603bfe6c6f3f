/*
 * Collects the data of a new score on three pages and builds the score from them on request. The
 * constructor creates the pages, then the announcer and the buttons that depend on them, and
 * _show_page moves between pages, with page_ as the current one. The dialog ends with OK only once
 * the time signature has passed its check. The staff list mirrors setups_, which a template fills
 * and the add, edit and remove commands change; settings() gathers it together with the fields.
 */
#include "ui/dialogs/new_score_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "accessibility/accessibility_announcer.h"
#include "accessibility/speech_output.h"
#include "core/catalogues/templates.h"
#include "ui/accessible_name.h"
#include "ui/dialogs/dialog_runner.h"
#include "ui/dialogs/key_signature_names.h"
#include "ui/dialogs/labelled_rows.h"
#include "ui/dialogs/staff_setup_dialog.h"

namespace brevino {
namespace {

// Passes the length along, since a string_view need not end with a null character.
wxString wx_text(std::string_view text) {
    return wxString::FromUTF8(text.data(), text.size());
}

constexpr int LAST_PAGE = 2;

// Seven flats to seven sharps, the choice's index minus 7 being the fifths.
wxArrayString key_labels(std::string_view language) {
    wxArrayString labels;
    for (int fifths = -7; fifths <= 7; ++fifths) {
        labels.Add(wxString::FromUTF8(key_signature_name(fifths, language)));
    }
    return labels;
}

wxTextCtrl* text_field(wxWindow* parent) {
    return new wxTextCtrl(parent, wxID_ANY);
}

std::string utf8(const wxString& text) {
    return text.utf8_string();
}

}  // namespace

NewScoreDialog::NewScoreDialog(wxWindow* parent, const std::string& language, DialogRunner* runner,
                               SpeechOutput* speech)
    : AccessibleDialog(parent, "Brevino", language, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      runner_(runner != nullptr ? *runner : wx_dialog_runner()) {
    // Must exist before the pages, whose panels are its children. A wxSimplebook shows no tabs, so
    // pages change only through _show_page.
    book_ = new wxSimplebook(this, wxID_ANY);
    // The order of these three calls sets the page numbers 0 to 2 and the order of
    // first_controls_. LAST_PAGE and the tests for page 1 rely on it.
    _build_information_page();
    _build_music_page();
    _build_staves_page();
    // Needs description_, which _build_staves_page has just created.
    announcer_ = speech != nullptr ? std::make_unique<AccessibilityAnnouncer>(description_, *speech)
                                   : std::make_unique<AccessibilityAnnouncer>(description_);

    back_ = new wxButton(this, wxID_ANY, _text("&Zpět", "&Back"));
    next_ = new wxButton(this, wxID_ANY, _text("&Další", "&Next"));
    // The standard cancel identifier lets the dialog's own handling close it, so no handler is
    // bound.
    auto* cancel = new wxButton(this, wxID_CANCEL, _text("Zrušit", "Cancel"));
    back_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _on_back(); });
    next_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { _on_next(); });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    for (wxButton* button : {back_, next_, cancel}) {
        buttons->Add(button, wxSizerFlags().Border(wxLEFT));
    }

    auto* layout = new wxBoxSizer(wxVERTICAL);
    layout->Add(book_, wxSizerFlags(1).Expand().Border());
    layout->Add(buttons, wxSizerFlags().Expand().Border());
    SetSizer(layout);
    SetMinSize(wxSize(600, 500));
    SetSize(wxSize(760, 650));
    // Relabels and enables the buttons and focuses a page's first control, so it can run only
    // after the pages and both buttons are made.
    _show_page(0);
    // Alt+O confirms every dialog; here it finishes from any page, since
    // the wizard's button says Next until the last one. Bound after the
    // base's handler, it runs first.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { _finish(); }, wxID_OK);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Lets the default initialisation run as well. Focus is set again here because the focus
        // given during construction may not survive the dialog being shown.
        event.Skip();
        first_controls_.at(static_cast<std::size_t>(page_))->SetFocus();
    });
}

// Defined here, where AccessibilityAnnouncer is a complete type, as the owning pointer needs in
// order to delete it.
NewScoreDialog::~NewScoreDialog() = default;

// Makes a panel with a bold heading and adds it to the book. The page builders append their
// controls to the vertical sizer set here, reaching it through GetSizer().
wxPanel* NewScoreDialog::_add_page(const wxString& heading) {
    auto* page = new wxPanel(book_);
    auto* layout = new wxBoxSizer(wxVERTICAL);
    auto* title = new wxStaticText(page, wxID_ANY, heading);
    title->SetFont(title->GetFont().MakeBold());
    layout->Add(title, wxSizerFlags().Border());
    page->SetSizer(layout);
    book_->AddPage(page, heading);
    return page;
}

void NewScoreDialog::_build_information_page() {
    wxPanel* page = _add_page(_text("1. Základní údaje", "1. Basic information"));
    LabelledRows rows(page);
    title_ = rows.add(_text("Název skladby:", "Score title:"), text_field);
    subtitle_ = rows.add(_text("Podtitul:", "Subtitle:"), text_field);
    author_ = rows.add(_text("Autor:", "Author:"), text_field);
    page->GetSizer()->Add(rows.sizer(), wxSizerFlags().Expand().Border());
    // Each builder adds exactly one control, so the entry at a page's index is the one _show_page
    // focuses.
    first_controls_.push_back(title_);
}

void NewScoreDialog::_build_music_page() {
    wxPanel* page = _add_page(_text("2. Hudební nastavení", "2. Music settings"));
    LabelledRows rows(page);
    time_ = rows.add(_text("Takt:", "Time signature:"), text_field);
    // ChangeValue sets the text without sending a text event.
    time_->ChangeValue("4/4");
    key_ = rows.add(_text("Předznamenání:", "Key signature:"), [this](wxWindow* p) {
        return new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, key_labels(language()));
    });
    // Index 7 is zero fifths, C major.
    key_->SetSelection(7);
    tempo_ = rows.add(_text("Tempo, čtvrťových za minutu:", "Tempo, BPM:"), [](wxWindow* p) {
        return new wxSpinCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, 20, 300, 120);
    });
    page->GetSizer()->Add(rows.sizer(), wxSizerFlags().Expand().Border());
    first_controls_.push_back(time_);
}

void NewScoreDialog::_build_staves_page() {
    wxPanel* page = _add_page(_text("3. Osnovy a nástroje", "3. Staves and instruments"));
    LabelledRows rows(page);
    template_ = rows.add(_text("Šablona obsazení:", "Ensemble template:"),
                         [](wxWindow* p) { return new wxChoice(p, wxID_ANY); });
    // Lines are added in catalogue order, so the selected index is also the index into
    // SCORE_TEMPLATES.
    for (const ScoreTemplate& score_template : SCORE_TEMPLATES) {
        template_->Append(wx_text(score_template.category(language())) + wxString::FromUTF8(" – ") +
                          wx_text(score_template.name(language())));
    }
    template_->SetSelection(0);
    page->GetSizer()->Add(rows.sizer(), wxSizerFlags().Expand().Border());

    description_ = new wxTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                                  wxTE_MULTILINE | wxTE_READONLY);
    // No visible label stands beside this field or the list below, so their accessible names are
    // set directly.
    set_accessible_name(description_, _text("Popis šablony", "Template description"));
    page->GetSizer()->Add(description_, wxSizerFlags().Expand().Border());
    list_ = new wxListBox(page, wxID_ANY);
    set_accessible_name(list_, _text("Seznam osnov a nástrojů", "Staves and instruments list"));
    page->GetSizer()->Add(list_, wxSizerFlags(1).Expand().Border());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<wxString, void (NewScoreDialog::*)()> commands[] = {
        {_text("&Přidat…", "&Add…"), &NewScoreDialog::_on_add},
        {_text("&Upravit…", "&Edit…"), &NewScoreDialog::_on_edit},
        {_text("&Odebrat", "&Remove"), &NewScoreDialog::_on_remove}};
    for (const auto& [label, command] : commands) {
        auto* button = new wxButton(page, wxID_ANY, label);
        // The handler keeps its own copy of the method pointer, because the commands array is gone
        // once this method returns.
        button->Bind(wxEVT_BUTTON,
                     [this, command = command](wxCommandEvent&) { (this->*command)(); });
        buttons->Add(button, wxSizerFlags().Border(wxRIGHT));
    }
    page->GetSizer()->Add(buttons, wxSizerFlags().Border());

    template_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { _on_template_changed(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { _on_edit(); });
    // Enter in the list finishes, as Enter does in the fields; a staff is
    // edited with its button or a double click. The toolkit would take
    // Enter as activating the line.
    list_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
            _finish();
        } else {
            // Other keys go on to the list, which needs them for moving the selection.
            event.Skip();
        }
    });
    first_controls_.push_back(template_);

    // Selecting a line from code sends no choice event, so the first template is loaded by hand.
    // _on_template_changed cannot be used yet: it speaks through announcer_, which is created
    // after the pages.
    setups_ = template_setups(SCORE_TEMPLATES.front(), language());
    description_->ChangeValue(wx_text(SCORE_TEMPLATES.front().description(language())));
    _refill_list();
}

void NewScoreDialog::_show_page(int page) {
    page_ = page;
    // Unlike SetSelection, ChangeSelection sends no page change events.
    book_->ChangeSelection(static_cast<std::size_t>(page));
    back_->Enable(page > 0);
    // The same button serves as Next and Finish; _on_next tells them apart by page_, not by the
    // label.
    next_->SetLabel(page == LAST_PAGE ? _text("&Dokončit", "&Finish") : _text("&Další", "&Next"));
    // The new label may need a different width, so the buttons are laid out again.
    Layout();
    first_controls_.at(static_cast<std::size_t>(page))->SetFocus();
}

void NewScoreDialog::_on_back() {
    if (page_ > 0) {
        _show_page(page_ - 1);
    }
}

// Besides answering, reports a bad value to the user, so callers only decide where to go next.
bool NewScoreDialog::_time_signature_accepted() {
    if (parse_time_signature(utf8(time_->GetValue()))) {
        return true;
    }
    runner_.show_error(this,
                       utf8(_text("Neplatný takt. Použijte například 4/4 nebo 7/8.",
                                  "Invalid time signature. Use a value such as 4/4 or 7/8.")),
                       utf8(GetTitle()));
    return false;
}

void NewScoreDialog::_on_next() {
    // Checked only when moving forward from the music page; Back works even with a bad value,
    // which is then caught on the way forward or in _finish.
    if (page_ == 1 && !_time_signature_accepted()) {
        return;
    }
    // This page is reached only through the music page's check, and the field cannot be edited
    // from here, so the signature is not checked again.
    if (page_ == LAST_PAGE) {
        _end(wxID_OK);
        return;
    }
    _show_page(page_ + 1);
}

// Can be called from any page, so it checks the time signature itself. On a bad value the music
// page opens after the message, with focus in the field to correct.
void NewScoreDialog::_finish() {
    if (!_time_signature_accepted()) {
        _show_page(1);
        return;
    }
    _end(wxID_OK);
}

void NewScoreDialog::_on_template_changed() {
    // The lower bound of 0 turns wxNOT_FOUND, which is -1, into the first template.
    const ScoreTemplate& chosen =
        SCORE_TEMPLATES.at(static_cast<std::size_t>(std::max(template_->GetSelection(), 0)));
    // The template's staves replace the whole list, including those added or edited by hand.
    setups_ = template_setups(chosen, language());
    _refill_list();
    announcer_->announce(chosen.description(language()));
}

void NewScoreDialog::_refill_list() {
    // Read before Set replaces the lines, which loses the selection.
    const int selected = list_->GetSelection();
    wxArrayString lines;
    for (std::size_t i = 0; i < setups_.size(); ++i) {
        // Staves are numbered from 1 in the text, from 0 in the vector.
        lines.Add(wxString::FromUTF8(setup_line(setups_[i], static_cast<int>(i) + 1, language())));
    }
    list_->Set(lines);
    const int last = static_cast<int>(setups_.size()) - 1;
    // Keeps the selected position where it can: with index 2 selected, a change to a template of
    // two staves selects index 1. With no selection the first line is taken.
    list_->SetSelection(selected == wxNOT_FOUND ? 0 : std::min(selected, last));
}

void NewScoreDialog::_on_add() {
    StaffSetupDialog dialog(this, language());
    if (runner_.run(dialog) != wxID_OK) {
        return;
    }
    setups_.push_back(dialog.get_setup());
    _refill_list();
    // _refill_list restores the earlier selection, so the new last line is selected explicitly.
    list_->SetSelection(static_cast<int>(setups_.size()) - 1);
}

void NewScoreDialog::_on_edit() {
    const int selected = list_->GetSelection();
    if (selected == wxNOT_FOUND) {
        return;
    }
    StaffSetupDialog dialog(this, language(), setups_.at(static_cast<std::size_t>(selected)));
    if (runner_.run(dialog) != wxID_OK) {
        return;
    }
    // Reached only after OK; a cancelled dialog leaves the stored setup untouched. The staff keeps
    // its position.
    setups_.at(static_cast<std::size_t>(selected)) = dialog.get_setup();
    _refill_list();
}

void NewScoreDialog::_on_remove() {
    const int selected = list_->GetSelection();
    // The last remaining staff cannot be removed.
    if (selected == wxNOT_FOUND || setups_.size() <= 1) {
        return;
    }
    setups_.erase(setups_.begin() + selected);
    // The index stays the same, so the staff after the removed one becomes selected: removing
    // index 1 of four selects the former index 2.
    _refill_list();
}

// Reads the controls as they stand, without checking them. The time signature is passed on as
// typed, so it is known to be valid only once the dialog has ended with OK.
NewScoreSettings NewScoreDialog::settings() const {
    return {.title = utf8(title_->GetValue()),
            .subtitle = utf8(subtitle_->GetValue()),
            .author = utf8(author_->GetValue()),
            .time_signature = utf8(time_->GetValue()),
            .key_signature = key_->GetSelection() - 7,
            .tempo = tempo_->GetValue(),
            .staves = setups_};
}

// Reads the live controls through settings(), so it must be called while the dialog still exists.
Score NewScoreDialog::build_score() const {
    return build_new_score(settings(), language());
}

}  // namespace brevino
