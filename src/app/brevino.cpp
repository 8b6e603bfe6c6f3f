// The Brevino window program: creates the user data directory, loads the
// settings, opens one main window (with the score files named on the command
// line, each in a window of its own) and runs until the last window closes.
// A command that fails unexpectedly does not end it (see RecoveringApp).
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "accessibility/speech_output.h"
#include "core/files/pending_file.h"
#include "core/files/utf8_path.h"
#include "core/platform/platform.h"
#include "core/settings/app_settings.h"
#include "core/settings/user_data_directory.h"
#include "ui/main_frame.h"
#include "ui/recovery/recovering_app.h"

namespace {

// The score files named on the command line, read by main() in UTF-8 before
// wxWidgets starts.
std::vector<std::filesystem::path>& files_to_open() {
    static std::vector<std::filesystem::path> files;
    return files;
}

class BrevinoApp : public brevino::RecoveringApp {
  public:
    bool OnInit() override {
        // The only arguments are score files, so the base class's parsing
        // (which knows no such thing) is not run.
        const std::filesystem::path directory = brevino::user_data_directory();
        std::error_code error;
        std::filesystem::create_directories(directory, error);
        if (error) {
            // The program still works; only saving settings will fail.
            std::fprintf(stderr, "Brevino could not create its data folder %s: %s\n",
                         brevino::path_to_utf8(directory).c_str(), error.message().c_str());
        }
        const std::filesystem::path settings_path = directory / "settings.json";
        settings_.emplace(brevino::AppSettings::load(settings_path));
        // Every window changes this one record when the user picks another
        // language, so speech follows it without being told.
        brevino::platform_speech().follow_language(settings_->language);
        auto* frame = new brevino::MainFrame(*settings_, settings_path);  // owned by wxWidgets
        frame->Show();
        SetTopWindow(frame);
        // What interrupted saves left in the folders the program writes to
        // by itself; a document's folder is cleaned at its next save.
        brevino::remove_stale_pending_files_in(directory);
        brevino::remove_stale_pending_files_in(directory / "backups");
        for (const std::filesystem::path& file : files_to_open()) {
            frame->open_score_file(file);
        }
        frame->offer_backups(files_to_open());
        return true;
    }

  private:
    // Shared by every window; lives as long as the application object,
    // which outlives all of them.
    std::optional<brevino::AppSettings> settings_;
};

bool display_available() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
#endif
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BrevinoApp);

int main(int argc, char** argv) {
    if (!display_available()) {
        std::fprintf(stderr,
                     "Brevino is a window program and needs a graphical display, but neither "
                     "DISPLAY nor WAYLAND_DISPLAY is set.\nStart it from a desktop session (for "
                     "a virtual display: xvfb-run -a build/src/app/brevino).\n");
        return 1;
    }
    for (const std::string& argument : brevino::program_arguments(argc, argv)) {
        if (!argument.starts_with("-")) {
            files_to_open().push_back(brevino::path_from_utf8(argument));
        }
    }
    return wxEntry(argc, argv);
}
