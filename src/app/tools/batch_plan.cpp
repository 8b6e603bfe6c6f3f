/*
 * Turns the named inputs into jobs and decides, before anything is converted, which may run.
 * sources() expands folders into score files, and plan_batch() derives an output for each and
 * compares it with all inputs and with the outputs already given away. These comparisons use the
 * text from identity(), not the path as typed, so two spellings of one file clash as they should.
 * The plan only reads the file system; a refusal is stored in the job and does not stop the
 * others.
 */
#include "app/tools/batch_plan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <system_error>

#include "core/files/utf8_path.h"
#include "io/score_files/score_files.h"
#include "output/score_writer.h"

namespace brevino::cli {
namespace {

namespace fs = std::filesystem;

// One text per file of the file system, whatever spelling names it: links
// and "..", and on Windows the letter case, do not make two files of one.
std::string identity(const fs::path& path) {
    // weakly_canonical() resolves the part of the path that exists and tidies the rest, so an
    // output not yet written gets a key too. If it fails, the absolute path is tidied by its text
    // alone.
    std::error_code error;
    fs::path whole = fs::weakly_canonical(path, error);
    if (error) {
        whole = fs::absolute(path, error).lexically_normal();
    }
    // The generic form separates with "/" on every platform, which inside() relies on.
    const std::u8string generic = whole.generic_u8string();
    std::string text(generic.begin(), generic.end());
#ifdef _WIN32
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
    return text;
}

// Both arguments must come from identity(). The character after the shared beginning must be a
// separator: "/a/output/x" begins with "/a/out" but is not inside it. A root folder already ends
// in "/" and needs no second one.
bool inside(const std::string& path_identity, const std::string& folder_identity) {
    return path_identity == folder_identity ||
           (path_identity.starts_with(folder_identity) &&
            (folder_identity.ends_with('/') || path_identity[folder_identity.size()] == '/'));
}

struct Source {
    fs::path input;
    fs::path sub_folder;  // below the output folder
};

// The score files of `folder`, sorted, leaving out an output folder that
// lies inside it: what an earlier run wrote there is no input.
std::vector<Source> folder_sources(const fs::path& folder, const std::string& output_identity) {
    // False when `folder` is the output folder or lies below it; the test in the loop is then off.
    // For folder /s and output /s/out it is true, and /s/out is passed over.
    const bool output_within = !inside(identity(folder), output_identity);
    std::vector<Source> found;
    // An explicit iterator, because disable_recursion_pending() below needs it. Its errors are
    // thrown and reach the caller of plan_batch().
    for (auto entry = fs::recursive_directory_iterator(
             folder, fs::directory_options::skip_permission_denied);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (output_within && entry->is_directory() &&
            inside(identity(entry->path()), output_identity)) {
            // Without this the next step would still descend into the folder.
            entry.disable_recursion_pending();
            continue;
        }
        const fs::path& path = entry->path();
        if (entry->is_regular_file() && has_score_reader(path) && !is_backup_file(path)) {
            // For folder "in", "in/a/b.mxl" gives "a", while "in/b.mxl" gives ".", which is
            // cleared so that it means the top of the output folder.
            fs::path sub_folder = path.parent_path().lexically_relative(folder);
            if (sub_folder == ".") {
                sub_folder.clear();
            }
            found.push_back({path, sub_folder});
        }
    }
    // Directory order is unspecified; sorting makes it repeatable which of two clashing files gets
    // the output.
    std::sort(found.begin(), found.end(),
              [](const Source& a, const Source& b) { return a.input < b.input; });
    return found;
}

std::vector<Source> sources(const std::vector<fs::path>& inputs, const fs::path& output_folder) {
    const std::string output_identity = identity(output_folder);
    std::vector<Source> all;
    for (const fs::path& input : inputs) {
        std::error_code error;
        if (fs::is_directory(input, error)) {
            std::vector<Source> in_folder = folder_sources(input, output_identity);
            all.insert(all.end(), in_folder.begin(), in_folder.end());
        } else {
            // Also taken for a path that is missing or cannot be examined, so it stays in the plan
            // as a job.
            all.push_back({input, {}});
        }
    }
    return all;
}

}  // namespace

std::string name_without_format(const fs::path& path) {
    std::string name = path_to_utf8(path.filename());
    // The ending is looked for in what lower_case_file_name() returns but cut from `name` itself,
    // so the rest keeps its letter case.
    const auto drop_ending = [&](std::string_view ending) {
        if (lower_case_file_name(path_from_utf8(name)).ends_with(ending)) {
            name.resize(name.size() - ending.size());
            return true;
        }
        return false;
    };
    // Goes first to uncover the real format: "song.brv.json.bak" becomes "song.brv.json", then
    // "song". Otherwise only the last extension goes, so "song.v2.mxl" gives "song.v2".
    drop_ending(".bak");
    if (!drop_ending(".brv.json")) {
        name = path_to_utf8(path_from_utf8(name).stem());
    }
    return name;
}

std::vector<BatchJob> plan_batch(const std::vector<fs::path>& inputs, const fs::path& output_folder,
                                 std::string_view format, const Translator& translate) {
    const std::vector<Source> all = sources(inputs, output_folder);
    // Collected in full before the first job is planned, since an output may not replace an input
    // that comes later either.
    std::set<std::string> input_identities;
    for (const Source& source : all) {
        input_identities.insert(identity(source.input));
    }
    // Which input writes each output (and each file written beside one).
    std::map<std::string, fs::path> taken;
    std::vector<BatchJob> jobs;
    for (const Source& source : all) {
        const fs::path output = output_folder / source.sub_folder /
                                path_from_utf8(name_without_format(source.input) + "." +
                                               std::string(format));
        std::vector<fs::path> written = companion_files(output);
        // The output is checked together with the files written beside it; one clash among them
        // refuses the whole job.
        written.insert(written.begin(), output);
        BatchJob job{source.input, output};
        for (const fs::path& file : written) {
            const std::string key = identity(file);
            if (input_identities.contains(key)) {
                job.refusal = translate("batch_output_is_input", {{"output", path_to_utf8(file)}});
            } else if (const auto owner = taken.find(key); owner != taken.end()) {
                // With song.mxl and song.musicxml both going to brf, the second finds song.brf
                // taken and names song.mxl as the other. A file named twice directly clashes with
                // itself in the same way.
                job.refusal = translate("batch_output_taken", {{"output", path_to_utf8(file)},
                                                               {"other", path_to_utf8(owner->second)}});
            }
            if (!job.refusal.empty()) {
                break;
            }
        }
        if (job.refusal.empty()) {
            // Names are claimed only once the whole job is accepted, so a refused job does not
            // block a later one.
            for (const fs::path& file : written) {
                taken.emplace(identity(file), source.input);
            }
        } else {
            job.output.clear();
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

}  // namespace brevino::cli
