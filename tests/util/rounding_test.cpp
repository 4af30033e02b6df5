// Rounding to decimals in the three modes, in extended precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <kesmo/util/MyFunc.h>

namespace {

// One row of the tables below: the two settings, the input and the double that must come back.
struct Case {
  int32_t decimals;
  int32_t mode;
  double value;
  double rounded;
};

class RoundDigitsTest : public testing::TestWithParam<Case> {};

TEST_P(RoundDigitsTest, Rounds) {
  const Case& c = GetParam();
  // The comparison has no tolerance, so the result must be the very double that the expected
  // literal names, not merely a close one.
  EXPECT_EQ(RoundDigits(c.decimals, c.mode, c.value), c.rounded)
      << c.decimals << ", " << c.mode << ", " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Truncate, RoundDigitsTest,
                         testing::Values(Case{1, 0, 1.29, 1.2}, Case{1, 0, -1.29, -1.2},
                                         Case{2, 0, 1.999, 1.99}, Case{2, 0, -1.999, -1.99},
                                         Case{0, 0, 2.9, 2}, Case{0, 0, -2.7, -2},
                                         Case{3, 0, 0.5, 0.5}));

// Mode 1 moves away from zero, but a tiny remainder is dropped. Counted in units of the last kept
// digit, 2.05 leaves 0.05 and stays 2, while 2.1 leaves 0.1 and becomes 3; 0.02 at one decimal
// leaves 0.2 and becomes 0.1.
INSTANTIATE_TEST_SUITE_P(RoundUp, RoundDigitsTest,
                         testing::Values(Case{0, 1, 2.15, 3}, Case{0, 1, 2.05, 2},
                                         Case{1, 1, 0.02, 0.1}, Case{0, 1, 0.05, 0},
                                         Case{0, 1, -2.15, -3}, Case{0, 1, -2.05, -2},
                                         Case{1, 1, -0.02, -0.1}, Case{2, 1, 1.5, 1.5},
                                         Case{0, 1, 2.1, 3}));

// Ties go away from zero on both sides, so -2.5 becomes -3 and not -2.
INSTANTIATE_TEST_SUITE_P(
    RoundHalfUp, RoundDigitsTest,
    testing::Values(Case{0, 2, 2.5, 3}, Case{0, 2, -2.5, -3}, Case{2, 2, 1.5, 1.5},
                    Case{1, 2, 0.25, 0.3}, Case{1, 2, -0.25, -0.3}, Case{0, 2, 2.4999, 2},
                    // the doubles of 0.35 and 1.005 lie just below their decimal writing
                    Case{1, 2, 0.35, 0.3}, Case{1, 2, -0.35, -0.3}, Case{2, 2, 1.005, 1},
                    Case{14, 2, 0.1, 0.1}, Case{2, 2, 1e20, 1e20},
                    // any mode other than 0 and 1 rounds half up
                    Case{0, 7, 2.5, 3}, Case{0, -1, -2.5, -3}));

// Counts of -1, 15 and 20 act like 0 decimals, so 2.5 becomes 3 in mode 2; 14 is the last count
// that still keeps digits.
INSTANTIATE_TEST_SUITE_P(FactorOutsideOneToFourteen, RoundDigitsTest,
                         testing::Values(Case{15, 2, 2.5, 3}, Case{15, 0, 2.9, 2},
                                         Case{-1, 2, 2.5, 3}, Case{20, 1, 2.05, 2},
                                         Case{14, 0, 0.123456789012345678, 0.12345678901234}));

TEST(RoundDigits, NonFiniteValuesComeBackUnchanged) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RoundDigits(2, 2, inf), inf);
  EXPECT_EQ(RoundDigits(2, 0, -inf), -inf);
  // NaN compares unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(RoundDigits(2, 1, std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
