// The part list of a MusicXML document: per part identifier its name, MIDI
// program, percussion flag and sounds, and mixer values.
#pragma once

#include <map>
#include <string>

#include <pugixml.hpp>

namespace brevino {

struct PartInfo {
    std::string name{};
    int midi_program = 0;
    bool percussion = false;
    // Instrument identifier to General MIDI percussion key (0..127).
    std::map<std::string, int> sounds{};
    int volume = 100;
    int pan = 64;
};

// Every "score-part" of the root's "part-list" by its "id"; a later duplicate
// replaces an earlier one. Never throws for odd values: they get defaults.
std::map<std::string, PartInfo> read_part_list(const pugi::xml_node& root);

}  // namespace brevino
