#include "io/musicxml/musicxml_reader.h"

#include <algorithm>
#include <system_error>

#include "io/file_bytes.h"
#include "io/musicxml/document_encoding.h"
#include "io/musicxml/mxl_archive.h"
#include "io/musicxml/part_reader.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

std::string header_title(const pugi::xml_node& root) {
    std::string title = xml::child_text(root, "movement-title");
    return title.empty() ? xml::child_text(xml::child(root, "work"), "work-title") : title;
}

std::string header_authors(const pugi::xml_node& root) {
    std::string authors;
    for (const pugi::xml_node& creator :
         xml::children(xml::child(root, "identification"), "creator")) {
        const std::string name = xml::text(creator);
        if (!name.empty()) {
            authors += authors.empty() ? "" : ", ";
            authors += name;
        }
    }
    return authors;
}

// The number of staves the part's attributes give, at least 1.
int staff_count(const pugi::xml_node& part) {
    int count = 1;
    for (const pugi::xml_node& measure : xml::children(part, "measure")) {
        for (const pugi::xml_node& attributes : xml::children(measure, "attributes")) {
            const std::optional<int> staves = xml::parse_int(xml::child_text(attributes, "staves"));
            count = std::max(count, std::min(staves.value_or(1), MAX_PART_STAVES));
        }
    }
    return count;
}

// Reads `part` into one staff per staff of the part, numbered from
// `number`. Most parts have one staff, which one reading finds out; a part
// of several is read again, once for each.
std::vector<Staff> read_part(const pugi::xml_node& part, const PartInfo& info, int number,
                             std::optional<long long>& tempo,
                             std::vector<ImportMessage>& warnings) {
    const std::optional<long long> tempo_before = tempo;
    const std::size_t warnings_before = warnings.size();
    int staves = 1;
    try {
        PartReader reader(info, tempo, warnings);
        Staff staff = reader.read(part, number);
        staves = reader.staves();
        if (staves == 1) {
            return {std::move(staff)};
        }
    } catch (const MusicXMLError&) {
        // A fault on a later staff is reported by that staff's reading.
        staves = staff_count(part);
        if (staves == 1) {
            throw;
        }
    }
    tempo = tempo_before;
    warnings.erase(warnings.begin() + static_cast<std::ptrdiff_t>(warnings_before), warnings.end());
    std::vector<Staff> read;
    for (int part_staff = 1; part_staff <= staves; ++part_staff) {
        PartReader reader(info, tempo, warnings);
        read.push_back(reader.read(part, number + part_staff - 1, part_staff));
    }
    return read;
}

MusicXMLImport read_document(std::string_view bytes) {
    pugi::xml_document document;
    const std::optional<std::string> utf8 = document_as_utf8(bytes);
    const pugi::xml_parse_result result =
        utf8 ? document.load_buffer(utf8->data(), utf8->size(), xml::PARSE_OPTIONS,
                                    pugi::encoding_utf8)
             : document.load_buffer(bytes.data(), bytes.size(), xml::PARSE_OPTIONS);
    if (!result) {
        throw MusicXMLError("Neplatný MusicXML: " + std::string(result.description()) +
                            " (offset " + std::to_string(result.offset) + ")");
    }
    const pugi::xml_node root = document.document_element();
    if (xml::local_name(root) != "score-partwise") {
        throw MusicXMLError("Podporován je MusicXML typu score-partwise.");
    }
    const std::vector<pugi::xml_node> parts = xml::children(root, "part");
    if (parts.empty()) {
        throw MusicXMLError("MusicXML neobsahuje žádnou osnovu.");
    }
    const std::map<std::string, PartInfo> part_list = read_part_list(root);
    MusicXMLImport read;
    Score& score = read.score;
    score.title = header_title(root);
    score.authors = header_authors(root);
    score.staves.clear();
    std::optional<long long> tempo;
    int part_number = 0;
    for (const pugi::xml_node& part : parts) {
        const int number = static_cast<int>(score.staves.size()) + 1;
        const std::string id = xml::attribute(part, "id");
        PartInfo info;
        if (const auto found = part_list.find(id); found != part_list.end()) {
            info = found->second;
        } else {
            info.name = id.empty() ? "Part " + std::to_string(number) : id;
        }
        ++part_number;
        std::vector<Staff> staves = read_part(part, info, number, tempo, read.warnings);
        for (Staff& staff : staves) {
            if (staves.size() > 1) {
                staff.part_group = "P" + std::to_string(part_number);
            }
            score.staves.push_back(std::move(staff));
        }
    }
    score.tempo_bpm = static_cast<int>(std::clamp(tempo.value_or(120), 20LL, 400LL));
    return read;
}

}  // namespace

MusicXMLImport import_musicxml_bytes(std::string_view document) {
    try {
        return read_document(document);
    } catch (const std::invalid_argument& error) {
        // The model's own validation texts, as value errors of the file.
        throw ValueError(error.what());
    } catch (const std::overflow_error& error) {
        // Lengths so extreme that exact arithmetic cannot hold them.
        throw MusicXMLError("Neplatný MusicXML: " + std::string(error.what()));
    }
}

MusicXMLImport import_musicxml(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".mxl") {
        return import_musicxml_bytes(read_file_bytes(path));
    }
    std::string archive;
    try {
        archive = read_file_bytes(path);
    } catch (const std::filesystem::filesystem_error& error) {
        // An unreadable archive is one of the archive's own failures.
        throw MusicXMLError(std::string("Soubor MXL nelze otevřít: ") + error.what());
    }
    return import_musicxml_bytes(mxl_score_entry(archive));
}

Score musicxml_from_bytes(std::string_view document) {
    return import_musicxml_bytes(document).score;
}

Score load_musicxml(const std::filesystem::path& path) {
    return import_musicxml(path).score;
}

}  // namespace brevino
