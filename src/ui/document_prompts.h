// The questions a window asks its user about documents: which file to open,
// where to save, whether to discard changes, which of a list to take (such as
// a user script), a line of text (such as a tempo), and the error box.
//
// The window asks through this interface only, so tests answer in place of
// the user and no test ever waits on a modal dialog. `WxDocumentPrompts` is
// the real one, with wxWidgets' file dialogs and message boxes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class wxWindow;

namespace brevino {

// The answers to "save the changes before they are lost?".
enum class SaveChangesAnswer { save, dont_save, cancel };

// The file chosen in a save dialog and the index of the filter in use.
struct SaveChoice {
    std::filesystem::path path;
    int filter_index = 0;
};

class DocumentPrompts {
  public:
    virtual ~DocumentPrompts() = default;

    // A file-open dialog over `parent`; the chosen file must exist. Nothing
    // when cancelled. `wildcard` is in wxWidgets' "label|patterns" form.
    virtual std::optional<std::filesystem::path> open_path(wxWindow* parent,
                                                           const std::string& title,
                                                           const std::string& wildcard) = 0;

    // A file-save dialog with an overwrite prompt; nothing when cancelled.
    virtual std::optional<SaveChoice> save_path(wxWindow* parent, const std::string& title,
                                                const std::string& wildcard) = 0;

    // A Yes/No question with a warning icon; true only for Yes, which is
    // not the default answer (the questions asked risk the user's files).
    virtual bool ask_yes_no(wxWindow* parent, const std::string& question,
                            const std::string& caption) = 0;

    // Save, Don't save or Cancel for unsaved changes, with Save as the
    // default answer and Escape as Cancel.
    virtual SaveChangesAnswer ask_save_changes(wxWindow* parent, const std::string& question,
                                               const std::string& caption) = 0;

    // An error box with one OK button.
    virtual void show_error(wxWindow* parent, const std::string& text,
                            const std::string& caption) = 0;

    // A single-choice list with `prompt` over `choices`, the first one
    // selected; the index of the chosen entry, nothing when cancelled.
    virtual std::optional<int> choose_one(wxWindow* parent, const std::string& caption,
                                          const std::string& prompt,
                                          const std::vector<std::string>& choices) = 0;

    // A one-line text entry with `prompt`, holding `value` at first; the
    // text entered, nothing when cancelled.
    virtual std::optional<std::string> ask_text(wxWindow* parent, const std::string& caption,
                                                const std::string& prompt,
                                                const std::string& value) = 0;

    // A multiple-choice list with `prompt` over `choices`, the entries at
    // `selected` marked at first; the indices of the marked entries in list
    // order, nothing when cancelled.
    virtual std::optional<std::vector<int>> choose_many(wxWindow* parent,
                                                        const std::string& caption,
                                                        const std::string& prompt,
                                                        const std::vector<std::string>& choices,
                                                        const std::vector<int>& selected) = 0;
    // A folder dialog that accepts only an existing folder; nothing when
    // cancelled.
    virtual std::optional<std::filesystem::path> choose_directory(wxWindow* parent,
                                                                  const std::string& title) = 0;
};

// The buttons of its message boxes speak `language` ("cs" for Czech,
// English otherwise), which must outlive the prompts and may change.
class WxDocumentPrompts : public DocumentPrompts {
  public:
    explicit WxDocumentPrompts(const std::string& language) : language_(language) {}
    std::optional<std::filesystem::path> open_path(wxWindow* parent, const std::string& title,
                                                   const std::string& wildcard) override;
    std::optional<SaveChoice> save_path(wxWindow* parent, const std::string& title,
                                        const std::string& wildcard) override;
    bool ask_yes_no(wxWindow* parent, const std::string& question,
                    const std::string& caption) override;
    SaveChangesAnswer ask_save_changes(wxWindow* parent, const std::string& question,
                                       const std::string& caption) override;
    void show_error(wxWindow* parent, const std::string& text, const std::string& caption) override;
    std::optional<int> choose_one(wxWindow* parent, const std::string& caption,
                                  const std::string& prompt,
                                  const std::vector<std::string>& choices) override;
    std::optional<std::string> ask_text(wxWindow* parent, const std::string& caption,
                                        const std::string& prompt,
                                        const std::string& value) override;
    std::optional<std::vector<int>> choose_many(wxWindow* parent, const std::string& caption,
                                                const std::string& prompt,
                                                const std::vector<std::string>& choices,
                                                const std::vector<int>& selected) override;
    std::optional<std::filesystem::path> choose_directory(wxWindow* parent,
                                                          const std::string& title) override;

  private:
    std::string _text(const char* czech, const char* english) const;

    const std::string& language_;
};

}  // namespace brevino
