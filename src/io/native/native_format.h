// The native score file (".brv.json"): one `Score` as a JSON document that
// keeps everything the editor can express, event identifiers included.
//
// Reading fails as a whole: it returns a complete score or throws, never a
// partial one. Writing goes through a temporary file so that a failed save
// leaves any previous file under the target name untouched.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/model/score.h"

namespace brevino {

// The document: members in a fixed order, every key always present (absent
// optional values as null, empty sequences as empty arrays), except an
// event's "clef_before", written only when the event has one.
nlohmann::ordered_json score_to_dict(const Score& score);

// The pieces of that document, with the same members: one event object (as
// in a measure's "events"), one measure, one voice, one staff.
nlohmann::ordered_json event_to_dict(const Event& event);
nlohmann::ordered_json measure_to_dict(const Measure& measure);
nlohmann::ordered_json voice_to_dict(const Voice& voice);
nlohmann::ordered_json staff_to_dict(const Staff& staff);

// A new event from an event object, checked as score_from_dict checks the
// events of a file (`place` names it in messages). An empty "id" gives the
// event a new identifier.
Event event_from_dict(const nlohmann::ordered_json& data, const std::string& place = "event");

// The same document as text, exactly as save_score writes it (without the
// final line break). Throws ValueError for text fields that are not UTF-8.
std::string score_json_text(const Score& score);

// A new score from such a document. Throws TypeError "Invalid Brevino file"
// when `data` is not an object; ValueError "Unsupported Brevino file" for
// another format marker or version; ValueError with the model's own text for
// invalid records ("A score must contain at least one staff", "Invalid pitch
// step: x"...); ValueError naming the place for a missing required key, an
// unknown key in a pitch, an unknown duration name; TypeError naming the
// place for a value of the wrong JSON type.
Score score_from_dict(const nlohmann::ordered_json& data);

// Writes the document as UTF-8 (two-space indent, non-ASCII unescaped)
// through a PendingFile, all or nothing. A score beyond the bounds every
// reader applies (native_bounds.h) is refused with their ValueError before
// anything is written. Throws
// std::filesystem::filesystem_error (or, for text that is not
// UTF-8, as ValueError) and then leaves `path` as it was.
void save_score(const Score& score, const std::filesystem::path& path);

// Parses UTF-8 JSON text and calls score_from_dict; the failures of
// load_score except the file-system ones.
Score score_from_json_text(std::string_view text);

// Reads and parses the file and calls score_from_dict. Throws
// std::filesystem::filesystem_error when the file cannot be read, ValueError
// with the parser's text for anything that is not UTF-8 JSON (a byte-order
// mark included), and whatever score_from_dict throws.
Score load_score(const std::filesystem::path& path);

}  // namespace brevino
