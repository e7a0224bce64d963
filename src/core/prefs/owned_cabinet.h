#pragma once
// A host cabinet that the holder destroys (null holds nothing).

#include "core/host/host_tables.h"

namespace vidadi {

class OwnedCabinet {
 public:
  explicit OwnedCabinet(SXCabinet cabinet) : cabinet_(cabinet) {}
  ~OwnedCabinet() {
    if (cabinet_ != nullptr) gHost.sxExtra->DestroyCabinet(cabinet_);
  }
  OwnedCabinet(const OwnedCabinet&) = delete;
  OwnedCabinet& operator=(const OwnedCabinet&) = delete;
  SXCabinet get() const { return cabinet_; }

 private:
  SXCabinet cabinet_;
};

}  // namespace vidadi
