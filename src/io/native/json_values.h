// Read-only views of a parsed JSON value with one small interface, so that
// the native reader can walk either an nlohmann document (score_from_dict)
// or a simdjson one (loading files, where parsing speed matters).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>
#include <nlohmann/json.hpp>

namespace brevino::json_values {

class NlohmannValue {
  public:
    explicit NlohmannValue(const nlohmann::ordered_json& value) : value_(&value) {}

    bool is_null() const { return value_->is_null(); }
    bool is_object() const { return value_->is_object(); }
    bool is_array() const { return value_->is_array(); }
    bool is_string() const { return value_->is_string(); }
    bool is_bool() const { return value_->is_boolean(); }
    bool is_integer() const { return value_->is_number_integer(); }
    bool is_real() const { return value_->is_number_float(); }

    // The member, or nothing when absent. Only for objects.
    std::optional<NlohmannValue> member(std::string_view key) const {
        const auto found = value_->find(key);
        if (found == value_->end()) {
            return std::nullopt;
        }
        return NlohmannValue(*found);
    }
    std::string text() const { return value_->get<std::string>(); }
    // Only for numbers written with a fraction or exponent.
    double real() const { return value_->get<double>(); }
    bool flag() const { return value_->get<bool>(); }
    // Nothing when the integer does not fit in 64 signed bits.
    std::optional<std::int64_t> integer() const {
        if (value_->is_number_unsigned() &&
            value_->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        return value_->get<std::int64_t>();
    }
    template <class Visit>
    void for_each_item(Visit visit) const {
        for (const auto& item : *value_) {
            visit(NlohmannValue(item));
        }
    }
    template <class Visit>
    void for_each_member(Visit visit) const {
        for (const auto& [key, item] : value_->items()) {
            visit(std::string_view(key), NlohmannValue(item));
        }
    }

  private:
    const nlohmann::ordered_json* value_;
};

class SimdValue {
  public:
    explicit SimdValue(simdjson::dom::element value) : value_(value) {}

    bool is_null() const { return value_.is_null(); }
    bool is_object() const { return value_.is_object(); }
    bool is_array() const { return value_.is_array(); }
    bool is_string() const { return value_.is_string(); }
    bool is_bool() const { return value_.is_bool(); }
    bool is_integer() const { return value_.is_int64() || value_.is_uint64(); }
    bool is_real() const { return value_.is_double(); }

    std::optional<SimdValue> member(std::string_view key) const {
        simdjson::dom::element found;
        if (value_.get_object().at_key(key).get(found) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return SimdValue(found);
    }
    std::string text() const { return std::string(std::string_view(value_.get_string())); }
    // Only for numbers written with a fraction or exponent.
    double real() const { return double(value_.get_double()); }
    bool flag() const { return bool(value_.get_bool()); }
    std::optional<std::int64_t> integer() const {
        std::int64_t number = 0;
        if (value_.get_int64().get(number) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        return number;
    }
    template <class Visit>
    void for_each_item(Visit visit) const {
        for (const simdjson::dom::element item : value_.get_array()) {
            visit(SimdValue(item));
        }
    }
    template <class Visit>
    void for_each_member(Visit visit) const {
        for (const simdjson::dom::key_value_pair member : value_.get_object()) {
            visit(member.key, SimdValue(member.value));
        }
    }

  private:
    simdjson::dom::element value_;
};

}  // namespace brevino::json_values
