// Exact rational numbers for every duration, capacity and position.
//
// A `Fraction` is always in lowest terms with a positive denominator, so equal
// values have equal representations (and equal hashes). Arithmetic reduces
// before multiplying to keep the 64-bit parts small; a result that still does
// not fit throws std::overflow_error rather than wrapping silently.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace brevino {

class Fraction {
public:
    constexpr Fraction() = default;
    // Integers convert implicitly so that `length == 1` and `f + 1` read naturally.
    constexpr Fraction(std::int64_t integer) : numerator_(integer) {}  // NOLINT
    // Throws std::invalid_argument for a zero denominator.
    Fraction(std::int64_t numerator, std::int64_t denominator);

    std::int64_t numerator() const { return numerator_; }
    std::int64_t denominator() const { return denominator_; }

    Fraction operator-() const;
    Fraction& operator+=(const Fraction& other);
    Fraction& operator-=(const Fraction& other);
    Fraction& operator*=(const Fraction& other);
    // Throws std::domain_error when dividing by zero.
    Fraction& operator/=(const Fraction& other);

    friend Fraction operator+(Fraction a, const Fraction& b) { return a += b; }
    friend Fraction operator-(Fraction a, const Fraction& b) { return a -= b; }
    friend Fraction operator*(Fraction a, const Fraction& b) { return a *= b; }
    friend Fraction operator/(Fraction a, const Fraction& b) { return a /= b; }

    friend bool operator==(const Fraction&, const Fraction&) = default;
    friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);

    // Largest integer not above the value (rounds towards minus infinity).
    std::int64_t floor() const;
    double to_double() const { return static_cast<double>(numerator_) / denominator_; }

    // "3/8", "1", "-1/4": the denominator is left out when it is 1.
    std::string str() const;

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

std::ostream& operator<<(std::ostream& out, const Fraction& value);

}  // namespace brevino

template <>
struct std::hash<brevino::Fraction> {
    std::size_t operator()(const brevino::Fraction& value) const noexcept {
        const std::size_t n = std::hash<std::int64_t>{}(value.numerator());
        const std::size_t d = std::hash<std::int64_t>{}(value.denominator());
        return n ^ (d + 0x9e3779b97f4a7c15ULL + (n << 6) + (n >> 2));
    }
};
