/*
 * Names a major key by joining a table entry with a counted noun in Czech or English. The sign
 * count is worded first because it serves twice: in brackets after the key, and alone when the
 * table holds no such key.
 */
#include "ui/dialogs/key_signature_names.h"

#include <array>
#include <cstdlib>

namespace brevino {
namespace {

struct MajorKey {
    std::string_view czech;
    std::string_view english;
};

// From seven flats to seven sharps.
constexpr std::array<MajorKey, 15> MAJOR_KEYS = {{
    {"Ces", "C flat"},
    {"Ges", "G flat"},
    {"Des", "D flat"},
    {"As", "A flat"},
    {"Es", "E flat"},
    {"B", "B flat"},
    {"F", "F"},
    {"C", "C"},
    {"G", "G"},
    {"D", "D"},
    {"A", "A"},
    {"E", "E"},
    {"H", "B"},
    {"Fis", "F sharp"},
    {"Cis", "C sharp"},
}};

// "1 křížek", "3 křížky", "5 křížků"; "1 béčko", "3 béčka", "5 béček".
std::string czech_count(int count, bool sharps) {
    // Czech uses one form for 1, another for 2 to 4 and a third from 5 up. Zero would get the
    // middle form, but the caller words it separately.
    const std::string_view word =
        count == 1 ? (sharps ? "křížek" : "béčko")
                   : (count < 5 ? (sharps ? "křížky" : "béčka") : (sharps ? "křížků" : "béček"));
    return std::to_string(count) + " " + std::string(word);
}

std::string english_count(int count, bool sharps) {
    return std::to_string(count) + (sharps ? " sharp" : " flat") + (count == 1 ? "" : "s");
}

}  // namespace

std::string key_signature_name(int fifths, std::string_view language) {
    const bool czech = language == "cs";
    const bool sharps = fifths > 0;
    const int count = std::abs(fifths);
    const std::string signs =
        fifths == 0 ? (czech ? "bez předznamenání" : "no sharps or flats")
                    : (czech ? czech_count(count, sharps) : english_count(count, sharps));
    if (count > 7) {
        return signs;
    }
    // Entry 0 stands for seven flats, so -2 reads entry 5, "B flat", and 0 reads entry 7, "C". The
    // return above keeps the index within 0 to 14.
    const MajorKey& key = MAJOR_KEYS.at(static_cast<std::size_t>(fifths + 7));
    return czech ? std::string(key.czech) + " dur (" + signs + ")"
                 : std::string(key.english) + " major (" + signs + ")";
}

}  // namespace brevino
