#include "host/runtime/core/reported_failures.h"

namespace verdant {

namespace {
std::size_t& Count() {
  static std::size_t count = 0;
  return count;
}
}  // namespace

void CountReportedFailure() { ++Count(); }

std::size_t ReportedFailureCount() { return Count(); }

}  // namespace verdant
