// Exact rational numbers for every duration, capacity and position.
//
// A `Fraction` is always in lowest terms with a positive denominator, so equal
// values have equal representations (and equal hashes). Arithmetic reduces
// before multiplying to keep the 64-bit parts small; a result that still does
// not fit throws std::overflow_error rather than wrapping silently.
#pragma once

#include <bit>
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
    // Sums of note values, whose denominators are powers of two, are
    // reduced by a shift here; any other sum by the exact arithmetic.
    Fraction& operator+=(const Fraction& other) {
        return add_binary(other) ? *this : add_exactly(other);
    }
    Fraction& operator-=(const Fraction& other);
    Fraction& operator*=(const Fraction& other);
    // Throws std::domain_error when dividing by zero.
    Fraction& operator/=(const Fraction& other);

    friend Fraction operator+(Fraction a, const Fraction& b) { return a += b; }
    friend Fraction operator-(Fraction a, const Fraction& b) { return a -= b; }
    friend Fraction operator*(Fraction a, const Fraction& b) { return a *= b; }
    friend Fraction operator/(Fraction a, const Fraction& b) { return a /= b; }

    friend bool operator==(const Fraction&, const Fraction&) = default;
    friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
        return a.denominator_ == b.denominator_ ? a.numerator_ <=> b.numerator_
                                                : compare_exactly(a, b);
    }

    // Largest integer not above the value (rounds towards minus infinity).
    std::int64_t floor() const;
    double to_double() const { return static_cast<double>(numerator_) / denominator_; }

    // "3/8", "1", "-1/4": the denominator is left out when it is 1.
    std::string str() const;

private:
    static bool power_of_two(std::int64_t value) { return value > 0 && (value & (value - 1)) == 0; }

    // Adds `other` when both denominators are powers of two and the sum
    // fits; false (and nothing changed) otherwise.
    bool add_binary(const Fraction& other) {
        if (!power_of_two(denominator_) || !power_of_two(other.denominator_)) {
            return false;
        }
        const std::int64_t common =
            denominator_ > other.denominator_ ? denominator_ : other.denominator_;
        std::int64_t mine = 0;
        std::int64_t theirs = 0;
        std::int64_t sum = 0;
        if (__builtin_mul_overflow(numerator_, common / denominator_, &mine) ||
            __builtin_mul_overflow(other.numerator_, common / other.denominator_, &theirs) ||
            __builtin_add_overflow(mine, theirs, &sum)) {
            return false;
        }
        if (sum == 0) {
            numerator_ = 0;
            denominator_ = 1;
            return true;
        }
        const int zeros = std::countr_zero(static_cast<std::uint64_t>(sum));
        const int room = std::countr_zero(static_cast<std::uint64_t>(common));
        const int shift = zeros < room ? zeros : room;
        numerator_ = sum >> shift;
        denominator_ = common >> shift;
        return true;
    }
    Fraction& add_exactly(const Fraction& other);
    static std::strong_ordering compare_exactly(const Fraction& a, const Fraction& b);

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
