#pragma once
// For the callers that want "this value, or a default": a conversion of a
// value of the wrong kind raises (see AggConverter::WrongKind) unless the
// caller says so here.

#include <cstdint>

#include "core/agg/agg.h"

namespace vidadi {

/// While it lives, a value of a kind that cannot become the asked one takes
/// the asked kind's default (0, false, empty) instead of raising. Scopes
/// nest. Main thread only.
class StDefaultOnWrongKind {
 public:
  StDefaultOnWrongKind();
  ~StDefaultOnWrongKind();
  StDefaultOnWrongKind(const StDefaultOnWrongKind&) = delete;
  StDefaultOnWrongKind& operator=(const StDefaultOnWrongKind&) = delete;

  /// True inside a scope.
  static bool Active();

 private:
  bool saved_;
};

// The value converted in place, or fallback when it is empty or of a kind
// that does not convert (the value then holds the kind's default, as an
// empty one would).
std::int32_t IntOr(CAgg& value, std::int32_t fallback);
bool BoolOr(CAgg& value, bool fallback);
double DoubleOr(CAgg& value, double fallback);

}  // namespace vidadi
