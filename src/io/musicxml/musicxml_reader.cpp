#include "io/musicxml/musicxml_reader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <system_error>

#include "core/concurrency/parallel_indices.h"
#include "core/files/utf8_path.h"
#include "io/file_bytes.h"
#include "io/musicxml/document_encoding.h"
#include "io/musicxml/document_pieces.h"
#include "io/musicxml/mxl_archive.h"
#include "io/musicxml/part_reader.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// A rehearsal mark belongs to the whole score, though files often give it
// to the top part only: every staff gets the marks any staff has.
void share_rehearsal_marks(Score& score) {
    const Score& read_only = score;
    std::vector<std::string> marks;
    for (const Staff& staff : read_only.staves) {
        const CowVector<Measure>& measures = staff.voices.front().measures;
        marks.resize(std::max(marks.size(), measures.size()));
        for (std::size_t index = 0; index < measures.size(); ++index) {
            if (marks[index].empty()) {
                marks[index] = measures[index].rehearsal_mark;
            }
        }
    }
    if (std::all_of(marks.begin(), marks.end(), [](const std::string& m) { return m.empty(); })) {
        return;  // most scores have none: nothing to write
    }
    for (Staff& staff : score.staves) {
        for (Voice& voice : staff.voices) {
            const std::size_t count = std::min(voice.measures.size(), marks.size());
            for (std::size_t index = 0; index < count; ++index) {
                if (!marks[index].empty() && voice.measures[index].rehearsal_mark != marks[index]) {
                    voice.measures[index].rehearsal_mark = marks[index];
                }
            }
        }
    }
}

// Below this size a document is parsed whole and read on one core: sharing
// the work would save less than starting the threads costs.
constexpr std::size_t SMALLEST_DOCUMENT_SHARED = 256 * 1024;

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

// The number of staves the measure's attributes give, at least 1.
int staves_in(const pugi::xml_node& measure) {
    int count = 1;
    for (const pugi::xml_node& attributes : xml::children(measure, "attributes")) {
        const std::optional<int> staves = xml::parse_int(xml::child_text(attributes, "staves"));
        count = std::max(count, std::min(staves.value_or(1), MAX_PART_STAVES));
    }
    return count;
}

// The number of staves the part's attributes give, at least 1.
int staff_count(const pugi::xml_node& part) {
    int count = 1;
    for (const pugi::xml_node& measure : xml::children(part, "measure")) {
        count = std::max(count, staves_in(measure));
    }
    return count;
}

// A part read on its own: its staves are numbered from 1, as if it were
// the score's first part, until the staves of the parts before it are known.
struct ReadPart {
    std::string id{};
    std::vector<Staff> staves{};
    std::optional<long long> tempo{};  // the last tempo the part gives
    std::vector<ImportMessage> warnings{};
    std::exception_ptr failure{};
};

// Reads each staff of a part of several, on every core: each reading takes
// only its own staff's notes from the part.
std::vector<Staff> read_each_staff(const pugi::xml_node& part, const PartInfo& info, int staves,
                                   bool on_every_core, std::optional<long long>& tempo,
                                   std::vector<ImportMessage>& warnings) {
    struct StaffRead {
        std::optional<Staff> staff{};
        std::optional<long long> tempo{};
        std::vector<ImportMessage> warnings{};
    };
    const auto count = static_cast<std::size_t>(staves);
    std::vector<StaffRead> read(count);
    const std::size_t threads = on_every_core ? useful_threads(count) : 1;
    for_each_index_in_parallel(count, threads, [&](std::size_t i) {
        const int part_staff = static_cast<int>(i) + 1;
        PartReader reader(info, read[i].tempo, read[i].warnings);
        read[i].staff = reader.read(part, part_staff, part_staff);
    });
    tempo.reset();
    warnings.clear();
    std::vector<Staff> result;
    for (StaffRead& staff : read) {
        tempo = staff.tempo ? staff.tempo : tempo;
        std::move(staff.warnings.begin(), staff.warnings.end(), std::back_inserter(warnings));
        result.push_back(std::move(*staff.staff));
    }
    return result;
}

