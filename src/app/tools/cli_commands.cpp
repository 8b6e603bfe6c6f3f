#include "app/tools/cli_commands.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

#include "core/review/review.h"
#include "io/musicxml/musicxml_writer.h"
#include "io/native/native_format.h"
#include "io/score_files/score_files.h"

namespace brevino::cli {
namespace {

// Wrong usage: the caller prints the usage text and exits with 2.
constexpr int USAGE = 2;
constexpr int FAILURE = 1;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int usage_error(std::string_view synopsis) {
    std::cerr << "Usage: brevino-cli " << synopsis << "\n";
    return USAGE;
}

// Runs `body`; any file or format error is reported with its own text.
template <class Body>
int reporting_errors(Body body) {
    try {
        body();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "brevino-cli: " << error.what() << "\n";
        return FAILURE;
    }
}

void write_score(const Score& score, const std::filesystem::path& output) {
    const std::string name = lower(output.filename().string());
    if (name.ends_with(".brv.json")) {
        save_score(score, output);
    } else if (name.ends_with(".musicxml") || name.ends_with(".xml") || name.ends_with(".mxl")) {
        save_musicxml(score, output);
    } else {
        const std::string extension = lower(output.extension().string());
        throw ScoreFileError("Unsupported output format: " +
                             (extension.empty() ? output.filename().string() : extension));
    }
}

constexpr std::string_view CONVERT_SYNOPSIS = "convert INPUT OUTPUT [--alva]";
constexpr std::string_view REVIEW_SYNOPSIS = "review INPUT [--lang cs|en]";

int convert(std::span<const std::string> arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        // --alva chooses the Alva form of braille text output; it changes
        // nothing for the other formats.
        if (argument != "--alva") {
            files.push_back(argument);
        }
    }
    if (files.size() != 2 || files[0].starts_with("--") || files[1].starts_with("--")) {
        return usage_error(CONVERT_SYNOPSIS);
    }
    return reporting_errors([&] { write_score(load_score_file(files[0]), files[1]); });
}

std::string optional_index(const std::optional<int>& index) {
    return index ? std::to_string(*index) : "";
}

int review(std::span<const std::string> arguments) {
    std::string language = "cs";
    std::optional<std::string> input;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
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
        const Score score = load_score_file(*input);
        for (const ReviewIssue& issue : review_score(score, language)) {
            std::cout << issue.severity << '\t' << issue.code << '\t'
                      << optional_index(issue.staff_index) << '\t'
                      << optional_index(issue.voice_index) << '\t'
                      << optional_index(issue.measure_index) << '\t' << issue.message << '\n';
        }
    });
}

}  // namespace

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        {"convert", CONVERT_SYNOPSIS, convert},
        {"review", REVIEW_SYNOPSIS, review},
    };
    return all;
}

}  // namespace brevino::cli
