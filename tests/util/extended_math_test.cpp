// The program's extended sine, cosine and arctangent (and the square root that
// Distance2D takes from the hardware) against a wider reference: libquadmath's
// 113-bit functions, rounded once to the 64-bit significand. Every result must
// be that rounding. The reference is within one unit of its own last place,
// 2^-49 units of the extended last place, so it decides every rounding whose
// boundary is further away than that; the test measures how close the hardest
// cases came and prints the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "util/ExtendedMath.h"
#include "util/X87Precision.h"

using kesmo::Atan2DoubleExtended;
using kesmo::Atan2Extended;
using kesmo::CosExtended;
using kesmo::DoubleExtended;
using kesmo::Extended;
using kesmo::kExtendedPi;
using kesmo::SinCosExtended;
using kesmo::SinExtended;
using kesmo::UseExtendedPrecision;
using kesmo::X87ControlWord;

__extension__ typedef __float128 Quad;

extern "C" {
Quad sinq(Quad);
Quad cosq(Quad);
Quad atan2q(Quad, Quad);
Quad sqrtq(Quad);
}

namespace {

constexpr Extended kProgramDegreeFactor = 3.14159265358979L / 180;
const Quad kQuadPi = atan2q(0, -1);

bool SameBits(Extended a, Extended b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, 10) == 0;
}

