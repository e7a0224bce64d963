#pragma once
// A document page whose reference must be given back.

#include <utility>

#include "verd_types.h"

namespace vidadi {

/// Holds one page reference (from PDModel.AcquirePage or AddPageRef) and
/// gives it back exactly once: on Release, on reassignment or at the end of
/// the scope, also when a host error unwinds it.
class ScopedPDPage {
 public:
  ScopedPDPage() = default;
  /// Takes over a reference the caller holds; null holds nothing.
  explicit ScopedPDPage(PDPage page) : page_(page) {}
  ScopedPDPage(ScopedPDPage&& other) noexcept : page_(std::exchange(other.page_, nullptr)) {}
  ScopedPDPage& operator=(ScopedPDPage&& other) noexcept;
  ScopedPDPage(const ScopedPDPage&) = delete;
  ScopedPDPage& operator=(const ScopedPDPage&) = delete;
  ~ScopedPDPage() { Release(); }

  /// Gives the page back when one is held. The holder is emptied first, so
  /// a second call does nothing; a refusal by the host is swallowed, since
  /// this runs in destructors.
  void Release() noexcept;

  PDPage get() const { return page_; }
  explicit operator bool() const { return page_ != nullptr; }

 private:
  PDPage page_ = nullptr;
};

}  // namespace vidadi
