#pragma once
// Why a page cannot be cleaned: thrown while its new content is worked out,
// caught for the page, which then stays as it was.

#include <stdexcept>
#include <string>

namespace verdant::redaction {

class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Thrown when the caller's cancel procedure asked to stop.
struct Cancelled {};

}  // namespace verdant::redaction
