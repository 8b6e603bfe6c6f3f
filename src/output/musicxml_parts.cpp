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

// The staves from `first` on that are written as one part (a piano's two
// hands): neighbours sharing the first one's non-empty part group.
int group_size(const Score& score, int first) {
    const std::string& group = score.staves[static_cast<std::size_t>(first)].part_group;
    int size = 1;
    while (!group.empty() && static_cast<std::size_t>(first + size) < score.staves.size() &&
           score.staves[static_cast<std::size_t>(first + size)].part_group == group) {
        ++size;
    }
    return size;
}

// The part of the staves `first` to `first + size - 1`, named by the first.
Score group_part_score(const Score& score, int first, int size) {
    Score part = staff_part_score(score, first);
    for (int offset = 1; offset < size; ++offset) {
        Staff staff = staff_part_score(score, first + offset).staves.front();
        staff.number = offset + 1;
        part.staves.push_back(std::move(staff));
    }
    return part;
}

}  // namespace

std::vector<std::filesystem::path> export_musicxml_parts(const Score& score,
                                                         const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> written;
    for (int index = 0; static_cast<std::size_t>(index) < score.staves.size();) {
        const int size = group_size(score, index);
        written.push_back(write_new_file(directory, part_file_stem(score, index), ".musicxml",
                                         musicxml_bytes(group_part_score(score, index, size))));
        index += size;
    }
    return written;
}

}  // namespace brevino
