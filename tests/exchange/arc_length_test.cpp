// The length of an arc record: circles exactly, ellipses against independent
// values, the angle conventions of the record, and fields that are no number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <kesmo/exchange/ArcLength.h>

namespace {

TJwwEntArc Arc(double cr, double sa, double ea, double he, double ka = 0) {
  TJwwEntArc a;
  a.cx = 7;
  a.cy = -3;
  a.cr = cr;
  a.sa = sa;
  a.ea = ea;
  a.he = he;
  a.ka = ka;
  return a;
}

// Ramanujan's second approximation of an ellipse's perimeter, relative error
// below 1e-9 for the shapes used here.
double Perimeter(double a, double b) {
  const double h = (a - b) * (a - b) / ((a + b) * (a + b));
  return std::numbers::pi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
}

TEST(ArcLength, FollowsTheRecordsAngleConventions) {
  const double pi = std::numbers::pi;
  struct Case {
    TJwwEntArc arc;
    double length;
    const char* what;
  };
  const Case cases[] = {
      {Arc(10, 0, 90, 1), 5 * pi, "a quarter circle"},
      {Arc(10, 300, 30, 1), 5 * pi, "ea below sa runs on through 360"},
      {Arc(10, 0, 360, 1), 20 * pi, "0 to 360 is the whole circle"},
      {Arc(10, 45, 45, 1), 20 * pi, "ea equal to sa is the whole circle"},
      {Arc(10, -90, 0, 1, 33), 5 * pi, "the tilt changes nothing"},
      {Arc(-10, 0, 90, -1), 5 * pi, "negative radius and flattening: the same curve"},
      {Arc(10, 3600, 3690, 1), 5 * pi, "whole turns before the start"},
      {Arc(20, 0, 360, 0.5), Perimeter(20, 10), "a whole ellipse"},
      {Arc(20, 0, 90, 0.5), Perimeter(20, 10) / 4, "a quarter of it, parametric"},
      {Arc(20, 90, 450, -0.5), Perimeter(20, 10), "the whole, from elsewhere, mirrored"},
      {Arc(10, 0, 360, 2), Perimeter(20, 10), "flattening above 1: the long axis across"},
      {Arc(10, 270, 0, 2), Perimeter(20, 10) / 4, "a quarter of that"},
      {Arc(5, 0, 360, 0), 20, "flattened to a segment: there and back twice"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(kesmo::ArcLength(c.arc), c.length, c.length * 1e-9) << c.what;
  }
}

// Half of an ellipse split at an angle that is no quarter: the two parts add up,
// and the part through the flat side is the shorter.
TEST(ArcLength, PartsOfAnEllipseAddUp) {
  const double first = kesmo::ArcLength(Arc(20, 30, 200, 0.5));
  const double second = kesmo::ArcLength(Arc(20, 200, 30, 0.5));
  EXPECT_NEAR(first + second, Perimeter(20, 10), 1e-7);
  const double aroundEnd = kesmo::ArcLength(Arc(20, -30, 30, 0.25));
  const double acrossSide = kesmo::ArcLength(Arc(20, 60, 120, 0.25));
  EXPECT_LT(aroundEnd, acrossSide);
  EXPECT_NEAR(aroundEnd, 2 * kesmo::ArcLength(Arc(20, 0, 30, 0.25)), 1e-12);
}

TEST(ArcLength, FieldsThatAreNoNumberGiveNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const TJwwEntArc& a : {Arc(nan, 0, 90, 1), Arc(10, inf, 90, 1), Arc(10, 0, -inf, 0.5),
                              Arc(10, 0, 90, nan), Arc(inf, 0, 90, 2)})
    EXPECT_TRUE(std::isnan(kesmo::ArcLength(a)));
  EXPECT_TRUE(std::isfinite(kesmo::ArcLength(Arc(10, 1e300, -1e300, 0.5))));
}

}  // namespace