// Reads `part` into one staff per staff of the part. Most parts have one
// staff, which one reading finds out; a part of several is read once for
// each.
std::vector<Staff> read_staves(const pugi::xml_node& part, const PartInfo& info, bool on_every_core,
                               std::optional<long long>& tempo,
                               std::vector<ImportMessage>& warnings) {
    // Most parts of several staves say so in their first measure, which
    // spares reading them whole first.
    int staves = staves_in(xml::child(part, "measure")) > 1 ? staff_count(part) : 1;
    if (staves == 1) {
        try {
            PartReader reader(info, tempo, warnings);
            Staff staff = reader.read(part, 1);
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
    }
    return read_each_staff(part, info, staves, on_every_core, tempo, warnings);
}

// Reads a part on its own; `on_every_core` lets a part of several staves
// read them in parallel.
ReadPart read_part(const pugi::xml_node& part, const std::map<std::string, PartInfo>& part_list,
                   bool on_every_core) {
    ReadPart read;
    read.id = xml::attribute(part, "id");
    const auto found = part_list.find(read.id);
    const PartInfo info = found != part_list.end() ? found->second : PartInfo{};
    try {
        read.staves = read_staves(part, info, on_every_core, read.tempo, read.warnings);
    } catch (...) {
        read.failure = std::current_exception();
    }
    return read;
}

// Where a part read on its own stands in the score: the number of its first
// staff and, for a part the document leaves unnamed, the name that number
// gives it.
struct PartPlace {
    int first_number = 1;
    std::optional<std::string> name{};

    void apply(ImportMessage& message) const {
        if (message.part == 0) {
            return;
        }
        message.part += first_number - 1;
        if (name) {
            message.part_name = *name;
        }
    }

    void apply(Staff& staff) const {
        staff.number += first_number - 1;
        if (name) {
            staff.name = *name;
        }
    }

    [[noreturn]] void rethrow(const std::exception_ptr& failure) const {
        try {
            std::rethrow_exception(failure);
        } catch (const MusicXMLError& error) {
            if (!error.message()) {
                throw;
            }
            ImportMessage message = *error.message();
            apply(message);
            throw MusicXMLError(std::move(message));
        }
    }
};

// The name of a part without one: its id, else its first staff's number.
std::string unnamed_part_name(const std::string& id, int first_number) {
    return id.empty() ? "Part " + std::to_string(first_number) : id;
}

// The score from the document's root and its parts, read.
MusicXMLImport assemble(const pugi::xml_node& root,
                        const std::map<std::string, PartInfo>& part_list,
                        std::vector<ReadPart>& parts) {
    MusicXMLImport read;
    Score& score = read.score;
    score.title = header_title(root);
    score.authors = header_authors(root);
    score.staves.clear();
    std::optional<long long> tempo;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ReadPart& part = parts[i];
        PartPlace place{static_cast<int>(score.staves.size()) + 1};
        if (!part_list.contains(part.id)) {
            place.name = unnamed_part_name(part.id, place.first_number);
        }
        if (part.failure) {
            place.rethrow(part.failure);
        }
        tempo = part.tempo ? part.tempo : tempo;
        for (ImportMessage& warning : part.warnings) {
            place.apply(warning);
            read.warnings.push_back(std::move(warning));
        }
        for (Staff& staff : part.staves) {
            place.apply(staff);
            if (part.staves.size() > 1) {
                staff.part_group = "P" + std::to_string(i + 1);
            }
            score.staves.push_back(std::move(staff));
        }
    }
    score.tempo_bpm = static_cast<int>(std::clamp(tempo.value_or(120), 20LL, 400LL));
    score.tempo_marked = tempo.has_value();
    share_rehearsal_marks(score);
    return read;
}

// Throws MusicXMLError unless the root is a partwise score.
void check_root(const pugi::xml_node& root) {
    if (xml::local_name(root) != "score-partwise") {
        throw MusicXMLError(ImportMessage{"musicxml_not_partwise"});
    }
}

// What is wrong with a document that does not parse, in words each language
// has; pugixml's own descriptions are English only.
ImportMessage parse_failure(const pugi::xml_parse_result& result) {
    const std::vector<Placeholder> at = {{"offset", static_cast<long long>(result.offset)}};
    switch (result.status) {
        case pugi::status_unrecognized_tag:
        case pugi::status_bad_pi:
        case pugi::status_bad_comment:
        case pugi::status_bad_cdata:
        case pugi::status_bad_doctype:
        case pugi::status_bad_pcdata:
            return {"musicxml_invalid_markup", at};
        case pugi::status_bad_start_element:
        case pugi::status_bad_attribute:
        case pugi::status_bad_end_element:
            return {"musicxml_invalid_element", at};
        case pugi::status_end_element_mismatch:
            return {"musicxml_invalid_nesting", at};
        case pugi::status_no_document_element:
            return {"musicxml_invalid_empty"};
        case pugi::status_out_of_memory:
            return {"failure_out_of_memory"};
        default:
            return {"musicxml_invalid",
                    {{"error", result.description()},
                     {"offset", static_cast<long long>(result.offset)}}};
    }
}

