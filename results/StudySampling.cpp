#include "results/StudySampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qx {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

constexpr double kSqrt2 = 1.4142135623730950488;
constexpr double kSqrt2Pi = 2.5066282746310005024;

// Acklam's rational approximation (relative error below 1.2e-9).
double RoughNormalQuantile(double p) {
  static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                             1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                             6.680131188771972e+01, -1.328068155288572e+01};
  static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                             -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                             3.754408661907416e+00};
  constexpr double pLow = 0.02425;
  if (p < pLow || p > 1 - pLow) {
    const double q = std::sqrt(-2 * std::log(p < pLow ? p : 1 - p));
    const double x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
                     ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    return p < pLow ? x : -x;
  }
  const double q = p - 0.5;
  const double r = q * q;
  return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
         (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

// The upper tail 1 - Phi(x), exact also far out where 1 - Phi(x) is tiny.
double NormalUpper(double x) { return 0.5 * std::erfc(x / kSqrt2); }

// A standard normal value cut to a..b (a < b) from u in (0, 1): the inverse distribution
// function within the cut, on the tail side where the cut lies in one tail so that it keeps
// its precision far from the mean.
double CutStandardNormal(double a, double b, double u) {
  if (a >= 0) {
    const double qa = NormalUpper(a), qb = NormalUpper(b);
    return std::clamp(-NormalQuantile(qa - u * (qa - qb)), a, b);
  }
  if (b <= 0) return -CutStandardNormal(-b, -a, 1 - u);
  const double pa = NormalCdf(a), pb = NormalCdf(b);
  return std::clamp(NormalQuantile(pa + u * (pb - pa)), a, b);
}

// The fire room's slot in the streams of a sample; parameter k draws from slot k + 1.
constexpr std::uint64_t kFireRoomSlot = 0;

}  // namespace

TSampleStream::TSampleStream(std::uint64_t seed, std::uint64_t sample, std::uint64_t slot)
    : FState(Mix((Mix(Mix(seed + kGolden) ^ sample) + kGolden) ^ slot)) {}

std::uint64_t TSampleStream::Next() {
  FState += kGolden;
  return Mix(FState);
}

double TSampleStream::Open01() { return (double(Next() >> 11) + 0.5) * 0x1.0p-53; }

double NormalCdf(double x) { return 0.5 * std::erfc(-x / kSqrt2); }

// The rough value refined by one Halley step on the exact distribution function.
double NormalQuantile(double p) {
  if (!(p > 0)) return -std::numeric_limits<double>::infinity();
  if (!(p < 1)) return std::numeric_limits<double>::infinity();
  const double x = RoughNormalQuantile(p);
  const double u = (NormalCdf(x) - p) * kSqrt2Pi * std::exp(x * x / 2);
  const double refined = x - u / (1 + x * u / 2);
  return std::isfinite(refined) ? refined : x;
}

double DrawValue(const TDistribution& dist, TSampleStream& stream) {
  if (dist.Kind == TDistribution::dkFixed) return dist.Value;
  const double u = stream.Open01();
  const double width = dist.Max - dist.Min;
  double x = 0;
  switch (dist.Kind) {
    case TDistribution::dkFixed:
      break;
    case TDistribution::dkUniform:
      x = dist.Min + u * width;
      break;
    case TDistribution::dkTriangular: {
      const double left = dist.Mode - dist.Min, right = dist.Max - dist.Mode;
      x = u * width < left ? dist.Min + std::sqrt(u * width * left)
                           : dist.Max - std::sqrt((1 - u) * width * right);
      break;
    }
    case TDistribution::dkNormal:
      x = dist.Mean +
          dist.Sd * CutStandardNormal((dist.Min - dist.Mean) / dist.Sd, (dist.Max - dist.Mean) / dist.Sd, u);
      break;
    case TDistribution::dkLogNormal: {
      // The logarithm's parameters from the value's mean and standard deviation.
      const double cv = dist.Sd / dist.Mean;
      const double sigma = std::sqrt(std::log1p(cv * cv));
      const double mu = std::log(dist.Mean) - sigma * sigma / 2;
      const double a =
          dist.Min > 0 ? (std::log(dist.Min) - mu) / sigma : -std::numeric_limits<double>::infinity();
      const double b = (std::log(dist.Max) - mu) / sigma;
      x = std::exp(mu + sigma * CutStandardNormal(a, b, u));
      break;
    }
  }
  return std::clamp(x, dist.Min, dist.Max);
}

TSampleDraw DrawSample(const TStudySetup& setup, const std::vector<TFireRoomWeight>& fireRooms, int number) {
  TSampleDraw draw;
  if (fireRooms.size() > 1) {
    TSampleStream stream(setup.Seed, std::uint64_t(number), kFireRoomSlot);
    double total = 0;
    for (const TFireRoomWeight& w : fireRooms) total += w.Weight;
    const double target = stream.Open01() * total;
    double sum = 0;
    draw.FireRoom = int(fireRooms.size()) - 1;  // where rounding leaves the sum short of the target
    for (std::size_t i = 0; i < fireRooms.size(); ++i) {
      sum += fireRooms[i].Weight;
      if (target < sum) {
        draw.FireRoom = int(i);
        break;
      }
    }
  }
  for (const TStudyParameter& p : setup.Parameters) {
    TSampleStream stream(setup.Seed, std::uint64_t(number), std::uint64_t(p.Index) + 1);
    draw.Values.push_back(DrawValue(p.Dist, stream));
  }
  return draw;
}

}  // namespace qx
