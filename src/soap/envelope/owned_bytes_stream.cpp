#include "soap/envelope/owned_bytes_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/host/host_tables.h"

namespace vidadi::soap {

namespace {

struct OwnedBytes {
  std::string bytes;
  std::size_t at = 0;
};

std::int32_t ReadBytes(void* buffer, std::int32_t count, void* data) {
  auto* source = static_cast<OwnedBytes*>(data);
  if (count <= 0) return 0;
  const std::size_t n =
      std::min(static_cast<std::size_t>(count), source->bytes.size() - source->at);
  std::memcpy(buffer, source->bytes.data() + source->at, n);
  source->at += n;
  return static_cast<std::int32_t>(n);
}

void ReleaseBytes(void* data) { delete static_cast<OwnedBytes*>(data); }

}  // namespace

SXStream OpenOwnedBytesStream(std::string bytes) {
  auto source = std::make_unique<OwnedBytes>();
  source->bytes = std::move(bytes);
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadBytes, &ReleaseBytes, source.get());
  source.release();  // the stream's from now on
  return stream;
}

}  // namespace vidadi::soap
