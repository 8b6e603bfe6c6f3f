/*
 * Holds the instrument table and its family labels as compile-time constants, and answers
 * questions about a program number by table position or by number range. Row order carries
 * meaning: a program is its own index into one table, and that index divided by eight selects the
 * family in the other, which a static assertion enforces. Free text takes another path: it is
 * normalised, compared with the catalogue names cached on first use, then searched for aliases,
 * and ends at program 0 when nothing fits. The views, spans and references returned for names,
 * labels and table rows point into static data, so they stay valid for the whole run.
 */
#include "core/catalogues/instruments.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/catalogues/text_normalization.h"

namespace brevino {

// The order of the rows is part of the data, because instruments_in_category turns a row's index
// into a range of programs. Moving a row without moving its eight instruments stops the build at
// the static assertion below. The earlier extern declaration in the header is what gives this
// constexpr array external linkage; without it the definition would be private to this source
// file.
constexpr std::array<CategoryLabel, 16> CATEGORY_LABELS = {{
    {"piano", "Klavíry", "Pianos"},
    {"chromatic", "Chromatické bicí", "Chromatic Percussion"},
    {"organ", "Varhany", "Organs"},
    {"guitar", "Kytary", "Guitars"},
    {"bass", "Basy", "Basses"},
    {"strings", "Smyčce", "Strings"},
    {"ensemble", "Soubory", "Ensembles"},
    {"brass", "Žestě", "Brass"},
    {"reed", "Jazýčkové dechové", "Reeds"},
    {"pipe", "Flétny", "Pipes"},
    {"lead", "Syntezátorová sóla", "Synth Leads"},
    {"pad", "Syntezátorové plochy", "Synth Pads"},
    {"effects", "Syntezátorové efekty", "Synth Effects"},
    {"ethnic", "Etnické nástroje", "Ethnic Instruments"},
    {"percussive", "Melodické bicí", "Percussive"},
    {"sound_effects", "Zvukové efekty", "Sound Effects"},
}};

// Both name columns are more than display text: normalized_names feeds them to infer_program, so
// rewording a name also changes which free text matches it exactly. The category column has to
// repeat a key from CATEGORY_LABELS letter for letter.
constexpr std::array<Instrument, 128> INSTRUMENTS = {{
    {0, "piano", "Akustický klavír", "Acoustic Grand Piano"},
    {1, "piano", "Jasný akustický klavír", "Bright Acoustic Piano"},
    {2, "piano", "Elektrické křídlo", "Electric Grand Piano"},
    {3, "piano", "Honky-tonk klavír", "Honky-tonk Piano"},
    {4, "piano", "Elektrické piano 1", "Electric Piano 1"},
    {5, "piano", "Elektrické piano 2", "Electric Piano 2"},
    {6, "piano", "Cembalo", "Harpsichord"},
    {7, "piano", "Klavinet", "Clavinet"},
    {8, "chromatic", "Celesta", "Celesta"},
    {9, "chromatic", "Zvonkohra", "Glockenspiel"},
    {10, "chromatic", "Hrací skříňka", "Music Box"},
    {11, "chromatic", "Vibrafon", "Vibraphone"},
    {12, "chromatic", "Marimba", "Marimba"},
    {13, "chromatic", "Xylofon", "Xylophone"},
    {14, "chromatic", "Trubicové zvony", "Tubular Bells"},
    {15, "chromatic", "Cimbál", "Dulcimer"},
    {16, "organ", "Tahací varhany", "Drawbar Organ"},
    {17, "organ", "Perkusní varhany", "Percussive Organ"},
    {18, "organ", "Rockové varhany", "Rock Organ"},
    {19, "organ", "Chrámové varhany", "Church Organ"},
    {20, "organ", "Jazýčkové varhany", "Reed Organ"},
    {21, "organ", "Akordeon", "Accordion"},
    {22, "organ", "Foukací harmonika", "Harmonica"},
    {23, "organ", "Tango akordeon", "Tango Accordion"},
    {24, "guitar", "Nylonová kytara", "Acoustic Guitar (nylon)"},
    {25, "guitar", "Ocelová akustická kytara", "Acoustic Guitar (steel)"},
    {26, "guitar", "Jazzová elektrická kytara", "Electric Guitar (jazz)"},
    {27, "guitar", "Čistá elektrická kytara", "Electric Guitar (clean)"},
    {28, "guitar", "Tlumená elektrická kytara", "Electric Guitar (muted)"},
    {29, "guitar", "Přebuzená kytara", "Overdriven Guitar"},
    {30, "guitar", "Zkreslená kytara", "Distortion Guitar"},
    {31, "guitar", "Kytarové harmonické", "Guitar Harmonics"},
    {32, "bass", "Akustická basa", "Acoustic Bass"},
    {33, "bass", "Prstová elektrická basa", "Electric Bass (finger)"},
    {34, "bass", "Trsaná elektrická basa", "Electric Bass (pick)"},
    {35, "bass", "Bezpražcová basa", "Fretless Bass"},
    {36, "bass", "Slap basa 1", "Slap Bass 1"},
    {37, "bass", "Slap basa 2", "Slap Bass 2"},
    {38, "bass", "Syntezátorová basa 1", "Synth Bass 1"},
    {39, "bass", "Syntezátorová basa 2", "Synth Bass 2"},
    {40, "strings", "Housle", "Violin"},
    {41, "strings", "Viola", "Viola"},
    {42, "strings", "Violoncello", "Cello"},
    {43, "strings", "Kontrabas", "Contrabass"},
    {44, "strings", "Tremolo smyčce", "Tremolo Strings"},
    {45, "strings", "Pizzicato smyčce", "Pizzicato Strings"},
    {46, "strings", "Harfa", "Orchestral Harp"},
    {47, "strings", "Tympány", "Timpani"},
    {48, "ensemble", "Smyčcový soubor 1", "String Ensemble 1"},
    {49, "ensemble", "Smyčcový soubor 2", "String Ensemble 2"},
    {50, "ensemble", "Syntezátorové smyčce 1", "Synth Strings 1"},
    {51, "ensemble", "Syntezátorové smyčce 2", "Synth Strings 2"},
    {52, "ensemble", "Sbor Aah", "Choir Aahs"},
    {53, "ensemble", "Hlas Ooh", "Voice Oohs"},
    {54, "ensemble", "Syntezátorový sbor", "Synth Voice"},
    {55, "ensemble", "Orchestrální akcent", "Orchestra Hit"},
    {56, "brass", "Trubka", "Trumpet"},
    {57, "brass", "Pozoun", "Trombone"},
    {58, "brass", "Tuba", "Tuba"},
    {59, "brass", "Tlumená trubka", "Muted Trumpet"},
    {60, "brass", "Lesní roh", "French Horn"},
    {61, "brass", "Žesťová sekce", "Brass Section"},
    {62, "brass", "Syntezátorové žestě 1", "Synth Brass 1"},
    {63, "brass", "Syntezátorové žestě 2", "Synth Brass 2"},
    {64, "reed", "Sopránový saxofon", "Soprano Sax"},
    {65, "reed", "Altový saxofon", "Alto Sax"},
    {66, "reed", "Tenorový saxofon", "Tenor Sax"},
    {67, "reed", "Barytonový saxofon", "Baritone Sax"},
    {68, "reed", "Hoboj", "Oboe"},
    {69, "reed", "Anglický roh", "English Horn"},
    {70, "reed", "Fagot", "Bassoon"},
    {71, "reed", "Klarinet", "Clarinet"},
    {72, "pipe", "Pikola", "Piccolo"},
    {73, "pipe", "Příčná flétna", "Flute"},
    {74, "pipe", "Zobcová flétna", "Recorder"},
    {75, "pipe", "Panova flétna", "Pan Flute"},
    {76, "pipe", "Foukání do láhve", "Blown Bottle"},
    {77, "pipe", "Šakuhači", "Shakuhachi"},
    {78, "pipe", "Píšťalka", "Whistle"},
    {79, "pipe", "Okarína", "Ocarina"},
    {80, "lead", "Čtvercové sólo", "Lead 1 (square)"},
    {81, "lead", "Pilové sólo", "Lead 2 (sawtooth)"},
    {82, "lead", "Kaliope", "Lead 3 (calliope)"},
    {83, "lead", "Šifonové sólo", "Lead 4 (chiff)"},
    {84, "lead", "Charang", "Lead 5 (charang)"},
    {85, "lead", "Hlasové sólo", "Lead 6 (voice)"},
    {86, "lead", "Kvintové sólo", "Lead 7 (fifths)"},
    {87, "lead", "Basa a sólo", "Lead 8 (bass + lead)"},
    {88, "pad", "Nový věk", "Pad 1 (new age)"},
    {89, "pad", "Teplá plocha", "Pad 2 (warm)"},
    {90, "pad", "Polysynth", "Pad 3 (polysynth)"},
    {91, "pad", "Sborová plocha", "Pad 4 (choir)"},
    {92, "pad", "Smyčcová plocha", "Pad 5 (bowed)"},
    {93, "pad", "Kovová plocha", "Pad 6 (metallic)"},
    {94, "pad", "Svatozář", "Pad 7 (halo)"},
    {95, "pad", "Rozmítaná plocha", "Pad 8 (sweep)"},
    {96, "effects", "Déšť", "FX 1 (rain)"},
    {97, "effects", "Zvuková stopa", "FX 2 (soundtrack)"},
    {98, "effects", "Krystal", "FX 3 (crystal)"},
    {99, "effects", "Atmosféra", "FX 4 (atmosphere)"},
    {100, "effects", "Jas", "FX 5 (brightness)"},
    {101, "effects", "Skřeti", "FX 6 (goblins)"},
    {102, "effects", "Ozvěny", "FX 7 (echoes)"},
    {103, "effects", "Sci-fi", "FX 8 (sci-fi)"},
    {104, "ethnic", "Sitár", "Sitar"},
    {105, "ethnic", "Banjo", "Banjo"},
    {106, "ethnic", "Šamisen", "Shamisen"},
    {107, "ethnic", "Koto", "Koto"},
    {108, "ethnic", "Kalimba", "Kalimba"},
    {109, "ethnic", "Dudy", "Bag Pipe"},
    {110, "ethnic", "Fidula", "Fiddle"},
    {111, "ethnic", "Šanaj", "Shanai"},
    {112, "percussive", "Rolničky", "Tinkle Bell"},
    {113, "percussive", "Agogo", "Agogo"},
    {114, "percussive", "Ocelové bubny", "Steel Drums"},
    {115, "percussive", "Dřevěný blok", "Woodblock"},
    {116, "percussive", "Taiko", "Taiko Drum"},
    {117, "percussive", "Melodické tomy", "Melodic Tom"},
    {118, "percussive", "Syntezátorový buben", "Synth Drum"},
    {119, "percussive", "Obrácený činel", "Reverse Cymbal"},
    {120, "sound_effects", "Kytarový pražec", "Guitar Fret Noise"},
    {121, "sound_effects", "Dech", "Breath Noise"},
    {122, "sound_effects", "Mořský příboj", "Seashore"},
    {123, "sound_effects", "Ptačí zpěv", "Bird Tweet"},
    {124, "sound_effects", "Telefonní zvonění", "Telephone Ring"},
    {125, "sound_effects", "Vrtulník", "Helicopter"},
    {126, "sound_effects", "Potlesk", "Applause"},
    {127, "sound_effects", "Výstřel", "Gunshot"},
}};

namespace {

// The program of an instrument is its place in the table, and families are
// consecutive runs of eight; lookups below rely on both.
constexpr bool table_is_consistent() {
    // Integer division maps each run of eight rows to one label: program 40 gives 40 / 8 = 5,
    // which is "strings", and the last row gives 127 / 8 = 15, the last label.
    for (std::size_t index = 0; index < INSTRUMENTS.size(); ++index) {
        // The cast brings the unsigned index to the signed type of program, so the comparison does
        // not mix signedness.
        if (INSTRUMENTS[index].program != static_cast<int>(index) ||
            INSTRUMENTS[index].category != CATEGORY_LABELS[index / 8].key) {
            return false;
        }
    }
    return true;
}
// A row out of place becomes a compile error here. Otherwise instrument_by_program would return
// the wrong instrument, and instruments_in_category the wrong slice, with no sign at run time.
static_assert(table_is_consistent());

// Tried in this order as substrings of the normalised name; the first found
// wins, so broader words stand before the narrower ones they would shadow.
constexpr std::array<std::pair<std::string_view, int>, 23> kAliases = {{
    {"klavir", 0},     {"piano", 0},        {"kytara", 24},
    {"basa", 32},      {"housle", 40},      {"electric guitar", 27},
    {"viola", 41},     {"violoncello", 42}, {"cello", 42},
    {"kontrabas", 43}, {"harfa", 46},       {"trubka", 56},
    {"pozoun", 57},    {"tuba", 58},        {"lesni roh", 60},
    {"saxofon", 65},   {"hoboj", 68},       {"fagot", 70},
    {"klarinet", 71},  {"pikola", 72},      {"fletna", 73},
    {"varhany", 19},   {"akordeon", 21},
}};

// The single definition of the guitar range for notation. written_octave_shift and notation_clef
// both ask it, so the octave shift and the "_8" clef suffix cannot disagree about a program.
bool is_guitar(int program) {
    return program >= 24 && program <= 31;
}

// Normalised Czech and English names with their programs, in program order,
// built once on first use.
const std::vector<std::pair<std::string, int>>& normalized_names() {
    // Initialisation of a function-local static is thread-safe and happens once, so later calls
    // only return the reference. The vector is const and lives until the program exits, which lets
    // callers keep references to its elements.
    static const std::vector<std::pair<std::string, int>> names = [] {
        std::vector<std::pair<std::string, int>> result;
        // Each instrument adds two entries, 256 in all, so reserving up front avoids reallocation
        // while the list grows.
        result.reserve(2 * INSTRUMENTS.size());
        for (const Instrument& instrument : INSTRUMENTS) {
            // The Czech and English entries of one instrument stand side by side. Where both names
            // are the same, as with "Marimba", the duplicate is harmless because both carry the
            // same program.
            result.emplace_back(normalized_name(instrument.name_cs), instrument.program);
            result.emplace_back(normalized_name(instrument.name_en), instrument.program);
        }
        return result;
    }();
    return names;
}

}  // namespace

std::string_view Instrument::name(std::string_view language) const {
    // Only the exact tag "cs" selects Czech; a longer tag such as "cs-CZ" gets the English name.
    // category_label follows the same rule.
    return language == "cs" ? name_cs : name_en;
}

std::string_view category_label(std::string_view category, std::string_view language) {
    for (const CategoryLabel& label : CATEGORY_LABELS) {
        if (label.key == category) {
            return language == "cs" ? label.label_cs : label.label_en;
        }
    }
    // An unknown key is treated as a caller's error here, whereas instruments_in_category answers
    // the same key with an empty span. Code that has not checked its key must be ready for the
    // exception.
    throw std::invalid_argument("Unknown instrument category: " + std::string(category));
}

std::span<const Instrument> instruments_in_category(std::string_view category) {
    for (std::size_t index = 0; index < CATEGORY_LABELS.size(); ++index) {
        if (CATEGORY_LABELS[index].key == category) {
            // Family i starts at row 8i, so "strings" at index 5 yields the rows 40 to 47. The
            // span is a view of INSTRUMENTS and copies nothing.
            return std::span<const Instrument>(INSTRUMENTS).subspan(index * 8, 8);
        }
    }
    return {};
}

const Instrument& instrument_by_program(int program) {
    // Clamping has to come before the cast: a negative program converted to std::size_t would
    // become a huge index. With this order -1 returns program 0 and 200 returns program 127.
    return INSTRUMENTS[static_cast<std::size_t>(std::clamp(program, 0, 127))];
}

std::string_view default_clef(int program) {
    // The number is tested as given, without the clamping of instrument_by_program. Programs
    // outside this list get "treble" even where a score template names another clef for its staff,
    // as it does for the trombone (57) and the timpani (47).
    const bool bass = (program >= 32 && program <= 39) || program == 42 || program == 43 ||
                      program == 58 || program == 70;
    return bass ? "bass" : "treble";
}

int default_transposition(int program) {
    // This range is wider than is_guitar: it also takes in the basses 32..39. A bass staff
    // therefore transposes by -12 but gets neither the written octave shift nor the "_8" clef.
    if (program >= 24 && program <= 39) {
        return -12;  // guitars and basses sound an octave below the written note
    }
    // Labels without a return share the value below them, so 60 goes with 69 and 64 with 71. To
    // read a value, add it to the written note: MIDI note 60 written for the English horn sounds
    // as 60 - 7 = 53. The larger values are an octave plus a further step, such as -14 = -12 - 2
    // for the tenor saxophone and -21 = -12 - 9 for the baritone.
    switch (program) {
        case 43:
            return -12;  // contrabass
        case 60:         // French horn
        case 69:
            return -7;  // English horn
        case 64:        // soprano saxophone
        case 71:
            return -2;  // clarinet
        case 65:
            return -9;  // alto saxophone
        case 66:
            return -14;  // tenor saxophone
        case 67:
            return -21;  // baritone saxophone
        case 72:
            return 12;  // piccolo
        default:
            return 0;
    }
}

int written_octave_shift(int program) {
    return is_guitar(program) ? 1 : 0;
}

std::string notation_clef(std::string_view clef, int program) {
    std::string result(clef);
    // The suffix is added without looking at what `clef` already ends with, so pass the plain clef
    // name: "treble" with program 24 becomes "treble_8", and passing that result in again would
    // give "treble_8_8".
    if (is_guitar(program)) {
        result += "_8";
    }
    return result;
}

int infer_program(std::string_view name) {
    // The input goes through the same normalisation as the cached catalogue names; the equality
    // test below is only meaningful when both sides have been treated alike.
    const std::string normalized = normalized_name(name);
    // Exact names are tried before aliases, so a full catalogue name keeps its own program even
    // when it contains an alias. "Electric Piano 1" gives 4 here, though the alias "piano" alone
    // would lead to 0.
    for (const auto& [candidate, program] : normalized_names()) {
        if (candidate == normalized) {
            return program;
        }
    }
    // Aliases are compared as they are written in the table, so a new one has to be spelt in the
    // form normalized_name produces. A normalised "first cello" equals no catalogue name, passes
    // the entries up to "violoncello" without a hit, and stops at "cello" with program 42.
    for (const auto& [alias, program] : kAliases) {
        if (normalized.find(alias) != std::string::npos) {
            return program;
        }
    }
    return 0;
}

}  // namespace brevino
