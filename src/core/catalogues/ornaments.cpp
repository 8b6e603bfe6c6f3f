/*
 * Stores the ornament texts as a compile-time table and resolves a key to its row by a linear
 * search. The other lookups go through that one search: one turns a miss into an exception, while
 * the name and description functions turn it into a fallback text. A second array, derived from
 * the table during compilation, holds just the keys so that they can be iterated on their own.
 * Nothing here changes at run time, so pointers and views into the tables remain valid throughout.
 */
#include "core/catalogues/ornaments.h"

#include <algorithm>
#include <stdexcept>

namespace brevino {

// Row order is what users of the table and of ORNAMENT_KEYS see when they iterate. Keys should
// stay unique, because the search stops at the first match and a second row with the same key
// could not be reached by key. A new row also needs the array size raised here, in the header's
// declaration and in kKeys.
constexpr std::array<OrnamentDefinition, 21> ORNAMENTS = {{
    {"appoggiatura", "Příraz – appoggiatura", "Appoggiatura",
     "Nepřipravený ozdobný tón na přízvučné době, který se krokem rozvede do hlavního tónu.",
     "An unprepared accented grace note that resolves by step to the main note."},
    {"acciaccatura", "Krátký příraz – acciaccatura", "Acciaccatura",
     "Velmi krátká ozdobná nota před hlavním tónem, hraná těsně před ním nebo téměř současně.",
     "A very short grace note played immediately before or almost with the main note."},
    {"mordent", "Nátryl – mordent", "Mordent",
     "Rychlé střídnutí hlavního tónu se sousedním tónem a návrat zpět.",
     "A rapid alternation with a neighbouring note and return to the main note."},
    {"turn", "Obal – gruppetto / turn", "Turn / gruppetto",
     "Hlavní tón se obalí horním a dolním sousedním tónem.",
     "The main note is surrounded by its upper and lower neighbours."},
    {"trill", "Trylek – trill / trillo", "Trill / trillo",
     "Rychlé opakované střídání hlavního tónu s horním sousedním tónem.",
     "A rapid repeated alternation of the main note and its upper neighbour."},
    {"pralltriller", "Pralltriller", "Pralltriller",
     "Krátký trylkový útvar typický zejména pro barokní hudbu.",
     "A short trill figure characteristic especially of Baroque music."},
    {"double_mordent", "Dvojitý mordent / dvojitý nátryl", "Double mordent",
     "Delší varianta mordentu s více střídáními.",
     "A longer mordent with additional alternations."},
    {"nachschlag", "Nachschlag", "Nachschlag",
     "Krátké zakončení trylku nebo jiné ozdoby, často dvěma notami na konci.",
     "A short ending to a trill or another ornament, often with two final notes."},
    {"anticipation", "Předtaktový náběh do ozdoby – anticipace", "Anticipation",
     "Tón následující harmonie zazní předčasně.", "A note of the following harmony sounds early."},
    {"passing_tone", "Průchodný tón – nota di passaggio", "Passing tone / nota di passaggio",
     "Krokový neakordický tón mezi dvěma harmonickými tóny.",
     "A stepwise non-chord tone between two harmonic tones."},
    {"neighbor_tone", "Střídavý tón – nota di volta", "Neighbour tone / nota di volta",
     "Od hlavního tónu krok k sousednímu a návrat.",
     "A step from the main note to a neighbour and back."},
    {"suspension", "Průtah – sospensione", "Suspension / sospensione",
     "Připravený tón se podrží do nové harmonie, stane se disonancí a pak se rozvede.",
     "A prepared note is held into a new harmony as a dissonance and then resolves."},
    {"retardation", "Opoždění – retardation", "Retardation",
     "Podobné průtahu, ale rozvedení směřuje zpravidla nahoru.",
     "Similar to a suspension, but normally resolving upward."},
    {"echappee", "Échappée / únikový tón", "Échappée / escape tone",
     "Od hlavního tónu krokem pryč a potom skokem do dalšího harmonického tónu.",
     "A step away from the main note followed by a leap to the next harmonic note."},
    {"cambiata", "Cambiata", "Cambiata",
     "Kontrapunktická ozdobná figura s typickým pohybem krok–skok–krok.",
     "A contrapuntal ornamental figure with a characteristic step–leap–step motion."},
    {"portamento", "Portamento", "Portamento", "Plynulé sklouznutí z jednoho tónu do druhého.",
     "A smooth slide from one pitch to another."},
    {"glissando", "Glissando", "Glissando",
     "Rychlý nebo plynulý průchod přes řadu tónů mezi dvěma výškami.",
     "A rapid or smooth passage through pitches between two notes."},
    {"arpeggio", "Arpeggio", "Arpeggio", "Tóny akordu se zahrají postupně namísto současně.",
     "The notes of a chord are played in succession rather than together."},
    {"tremolo", "Tremolo", "Tremolo",
     "Rychlé opakování jednoho tónu nebo střídání dvou tónů či akordů.",
     "A rapid repetition of one note or alternation of two notes or chords."},
    {"vibrato", "Vibrato", "Vibrato", "Drobné periodické kolísání výšky tónu.",
     "A small periodic fluctuation in pitch."},
    {"slide", "Slide / Schleifer", "Slide / Schleifer",
     "Krátké klouzavé nebo postupné přiblížení k hlavnímu tónu sousedními tóny.",
     "A short sliding or stepwise approach to the main note through neighbouring tones."},
}};

namespace {

// The key set hands out plain std::string_view pointers, which need the keys next to each other in
// memory; inside ORNAMENTS each key is separated from the next by names and descriptions.
constexpr std::array<std::string_view, 21> kKeys = [] {
    std::array<std::string_view, 21> keys{};
    // Copying the keys from the table keeps both arrays in the same order without a second list to
    // maintain. If ORNAMENTS outgrew this array, the write past its end would be rejected during
    // constant evaluation, so the mismatch would not compile.
    std::ranges::transform(ORNAMENTS, keys.begin(), &OrnamentDefinition::key);
    return keys;
}();

}  // namespace

// The comparison is exact, so only "cs" gives Czech. The view refers to a string literal and
// outlives the definition it was asked from.
std::string_view OrnamentDefinition::name(std::string_view language) const {
    return language == "cs" ? czech_name : english_name;
}

std::string_view OrnamentDefinition::description(std::string_view language) const {
    return language == "cs" ? czech_description : english_description;
}

const OrnamentDefinition* OrnamentsByKey::find(std::string_view key) const noexcept {
    // The projection compares only the key member, so no temporary definition has to be built for
    // the search. Matching is case-sensitive: "Trill" does not find "trill".
    const auto found = std::ranges::find(ORNAMENTS, key, &OrnamentDefinition::key);
    // The result points into the static table, so callers must not delete it and may keep it as
    // long as they like. A miss has to be turned into nullptr here, since the end iterator refers
    // to no row.
    return found == ORNAMENTS.end() ? nullptr : &*found;
}

const OrnamentDefinition& OrnamentsByKey::at(std::string_view key) const {
    if (const OrnamentDefinition* definition = find(key)) {
        return *definition;
    }
    // Meant for keys that are known to be ornaments. For a key that may be a plain articulation,
    // find or contains reports the miss without an exception.
    throw std::out_of_range("Unknown ornament: " + std::string(key));
}

const std::string_view* OrnamentKeySet::begin() const noexcept {
    // end() in the header adds size(), which is the row count of ORNAMENTS, to this pointer, so
    // kKeys must hold at least that many keys.
    return kKeys.data();
}

std::string ornament_name(std::string_view key, std::string_view language) {
    // The catalogue comes first, so "double_mordent" is given its proper name "Double mordent" and
    // not the bare key with a space in it.
    if (const OrnamentDefinition* definition = ORNAMENT_BY_KEY.find(key)) {
        return std::string(definition->name(language));
    }
    // The fallback builds new text, which is why this function returns a std::string while
    // ornament_description can return a view. The language plays no part here: an unknown key
    // reads the same in Czech and English.
    std::string spoken(key);
    std::ranges::replace(spoken, '_', ' ');
    return spoken;
}

std::string_view ornament_description(std::string_view key, std::string_view language) {
    const OrnamentDefinition* definition = ORNAMENT_BY_KEY.find(key);
    return definition == nullptr ? std::string_view() : definition->description(language);
}

}  // namespace brevino
