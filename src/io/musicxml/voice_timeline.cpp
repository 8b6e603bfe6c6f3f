#include "io/musicxml/voice_timeline.h"

#include <algorithm>

namespace brevino {
namespace {

Fraction value_in(const std::map<std::string, Fraction>& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? Fraction(0) : found->second;
}

}  // namespace

void VoiceTimeline::backup(Fraction length) {
    position_ = std::max(position_ - length, Fraction(0));
}

void VoiceTimeline::forward(const std::string& voice, Fraction length) {
    const std::string& owner = voice.empty() ? last_voice_ : voice;
    position_ += std::max(length, Fraction(0));
    reached_[owner] = std::max(value_in(reached_, owner), position_);
}

Fraction VoiceTimeline::gap_before(const std::string& voice) const {
    return std::max(position_ - value_in(end_, voice), Fraction(0));
}

void VoiceTimeline::note(const std::string& voice, Fraction length) {
    position_ += length;
    end_[voice] = position_;
    last_voice_ = voice;
}

void VoiceTimeline::elsewhere(const std::string& voice, Fraction length) {
    position_ += std::max(length, Fraction(0));
    elsewhere_[voice] = std::max(value_in(elsewhere_, voice), position_);
}

std::map<std::string, Fraction> VoiceTimeline::trailing_gaps(Fraction measure_length) const {
    std::map<std::string, Fraction> gaps;
    const auto reach = [&](const std::string& voice, Fraction reached) {
        const Fraction gap = std::min(reached, measure_length) - value_in(end_, voice);
        if (gap > value_in(gaps, voice)) {
            gaps[voice] = gap;
        }
    };
    for (const auto& [voice, reached] : reached_) {
        reach(voice, reached);
    }
    // Only a voice with notes on the staff read is held to its time there:
    // one that never comes to this staff in the measure gets no voice here.
    for (const auto& [voice, reached] : elsewhere_) {
        if (end_.contains(voice)) {
            reach(voice, reached);
        }
    }
    return gaps;
}

}  // namespace brevino
