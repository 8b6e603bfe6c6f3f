/*
 * Words the outcome of a batch in three ways: a line for each result, an exit status and a
 * summary. The three functions only read the results and keep no state, so they may be called in
 * any order once the results are complete.
 */
#include "app/tools/batch_report.h"

#include <algorithm>
#include <string_view>

#include "core/files/utf8_path.h"

namespace brevino::cli {
namespace {

// 2 is left out because batch() returns it for wrong usage.
constexpr int ALL_CONVERTED = 0;
constexpr int SOME_FAILED = 1;
constexpr int SOME_WARNED = 3;

// These words are part of the report format and are not translated, so scripts can compare them in
// any language.
std::string_view status_word(BatchStatus status) {
    switch (status) {
        case BatchStatus::OK:
            return "ok";
        case BatchStatus::WARNINGS:
            return "warnings";
        case BatchStatus::FAILED:
            break;
    }
    return "error";
}

// A field never breaks the line or the columns it stands in.
std::string one_field(std::string_view text) {
    // Replaces byte for byte, so CR LF becomes two blanks; UTF-8 letters are unaffected, as none
    // of their bytes equals these characters.
    std::string field(text);
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
        ' ');
    return field;
}

std::string joined_messages(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) {
        text += (text.empty() ? "" : " ") + message;
    }
    return text;
}

std::size_t count_of(std::span<const BatchResult> results, BatchStatus status) {
    return static_cast<std::size_t>(std::count_if(
        results.begin(), results.end(),
        [&](const BatchResult& result) { return result.status == status; }));
}

}  // namespace

std::string report_line(const BatchResult& result) {
    std::string line(status_word(result.status));
    for (const std::string& field :
         {path_to_utf8(result.input), path_to_utf8(result.output),
          joined_messages(result.messages)}) {
        line += '\t';
        line += one_field(field);
    }
    return line + '\n';
}

// A failure outranks warnings: five files converted, one with warnings and one failed give 1.
int batch_exit_status(std::span<const BatchResult> results) {
    if (count_of(results, BatchStatus::FAILED) > 0) {
        return SOME_FAILED;
    }
    return count_of(results, BatchStatus::WARNINGS) > 0 ? SOME_WARNED : ALL_CONVERTED;
}

// A result has exactly one status, so the three counts add up to the total.
std::string batch_summary(std::span<const BatchResult> results, const Translator& translate) {
    return translate("batch_summary", {{"total", results.size()},
                                       {"ok", count_of(results, BatchStatus::OK)},
                                       {"warnings", count_of(results, BatchStatus::WARNINGS)},
                                       {"errors", count_of(results, BatchStatus::FAILED)}});
}

}  // namespace brevino::cli
