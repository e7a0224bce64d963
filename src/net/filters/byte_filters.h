#pragma once
// The transforms behind the filter streams: each takes input in pieces and
// keeps what it cannot use yet.

#include <memory>
#include <string>
#include <string_view>

namespace vidadi {

class CFilter {
 public:
  virtual ~CFilter() = default;
  /// Appends the output of more input to `out`; with `flush` (the input
  /// has ended) also what is carried. Answers false once the input is bad
  /// and nothing more can come.
  virtual bool Transform(std::string_view in, bool flush, std::string& out) = 0;
};

std::unique_ptr<CFilter> NewEncoder(bool hex);
std::unique_ptr<CFilter> NewDecoder(bool hex);

}  // namespace vidadi
