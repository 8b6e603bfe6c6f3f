#include "app/tools/cli_commands.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>

#include "core/braille/braille_ascii.h"
#include "core/braille/score_braille.h"
#include "core/review/review.h"
#include "io/braille_text/braille_export.h"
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

// Line feeds as CR LF, the line ends braille editors and embossers expect.
std::string with_crlf(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) {
            out += '\r';
        }
        out += text[at];
    }
    return out;
}

// BRF is ASCII: every character it cannot hold becomes "?".
std::string ascii_only(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out += text[at];
        } else if ((byte & 0xC0) != 0x80) {
            out += '?';  // the lead byte of one non-ASCII character
        }
    }
    return out;
}

void write_text_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
        throw std::filesystem::filesystem_error("cannot write", path,
                                                std::error_code(errno, std::generic_category()));
    }
}

enum class BrailleCharacters { EVEREST, ALVA };

void write_score(const Score& score, const std::filesystem::path& output,
                 BrailleCharacters characters) {
    const std::string name = lower(output.filename().string());
    if (name.ends_with(".brv.json")) {
        save_score(score, output);
    } else if (name.ends_with(".musicxml") || name.ends_with(".xml") || name.ends_with(".mxl")) {
        save_musicxml(score, output);
    } else if (name.ends_with(".brf")) {
        const std::string cells = score_to_braille(score, BrailleOptions{});
        write_text_file(output, with_crlf(ascii_only(unicode_braille_to_brf(cells))));
    } else if (name.ends_with(".txt")) {
        const std::string text = characters == BrailleCharacters::ALVA
                                     ? score_to_alva(score, BrailleOptions{})
                                     : score_to_everest(score, BrailleOptions{});
        write_text_file(output, with_crlf(text));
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
    BrailleCharacters characters = BrailleCharacters::EVEREST;
    for (const std::string& argument : arguments) {
        // --alva chooses the Alva form of braille text output; it changes
        // nothing for the other formats.
        if (argument == "--alva") {
            characters = BrailleCharacters::ALVA;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 2 || files[0].starts_with("--") || files[1].starts_with("--")) {
        return usage_error(CONVERT_SYNOPSIS);
    }
    return reporting_errors([&] { write_score(load_score_file(files[0]), files[1], characters); });
}

constexpr std::string_view BRAILLE_SYNOPSIS = "braille INPUT";

int braille(std::span<const std::string> arguments) {
    if (arguments.size() != 1 || arguments[0].starts_with("--")) {
        return usage_error(BRAILLE_SYNOPSIS);
    }
    return reporting_errors(
        [&] { std::cout << score_to_braille(load_score_file(arguments[0]), BrailleOptions{}); });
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
        {"braille", BRAILLE_SYNOPSIS, braille},
        {"review", REVIEW_SYNOPSIS, review},
    };
    return all;
}

}  // namespace brevino::cli
