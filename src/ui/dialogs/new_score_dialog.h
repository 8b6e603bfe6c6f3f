// The new-score dialog: three pages (basic information, music settings,
// staves from an ensemble template, each staff editable), then the score.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/accessible_dialog.h"
#include "ui/dialogs/new_score_settings.h"

class wxButton;
class wxChoice;
class wxListBox;
class wxPanel;
class wxSimplebook;
class wxSpinCtrl;
class wxTextCtrl;

namespace brevino {

class AccessibilityAnnouncer;
class DialogRunner;
class SpeechOutput;

class NewScoreDialog : public AccessibleDialog {
  public:
    // The staff dialogs and the error box go through `runner`; the template
    // descriptions are spoken through `speech` (the platform's when null).
    NewScoreDialog(wxWindow* parent, const std::string& language, DialogRunner* runner = nullptr,
                   SpeechOutput* speech = nullptr);
    ~NewScoreDialog() override;

    // What the pages hold now.
    NewScoreSettings settings() const;
    // The new score; call after the dialog ended with OK.
    Score build_score() const;

    int page() const { return page_; }
    const std::vector<StaffSetup>& staff_setups() const { return setups_; }

    // The commands of its buttons and controls, for tests that act as the
    // user.
    void _on_back();
    void _on_next();
    void _on_template_changed();
    void _on_add();
    void _on_edit();
    void _on_remove();

    wxTextCtrl* title_field() const { return title_; }
    wxTextCtrl* time_field() const { return time_; }
    wxChoice* key_choice() const { return key_; }
    wxSpinCtrl* tempo_field() const { return tempo_; }
    wxChoice* template_choice() const { return template_; }
    wxTextCtrl* description_field() const { return description_; }
    wxListBox* staff_list() const { return list_; }
    wxButton* back_button() const { return back_; }
    wxButton* next_button() const { return next_; }

  private:
    wxPanel* _add_page(const wxString& heading);
    void _build_information_page();
    void _build_music_page();
    void _build_staves_page();
    void _show_page(int page);
    void _refill_list();
    // Whether the time signature reads; says why not in an error box.
    bool _time_signature_accepted();
    // Ends with OK from any page once the time signature reads; otherwise
    // shows its page.
    void _finish();

    DialogRunner& runner_;
    std::vector<StaffSetup> setups_;
    int page_ = 0;
    std::vector<wxWindow*> first_controls_;
    wxSimplebook* book_ = nullptr;
    wxTextCtrl* title_ = nullptr;
    wxTextCtrl* subtitle_ = nullptr;
    wxTextCtrl* author_ = nullptr;
    wxTextCtrl* time_ = nullptr;
    wxChoice* key_ = nullptr;
    wxSpinCtrl* tempo_ = nullptr;
    wxChoice* template_ = nullptr;
    wxTextCtrl* description_ = nullptr;
    wxListBox* list_ = nullptr;
    wxButton* back_ = nullptr;
    wxButton* next_ = nullptr;
    std::unique_ptr<AccessibilityAnnouncer> announcer_;
};

}  // namespace brevino
