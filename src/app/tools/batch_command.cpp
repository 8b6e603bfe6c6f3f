/*
 * Carries a batch conversion from its argument list to its exit status. batch() parses the
 * arguments and checks the output format; run() then gathers the inputs, has plan_batch() pair
 * them with outputs and converts the jobs in parallel. A file that cannot be converted becomes a
 * failed result while the others go on, whereas a failure in the set-up or in writing the report
 * ends the call with status 1. The worker threads read the same jobs, options and translator, and
 * each job writes a result slot of its own. Standard output carries report lines only; everything
 * else goes to standard error.
 */
#include "app/tools/batch_command.h"

#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/tools/batch_plan.h"
#include "app/tools/batch_report.h"
#include "core/concurrency/parallel_indices.h"
#include "core/files/utf8_path.h"
#include "io/file_failure.h"
#include "io/score_files/score_files.h"
#include "output/score_writer.h"

namespace brevino::cli {
namespace {

namespace fs = std::filesystem;

constexpr int USAGE = 2;
constexpr int FAILURE = 1;

// parse() hands these out only with a format, an output folder and at least one input or list, so
// run() may dereference output_folder unchecked. Without a report file the report goes to standard
// output.
struct BatchOptions {
    std::string format;
    std::optional<std::string> output_folder;
    std::optional<std::string> report;
    std::vector<std::string> inputs;
    std::vector<std::string> lists;
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the lower
    // bound of one.
    std::size_t jobs = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    std::string language = "cs";
    ScoreWriteOptions write{};
};

// Takes digits only: a sign, a blank, zero or an empty text gives nothing. The bound is tested
// before a digit is added, which keeps the multiplication far from overflow. After 4096 one more
// digit is still accepted, so the largest result is 40969; after 4097 any further digit is
// refused.
std::optional<std::size_t> positive_number(const std::string& text) {
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 4096) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return text.empty() || value == 0 ? std::nullopt : std::optional(value);
}

// The options, or nothing when the arguments are not a batch call.
std::optional<BatchOptions> parse(std::span<const std::string> arguments) {
    BatchOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool has_value = index + 1 < arguments.size();
        const std::string value = has_value ? arguments[index + 1] : "";
        // A leading dot is dropped, so ".brf" and "brf" name the same format. A second --to finds
        // the format set, matches no later branch and ends as wrong usage; --out and --report
        // behave alike, while a repeated --jobs or --lang replaces the earlier value.
        if (argument == "--to" && has_value && options.format.empty()) {
            options.format = value.starts_with('.') ? value.substr(1) : value;
        } else if (argument == "--out" && has_value && !options.output_folder) {
            options.output_folder = value;
        } else if (argument == "--report" && has_value && !options.report) {
            options.report = value;
        } else if (argument == "--list" && has_value) {
            options.lists.push_back(value);
        } else if (argument == "--jobs" && has_value && positive_number(value)) {
            options.jobs = *positive_number(value);
        } else if (argument == "--lang" && has_value && (value == "cs" || value == "en")) {
            options.language = value;
        } else if (argument == "--alva") {
            options.write.braille_characters = BrailleCharacters::ALVA;
            // This option has no value, so the extra step at the end of the loop must be skipped
            // or the next argument would be lost.
            continue;
        } else if (argument == "--unicode") {
            options.write.braille_characters = BrailleCharacters::UNICODE_BRAILLE;
            continue;
        } else if (!argument.starts_with("--")) {
            // Only two dashes mark an option; a name with a single leading dash is taken as an
            // input.
            options.inputs.push_back(argument);
            continue;
        } else {
            return std::nullopt;
        }
        ++index;  // the option's value
    }
    if (options.format.empty() || !options.output_folder ||
        (options.inputs.empty() && options.lists.empty())) {
        return std::nullopt;
    }
    return options;
}

