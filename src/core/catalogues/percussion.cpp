/*
 * Names percussion sounds by binary search in a table sorted by number, and forms the text keys
 * under which a percussion map files its pitches. The sorting is checked at compile time because
 * the search depends on it.
 */
#include "core/catalogues/percussion.h"

#include <algorithm>

namespace brevino {

constexpr std::array<PercussionSound, 33> GM_PERCUSSION_NAMES = {{
    {35, "Akustický velký buben", "Acoustic Bass Drum"},
    {36, "Velký buben 1", "Bass Drum 1"},
    {37, "Boční úder", "Side Stick"},
    {38, "Akustický malý buben", "Acoustic Snare"},
    {39, "Tlesknutí", "Hand Clap"},
    {40, "Elektrický malý buben", "Electric Snare"},
    {41, "Nízký floor tom", "Low Floor Tom"},
    {42, "Zavřená hi-hat", "Closed Hi-Hat"},
    {43, "Vysoký floor tom", "High Floor Tom"},
    {44, "Pedál hi-hat", "Pedal Hi-Hat"},
    {45, "Nízký tom", "Low Tom"},
    {46, "Otevřená hi-hat", "Open Hi-Hat"},
    {47, "Nízký střední tom", "Low-Mid Tom"},
    {48, "Vysoký střední tom", "Hi-Mid Tom"},
    {49, "Crash činel 1", "Crash Cymbal 1"},
    {50, "Vysoký tom", "High Tom"},
    {51, "Ride činel 1", "Ride Cymbal 1"},
    {52, "Čínský činel", "Chinese Cymbal"},
    {53, "Ride zvonek", "Ride Bell"},
    {54, "Tamburína", "Tambourine"},
    {55, "Splash činel", "Splash Cymbal"},
    {56, "Kravský zvonec", "Cowbell"},
    {57, "Crash činel 2", "Crash Cymbal 2"},
    {59, "Ride činel 2", "Ride Cymbal 2"},
    {60, "Vysoké bongo", "Hi Bongo"},
    {61, "Nízké bongo", "Low Bongo"},
    {62, "Tlumená vysoká conga", "Mute Hi Conga"},
    {63, "Otevřená vysoká conga", "Open Hi Conga"},
    {64, "Nízká conga", "Low Conga"},
    {75, "Claves", "Claves"},
    {76, "Vysoký dřevěný blok", "Hi Wood Block"},
    {77, "Nízký dřevěný blok", "Low Wood Block"},
    {81, "Otevřený triangl", "Open Triangle"},
}};

// std::ranges::lower_bound gives meaningless results on unsorted data, so a row added out of order
// fails the build. Equal numbers would still pass this check, and then only the first of them
// would be found.
static_assert(std::ranges::is_sorted(GM_PERCUSSION_NAMES, {}, &PercussionSound::number));

std::string_view PercussionSound::name(std::string_view language) const {
    return language == "cs" ? name_cs : name_en;
}

std::string pitch_key(const Pitch& pitch) {
    // The format has to match the keys of DEFAULT_PERCUSSION_MAP: step d in octave 4 gives "d4",
    // which that map assigns to 38.
    return std::string(1, pitch.step()) + std::to_string(pitch.octave());
}

std::string percussion_name(int number, std::string_view language) {
    const auto found =
        std::ranges::lower_bound(GM_PERCUSSION_NAMES, number, {}, &PercussionSound::number);
    // lower_bound returns the first row not below `number`, which need not be equal to it. For 58
    // it lands on the row for 59, so the equality test fails and the result is "MIDI 58". For 90
    // it returns the end, which must be ruled out before `found` is dereferenced.
    if (found != GM_PERCUSSION_NAMES.end() && found->number == number) {
        return std::string(found->name(language));
    }
    return "MIDI " + std::to_string(number);
}

}  // namespace brevino
