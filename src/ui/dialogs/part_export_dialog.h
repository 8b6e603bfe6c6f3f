// The part-export dialog: where the MIDI or MP3 parts of the staves, or of
// the voices of one staff, are written and under which name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/model/score.h"
#include "ui/dialogs/accessible_dialog.h"

class wxChoice;
class wxDirPickerCtrl;
class wxTextCtrl;

namespace brevino {

struct PartExportValues {
    std::filesystem::path directory;
    std::string base_name;             // trimmed
    std::optional<int> staff_index{};  // from 0; only for the voices of one staff

    friend bool operator==(const PartExportValues&, const PartExportValues&) = default;
};

// The name the dialog proposes: the trimmed title, or "skladba" / "score"
// when it is blank.
std::string proposed_part_name(const Score& score, const std::string& language);

class PartExportDialog : public AccessibleDialog {
  public:
    // `file_format` is "mid" or "mp3"; `voices` adds the choice of a staff.
    PartExportDialog(wxWindow* parent, const Score& score, const std::string& language, bool voices,
                     const std::string& file_format,
                     const std::filesystem::path& initial_directory);

    PartExportValues values() const;

    wxTextCtrl* name_field() const { return name_; }
    wxDirPickerCtrl* folder_picker() const { return folder_; }
    wxChoice* staff_choice() const { return staff_; }

  private:
    wxTextCtrl* name_ = nullptr;
    wxDirPickerCtrl* folder_ = nullptr;
    wxChoice* staff_ = nullptr;
};

}  // namespace brevino
