/*
 * Defines the ready-made score layouts as constant data: each layout has its own array of staves,
 * and the catalogue table ties that array to a key, a category and a title in two languages. The
 * accessors pick one of the two languages, and the description is assembled on request from the
 * title and the staff names. The staff arrays have static storage, so the catalogue can refer to
 * them for the whole run.
 */
#include "core/catalogues/templates.h"

namespace brevino {
namespace {

// Each row gives the Czech name, the English name, the program number as used in INSTRUMENTS and,
// where needed, a clef. A row without a clef leaves that member to its default in TemplateStaff.
constexpr TemplateStaff kSingle[] = {
    {"Osnova 1", "Staff 1", 0},
};
// Both hands use program 0, for which default_clef answers "treble", so the left hand has to state
// its bass clef itself.
constexpr TemplateStaff kPiano[] = {
    {"Klavír – pravá ruka", "Piano – right hand", 0},
    {"Klavír – levá ruka", "Piano – left hand", 0, "bass"},
};
constexpr TemplateStaff kOrgan[] = {
    {"Varhany – pravá ruka", "Organ – right hand", 19},
    {"Varhany – levá ruka", "Organ – left hand", 19, "bass"},
    {"Varhany – pedál", "Organ – pedal", 19, "bass"},
};
// The viola needs an explicit "alto" because default_clef knows only "bass" and "treble" and gives
// "treble" for program 41.
constexpr TemplateStaff kStringQuartet[] = {
    {"Housle 1", "Violin 1", 40},
    {"Housle 2", "Violin 2", 40},
    {"Viola", "Viola", 41, "alto"},
    {"Violoncello", "Cello", 42, "bass"},
};
constexpr TemplateStaff kPianoTrio[] = {
    {"Housle", "Violin", 40},
    {"Violoncello", "Cello", 42, "bass"},
    {"Klavír – pravá ruka", "Piano – right hand", 0},
    {"Klavír – levá ruka", "Piano – left hand", 0, "bass"},
};
constexpr TemplateStaff kWindQuintet[] = {
    {"Flétna", "Flute", 73},          {"Hoboj", "Oboe", 68},
    {"Klarinet", "Clarinet", 71},     {"Lesní roh", "French horn", 60},
    {"Fagot", "Bassoon", 70, "bass"},
};
constexpr TemplateStaff kBrassQuintet[] = {
    {"Trubka 1", "Trumpet 1", 56},    {"Trubka 2", "Trumpet 2", 56},
    {"Lesní roh", "French horn", 60}, {"Pozoun", "Trombone", 57, "bass"},
    {"Tuba", "Tuba", 58, "bass"},
};
// Program 24 lies in the guitar range, so the instrument catalogue turns a "treble" clef for it
// into "treble_8" and gives it a written octave shift of 1. The rows themselves carry only the
// plain data.
constexpr TemplateStaff kGuitarDuo[] = {
    {"Kytara 1", "Guitar 1", 24},
    {"Kytara 2", "Guitar 2", 24},
};
constexpr TemplateStaff kGuitarTrio[] = {
    {"Kytara 1", "Guitar 1", 24},
    {"Kytara 2", "Guitar 2", 24},
    {"Kytara 3", "Guitar 3", 24},
};
constexpr TemplateStaff kGuitarQuartet[] = {
    {"Kytara 1", "Guitar 1", 24},
    {"Kytara 2", "Guitar 2", 24},
    {"Kytara 3", "Guitar 3", 24},
    {"Kytara 4", "Guitar 4", 24},
};
// The four voices share program 52, so the program cannot tell them apart; the names and the clef
// of the lowest voice do that.
constexpr TemplateStaff kSatb[] = {
    {"Soprán", "Soprano", 52},
    {"Alt", "Alto", 52},
    {"Tenor", "Tenor", 52},
    {"Bas", "Bass", 52, "bass"},
};
constexpr TemplateStaff kSatbPiano[] = {
    {"Soprán", "Soprano", 52},
    {"Alt", "Alto", 52},
    {"Tenor", "Tenor", 52},
    {"Bas", "Bass", 52, "bass"},
    {"Klavír – pravá ruka", "Piano – right hand", 0},
    {"Klavír – levá ruka", "Piano – left hand", 0, "bass"},
};
// Rows run from the top of the score to the bottom, and the description lists the staves in the
// same order.
constexpr TemplateStaff kSmallOrchestra[] = {
    {"Flétna", "Flute", 73},
    {"Hoboj", "Oboe", 68},
    {"Klarinet", "Clarinet", 71},
    {"Fagot", "Bassoon", 70, "bass"},
    {"Lesní roh 1", "French horn 1", 60},
    {"Lesní roh 2", "French horn 2", 60},
    {"Trubka", "Trumpet", 56},
    {"Tympány", "Timpani", 47, "bass"},
    {"Housle 1", "Violin 1", 40},
    {"Housle 2", "Violin 2", 40},
    {"Viola", "Viola", 41, "alto"},
    {"Violoncello", "Cello", 42, "bass"},
    {"Kontrabas", "Contrabass", 43, "bass"},
};
// Players with separate parts get separate rows with the same program, such as the four horns at
// 60. The bass trombone has no program of its own in the catalogue and uses 57 like the other
// trombones.
constexpr TemplateStaff kLargeOrchestra[] = {
    {"Pikola", "Piccolo", 72},
    {"Flétna 1", "Flute 1", 73},
    {"Flétna 2", "Flute 2", 73},
    {"Hoboj 1", "Oboe 1", 68},
    {"Hoboj 2", "Oboe 2", 68},
    {"Anglický roh", "English horn", 69},
    {"Klarinet 1", "Clarinet 1", 71},
    {"Klarinet 2", "Clarinet 2", 71},
    {"Fagot 1", "Bassoon 1", 70, "bass"},
    {"Fagot 2", "Bassoon 2", 70, "bass"},
    {"Lesní roh 1", "French horn 1", 60},
    {"Lesní roh 2", "French horn 2", 60},
    {"Lesní roh 3", "French horn 3", 60},
    {"Lesní roh 4", "French horn 4", 60},
    {"Trubka 1", "Trumpet 1", 56},
    {"Trubka 2", "Trumpet 2", 56},
    {"Trubka 3", "Trumpet 3", 56},
    {"Pozoun 1", "Trombone 1", 57, "bass"},
    {"Pozoun 2", "Trombone 2", 57, "bass"},
    {"Basový pozoun", "Bass trombone", 57, "bass"},
    {"Tuba", "Tuba", 58, "bass"},
    {"Tympány", "Timpani", 47, "bass"},
    {"Bicí", "Percussion", 115},
    {"Harfa", "Harp", 46},
    {"Housle 1", "Violin 1", 40},
    {"Housle 2", "Violin 2", 40},
    {"Viola", "Viola", 41, "alto"},
    {"Violoncello", "Cello", 42, "bass"},
    {"Kontrabas", "Contrabass", 43, "bass"},
};
// The euphonium borrows program 58, the tuba, as INSTRUMENTS has no entry for it.
constexpr TemplateStaff kConcertBand[] = {
    {"Pikola", "Piccolo", 72},
    {"Flétna 1", "Flute 1", 73},
    {"Flétna 2", "Flute 2", 73},
    {"Hoboj", "Oboe", 68},
    {"Fagot", "Bassoon", 70, "bass"},
    {"Klarinet 1", "Clarinet 1", 71},
    {"Klarinet 2", "Clarinet 2", 71},
    {"Alt saxofon", "Alto saxophone", 65},
    {"Tenor saxofon", "Tenor saxophone", 66},
    {"Baryton saxofon", "Baritone saxophone", 67, "bass"},
    {"Trubka 1", "Trumpet 1", 56},
    {"Trubka 2", "Trumpet 2", 56},
    {"Lesní roh", "French horn", 60},
    {"Pozoun", "Trombone", 57, "bass"},
    {"Eufonium", "Euphonium", 58, "bass"},
    {"Tuba", "Tuba", 58, "bass"},
    {"Tympány", "Timpani", 47, "bass"},
    {"Bicí", "Percussion", 115},
};
// The double bass here is program 32 from the bass family, while the orchestras use 43 from the
// strings. default_transposition returns -12 for both.
constexpr TemplateStaff kJazzQuartet[] = {
    {"Tenor saxofon", "Tenor saxophone", 66},
    {"Klavír", "Piano", 0},
    {"Kontrabas", "Double bass", 32, "bass"},
    {"Bicí", "Drums", 115},
};

}  // namespace

// The last column binds each layout to its array above, and the staff count follows from that
// array's length, so adding a staff there needs no change here. Category names are repeated as
// text in every row, so a renamed category has to be changed in all its rows, in both languages.
constexpr std::array<ScoreTemplate, 16> SCORE_TEMPLATES = {{
    {"single", "Základní", "Basic", "Jedna osnova", "Single staff", kSingle},
    {"piano", "Klávesové", "Keyboard", "Klavír", "Piano", kPiano},
    {"organ", "Klávesové", "Keyboard", "Varhany", "Organ", kOrgan},
    {"string_quartet", "Komorní", "Chamber", "Smyčcové kvarteto", "String quartet", kStringQuartet},
    {"piano_trio", "Komorní", "Chamber", "Klavírní trio", "Piano trio", kPianoTrio},
    {"wind_quintet", "Komorní", "Chamber", "Dechové kvinteto", "Wind quintet", kWindQuintet},
    {"brass_quintet", "Komorní", "Chamber", "Žesťové kvinteto", "Brass quintet", kBrassQuintet},
    {"guitar_duo", "Kytary", "Guitars", "Dvě kytary", "Two guitars", kGuitarDuo},
    {"guitar_trio", "Kytary", "Guitars", "Tři kytary", "Three guitars", kGuitarTrio},
    {"guitar_quartet", "Kytary", "Guitars", "Kytarové kvarteto", "Guitar quartet", kGuitarQuartet},
    {"satb", "Sbor", "Choir", "Smíšený sbor SATB", "SATB choir", kSatb},
    {"satb_piano", "Sbor", "Choir", "Smíšený sbor SATB s klavírem", "SATB choir with piano",
     kSatbPiano},
    {"small_orchestra", "Orchestr", "Orchestra", "Malý orchestr", "Small orchestra",
     kSmallOrchestra},
    {"large_orchestra", "Orchestr", "Orchestra", "Velký orchestr", "Full orchestra",
     kLargeOrchestra},
    {"concert_band", "Dechové soubory", "Bands", "Dechový soubor", "Concert band", kConcertBand},
    {"jazz_quartet", "Jazz", "Jazz", "Jazzové kvarteto", "Jazz quartet", kJazzQuartet},
}};

// Only the exact tag "cs" selects Czech; the two ScoreTemplate accessors below apply the same
// test, so a description never mixes the languages.
std::string_view TemplateStaff::name(std::string_view language) const {
    return language == "cs" ? name_cs : name_en;
}

std::string_view ScoreTemplate::name(std::string_view language) const {
    return language == "cs" ? name_cs : name_en;
}

std::string_view ScoreTemplate::category(std::string_view language) const {
    return language == "cs" ? category_cs : category_en;
}

// For "piano" in English the result is "Piano. Staves: 2. Instruments: Piano – right hand, Piano –
// left hand."
std::string ScoreTemplate::description(std::string_view language) const {
    const bool czech = language == "cs";
    std::string instruments;
    for (const TemplateStaff& staff : staves) {
        // The separator goes in front of every name but the first, so the list does not end in a
        // comma.
        if (!instruments.empty()) {
            instruments += ", ";
        }
        // Staff names are listed one by one and not merged by program, so a string quartet reads
        // "Violin 1, Violin 2, Viola, Cello".
        instruments += staff.name(language);
    }
    std::string text(name(language));
    // Each label brings the full stop that closes the part before it, so the title and the staff
    // count are added without punctuation of their own.
    text += czech ? ". Počet osnov: " : ". Staves: ";
    text += std::to_string(staves.size());
    text += czech ? ". Nástroje: " : ". Instruments: ";
    text += instruments;
    text += ".";
    return text;
}

}  // namespace brevino
