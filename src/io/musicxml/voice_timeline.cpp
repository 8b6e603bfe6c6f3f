#include "io/musicxml/voice_timeline.h"

#include <algorithm>

namespace brevino {

void VoiceTimeline::backup(Fraction length) {
    position_ = std::max(position_ - length, Fraction(0));
}

void VoiceTimeline::forward(std::string_view voice, Fraction length) {
    const std::string_view owner = voice.empty() ? std::string_view(last_voice_) : voice;
    position_ += std::max(length, Fraction(0));
    std::optional<Fraction>& reached = voices_[owner].reached;
    // After a backup the position may lie before an earlier forward's end, so the furthest point
    // is kept.
    reached = std::max(reached.value_or(0), position_);
}

Fraction VoiceTimeline::gap_before(std::string_view voice) const {
    const Times* times = voices_.find(voice);
    const Fraction end = times != nullptr ? times->end.value_or(0) : Fraction(0);
    // A backup can also put the position before the voice's end, which counts as no gap.
    return std::max(position_ - end, Fraction(0));
}

bool VoiceTimeline::behind(std::string_view voice) const {
    const Times* times = voices_.find(voice);
    return times != nullptr && times->end && position_ < *times->end;
}

void VoiceTimeline::note(std::string_view voice, Fraction length) {
    position_ += length;
    voices_[voice].end = position_;
    if (last_voice_ != voice) {
        last_voice_ = voice;
    }
}

// Leaves last_voice_ alone, so a later forward without a voice still goes to the last voice passed
// to note().
void VoiceTimeline::elsewhere(std::string_view voice, Fraction length) {
    position_ += std::max(length, Fraction(0));
    std::optional<Fraction>& elsewhere = voices_[voice].elsewhere;
    elsewhere = std::max(elsewhere.value_or(0), position_);
}

std::vector<std::pair<std::string, Fraction>> VoiceTimeline::trailing_gaps(
    Fraction measure_length) const {
    VoiceTable<Fraction> gaps;
    for (const auto& [name, times] : voices_) {
        // A structured binding cannot be captured by every compiler (clang
        // before 16), a reference to it can.
        const std::string& voice = name;
        const Fraction end = times.end.value_or(0);
        // The binding is captured through a name of its own: clang 14
        // cannot capture structured bindings.
        const auto reach = [&, &voice = voice](Fraction reached) {
            const Fraction gap = std::min(reached, measure_length) - end;
            if (gap > 0 && gap > gaps[voice]) {
                gaps[voice] = gap;
            }
        };
        if (times.reached) {
            reach(*times.reached);
        }
        // Only a voice with notes on the staff read is held to its time
        // there: one that never comes to this staff in the measure gets no
        // voice here.
        if (times.elsewhere && times.end) {
            reach(*times.elsewhere);
        }
    }
    gaps.sort();
    return {gaps.begin(), gaps.end()};
}

}  // namespace brevino
