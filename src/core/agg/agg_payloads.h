#pragma once
// The payload records of the aggregate value's kinds that need more than a
// plain value: counted pages, shared streams, counted opaque objects and the
// small integer rectangle.

#include <cstdint>
#include <memory>
#include <utility>

#include "core/text/scoped_pd_page.h"
#include "verd_types.h"

namespace vidadi {

/// An icon handle of the host, borrowed.
struct IconRec;
using Icon = IconRec*;

/// Four 32-bit integers (device or pixel rectangles).
struct IntRect {
  std::int32_t w0 = 0;
  std::int32_t w1 = 0;
  std::int32_t w2 = 0;
  std::int32_t w3 = 0;
  friend bool operator==(const IntRect&, const IntRect&) = default;
};

/// Kind 4: holds one page reference. Copying adds one; destruction and
/// conversion give it back (a refusal by the host cannot escape there).
class AggPageRef {
 public:
  AggPageRef() = default;
  /// Takes a reference the caller already holds (AcquirePage).
  explicit AggPageRef(PDPage page) : page_(page) {}
  explicit AggPageRef(ScopedPDPage page) : page_(std::move(page)) {}
  AggPageRef(const AggPageRef& other);
  AggPageRef& operator=(const AggPageRef& other) = delete;
  AggPageRef(AggPageRef&& other) noexcept = default;
  AggPageRef& operator=(AggPageRef&& other) noexcept = default;
  ~AggPageRef() = default;

  PDPage get() const { return page_.get(); }

 private:
  ScopedPDPage page_;
};

/// A host stream and whether its holders close it. Values share one record,
/// so copies of a closing stream value close it once, when the last goes.
struct AggStream {
  std::uint16_t closeFlag = 0;
  SXStream stream = nullptr;

  AggStream() = default;
  AggStream(const AggStream&) = delete;
  AggStream& operator=(const AggStream&) = delete;
  ~AggStream();
  /// Closes now when flagged; afterwards the record holds no stream.
  void Finish();
};
using AggStreamPtr = std::shared_ptr<AggStream>;

}  // namespace vidadi
