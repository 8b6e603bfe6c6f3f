/*
 * Carries out the fraction arithmetic that the header does not do inline. The operators widen the
 * 64-bit parts to 128 bits, form the products exactly and hand them to one helper, which fixes the
 * sign, cancels the common divisor and narrows the result. Only a value that is still too large in
 * lowest terms throws. Comparison and floor rely on the positive denominator this leaves.
 */
#include "core/model/fraction.h"

#include <numeric>
#include <stdexcept>

namespace brevino {
namespace {

// 128-bit intermediates keep products of two 64-bit parts exact.
__extension__ typedef __int128 Wide;

std::int64_t checked(Wide value) {
    if (value > INT64_MAX || value < INT64_MIN) {
        throw std::overflow_error("Fraction overflow");
    }
    return static_cast<std::int64_t>(value);
}

// Builds a reduced fraction from 128-bit parts; the denominator is non-zero.
Fraction reduced(Wide numerator, Wide denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // The lowest 64-bit value is kept out because std::gcd needs the absolute value of each
    // argument to be representable.
    if (numerator > INT64_MIN && numerator <= INT64_MAX && denominator <= INT64_MAX) {
        // The usual case: both parts fit 64 bits, where division is cheap.
        const auto n = static_cast<std::int64_t>(numerator);
        const auto d = static_cast<std::int64_t>(denominator);
        const std::int64_t divisor = std::gcd(n, d);
        return Fraction(n / divisor, d / divisor);
    }
    // Euclid's algorithm by hand on the wide parts; narrowing waits until after the division, so
    // large products that cancel do not throw.
    Wide a = numerator < 0 ? -numerator : numerator;
    Wide b = denominator;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    const Wide divisor = a == 0 ? 1 : a;
    return Fraction(checked(numerator / divisor), checked(denominator / divisor));
}

}  // namespace

Fraction::Fraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) {
        throw std::invalid_argument("Fraction denominator must not be zero");
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Zero gets a single form too: for 0/5 the divisor is 5, giving 0/1.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    numerator_ = numerator / divisor;
    denominator_ = denominator / divisor;
}

Fraction Fraction::operator-() const {
    // Widened before the sign changes, since the lowest 64-bit value has no 64-bit negative; it
    // ends in std::overflow_error.
    return reduced(-static_cast<Wide>(numerator_), denominator_);
}

Fraction& Fraction::add_exactly(const Fraction& other) {
    if (other.numerator_ == 0) {
        return *this;
    }
    if (numerator_ == 0) {
        return *this = other;
    }
    // Each product stays below 2^126 in size, so the sum fits. 1/3 + 1/6 gives 9/18, reduced to
    // 1/2.
    const Wide n = static_cast<Wide>(numerator_) * other.denominator_ +
                   static_cast<Wide>(other.numerator_) * denominator_;
    return *this = reduced(n, static_cast<Wide>(denominator_) * other.denominator_);
}

Fraction& Fraction::operator-=(const Fraction& other) {
    if (other.numerator_ == 0) {
        return *this;
    }
    const Wide n = static_cast<Wide>(numerator_) * other.denominator_ -
                   static_cast<Wide>(other.numerator_) * denominator_;
    return *this = reduced(n, static_cast<Wide>(denominator_) * other.denominator_);
}

Fraction& Fraction::operator*=(const Fraction& other) {
    return *this = reduced(static_cast<Wide>(numerator_) * other.numerator_,
                           static_cast<Wide>(denominator_) * other.denominator_);
}

Fraction& Fraction::operator/=(const Fraction& other) {
    if (other.numerator_ == 0) {
        throw std::domain_error("Fraction division by zero");
    }
    // A negative divisor makes the denominator negative here, and reduced() moves the sign: 1/2 by
    // -3/4 gives 4/-6, then -2/3.
    return *this = reduced(static_cast<Wide>(numerator_) * other.denominator_,
                           static_cast<Wide>(denominator_) * other.numerator_);
}

std::strong_ordering Fraction::compare_exactly(const Fraction& a, const Fraction& b) {
    // Cross-multiplying keeps the order because both denominators are positive: 2/3 against 3/4
    // compares 8 with 9.
    return static_cast<Wide>(a.numerator_) * b.denominator_ <=>
           static_cast<Wide>(b.numerator_) * a.denominator_;
}

std::int64_t Fraction::floor() const {
    const std::int64_t quotient = numerator_ / denominator_;
    // Integer division rounds towards zero, so a negative value with a remainder needs one less:
    // -7/4 gives -1, then -2.
    return (numerator_ % denominator_ != 0 && numerator_ < 0) ? quotient - 1 : quotient;
}

std::string Fraction::str() const {
    if (denominator_ == 1) {
        return std::to_string(numerator_);
    }
    return std::to_string(numerator_) + "/" + std::to_string(denominator_);
}

std::ostream& operator<<(std::ostream& out, const Fraction& value) {
    return out << value.str();
}

}  // namespace brevino
