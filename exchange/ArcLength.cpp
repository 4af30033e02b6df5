// Arc length. The speed along (cr cos t, cr he sin t) is
// |cr| sqrt(sin^2 t + he^2 cos^2 t), an incomplete elliptic integral of the
// second kind in t: E(t - pi/2, k) with k^2 = 1 - he^2 when |he| < 1, and
// |he| E(t, k) with k^2 = 1 - 1/he^2 when |he| > 1.
#include <cmath>
#include <limits>
#include <numbers>

#include <kesmo/exchange/ArcLength.h>

namespace kesmo {

double ArcLength(const TJwwEntArc& arc) {
  if (!std::isfinite(arc.cr) || !std::isfinite(arc.he) || !std::isfinite(arc.sa) ||
      !std::isfinite(arc.ea))
    return std::numeric_limits<double>::quiet_NaN();
  double sweep = std::fmod(arc.ea - arc.sa, 360.0);
  if (!std::isfinite(sweep)) return std::numeric_limits<double>::quiet_NaN();
  if (sweep <= 0) sweep += 360.0;
  constexpr double kRad = std::numbers::pi / 180.0;
  const double r = std::abs(arc.cr), h = std::abs(arc.he);
  if (h == 1.0) return r * sweep * kRad;
  // The integrand's period is half a turn: the start is brought near 0 so that
  // the elliptic integral's own reduction stays exact.
  const double t1 = std::fmod(arc.sa, 360.0) * kRad, t2 = t1 + sweep * kRad;
  if (h < 1.0) {
    const double k = std::sqrt(1.0 - h * h), q = std::numbers::pi / 2;
    return r * (std::ellint_2(k, t2 - q) - std::ellint_2(k, t1 - q));
  }
  const double k = std::sqrt(1.0 - 1.0 / (h * h));
  return r * h * (std::ellint_2(k, t2) - std::ellint_2(k, t1));
}

}  // namespace kesmo
