/*
 * Translates the announcement choices to the tokens the settings file stores, and back. Each enum
 * has one table of value and token pairs, and both directions search that same table, so a new
 * level or order needs one row here, with the row count raised, to work both ways.
 */
#include "core/settings/announcement_verbosity.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brevino {
namespace {

constexpr std::array<std::pair<AnnouncementDetail, std::string_view>, 3> DETAIL_TOKENS = {{
    {AnnouncementDetail::SHORT, "short"},
    {AnnouncementDetail::WITH_POSITION, "with_position"},
    {AnnouncementDetail::FULL_CONTEXT, "full_context"},
}};

constexpr std::array<std::pair<AnnouncementOrder, std::string_view>, 3> ORDER_TOKENS = {{
    {AnnouncementOrder::NOTE_FIRST, "note_first"},
    {AnnouncementOrder::PLACE_FIRST, "place_first"},
    {AnnouncementOrder::MARKS_LAST, "marks_last"},
}};

// A value without a row gives the first row's token: "short" for a detail, "note_first" for an
// order.
template <class Value, std::size_t N>
std::string_view token_of(const std::array<std::pair<Value, std::string_view>, N>& table,
                          Value value) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& row) { return row.first == value; });
    return found == table.end() ? table.front().second : found->second;
}

// The match is exact, case included: "Short" or an empty text gives nothing, and the caller
// decides what to keep.
template <class Value, std::size_t N>
std::optional<Value> value_of(const std::array<std::pair<Value, std::string_view>, N>& table,
                              std::string_view token) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& row) { return row.second == token; });
    return found == table.end() ? std::nullopt : std::optional(found->first);
}

}  // namespace

std::string_view detail_token(AnnouncementDetail detail) {
    return token_of(DETAIL_TOKENS, detail);
}

std::optional<AnnouncementDetail> detail_from_token(std::string_view token) {
    return value_of(DETAIL_TOKENS, token);
}

std::string_view order_token(AnnouncementOrder order) {
    return token_of(ORDER_TOKENS, order);
}

std::optional<AnnouncementOrder> order_from_token(std::string_view token) {
    return value_of(ORDER_TOKENS, token);
}

}  // namespace brevino
