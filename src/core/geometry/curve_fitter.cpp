#include "core/geometry/curve_fitter.h"

#include <array>
#include <cstddef>

#include "core/geometry/vector_ops.h"

namespace vidadi {

DoublePoint EvaluateBezier(int degree, std::span<const DoublePoint> controls, double t) {
  std::array<DoublePoint, 4> p{};
  for (int i = 0; i <= degree; ++i) p[i] = controls[i];
  for (int r = 1; r <= degree; ++r)
    for (int j = 0; j <= degree - r; ++j) p[j] = p[j] * (1 - t) + p[j + 1] * t;
  return p[0];
}

namespace {

using Segment = std::array<DoublePoint, 4>;

constexpr int kMaxReparameterizations = 4;
/// Arms longer than this come from a degenerate least-squares system.
constexpr double kMaxArmLength = 20.0;
/// Stands in for a vanishing determinant, as a fraction of its main term.
constexpr double kSingularScale = 1e-11;

struct FitError {
  double squared = 0;  // the largest squared distance of a point from the curve
  std::size_t split = 0;
};

class CurveFitter {
 public:
  CurveFitter(std::span<const DoublePoint> d, double error) : d_(d), error_(error) {}

  std::vector<DoublePoint> Fit() {
    const std::size_t last = d_.size() - 1;
    FitSpan(0, last, NormalizeVector(d_[1] - d_[0]), NormalizeVector(d_[last - 1] - d_[last]));
    return std::move(out_);
  }

 private:
  void Emit(const Segment& segment) { out_.insert(out_.end(), segment.begin(), segment.end()); }

  void FitSpan(std::size_t first, std::size_t last, DoublePoint t1, DoublePoint t2) {
    const double chord = VectorLength(d_[last] - d_[first]);
    if (last == first + 1) {
      const double arm = chord / 3;
      Emit({d_[first], d_[first] + t1 * arm, d_[last] + t2 * arm, d_[last]});
      return;
    }
    std::vector<double> u = ChordLengthParameters(first, last);
    if (u.empty()) {  // every point of the span coincides: there is no curve to fit
      Emit({d_[first], d_[first], d_[last], d_[last]});
      return;
    }
    Segment bez = GenerateSegment(first, last, u, t1, t2);
    FitError fit = MaxFitError(first, last, bez, u);
    if (fit.squared < error_) return Emit(bez);
    if (fit.squared < error_ * error_) {
      for (int round = 0; round < kMaxReparameterizations; ++round) {
        std::vector<double> next = Reparameterize(first, last, u, bez);
        bez = GenerateSegment(first, last, next, t1, t2);
        fit = MaxFitError(first, last, bez, next);
        if (fit.squared < error_) return Emit(bez);
        u = std::move(next);
      }
    }
    const std::size_t s = fit.split;
    const DoublePoint centre = NormalizeVector(((d_[s - 1] - d_[s]) + (d_[s] - d_[s + 1])) * 0.5);
    FitSpan(first, s, t1, centre);
    FitSpan(s, last, -centre, t2);
  }

  /// Cumulative chord lengths scaled to [0, 1]; empty when the span has no length.
  std::vector<double> ChordLengthParameters(std::size_t first, std::size_t last) const {
    std::vector<double> u(last - first + 1, 0.0);
    for (std::size_t i = 1; i < u.size(); ++i)
      u[i] = u[i - 1] + VectorLength(d_[first + i] - d_[first + i - 1]);
    const double total = u.back();
    if (total == 0) return {};
    for (double& value : u) value /= total;
    return u;
  }

  Segment GenerateSegment(std::size_t first, std::size_t last, const std::vector<double>& u,
                          DoublePoint t1, DoublePoint t2) const {
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
      const double t = u[i], s = 1 - t;
      const double b0 = s * s * s, b1 = 3 * t * s * s, b2 = 3 * t * t * s, b3 = t * t * t;
      const DoublePoint a0 = ScaleVectorToLength(t1, b1);
      const DoublePoint a1 = ScaleVectorToLength(t2, b2);
      c00 += Dot(a0, a0);
      c01 += Dot(a0, a1);
      c11 += Dot(a1, a1);
      const DoublePoint tmp = d_[first + i] - (d_[first] * (b0 + b1) + d_[last] * (b2 + b3));
      x0 += Dot(a0, tmp);
      x1 += Dot(a1, tmp);
    }
    double det = c00 * c11 - c01 * c01;
    if (det == 0) det = c00 * c11 * kSingularScale;
    double alphaL = 0, alphaR = 0;
    if (det != 0) {
      alphaL = (x0 * c11 - x1 * c01) / det;
      alphaR = (c00 * x1 - c01 * x0) / det;
    }
    if (alphaL > kMaxArmLength || alphaR > kMaxArmLength || alphaL < 0 || alphaR < 0)
      alphaL = alphaR = VectorLength(d_[last] - d_[first]) / 3;
    return {d_[first], d_[first] + ScaleVectorToLength(t1, alphaL),
            d_[last] + ScaleVectorToLength(t2, alphaR), d_[last]};
  }

  FitError MaxFitError(std::size_t first, std::size_t last, const Segment& bez,
                       const std::vector<double>& u) const {
    FitError result{.squared = 0, .split = (last - first + 1) / 2};
    for (std::size_t i = first + 1; i < last; ++i) {
      const DoublePoint diff = EvaluateBezier(3, bez, u[i - first]) - d_[i];
      const double dist = Dot(diff, diff);
      if (dist >= result.squared) result = {dist, i};  // ties move to the later point
    }
    return result;
  }

  std::vector<double> Reparameterize(std::size_t first, std::size_t last,
                                     const std::vector<double>& u, const Segment& bez) const {
    std::vector<double> next(u.size());
    for (std::size_t i = 0; i <= last - first; ++i) next[i] = NewtonStep(bez, d_[first + i], u[i]);
    return next;
  }

  /// One Newton-Raphson step towards the parameter of the curve point nearest
  /// to p; a flat spot (zero denominator) leaves the parameter as it was.
  static double NewtonStep(const Segment& q, DoublePoint p, double u) {
    std::array<DoublePoint, 3> q1{};
    for (int k = 0; k < 3; ++k) q1[k] = (q[k + 1] - q[k]) * 3.0;
    std::array<DoublePoint, 2> q2{};
    for (int k = 0; k < 2; ++k) q2[k] = (q1[k + 1] - q1[k]) * 2.0;
    const DoublePoint qu = EvaluateBezier(3, q, u);
    const DoublePoint q1u = EvaluateBezier(2, q1, u);
    const DoublePoint q2u = EvaluateBezier(1, q2, u);
    const double numerator = Dot(qu - p, q1u);
    const double denominator = Dot(q1u, q1u) + Dot(qu - p, q2u);
    return denominator == 0 ? u : u - numerator / denominator;
  }

  std::span<const DoublePoint> d_;
  double error_;
  std::vector<DoublePoint> out_;
};

}  // namespace

std::vector<DoublePoint> FitBezierCurve(std::span<const DoublePoint> points, double error) {
  if (points.size() < 2) return {};
  return CurveFitter(points, error).Fit();
}

}  // namespace vidadi
