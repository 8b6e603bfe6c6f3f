/*
 * Checks exact rational arithmetic: values are normalised when built, which lets equality, hashing
 * and printing rely on a single form.
 */
#include "core/model/fraction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

namespace brevino {
namespace {

TEST(FractionTest, NormalisesOnConstruction) {
    // The sign moves to the numerator, common factors go (6/16 becomes 3/8), zero becomes 0/1, and
    // whole numbers print without a denominator.
    const struct {
        Fraction value;
        std::int64_t numerator, denominator;
        const char* text;
    } cases[] = {
        {Fraction(6, 16), 3, 8, "3/8"},
        {Fraction(4, 4), 1, 1, "1"},
        {Fraction(1, -4), -1, 4, "-1/4"},
        {Fraction(0, 7), 0, 1, "0"},
        {Fraction(-3, -9), 1, 3, "1/3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.numerator(), c.numerator) << c.text;
        EXPECT_EQ(c.value.denominator(), c.denominator) << c.text;
        EXPECT_EQ(c.value.str(), c.text);
    }
    EXPECT_THROW(Fraction(1, 0), std::invalid_argument);
}

TEST(FractionTest, ArithmeticIsExact) {
    EXPECT_EQ(Fraction(1, 4) + Fraction(1, 8), Fraction(3, 8));
    EXPECT_EQ(Fraction(1, 4) - Fraction(1, 2), Fraction(-1, 4));
    EXPECT_EQ(Fraction(3, 8) * Fraction(2, 3), Fraction(1, 4));
    EXPECT_EQ(Fraction(1, 4) / Fraction(1, 12), 3);
    EXPECT_EQ(Fraction(1, 12) * 3, Fraction(1, 4));
    // Dividing by zero is a domain_error, unlike a zero denominator at construction, which is an
    // invalid_argument.
    EXPECT_THROW(Fraction(1, 4) / 0, std::domain_error);
    // Large denominators that share factors stay exact instead of overflowing.
    const Fraction tiny(1, std::int64_t{1} << 40);
    EXPECT_EQ(tiny * Fraction(std::int64_t{1} << 40, 3), Fraction(1, 3));
    // Both numerators are 1, so nothing cancels and the product of the denominators cannot fit in
    // 64 bits; it must throw and not wrap.
    EXPECT_THROW(Fraction(1, INT64_MAX) * Fraction(1, INT64_MAX - 1), std::overflow_error);
}

TEST(FractionTest, OrdersHashesAndFloors) {
    EXPECT_LT(Fraction(1, 3), Fraction(1, 2));
    EXPECT_GT(Fraction(-1, 3), Fraction(-1, 2));
    EXPECT_EQ(Fraction(2, 4) <=> Fraction(1, 2), std::strong_ordering::equal);
    std::unordered_set<Fraction> set{Fraction(1, 2), Fraction(2, 4), Fraction(3, 6)};
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(Fraction(7, 2).floor(), 3);
    // Floor goes towards negative infinity: -3.5 gives -4, where integer division would give -3.
    EXPECT_EQ(Fraction(-7, 2).floor(), -4);
    EXPECT_EQ(Fraction(-4, 2).floor(), -2);
}

}  // namespace
}  // namespace brevino
