#include "app/tools/cli_commands.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <iostream>
#include <optional>
#include <string>

#include "app/tools/batch_command.h"
#include "core/braille/score_braille.h"
#include "core/files/utf8_path.h"
#include "core/review/review.h"
#include "i18n/translator.h"
#include "io/file_failure.h"
#include "io/score_files/score_files.h"
#include "output/score_writer.h"
#include "scripting/script_runner.h"

namespace brevino::cli {
namespace {

// Wrong usage: the caller prints the usage text and exits with 2.
constexpr int USAGE = 2;
constexpr int FAILURE = 1;

int usage_error(std::string_view synopsis) {
    std::cerr << "Usage: brevino-cli " << synopsis << "\n";
    return USAGE;
}

// Runs `body`; any file or format error is reported with its own text.
template <class Body>
int reporting_errors(Body body) {
    // The body's own result is ignored: returning normally means 0, and throwing is its only way
    // to fail. Exceptions not derived from std::exception pass through.
    try {
        body();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "brevino-cli: " << error.what() << "\n";
        return FAILURE;
    }
}

// Arguments arrive as UTF-8 on every system.
std::filesystem::path path_from_utf8(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A failure already worded for the user.
class CliFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs `body` on the file at `path`; a failure becomes the sentence that
// names the file and says what went wrong in `language`.
template <class Body>
auto on_file(FileAction action, const std::string& path, std::string_view language, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        throw CliFailure(
            file_failure_text(action, path_from_utf8(path), error, Translator(language)));
    }
}

// Reads INPUT. What the reader had to approximate goes to standard error in
// `language`, one line each, so that a file read with losses does not pass
// for a faithful one.
Score load_reporting(const std::string& path, std::string_view language = "cs") {
    LoadedScore loaded = on_file(FileAction::OPEN, path, language,
                                 [&] { return load_score_file_reporting(path_from_utf8(path)); });
    const Translator translate(language);
    for (const ImportMessage& warning : loaded.warnings) {
        std::cerr << "brevino-cli: " << warning.text(translate) << "\n";
    }
    return std::move(loaded.score);
}

constexpr std::string_view CONVERT_SYNOPSIS = "convert INPUT OUTPUT [--alva|--unicode]";
constexpr std::string_view REVIEW_SYNOPSIS = "review INPUT [--lang cs|en]";

int convert(std::span<const std::string> arguments) {
    std::vector<std::string> files;
    ScoreWriteOptions options;
    for (const std::string& argument : arguments) {
        // --alva and --unicode choose the characters of braille text
        // output; they change nothing for the other formats.
        if (argument == "--alva") {
            options.braille_characters = BrailleCharacters::ALVA;
        } else if (argument == "--unicode") {
            options.braille_characters = BrailleCharacters::UNICODE_BRAILLE;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 2 || files[0].starts_with("--") || files[1].starts_with("--")) {
        return usage_error(CONVERT_SYNOPSIS);
    }
    return reporting_errors([&] {
        const Score score = load_reporting(files[0]);
        on_file(FileAction::SAVE, files[1], "cs",
                [&] { write_score_file(score, path_from_utf8(files[1]), options); });
    });
}

constexpr std::string_view BRAILLE_SYNOPSIS = "braille INPUT";

int braille(std::span<const std::string> arguments) {
    if (arguments.size() != 1 || arguments[0].starts_with("--")) {
        return usage_error(BRAILLE_SYNOPSIS);
    }
    return reporting_errors([&] {
        // The whole text is built before printing, so a failed load or conversion leaves standard
        // output empty.
        const std::string text = score_to_braille(load_reporting(arguments[0]), BrailleOptions{});
        // A terminal or a pipe expects text to end its last line.
        std::cout << text << (text.ends_with('\n') ? "" : "\n");
    });
}

// A missing index becomes an empty field, which keeps the number of tab-separated columns the same
// in each row.
std::string optional_index(const std::optional<int>& index) {
    return index ? std::to_string(*index) : "";
}

int review(std::span<const std::string> arguments) {
    std::string language = "cs";
    std::optional<std::string> input;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        // A `--lang` with a missing or unsupported value fails this test, is refused as an input
        // because of its dashes, and so ends as a usage error. A second input ends there too.
        if (arguments[index] == "--lang" && index + 1 < arguments.size() &&
            (arguments[index + 1] == "cs" || arguments[index + 1] == "en")) {
            language = arguments[++index];
        } else if (!input && !arguments[index].starts_with("--")) {
            input = arguments[index];
        } else {
            return usage_error(REVIEW_SYNOPSIS);
        }
    }
    if (!input) {
        return usage_error(REVIEW_SYNOPSIS);
    }
    return reporting_errors([&] {
        const Score score = load_reporting(*input, language);
        // Issues found do not count as failure: the exit status stays 0 unless loading or
        // reviewing throws.
        for (const ReviewIssue& issue : review_score(score, language)) {
            std::cout << issue.severity << '\t' << issue.code << '\t'
                      << optional_index(issue.staff_index) << '\t'
                      << optional_index(issue.voice_index) << '\t'
                      << optional_index(issue.measure_index) << '\t' << issue.message << '\n';
        }
    });
}

constexpr std::string_view SCRIPT_SYNOPSIS = "script SCRIPT [INPUT] [--out OUTPUT] [--lang cs|en]";

// Runs a user script over INPUT (or a blank score) as the window would, with
// default settings; messages go to standard output as they are announced.
int script(std::span<const std::string> arguments) {
    std::vector<std::string> files;
    std::optional<std::string> output;
    ScriptSettings settings;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool has_value = index + 1 < arguments.size();
        if (argument == "--out" && has_value && !output) {
            output = arguments[++index];
        } else if (argument == "--lang" && has_value &&
                   (arguments[index + 1] == "cs" || arguments[index + 1] == "en")) {
            settings.language = arguments[++index];
        } else if (!argument.starts_with("--") && files.size() < 2) {
            files.push_back(argument);
        } else {
            return usage_error(SCRIPT_SYNOPSIS);
        }
    }
    if (files.empty()) {
        return usage_error(SCRIPT_SYNOPSIS);
    }
    const std::filesystem::path path = path_from_utf8(files[0]);
    std::optional<Editor> editor;
    if (const int status = reporting_errors([&] {
            editor.emplace(files.size() > 1 ? load_reporting(files[1], settings.language)
                                            : Score::blank());
        })) {
        return status;
    }
    ScriptRunner runner(path.parent_path(), settings);
    try {
        runner.run(path, *editor, [](const std::string& message) { std::cout << message << '\n'; });
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << script_failure_message(path, error) << "\n";
        return FAILURE;
    }
    if (!output) {
        return 0;
    }
    return reporting_errors([&] {
        on_file(FileAction::SAVE, *output, settings.language,
                [&] { write_score_file(editor->score(), path_from_utf8(*output)); });
    });
}

}  // namespace

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        {"convert", CONVERT_SYNOPSIS, convert},
        {"braille", BRAILLE_SYNOPSIS, braille},
        {"review", REVIEW_SYNOPSIS, review},
        {"script", SCRIPT_SYNOPSIS, script},
        {"batch", BATCH_SYNOPSIS, batch},
    };
    return all;
}

}  // namespace brevino::cli
