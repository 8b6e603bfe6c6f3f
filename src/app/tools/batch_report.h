// The report of a batch conversion: one line per input file, in the order
// of the inputs, for scripts to read. A line is four fields separated by
// tab characters:
//
//   STATUS  INPUT  OUTPUT  MESSAGE
//
// STATUS is "ok" (converted as it stands), "warnings" (converted, with what
// the reader had to approximate in MESSAGE) or "error" (nothing written;
// OUTPUT is empty and MESSAGE says why). Paths are UTF-8 as the command
// line named them. MESSAGE is empty for "ok"; tabs and line breaks inside
// it are written as blanks, so a line is always one record.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "i18n/translator.h"

namespace brevino::cli {

enum class BatchStatus { OK, WARNINGS, FAILED };

struct BatchResult {
    std::filesystem::path input;
    std::filesystem::path output;  // empty when it failed
    BatchStatus status = BatchStatus::FAILED;
    std::vector<std::string> messages{};
};

// The report line of one result, ended by a line feed.
std::string report_line(const BatchResult& result);

// 0 when every file was converted without remarks, 3 when every file was
// converted but some with warnings, 1 when any file failed. No results
// count as success.
int batch_exit_status(std::span<const BatchResult> results);

// "Souborů: 3, bez výhrad: 1, s upozorněním: 1, s chybou: 1." in the
// language of `translate`.
std::string batch_summary(std::span<const BatchResult> results, const Translator& translate);

}  // namespace brevino::cli
