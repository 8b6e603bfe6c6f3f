/*
 * Builds the starting state of a window's context and reports on saving the settings.
 * save_settings turns a standard exception into a false return and a stored reason, which
 * unsaved_notice appends to a fixed sentence in the window's language. The notice therefore makes
 * sense only after a failed save.
 */
#include "ui/window_context.h"

#include <exception>
#include <random>
#include <utility>

namespace brevino {
namespace {

// Ten random hexadecimal digits, from a generator seeded anew on each call.
std::string new_backup_id() {
    std::random_device device;
    std::mt19937_64 generator(device());
    const std::string digits = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 10; ++i) {
        id += digits[generator() % 16];
    }
    return id;
}

}  // namespace

WindowContext::WindowContext(AppSettings& settings, std::filesystem::path settings_path)
    : settings(settings),
      settings_path(std::move(settings_path)),
      t(settings.language),
      editor(std::make_unique<Editor>()),
      backup_id(new_backup_id()) {}

std::string WindowContext::text(std::string_view czech, std::string_view english) const {
    return std::string(t.language() == "cs" ? czech : english);
}

bool WindowContext::save_settings() {
    try {
        settings.save(settings_path);
    } catch (const std::filesystem::filesystem_error& error) {
        // Caught ahead of its base class, since the code's message gives the bare reason without
        // the paths that what() may add.
        settings_error = error.code().message();
        return false;
    } catch (const std::exception& error) {
        settings_error = error.what();
        return false;
    }
    // Drops the reason left by an earlier failure.
    settings_error.clear();
    return true;
}

std::string WindowContext::unsaved_notice() const {
    return text("Nastavení se nepodařilo uložit, změna platí jen do ukončení programu: ",
                "The settings could not be saved; the change holds until the program ends: ") +
           settings_error;
}

}  // namespace brevino
