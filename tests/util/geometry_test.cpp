// Plane geometry with the program's own pi (3.14159265358979).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <kesmo/util/MyFunc.h>

namespace {

// Checks the plane helpers: rotation about a centre, vector angles in degrees and radians,
// reduction of an angle to one turn, distance, and comparison within a tolerance. The angle
// functions work with a pi cut to 15 digits, so many expected values are deliberately a little off
// the mathematical ones, and replacing that constant would make these tests fail. Exact
// comparisons stand where a result must be exact, and tolerances where the shortened pi leaves a
// residue.
TEST(RotatePoint, QuarterTurnShowsTheProgramsPi) {
  double nx = 0, ny = 0;
  RotatePoint(1, 0, 0, 0, 90, nx, ny);
  // cos(90 * 3.14159265358979 / 180) in extended precision, not 0 and not 6.1e-17.
  EXPECT_DOUBLE_EQ(nx, 1.6192308618190374e-15);
  // The sine misses 1 by about 1.3e-30, far less than a double can show next to 1, so this one is
  // exact.
  EXPECT_EQ(ny, 1.0);
}

TEST(RotatePoint, RotatesAboutTheCentre) {
  double nx = 0, ny = 0;
  RotatePoint(3, 2, 1, 1, 0, nx, ny);
  EXPECT_EQ(nx, 3.0);
  EXPECT_EQ(ny, 2.0);
  RotatePoint(3, 2, 1, 1, 180, nx, ny);
  // The offset from the centre is (2, 1); half a turn makes it (-2, -1), and adding the centre (1,
  // 1) gives (-1, 0).
  EXPECT_NEAR(nx, -1, 1e-10);
  EXPECT_NEAR(ny, 0, 1e-10);
  RotatePoint(3, 2, 1, 1, -90, nx, ny);
  // A negative angle turns the other way: the offset (2, 1) becomes (1, -2), which lands on (2,
  // -1).
  EXPECT_NEAR(nx, 2, 1e-10);
  EXPECT_NEAR(ny, -1, 1e-10);
  RotatePoint(2, 1, 1, 1, 45, nx, ny);
  EXPECT_NEAR(nx, 1 + std::sqrt(0.5), 1e-10);
  EXPECT_NEAR(ny, 1 + std::sqrt(0.5), 1e-10);
}

struct AngleCase {
  double dx, dy;
  double degrees;
};

class VectorAngleDegTest : public testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleDegTest, Measures) {
  const AngleCase& c = GetParam();
  const double got = VectorAngleDeg(c.dx, c.dy);
  // An angle of 0 must be exactly 0, so it does not get the small tolerance of EXPECT_DOUBLE_EQ.
  if (c.degrees == 0) {
    EXPECT_EQ(got, 0) << c.dx << ", " << c.dy;
  } else {
    EXPECT_DOUBLE_EQ(got, c.degrees) << c.dx << ", " << c.dy;
  }
}

// A tiny negative angle would otherwise come out just under 360. With dy = -1e-12 it is about
// -5.7e-11 degrees and counts as 0; with dy = -1e-9 it is about -5.7e-8 degrees and becomes
// 359.9999999427042.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorAngleDegTest,
    testing::Values(
        // right angles are off by the program's pi: above 90 and 180, below 270
        AngleCase{0, 1, 90.00000000000009}, AngleCase{-1, 0, 180.00000000000017},
        AngleCase{0, -1, 269.9999999999999}, AngleCase{1, 1, 45.00000000000004},
        // the zero vector and near-zero angles are 0
        AngleCase{0, 0, 0}, AngleCase{1e-15, -1e-15, 0}, AngleCase{1, -1e-12, 0},
        AngleCase{1, 0, 0}, AngleCase{9.9e-15, 0, 0},
        // a component of 1e-14 is no longer the zero vector
        AngleCase{1e-14, 1e-14, 45.00000000000004}, AngleCase{-1e-14, 0, 180.00000000000017},
        // just below the full turn, not 0
        AngleCase{1, -1e-9, 359.9999999427042}));

