#pragma once
// The payload records of the aggregate value's kinds that need more than a
// plain value: counted pages, shared streams, counted opaque objects and the
// small integer rectangle.

#include <cstdint>
#include <memory>
#include <utility>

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

/// Holds one page reference: copying adds one, destruction releases it.
class AggPageRef {
 public:
  AggPageRef() = default;
  /// Takes a reference the caller already holds (AcquirePage).
  explicit AggPageRef(PDPage page) : page_(page) {}
  AggPageRef(const AggPageRef& other);
  AggPageRef& operator=(const AggPageRef& other) = delete;
  AggPageRef(AggPageRef&& other) noexcept : page_(other.page_) { other.page_ = nullptr; }
  AggPageRef& operator=(AggPageRef&& other) noexcept {
    std::swap(page_, other.page_);  // the old page goes with `other`
    return *this;
  }
  ~AggPageRef();

  PDPage get() const { return page_; }

 private:
  PDPage page_ = nullptr;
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
