// The mixer: volume, pan, mute and solo of each staff, edited on a working
// copy that reaches the score only through `apply`.
#pragma once

#include <string>
#include <vector>

#include "core/model/score.h"
#include "ui/dialogs/accessible_dialog.h"

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

namespace brevino {

// The mixer's four values of one staff.
struct MixerChannel {
    int volume = 100;  // 0..127
    int pan = 64;      // 0 left, 64 centre, 127 right
    bool muted = false;
    bool solo = false;

    friend bool operator==(const MixerChannel&, const MixerChannel&) = default;
};

// One channel per staff, in staff order.
std::vector<MixerChannel> mixer_channels(const Score& score);
// Writes the channels into the staves they stand for.
void apply_mixer_channels(const std::vector<MixerChannel>& channels, Score& score);

class MixerDialog : public AccessibleDialog {
  public:
    MixerDialog(wxWindow* parent, const Score& score, const std::string& language);

    // Stores the shown values, then writes the whole working copy into
    // `score`.
    void apply(Score& score);
    // The working copy with the shown values stored.
    std::vector<MixerChannel> channels();

    // Shows staff `index` after storing the values shown so far.
    void _show_staff(int index);

    wxChoice* staff_choice() const { return staff_; }
    wxSpinCtrl* volume_field() const { return volume_; }
    wxSpinCtrl* pan_field() const { return pan_; }
    wxCheckBox* mute_box() const { return mute_; }
    wxCheckBox* solo_box() const { return solo_; }

  private:
    void _store_shown();
    void _name_controls(const std::string& staff_name);

    std::vector<MixerChannel> channels_;
    std::vector<std::string> names_;
    int shown_ = 0;
    wxChoice* staff_ = nullptr;
    wxSpinCtrl* volume_ = nullptr;
    wxSpinCtrl* pan_ = nullptr;
    wxCheckBox* mute_ = nullptr;
    wxCheckBox* solo_ = nullptr;
};

}  // namespace brevino