std::string Hex(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

// How far the reference q lies from the rounding boundary nearest to it, in
// units in the last place of its rounding: 0.5 at a representable value, 0 at a
// boundary.
double BoundaryDistance(Quad q, Extended rounded) {
  if (rounded == 0 || std::isinf(rounded)) return 0.5;
  const int exponent = std::ilogb(rounded);
  Extended ulp = std::ldexp(Extended{1}, std::max(exponent - 63, -16445));
  const Quad offset = q - static_cast<Quad>(rounded);
  // Below a power of two the spacing is half as wide.
  const bool powerOfTwo = std::fabs(rounded) == std::ldexp(Extended{1}, exponent);
  if (powerOfTwo && (offset < 0) == (rounded > 0) && exponent - 64 >= -16445) ulp /= 2;
  const Quad units = offset / static_cast<Quad>(ulp);
  return 0.5 - std::fabs(static_cast<double>(units));
}

// The figures of one function over all its arguments.
struct Tally {
  std::string name;
  long arguments = 0;
  long differences = 0;
  double hardest = 0.5;  // the smallest boundary distance met
  Extended hardestArgument = 0;
  double widestEstimate = 0;  // the largest distance of the 128-bit estimate, in units

  void Check(const std::string& argument, Quad reference, Extended got,
             const DoubleExtended& estimate, Extended hardestKey) {
    ++arguments;
    const auto expected = static_cast<Extended>(reference);
    if (!SameBits(got, expected)) {
      if (++differences <= 10) {
        ADD_FAILURE() << name << "(" << argument << ") = " << Hex(got) << ", rounded reference "
                      << Hex(expected);
      }
      return;
    }
    if (std::isnan(expected) || expected == 0 || std::isinf(expected)) return;
    const double distance = BoundaryDistance(reference, expected);
    if (distance < hardest) {
      hardest = distance;
      hardestArgument = hardestKey;
    }
    // A low part of zero: a shortcut that rounds the value directly (x for sin x, 1
    // for cos x, y/x for atan2 when tiny), not a 128-bit estimate.
    if (estimate.lo == 0) return;
    const Quad estimateError = (static_cast<Quad>(estimate.hi) + estimate.lo) - reference;
    const Extended ulp = std::ldexp(Extended{1}, std::max(std::ilogb(expected) - 63, -16445));
    widestEstimate = std::max(widestEstimate, std::fabs(static_cast<double>(estimateError / ulp)));
  }

  void Report() const {
    std::cout << "[ figures  ] " << name << ": " << arguments << " arguments, " << differences
              << " differences; hardest case " << hardest << " ulp (2^"
              << (hardest > 0 ? std::log2(hardest) : -999) << ") from a rounding boundary at "
              << Hex(hardestArgument) << "; 128-bit estimate within " << widestEstimate
              << " ulp (2^" << (widestEstimate > 0 ? std::log2(widestEstimate) : -999)
              << ") of the reference\n";
  }
};

// Deterministic arguments: a fixed generator, decoded from raw bits.
class Arguments {
 public:
  uint64_t Bits() { return engine_(); }
  // Uniform in [low, high) with a random 64-bit significand.
  Extended Uniform(Extended low, Extended high) {
    return low + (high - low) * (static_cast<Extended>(Bits()) * 0x1p-64L);
  }
  // A random significand times 2^exponent, with a random sign.
  Extended WithExponent(int exponent) {
    const Extended significand = static_cast<Extended>(Bits() | (uint64_t{1} << 63)) * 0x1p-63L;
    const Extended value = std::ldexp(significand, exponent);
    return (Bits() & 1) != 0 ? -value : value;
  }
  int Below(int n) { return static_cast<int>(Bits() % static_cast<uint64_t>(n)); }

 private:
  std::mt19937_64 engine_{20261216};
};

// Every argument the dimension run and the geometry routines can hand to the
// sine and cosine, and the hard ones of the functions themselves.
std::vector<Extended> SineArguments() {
  std::vector<Extended> xs;
  Arguments gen;
  const auto bothPis = [&xs](Extended degrees) {
    xs.push_back(degrees * kProgramDegreeFactor);  // RotatePoint
    xs.push_back(degrees / 180 * kExtendedPi);     // the dimension's ends and text
  };
  // The dialog's degree steps: whole degrees to one turn either way, thousandths
  // over a quarter turn, and the arrow wings' EndAngle + 180 +- angle.
  for (int d = -720; d <= 720; ++d) bothPis(d);
  for (int m = 0; m <= 90000; ++m) bothPis(static_cast<Extended>(m) / 1000);
  for (int i = 0; i < 25000; ++i) {
    const double endAngle = static_cast<double>(gen.Uniform(0, 360));
    const double arrowAngle = gen.Below(9001) / 100.0;
    bothPis(Extended{endAngle} + 180 + arrowAngle);
    bothPis(Extended{endAngle} + 180 - arrowAngle);
  }
  // Random angles in degrees as doubles, small and large.
  for (int i = 0; i < 50000; ++i) bothPis(static_cast<double>(gen.Uniform(-1e4L, 1e4L)));
  for (int i = 0; i < 20000; ++i) bothPis(static_cast<double>(gen.WithExponent(gen.Below(1020))));
  // Near multiples of pi/4: the nearest extended value and 40 neighbours each side.
  for (int k = 1; k <= 1200; ++k) {
    const auto centre = static_cast<Extended>(k * kQuadPi / 4);
    Extended below = centre;
    Extended above = centre;
    xs.push_back(centre);
    for (int j = 0; j < 40; ++j) {
      below = std::nextafter(below, Extended{0});
      above = std::nextafter(above, std::numeric_limits<Extended>::infinity());
      xs.push_back(below);
      xs.push_back(-above);
    }
  }
  // Tiny (down to the subnormals), huge (to the largest extended value), uniform.
  for (int i = 0; i < 30000; ++i) xs.push_back(gen.WithExponent(-gen.Below(16445)));
  for (int i = 0; i < 30000; ++i) xs.push_back(gen.WithExponent(gen.Below(16384)));
  for (int i = 0; i < 50000; ++i) xs.push_back(gen.Uniform(-8, 8));
  return xs;
}

// Vectors as the run forms them (differences of coordinates up to 10^5), with
// the hard directions: near the axes and the diagonals, tiny and huge ratios.
std::vector<std::pair<Extended, Extended>> AtanArguments() {
  std::vector<std::pair<Extended, Extended>> vs;
  Arguments gen;
  const auto sign = [&gen](Extended v) { return (gen.Bits() & 1) != 0 ? -v : v; };
  for (int i = 0; i < 150000; ++i) {
    vs.push_back({static_cast<double>(gen.Uniform(-1e5L, 1e5L)),
                  static_cast<double>(gen.Uniform(-1e5L, 1e5L))});
  }
  for (int i = 0; i < 50000; ++i) {
    const double a = static_cast<double>(gen.Uniform(0, 1e5L));
    const double b = static_cast<double>(a * (1 + gen.Uniform(-1e-9L, 1e-9L)));
    vs.push_back({sign(a), sign(b)});          // near the diagonals
    vs.push_back({sign(a * 1e-12), sign(b)});  // near the axes
  }
  for (int i = 0; i < 60000; ++i) {
    vs.push_back({static_cast<double>(gen.WithExponent(gen.Below(2000) - 1000)),
                  static_cast<double>(gen.WithExponent(gen.Below(2000) - 1000))});
  }
  for (int i = 0; i < 30000; ++i) {
    vs.push_back(
        {gen.WithExponent(gen.Below(32000) - 16000), gen.WithExponent(gen.Below(32000) - 16000)});
  }
  for (int i = 0; i < 60000; ++i) vs.push_back({gen.Uniform(-2, 2), gen.Uniform(-2, 2)});
  return vs;
}

TEST(ExtendedMath, SineAndCosineAreTheCorrectlyRoundedValues) {
  Tally sine{"sin"};
  Tally cosine{"cos"};
  for (const Extended x : SineArguments()) {
    Extended s = 0, c = 0;
    SinCosExtended(x, s, c);
    DoubleExtended sw, cw;
    SinCosDoubleExtended(x, sw, cw);
    sine.Check(Hex(x), sinq(x), s, sw, x);
    cosine.Check(Hex(x), cosq(x), c, cw, x);
    ASSERT_TRUE(SameBits(s, SinExtended(x)) && SameBits(c, CosExtended(x))) << Hex(x);
  }
  sine.Report();
  cosine.Report();
  EXPECT_EQ(sine.differences + cosine.differences, 0);
  // Above 2^-49 units the reference itself decides every case.
  EXPECT_GT(std::min(sine.hardest, cosine.hardest), 0x1p-45);
}

TEST(ExtendedMath, Atan2IsTheCorrectlyRoundedValue) {
  Tally atan{"atan2"};
  for (const auto& [x, y] : AtanArguments()) {
    atan.Check(Hex(y) + ", " + Hex(x), atan2q(y, x), Atan2Extended(y, x), Atan2DoubleExtended(y, x),
               y / x);
  }
  atan.Report();
  EXPECT_EQ(atan.differences, 0);
  EXPECT_GT(atan.hardest, 0x1p-45);
}

TEST(ExtendedMath, HardwareSquareRootIsCorrectlyRounded) {
  // Distance2D's root is the x87 instruction on every platform: an exact IEEE operation.
  Arguments gen;
  Tally root{"sqrt"};
  for (int i = 0; i < 100000; ++i) {
    const Extended x = std::fabs(gen.WithExponent(gen.Below(4000) - 2000));
    root.Check(Hex(x), sqrtq(x), std::sqrt(x), {std::sqrt(x), 0}, x);
  }
  EXPECT_EQ(root.differences, 0);
}

// Near multiples of pi/2 the result is that of the exact argument; the x87
// instructions alone (with a 66-bit pi) are wrong from the first digit on.
TEST(ExtendedMath, ExactNearMultiplesOfAQuarterTurn) {
  struct Case {
    Extended x;  // the extended value nearest to k pi/2
    Extended expected;
    bool cosine;
  };
  const Case cases[] = {
      {0xc90fdaa22168c235p-63L, -2.5082788063341660118e-20L, true},   // pi/2
      {0xc90fdaa22168c235p-62L, -5.0165576126683320236e-20L, false},  // pi
      {0x96cbe3f9990e91a8p-61L, 1.8366858143857542375e-19L, true},    // 3 pi/2
      {0xc90fdaa22168c235p-61L, 1.0033115225336664047e-19L, false},   // 2 pi
      {0xafeddf4ddd3ba9eep-60L, -1.4968113530225970938e-19L, true},   // 7 pi/2
      {0xbfbf6f2e444eadecp-43L, 1.73681471355849657e-14L, true},      // 1000001 pi/2
  };
  for (const Case& c : cases) {
    const Extended got = c.cosine ? CosExtended(c.x) : SinExtended(c.x);
    EXPECT_NEAR(static_cast<double>(got / c.expected), 1.0, 1e-17) << Hex(c.x);
  }
}

TEST(ExtendedMath, SpecialValues) {
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended pi = kExtendedPi;
  const Extended halfPi = static_cast<Extended>(kQuadPi / 2);
  struct Case {
    Extended y, x, expected;
  };
  const Case cases[] = {
      {0.0L, 0.0L, 0.0L},
      {-0.0L, 0.0L, -0.0L},
      {0.0L, -0.0L, pi},
      {-0.0L, -0.0L, -pi},
      {0.0L, -5, pi},
      {-0.0L, 5, -0.0L},
      {3, 0.0L, halfPi},
      {-3, -0.0L, -halfPi},
      {inf, 1, halfPi},
      {1, inf, 0.0L},
      {-1, -inf, -pi},
      {inf, inf, pi / 4},
      {-inf, -inf, static_cast<Extended>(-3 * kQuadPi / 4)},
      {1e-4000L, 1e4000L, 0.0L},
      {1e-4900L, 1, 1e-4900L},
      {1, -1e-4900L, halfPi},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(Atan2Extended(c.y, c.x), c.expected))
        << Hex(c.y) << ", " << Hex(c.x) << " gives " << Hex(Atan2Extended(c.y, c.x));
  }
  EXPECT_TRUE(std::isnan(Atan2Extended(std::nanl(""), 1)));
  EXPECT_TRUE(std::isnan(SinExtended(inf)) && std::isnan(CosExtended(-inf)));
  EXPECT_TRUE(std::isnan(SinExtended(std::nanl(""))));
  EXPECT_TRUE(SameBits(SinExtended(-0.0L), -0.0L) && CosExtended(-0.0L) == 1);
}

// A runtime that starts the x87 unit with 53 bits or another rounding is put
// right at start-up, and the arithmetic is exact to 64 bits again.
TEST(ExtendedMath, StartUpGuardRestoresTheExtendedSignificand) {
  const uint16_t original = X87ControlWord();
  const uint16_t settings[] = {0x027f, 0x0e7f, 0x037f};  // 53 bits; 53 bits toward zero; as wanted
  for (const uint16_t setting : settings) {
    __asm__ volatile("fldcw %0" : : "m"(setting));
    volatile Extended tiny = 0x1p-60L;
    const bool narrowed = Extended{1} + tiny == 1;
    EXPECT_EQ(narrowed, setting != 0x037f) << std::hex << setting;
    EXPECT_EQ(UseExtendedPrecision(), setting);
    EXPECT_EQ(X87ControlWord(), 0x037f) << std::hex << setting;
    EXPECT_NE(Extended{1} + tiny, 1);
  }
  __asm__ volatile("fldcw %0" : : "m"(original));
}

}  // namespace
