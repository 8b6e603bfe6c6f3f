/*
 * Drives the whole dialog from one table. Each row of ANNOUNCEMENT_FLAGS joins a bool member of
 * the settings to its two labels, and the box made for row i is kept in boxes_[i]. The constructor
 * reads the flags through the member pointers, and _accept writes them back in the same order, so
 * the settings stay untouched until then.
 */
#include "ui/dialogs/announcement_settings_dialog.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

namespace brevino {

// A new flag needs a row here and a higher count both here and in the header, which also sizes
// boxes_. If the count exceeds the rows, the rest are filled with null member pointers, which the
// loops below must not use. Row order is screen order and also the index that check_box takes.
constinit const std::array<AnnouncementFlag, 14> ANNOUNCEMENT_FLAGS = {{
    {&AnnouncementSettings::verbose_note_names, "Plně vyslovovat délku noty a výšku",
     "Speak note length and pitch fully"},
    {&AnnouncementSettings::measure_and_position, "Takt a pozice v taktu",
     "Measure and position in measure"},
    {&AnnouncementSettings::object_number, "Číslo objektu", "Object number"},
    {&AnnouncementSettings::voice_number, "Číslo hlasu", "Voice number"},
    {&AnnouncementSettings::staff_and_instrument, "Číslo osnovy a nástroj",
     "Staff number and instrument"},
    {&AnnouncementSettings::key_signature, "Předznamenání", "Key signature"},
    {&AnnouncementSettings::system_number, "Číslo systému", "System number"},
    {&AnnouncementSettings::attached_graphics, "Připojené grafické objekty",
     "Attached graphical objects"},
    {&AnnouncementSettings::articulations, "Artikulace", "Articulations"},
    {&AnnouncementSettings::ties_and_slurs, "Ligatury a legato", "Ties and slurs"},
    {&AnnouncementSettings::barlines, "Speciální taktové čáry a repetice",
     "Special barlines and repeats"},
    {&AnnouncementSettings::text_content, "Obsah textového objektu", "Text object content"},
    {&AnnouncementSettings::detailed_graphics, "Podrobné informace o grafických objektech",
     "Graphic object details"},
    {&AnnouncementSettings::suppress_key_signature_accidentals,
     "Nehlásit posuvky vyplývající z předznamenání",
     "Do not announce accidentals implied by key signature"},
}};

AnnouncementSettingsDialog::AnnouncementSettingsDialog(wxWindow* parent,
                                                       AnnouncementSettings& settings,
                                                       const std::string& language,
                                                       SaveCallback on_save, DialogRunner* runner)
    : PreferenceDialog(
          parent,
          wxString::FromUTF8(language == "cs" ? "Ohlašování objektů" : "Object announcements"),
          language, runner, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      settings_(settings),
      on_save_(std::move(on_save)) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY,
                                  _text("Vyberte informace, které NVDA o objektu ohlásí:",
                                        "Select the information NVDA announces for an object:")),
                 wxSizerFlags().Border());
    for (std::size_t i = 0; i < ANNOUNCEMENT_FLAGS.size(); ++i) {
        const AnnouncementFlag& flag = ANNOUNCEMENT_FLAGS[i];
        boxes_[i] = _add_check_box(content, flag.czech, flag.english, settings_.*flag.field);
    }
    _finish_layout(content);
    SetMinSize(wxSize(520, 560));
    // Takes the best size but goes no lower than the minimum in either direction: 480 by 610
    // becomes 520 by 610.
    wxSize size = GetBestSize();
    size.IncTo(wxSize(520, 560));
    SetSize(size);
}

// All flags are stored before the callback runs, so it sees the new values. An empty callback is
// skipped, as calling an empty std::function throws.
void AnnouncementSettingsDialog::_accept() {
    for (std::size_t i = 0; i < ANNOUNCEMENT_FLAGS.size(); ++i) {
        settings_.*ANNOUNCEMENT_FLAGS[i].field = boxes_[i]->GetValue();
    }
    if (on_save_) {
        on_save_();
    }
}

}  // namespace brevino