TEST(VectorAngleDeg, RightAnglesAreNotExact) {
  EXPECT_GT(VectorAngleDeg(0, 1), 90.0);
  EXPECT_GT(VectorAngleDeg(-1, 0), 180.0);
  EXPECT_LT(VectorAngleDeg(0, -1), 270.0);
  EXPECT_GT(VectorAngleDeg(1, -1e-9), 359.9999);
}

TEST(VectorAngleRad, StaysWithinTheProgramsFullTurn) {
  const double fullTurn = 6.28318530717958;
  EXPECT_EQ(VectorAngleRad(0, 0), 0);
  EXPECT_DOUBLE_EQ(VectorAngleRad(0, 1), 1.5707963267948966);
  EXPECT_DOUBLE_EQ(VectorAngleRad(0, -1), 4.7123889803846835);
  // Directions below the x axis have a negative arctangent and need a full turn added; the
  // smallest dy comes closest to the upper limit, which must not be reached.
  for (double dy : {-1e-9, -1e-3, -1.0, -1e6}) {
    const double r = VectorAngleRad(1, dy);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, fullTurn);
  }
}

struct NormalizeCase {
  double in;
  double out;
};

class NormalizeDegTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeDegTest, BringsIntoOneTurn) {
  EXPECT_EQ(NormalizeDeg(GetParam().in), GetParam().out) << GetParam().in;
}

// The snap to 0 includes a distance of exactly 1e-10 and works on both sides of a full turn. For
// 360 + 1e-9 the expected value repeats the subtraction, because the sum is already rounded as a
// double and the result is not exactly 1e-9.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeDegTest,
    testing::Values(NormalizeCase{-90, 270}, NormalizeCase{720, 0}, NormalizeCase{360, 0},
                    NormalizeCase{0, 0}, NormalizeCase{45, 45}, NormalizeCase{-45, 315},
                    NormalizeCase{725.5, 5.5}, NormalizeCase{-725.5, 354.5},
                    NormalizeCase{359.5, 359.5}, NormalizeCase{360 - 1e-11, 0},
                    NormalizeCase{-1e-11, 0}, NormalizeCase{1e-11, 0}, NormalizeCase{1e-10, 0},
                    NormalizeCase{360 + 1e-9, 360 + 1e-9 - 360},
                    NormalizeCase{std::numeric_limits<double>::infinity(), 0},
                    NormalizeCase{-std::numeric_limits<double>::infinity(), 0},
                    NormalizeCase{std::numeric_limits<double>::quiet_NaN(), 0}));

// Subtracting 360 from 1e300 leaves a double unchanged, so reduction by repeated steps would never
// end. Only the range is checked for these values.
TEST(NormalizeDeg, EndsForValuesBeyondAStepOf360) {
  for (double a : {1e20, -1e20, 1e300, -1e300, std::numeric_limits<double>::max()}) {
    const double r = NormalizeDeg(a);
    EXPECT_GE(r, 0) << a;
    EXPECT_LT(r, 360) << a;
  }
  EXPECT_EQ(NormalizeDeg(3600000000.0 + 90), 90);
}

TEST(Distance2D, MeasuresInExtendedPrecision) {
  EXPECT_EQ(Distance2D(0, 0, 3, 4), 5);
  EXPECT_EQ(Distance2D(-1, -1, 2, 3), 5);
  EXPECT_EQ(Distance2D(2, 2, 2, 2), 0);
  EXPECT_EQ(Distance2D(0, 0, 0, -7), 7);
  // the squares overflow a double but not the extended format
  EXPECT_DOUBLE_EQ(Distance2D(0, 0, 3e200, 4e200), 5e200);
  // Squared as doubles these would underflow to 0 and the distance would vanish.
  EXPECT_DOUBLE_EQ(Distance2D(0, 0, 3e-200, 4e-200), 5e-200);
}

// The limit itself still counts as equal, and the sign of the difference does not matter.
TEST(SameValueEps, HoldsWithinOneTenBillionth) {
  EXPECT_TRUE(SameValueEps(0, 1e-10));
  EXPECT_TRUE(SameValueEps(0, -1e-10));
  EXPECT_TRUE(SameValueEps(1, 1 + 5e-11));
  EXPECT_FALSE(SameValueEps(0, 1.1e-10));
  EXPECT_FALSE(SameValueEps(100, 100.000001));
}

}  // namespace
