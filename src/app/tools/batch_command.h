// `brevino-cli batch`: converts many score files in one call, on the
// machine's cores, and reports on every file (see batch_report.h for the
// report's lines). Inputs are never overwritten.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brevino::cli {

inline constexpr std::string_view BATCH_SYNOPSIS =
    "batch --to FORMAT --out FOLDER [--list FILE] [--report FILE] [--jobs N] [--lang cs|en] "
    "[--alva|--unicode] [INPUT...]";

// What the usage text says of the command beyond its synopsis.
inline constexpr std::string_view BATCH_HELP =
    "batch converts every INPUT file, every score file in an INPUT folder (sub-folders\n"
    "kept), and every path listed one a line in a --list file (- for standard input),\n"
    "into the FORMAT (brf, txt, musicxml, mxl, brv.json, mid, mp3, ly, pdf, html) in\n"
    "the output FOLDER, on N cores at once (default: all). It never overwrites an\n"
    "input. Its report (standard output, or the --report FILE) has one line per file,\n"
    "four fields separated by tabs: STATUS INPUT OUTPUT MESSAGE, STATUS being ok,\n"
    "warnings or error. Progress and a summary go to standard error. Exit status of\n"
    "batch: 0 all converted, 3 all converted but some with warnings, 1 any failed.\n";

// Runs the command on its arguments; returns the exit status: 0 when every
// file was converted, 3 when some only with warnings, 1 when any failed
// (or the output folder or report could not be written), 2 for wrong usage.
int batch(std::span<const std::string> arguments);

}  // namespace brevino::cli
