/*
 * Chooses the sentence that explains a failed open or save from the type of the exception.
 * failure_reason tries the more telling sources first, from a reader's worded message through
 * known standard exceptions to the bare error text, and file_failure_text sets the result into a
 * sentence with the file's name.
 */
#include "io/file_failure.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

#include "io/import_message.h"
#include "io/worded_error.h"

namespace brevino {
namespace {

std::string system_reason(const std::system_error& error, const Translator& translate) {
    // Maps the platform's own error code to a portable condition, so one comparison covers the
    // differing codes of each system.
    const std::error_condition condition = error.code().default_error_condition();
    if (condition == std::errc::no_such_file_or_directory) {
        return translate("failure_missing");
    }
    if (condition == std::errc::permission_denied ||
        condition == std::errc::operation_not_permitted) {
        return translate("failure_denied");
    }
    if (condition == std::errc::no_space_on_device) {
        return translate("failure_disk_full");
    }
    // Uses the code's message and not what(), which for a filesystem error may also hold the whole
    // path.
    return translate("failure_system", {{"reason", error.code().message()}});
}

// Every reason ends as a sentence does, whatever text it came from.
std::string as_sentence(std::string text) {
    if (!text.empty() && !text.ends_with('.') && !text.ends_with('!') && !text.ends_with('?')) {
        text += '.';
    }
    return text;
}

}  // namespace

std::string failure_reason(const std::exception& error, const Translator& translate) {
    // The worded message is looked for first because such an error can also match a broader type
    // below. One built from plain text alone has no message and falls through.
    if (const auto* worded = dynamic_cast<const WordedError*>(&error);
        worded != nullptr && worded->message()) {
        return as_sentence(worded->message()->text(translate));
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return translate("failure_out_of_memory");
    }
    if (dynamic_cast<const std::overflow_error*>(&error) != nullptr) {
        return translate("lengths_too_complex");
    }
    // Filesystem errors arrive here too, as their class derives from std::system_error.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return system_reason(*system, translate);
    }
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr) {
        return as_sentence(model_message(error.what()).text(translate));
    }
    return as_sentence(error.what());
}

std::string file_failure_text(FileAction action, const std::filesystem::path& path,
                              const std::exception& error, const Translator& translate) {
    // u8string gives UTF-8 whatever the platform's native path encoding; its char8_t units are
    // then copied into an ordinary string for the translator.
    const std::u8string name = path.filename().u8string();
    return translate(action == FileAction::OPEN ? "file_open_failed" : "file_save_failed",
                     {{"file", std::string(name.begin(), name.end())},
                      {"reason", failure_reason(error, translate)}});
}

}  // namespace brevino
