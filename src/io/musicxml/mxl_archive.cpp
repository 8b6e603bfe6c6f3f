/*
 * Unpacks the score document from a ZIP archive held in memory and packs one into a new archive,
 * also in memory, through libzip. Reading opens the bytes, asks the container for the entry's
 * path, falls back to a search by file ending, and extracts the entry under size limits; its
 * failures become MusicXMLError with a message key. Writing queues three entries, lets zip_close
 * produce the archive, then copies the bytes out of the buffer source; its failures are
 * std::runtime_error.
 */
#include "io/musicxml/mxl_archive.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "io/musicxml/musicxml_error.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// This type names the whole archive, so it lacks the "+xml" that the score document's own media
// type has in CONTAINER.
constexpr std::string_view MIMETYPE = "application/vnd.recordare.musicxml";
// The full-path here must stay equal to the entry name that mxl_archive gives the document,
// because mxl_score_entry looks the score up by it.
constexpr std::string_view CONTAINER =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
    "<rootfiles><rootfile full-path=\"score.musicxml\" "
    "media-type=\"application/vnd.recordare.musicxml+xml\"/></rootfiles></container>";

MusicXMLError cannot_open(const std::string& error) {
    return MusicXMLError(ImportMessage{"mxl_cannot_open", {{"error", error}}});
}

// The failures a user meets, in words of the interface language; libzip's
// own texts (English) for the rest.
MusicXMLError cannot_open(zip_error_t* error) {
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOZIP:
            return MusicXMLError(ImportMessage{"mxl_not_zip"});
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_EOF:
            return MusicXMLError(ImportMessage{"mxl_damaged"});
        case ZIP_ER_MEMORY:
            return MusicXMLError(ImportMessage{"failure_out_of_memory"});
        default:
            return cannot_open(std::string(zip_error_strerror(error)));
    }
}

// zip_discard frees the archive without writing anything back, which suits one opened only for
// reading.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The source borrows `data` instead of copying it (the 0 flag), so the bytes must outlive the
// returned Archive.
Archive open_archive(std::string_view data) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data.data(), data.size(), 0, &error);
    if (source == nullptr) {
        // The exception is built before zip_error_fini, since the text it may copy belongs to the
        // error.
        MusicXMLError failure = cannot_open(&error);
        zip_error_fini(&error);
        throw failure;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and frees it.
        zip_source_free(source);
        MusicXMLError failure = cannot_open(&error);
        zip_error_fini(&error);
        throw failure;
    }
    zip_error_fini(&error);
    return Archive(archive);
}

MusicXMLError entry_too_large(zip_t* archive, zip_int64_t index) {
    // libzip may return null for a name, from which no std::string can be built, hence the "?".
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), 0);
    return MusicXMLError(ImportMessage{"mxl_entry_too_large",
                                       {{"name", std::string(name != nullptr ? name : "?")}}});
}

// An entry is refused before it is unpacked when the archive's records
// promise too much, and while it is unpacked when it turns out larger than
// they said, so a small archive cannot fill the memory ("zip bomb").
void check_recorded_size(zip_t* archive, zip_int64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        throw cannot_open(zip_get_error(archive));
    }
    // Without a recorded size there is nothing to judge here, and the running count in read_entry
    // is the only limit.
    if ((stat.valid & ZIP_STAT_SIZE) == 0) {
        return;
    }
    const bool too_large = stat.size > MXL_ENTRY_LIMIT;
    // For example, 20 MiB packed into 100 KiB gives 204 and is refused, while 10 MiB from the same
    // 100 KiB passes because it is below the dense size. The division drops the remainder, so a
    // ratio of 100.9 still passes, and max() avoids dividing by a compressed size of zero.
    const bool too_dense = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 &&
                           stat.size > MXL_DENSE_ENTRY_SIZE &&
                           stat.size / std::max<zip_uint64_t>(stat.comp_size, 1) > MXL_RATIO_LIMIT;
    if (too_large || too_dense) {
        throw entry_too_large(archive, index);
    }
}

