// Converting a foreign score file (MIDI, MuseScore, Capella, Sibelius) to
// MusicXML with an installed MuseScore run as a command-line program, then
// reading the result. The program runs without a shell, hidden, with a time
// limit, in a fresh temporary directory that is always removed afterwards.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/score.h"
#include "core/process/process.h"
#include "io/musicxml/musicxml_reader.h"

namespace brevino {

// Where the converter comes from and how it runs; tests replace the parts.
struct ConverterSetup {
    // The converter's path, or nothing when none is installed.
    std::function<std::optional<std::filesystem::path>()> find = [] {
        return std::optional<std::filesystem::path>();
    };
    std::function<ProcessResult(const std::vector<std::string>&, const ProcessOptions&)> run =
        run_process;
    std::chrono::milliseconds time_limit{std::chrono::seconds(120)};
    // How long and how often to look for an output file the converter
    // writes only after it has exited.
    std::chrono::milliseconds poll_limit{std::chrono::seconds(15)};
    std::chrono::milliseconds poll_interval{100};
};

// The installed converter: on Linux the first of mscore3, musescore3, mscore,
// musescore, MuseScore4, MuseScore3 on PATH; on Windows MuseScore 4 or 3 on
// PATH or in its usual install folders. Nothing when none is found.
std::optional<std::filesystem::path> find_musescore();

// The real converter found by find_musescore, run by run_process.
ConverterSetup default_converter_setup();

// Converts `source` and reads the result. Throws ScoreFileError with the
// Czech texts for a missing converter, a failed or timed-out run, no output,
// a rejected Sibelius file, or output that cannot be read; the model's own
// validation errors pass through as ValueError.
Score convert_with_musescore(const std::filesystem::path& source,
                             const ConverterSetup& setup = default_converter_setup());

// The same, keeping the reader's warnings about the converted file.
MusicXMLImport import_with_musescore(const std::filesystem::path& source,
                                     const ConverterSetup& setup = default_converter_setup());

}  // namespace brevino
