// What a batch conversion reads and writes: the inputs named on the command
// line (files as they are, folders by the score files in them and in their
// sub-folders), each paired with the file it becomes in the output folder.
//
// A pairing that would overwrite an input, or write an output that an
// earlier input already writes, is refused here, before anything runs, so
// that no conversion can destroy a file of the collection.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/translator.h"

namespace brevino::cli {

struct BatchJob {
    std::filesystem::path input;
    std::filesystem::path output;  // empty when the job is refused
    std::string refusal{};         // why it is refused, worded; empty otherwise
};

// The jobs for `inputs`, in the order given; the files of one folder sorted
// by path. A folder's files keep their sub-folder under `output_folder`;
// files named directly go to its top. The output is the input's name
// without its format extension (".brv.json" counts as one) followed by "."
// and `format`. Folders contribute only files that have a reader, never
// backups, and never what lies inside `output_folder`. A named file that
// does not exist or has no reader is kept as a job: reading it will say
// what is wrong. Throws a file-system error when a folder cannot be listed.
std::vector<BatchJob> plan_batch(const std::vector<std::filesystem::path>& inputs,
                                 const std::filesystem::path& output_folder,
                                 std::string_view format, const Translator& translate);

// "song" for "song.brv.json", "song.mxl" and "song.musicxml".
std::string name_without_format(const std::filesystem::path& path);

}  // namespace brevino::cli
