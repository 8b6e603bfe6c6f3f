#include "output/musicxml_parts.h"

#include <string>

#include "io/musicxml/musicxml_writer.h"
#include "output/new_file.h"
#include "output/safe_file_name.h"
#include "output/staff_part_score.h"

namespace brevino {
namespace {

std::string part_file_stem(const Score& score, int staff_index) {
    const std::string title = safe_file_name(score.title, "");
    const std::string part = safe_file_name(staff_part_name(score, staff_index), "");
    if (title.empty() || part.empty()) {
        return safe_file_name(title + part, "part " + std::to_string(staff_index + 1));
    }
    return title + " - " + part;
}

}  // namespace

std::vector<std::filesystem::path> export_musicxml_parts(const Score& score,
                                                         const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> written;
    for (int index = 0; static_cast<std::size_t>(index) < score.staves.size(); ++index) {
        written.push_back(write_new_file(directory, part_file_stem(score, index), ".musicxml",
                                         musicxml_bytes(staff_part_score(score, index))));
    }
    return written;
}

}  // namespace brevino