// Reads the document parsed whole; the parts of a large one are read on
// every core.
MusicXMLImport read_whole(std::string_view text, bool converted) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        converted ? document.load_buffer(text.data(), text.size(), xml::PARSE_OPTIONS,
                                         pugi::encoding_utf8)
                  : document.load_buffer(text.data(), text.size(), xml::PARSE_OPTIONS);
    if (!result) {
        throw MusicXMLError(parse_failure(result));
    }
    const pugi::xml_node root = document.document_element();
    check_root(root);
    const std::vector<pugi::xml_node> parts = xml::children(root, "part");
    if (parts.empty()) {
        throw MusicXMLError(ImportMessage{"musicxml_without_part"});
    }
    const std::map<std::string, PartInfo> part_list = read_part_list(root);
    std::vector<ReadPart> read(parts.size());
    const bool on_every_core = text.size() >= SMALLEST_DOCUMENT_SHARED;
    const std::size_t threads = on_every_core ? useful_threads(parts.size()) : 1;
    for_each_index_in_parallel(parts.size(), threads, [&](std::size_t i) {
        read[i] = read_part(parts[i], part_list, on_every_core);
    });
    return assemble(root, part_list, read);
}

// The parts of one piece of the document, parsed and read on their own;
// `parsed` is false when the piece is not complete "part" elements only.
struct ReadPiece {
    bool parsed = false;
    std::vector<ReadPart> parts{};
};

ReadPiece read_piece(std::string_view text, const std::map<std::string, PartInfo>& part_list) {
    ReadPiece read;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), xml::PARSE_OPTIONS, pugi::encoding_utf8)) {
        return read;
    }
    std::vector<pugi::xml_node> parts;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "part") {
            return read;
        }
        parts.push_back(node);
    }
    read.parsed = true;
    for (const pugi::xml_node& part : parts) {
        read.parts.push_back(read_part(part, part_list, true));
    }
    return read;
}

// Reads a large UTF-8 document cut into pieces, each parsed and read on its
// own core, since parsing is a large share of reading a score; nothing when
// the document is small or cannot be cut (then it is parsed whole, which
// also reports what is wrong with it).
std::optional<MusicXMLImport> read_in_pieces(std::string_view text) {
    const std::size_t cores = useful_threads(SIZE_MAX);
    if (text.size() < SMALLEST_DOCUMENT_SHARED || cores < 2) {
        return std::nullopt;
    }
    // Two pieces per core: parts differ in length, and a core that finishes
    // early takes the next piece.
    const std::optional<DocumentPieces> pieces = cut_into_pieces(text, 2 * cores);
    if (!pieces || pieces->parts.size() < 2) {
        return std::nullopt;
    }
    pugi::xml_document head;
    if (!head.load_buffer(pieces->head.data(), pieces->head.size(), xml::PARSE_OPTIONS)) {
        return std::nullopt;
    }
    const pugi::xml_node root = head.document_element();
    if (xml::local_name(root) != "score-partwise") {
        return std::nullopt;
    }
    const std::map<std::string, PartInfo> part_list = read_part_list(root);
    std::vector<ReadPiece> read(pieces->parts.size());
    for_each_index_in_parallel(read.size(), cores, [&](std::size_t i) {
        read[i] = read_piece(pieces->parts[i], part_list);
    });
    std::vector<ReadPart> parts;
    for (ReadPiece& piece : read) {
        if (!piece.parsed) {
            return std::nullopt;
        }
        std::move(piece.parts.begin(), piece.parts.end(), std::back_inserter(parts));
    }
    return assemble(root, part_list, parts);
}

MusicXMLImport read_document(std::string_view bytes) {
    const std::optional<std::string> utf8 = document_as_utf8(bytes);
    const std::string_view text = utf8 ? std::string_view(*utf8) : bytes;
    if (utf8 || read_as_utf8(bytes)) {
        if (std::optional<MusicXMLImport> read = read_in_pieces(text)) {
            return std::move(*read);
        }
    }
    return read_whole(text, utf8.has_value());
}

}  // namespace

MusicXMLImport import_musicxml_bytes(std::string_view document) {
    try {
        return read_document(document);
    } catch (const std::invalid_argument& error) {
        // The model's own validation texts, as value errors of the file.
        throw Worded<ValueError>(error.what(), model_message(error.what()));
    } catch (const std::overflow_error& error) {
        // Lengths so extreme that exact arithmetic cannot hold them.
        throw MusicXMLError(ImportMessage{"lengths_too_complex"});
    }
}

MusicXMLImport import_musicxml(const std::filesystem::path& path) {
    std::string extension = path_to_utf8(path.extension());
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
        throw MusicXMLError(ImportMessage{"mxl_cannot_open", {{"error", error.what()}}});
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