// The paths a list file names, one a line; "-" reads standard input.
std::vector<fs::path> listed_paths(const std::string& list) {
    std::ifstream file;
    if (list != "-") {
        // Binary mode leaves the line endings untouched, and the loop below removes the carriage
        // return of a CR LF pair itself.
        file.open(path_from_utf8(list), std::ios::binary);
        if (!file) {
            // run() catches this exception type and words its message from path1(), so the list's
            // own path has to be in it.
            throw fs::filesystem_error("cannot read the list", path_from_utf8(list),
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        }
    }
    // Standard input is read to its end, so naming "-" a second time adds no paths.
    std::istream& in = list == "-" ? std::cin : file;
    std::vector<fs::path> paths;
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (!line.empty()) {
            paths.push_back(path_from_utf8(line));
        }
    }
    return paths;
}

// "Files processed: 12 of 340." on standard error, at most once a second,
// so that a long run shows it is alive without flooding a terminal.
class ProgressLine {
  public:
    ProgressLine(std::size_t total, const Translator& translate)
        : total_(total), translate_(translate), last_(std::chrono::steady_clock::now()) {}

    // Called by the worker threads. The lock covers the count, the time and the printing, so lines
    // do not mix and the count never goes backwards. The last file prints nothing because the
    // summary follows, and a run shorter than a second stays silent since the clock starts at
    // construction.
    void file_done() {
        const std::lock_guard guard(lock_);
        ++done_;
        const auto now = std::chrono::steady_clock::now();
        if (done_ < total_ && now - last_ >= std::chrono::seconds(1)) {
            last_ = now;
            std::cerr << "brevino-cli: "
                      << translate_("batch_progress", {{"done", done_}, {"total", total_}})
                      << std::endl;
        }
    }

  private:
    std::mutex lock_;
    const std::size_t total_;
    const Translator& translate_;
    std::size_t done_ = 0;
    std::chrono::steady_clock::time_point last_;
};

// The output path stays empty, which leaves the OUTPUT field of the report line empty too.
BatchResult failed(const BatchJob& job, std::string message) {
    return {job.input, {}, BatchStatus::FAILED, {std::move(message)}};
}

BatchResult convert_one(const BatchJob& job, const ScoreWriteOptions& options,
                        const Translator& translate) {
    // Must come first: a refused job has an empty output path and may not reach the writing below.
    if (!job.refusal.empty()) {
        return failed(job, job.refusal);
    }
    LoadedScore loaded;
    // Reading and writing have separate handlers so that the message names the right action and
    // the right file.
    try {
        loaded = load_score_file_reporting(job.input);
    } catch (const std::exception& error) {
        return failed(job, file_failure_text(FileAction::OPEN, job.input, error, translate));
    }
    try {
        fs::create_directories(job.output.parent_path());
        write_score_file(loaded.score, job.output, options);
    } catch (const std::exception& error) {
        return failed(job, file_failure_text(FileAction::SAVE, job.output, error, translate));
    }
    BatchResult result{job.input, job.output, BatchStatus::OK};
    for (const ImportMessage& warning : loaded.warnings) {
        result.messages.push_back(warning.text(translate));
    }
    if (!result.messages.empty()) {
        result.status = BatchStatus::WARNINGS;
    }
    return result;
}

std::vector<BatchResult> convert_all(const std::vector<BatchJob>& jobs, const BatchOptions& options,
                                     const Translator& translate) {
    // Sized before the threads start: each index fills its own slot without a lock, and the report
    // keeps the order of the jobs whichever finishes first.
    std::vector<BatchResult> results(jobs.size());
    ProgressLine progress(jobs.size(), translate);
    for_each_index_in_parallel(
        jobs.size(), useful_threads(jobs.size(), options.jobs), [&](std::size_t index) {
            try {
                results[index] = convert_one(jobs[index], options.write, translate);
            } catch (...) {
                // Only a failure that is no exception of the library lands here.
                results[index] = failed(jobs[index], file_failure_text(
                                                         FileAction::OPEN, jobs[index].input,
                                                         std::runtime_error("?"), translate));
            }
            progress.file_done();
        });
    return results;
}

std::string report_text(const std::vector<BatchResult>& results) {
    std::string text;
    for (const BatchResult& result : results) {
        text += report_line(result);
    }
    return text;
}

