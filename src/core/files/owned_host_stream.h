#pragma once
// Owner of one host stream: closes it when the owner goes, also when a host
// error unwinds the scope.

#include "core/host/host_tables.h"

namespace vidadi {

class CHostStream {
 public:
  explicit CHostStream(SXStream stream) : stream_(stream) {}
  ~CHostStream() {
    if (stream_ != nullptr) gHost.support->CloseStream(stream_);
  }
  CHostStream(const CHostStream&) = delete;
  CHostStream& operator=(const CHostStream&) = delete;

  SXStream get() const { return stream_; }

 private:
  SXStream stream_;
};

}  // namespace vidadi
