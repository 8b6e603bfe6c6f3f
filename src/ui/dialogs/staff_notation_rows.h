// The three rows both staff dialogs (setting up a new staff, and changing
// one's notation) show alike: sounding transposition, percussion staff and
// staff display.
#pragma once

#include <string_view>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

namespace brevino {

class LabelledRows;

struct StaffNotationRows {
    wxSpinCtrl* transposition = nullptr;  // semitones, -48 to 48
    wxCheckBox* percussion = nullptr;
    wxChoice* style = nullptr;  // in the order of SETUP_STYLES
};

// Adds the rows, labelled in `language` ("cs" or "en"), to `rows`.
StaffNotationRows add_staff_notation_rows(LabelledRows& rows, std::string_view language);

}  // namespace brevino