// Compares files rather than spellings, so a link to an input or another path to it is found. A
// report file that does not exist yet cannot be an input, and a job whose input cannot be examined
// counts as no match.
bool names_an_input(const fs::path& file, const std::vector<BatchJob>& jobs) {
    std::error_code error;
    if (!fs::exists(file, error)) {
        return false;
    }
    return std::any_of(jobs.begin(), jobs.end(), [&](const BatchJob& job) {
        std::error_code ignored;
        return fs::equivalent(file, job.input, ignored);
    });
}

int run(const BatchOptions& options) {
    const Translator translate(options.language);
    const fs::path output_folder = path_from_utf8(*options.output_folder);
    std::vector<fs::path> inputs;
    std::vector<BatchJob> jobs;
    try {
        // Listed paths go before those on the command line, and this order decides clashes. With
        // a/song.mxl in a list and b/song.mxl as an argument, the first gets song.brf and the
        // second is refused.
        for (const std::string& list : options.lists) {
            const std::vector<fs::path> listed = listed_paths(list);
            inputs.insert(inputs.end(), listed.begin(), listed.end());
        }
        for (const std::string& input : options.inputs) {
            inputs.push_back(path_from_utf8(input));
        }
        jobs = plan_batch(inputs, output_folder, options.format, translate);
    } catch (const fs::filesystem_error& error) {
        std::cerr << "brevino-cli: "
                  << file_failure_text(FileAction::OPEN, error.path1(), error, translate) << "\n";
        return FAILURE;
    }
    // Happens when the folders hold no score files and the lists name no paths.
    if (jobs.empty()) {
        std::cerr << "brevino-cli: " << translate("batch_no_inputs") << "\n";
        return FAILURE;
    }
    // Checked before anything is written, because writing the report would replace that input.
    if (options.report && names_an_input(path_from_utf8(*options.report), jobs)) {
        std::cerr << "brevino-cli: "
                  << translate("batch_output_is_input", {{"output", *options.report}}) << "\n";
        return FAILURE;
    }
    // Created once up front, so that an unusable folder gives one message instead of a failure for
    // every file.
    try {
        fs::create_directories(output_folder);
    } catch (const std::exception& error) {
        std::cerr << "brevino-cli: "
                  << translate("batch_output_folder_failed",
                               {{"folder", *options.output_folder},
                                {"reason", failure_reason(error, translate)}})
                  << "\n";
        return FAILURE;
    }
    const std::vector<BatchResult> results = convert_all(jobs, options, translate);
    if (options.report) {
        try {
            // The conversions are finished by now. If the report cannot be written their outputs
            // stay, but the status is 1 even when every file was converted.
            write_text_file(path_from_utf8(*options.report), report_text(results));
        } catch (const std::exception& error) {
            std::cerr << "brevino-cli: "
                      << file_failure_text(FileAction::SAVE, path_from_utf8(*options.report),
                                           error, translate)
                      << "\n";
            return FAILURE;
        }
    } else {
        // Flushed before the summary goes to the other stream, so the two appear in order on a
        // terminal.
        std::cout << report_text(results) << std::flush;
    }
    std::cerr << "brevino-cli: " << batch_summary(results, translate) << "\n";
    return batch_exit_status(results);
}

}  // namespace

int batch(std::span<const std::string> arguments) {
    const std::optional<BatchOptions> options = parse(arguments);
    if (!options) {
        std::cerr << "Usage: brevino-cli " << BATCH_SYNOPSIS << "\n";
        return USAGE;
    }
    // The writer is looked up by file name, so a made-up name carries the format. An unknown
    // format is thus wrong usage, found before any list or folder is read.
    if (!has_score_writer(path_from_utf8("score." + options->format))) {
        std::cerr << "brevino-cli: "
                  << Translator(options->language)(
                         "file_unsupported_output", {{"suffix", "." + options->format}})
                  << "\n";
        return USAGE;
    }
    return run(*options);
}

}  // namespace brevino::cli
