/*
 * Repairs stored values once, at construction: a count_in_measures of 0 becomes 1 and 40 becomes
 * 16, while values already in range stay unchanged.
 */
#include "core/settings/settings_records.h"

#include <algorithm>
#include <utility>

namespace brevino {

MetronomeSettings::MetronomeSettings(MetronomeSettingsFields fields)
    : MetronomeSettingsFields(std::move(fields)) {
    count_in_measures = std::clamp(count_in_measures, 1, 16);
}

BrailleSettings::BrailleSettings(BrailleSettingsFields fields)
    : BrailleSettingsFields(std::move(fields)) {
    if (voice_separator == "ěé" || voice_separator == "Ä›Ă©") {
        voice_separator = " ";
    }
}

}  // namespace brevino
