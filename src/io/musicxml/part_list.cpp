/*
 * Turns each score-part of a part-list into a PartInfo keyed by its identifier. The program and
 * the mixer values come from a part's first midi-instrument alone, while the percussion flag and
 * the sounds are gathered from all of its instruments. The name is settled first, because an
 * unreadable program is inferred from it.
 */
#include "io/musicxml/part_list.h"

#include <algorithm>
#include <optional>

#include "core/catalogues/instruments.h"
#include "io/musicxml/xml_access.h"

namespace brevino {
namespace {

// A missing program gives 0, an unreadable one is guessed from the part's name. The file counts
// from 1: "1" becomes 0 and "128" becomes 127. Widening before the subtraction keeps the smallest
// int from overflowing.
int read_program(const pugi::xml_node& first_instrument, const std::string& name) {
    const std::string text = xml::child_text(first_instrument, "midi-program");
    if (text.empty()) {
        return 0;
    }
    const std::optional<int> program = xml::parse_int(text);
    if (!program) {
        return infer_program(name);
    }
    return std::clamp(static_cast<long long>(*program) - 1, 0LL, 127LL);
}

// MusicXML volume is a percentage and pan an angle of -90 to 90 degrees.
void read_mixer(const pugi::xml_node& first_instrument, PartInfo& info) {
    const std::string volume_text = xml::child_text(first_instrument, "volume");
    const std::string pan_text = xml::child_text(first_instrument, "pan");
    const std::optional<double> volume =
        volume_text.empty() ? 79.0 : xml::parse_decimal(volume_text);
    const std::optional<double> pan = pan_text.empty() ? 0.0 : xml::parse_decimal(pan_text);
    // One unreadable value resets both to the defaults.
    if (!volume || !pan) {
        info.volume = 100;
        info.pan = 64;
        return;
    }
    // A missing volume counts as 79 percent: 0.79 * 127 = 100.33, so 100, the same as the default.
    info.volume =
        static_cast<int>(std::clamp(xml::round_half_even(*volume / 100 * 127), 0LL, 127LL));
    // Centre gives 64, -90 degrees gives 1 and 90 gives 127.
    info.pan = static_cast<int>(std::clamp(xml::round_half_even(*pan / 90 * 63 + 64), 0LL, 127LL));
}

PartInfo read_score_part(const pugi::xml_node& score_part, const std::string& id) {
    PartInfo info;
    info.name = xml::child_text(score_part, "part-name");
    if (info.name.empty()) {
        info.name = id;
    }
    const std::vector<pugi::xml_node> instruments = xml::children(score_part, "midi-instrument");
    const pugi::xml_node first = instruments.empty() ? pugi::xml_node() : instruments.front();
    info.midi_program = read_program(first, info.name);
    for (const pugi::xml_node& instrument : instruments) {
        const std::string channel = xml::child_text(instrument, "midi-channel");
        const pugi::xml_node unpitched = xml::child(instrument, "midi-unpitched");
        if (channel == "10" || unpitched) {
            info.percussion = true;
        }
        if (const std::optional<int> sound = xml::parse_int(xml::text(unpitched))) {
            // Keys 1 to 128 are stored as 0 to 127; others are dropped, though the part stays
            // percussion.
            if (*sound >= 1 && *sound <= 128) {
                info.sounds[xml::attribute(instrument, "id")] = *sound - 1;
            }
        }
    }
    read_mixer(first, info);
    return info;
}

}  // namespace

std::map<std::string, PartInfo> read_part_list(const pugi::xml_node& root) {
    std::map<std::string, PartInfo> parts;
    for (const pugi::xml_node& score_part :
         xml::children(xml::child(root, "part-list"), "score-part")) {
        const std::string id = xml::attribute(score_part, "id");
        parts[id] = read_score_part(score_part, id);
    }
    return parts;
}

}  // namespace brevino