std::string read_entry(zip_t* archive, zip_int64_t index) {
    check_recorded_size(archive, index);
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    if (!file) {
        throw cannot_open(zip_get_error(archive));
    }
    std::string out;
    char buffer[65536];
    while (true) {
        const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            throw cannot_open(zip_file_get_error(file.get()));
        }
        if (count == 0) {
            return out;
        }
        // Checked before appending, so `out` never grows past the limit; an entry of exactly the
        // limit is accepted.
        if (out.size() + static_cast<std::size_t>(count) > MXL_ENTRY_LIMIT) {
            throw entry_too_large(archive, index);
        }
        out.append(buffer, static_cast<std::size_t>(count));
    }
}

// The score entry the container names, or nothing when the container is
// missing, unreadable or names nothing.
std::optional<std::string> container_root(zip_t* archive) {
    const zip_int64_t index = zip_name_locate(archive, "META-INF/container.xml", 0);
    if (index < 0) {
        return std::nullopt;
    }
    std::string text;
    // A container that is damaged or too large counts as missing, so the caller can still search
    // for the score by file ending.
    try {
        text = read_entry(archive, index);
    } catch (const MusicXMLError&) {
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) {
        return std::nullopt;
    }
    const std::string path =
        xml::attribute(xml::first_descendant(document, "rootfile"), "full-path");
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

bool ends_with_lower(std::string name, std::string_view ending) {
    for (char& c : name) {
        // The cast to unsigned char matters for UTF-8 names, as tolower is undefined for negative
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name.ends_with(ending);
}

std::optional<zip_int64_t> first_score_like_entry(zip_t* archive) {
    // Entries are tried in archive order and the first match wins, even when a later one ends in
    // ".musicxml" and this one only in ".xml".
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), 0);
        if (name == nullptr) {
            continue;
        }
        const std::string entry(name);
        if (!entry.starts_with("META-INF/") &&
            (ends_with_lower(entry, ".musicxml") || ends_with_lower(entry, ".xml"))) {
            return index;
        }
    }
    return std::nullopt;
}

void add_entry(zip_t* archive, std::string_view name, std::string_view bytes, zip_int32_t method) {
    // The bytes are borrowed and read only when zip_close runs, so they must stay alive until
    // then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr) {
        throw std::runtime_error(zip_strerror(archive));
    }
    const zip_int64_t index =
        zip_file_add(archive, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8);
    // Only a failed add leaves the source to free here; once added it belongs to the archive, so
    // the compression failure below must not free it.
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error(zip_strerror(archive));
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) != 0) {
        throw std::runtime_error(zip_strerror(archive));
    }
}

}  // namespace

std::string mxl_score_entry(std::string_view data) {
    const Archive archive = open_archive(data);
    if (const std::optional<std::string> root = container_root(archive.get())) {
        const zip_int64_t index = zip_name_locate(archive.get(), root->c_str(), 0);
        // A container that names an absent entry is an error; the search by file ending is not
        // tried.
        if (index < 0) {
            throw MusicXMLError(ImportMessage{"mxl_missing_entry", {{"name", *root}}});
        }
        return read_entry(archive.get(), index);
    }
    const std::optional<zip_int64_t> index = first_score_like_entry(archive.get());
    if (!index) {
        throw MusicXMLError(ImportMessage{"mxl_without_score"});
    }
    return read_entry(archive.get(), *index);
}

std::string mxl_archive(std::string_view document) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        throw std::runtime_error(zip_error_strerror(&error));
    }
    // Keep the source alive after zip_close so that its bytes can be read.
    zip_source_keep(target);
    // Holds the extra reference taken above, while the archive releases its own when it is closed
    // or discarded.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(target, zip_source_free);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error(zip_error_strerror(&error));
    }
    try {
        // Entries keep the order they are added in; "mimetype" goes first and uncompressed, so its
        // text stands readable near the start of the archive.
        add_entry(archive, "mimetype", MIMETYPE, ZIP_CM_STORE);
        add_entry(archive, "META-INF/container.xml", CONTAINER, ZIP_CM_DEFLATE);
        add_entry(archive, "score.musicxml", document, ZIP_CM_DEFLATE);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so its message is copied before the discard
        // frees it.
        const std::string text = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error(text);
    }
    // The source now holds the finished archive and must be opened before it can be read; seeking
    // to its end gives the length for `out`.
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string out(static_cast<std::size_t>(size), '\0');
    zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    return out;
}

}  // namespace brevino
