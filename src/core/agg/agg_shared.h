#pragma once
// The counted opaque objects that aggregate values of kind 23 share.

#include <cstdint>

namespace vidadi {

/// Base of an object shared by values. A value holds one count; the last
/// release deletes the object through its virtual destructor.
class CVoidStarRefCnt {
 public:
  CVoidStarRefCnt() = default;
  CVoidStarRefCnt(const CVoidStarRefCnt&) = delete;
  CVoidStarRefCnt& operator=(const CVoidStarRefCnt&) = delete;
  virtual ~CVoidStarRefCnt() = default;

  void AddRef() { ++count_; }
  /// Drops one count; deletes the object when it was the last.
  void Release();
  std::int32_t count() const { return count_; }

 private:
  std::int32_t count_ = 1;
};

/// Clipboard data of an action: the object a new kind 23 value holds.
/// Nothing in this system fills it, so it carries no host handle to release.
class CPDActionClipboardData : public CVoidStarRefCnt {};

}  // namespace vidadi
