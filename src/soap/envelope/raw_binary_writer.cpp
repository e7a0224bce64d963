#include "soap/envelope/raw_binary_writer.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/envelope/soap_members.h"

namespace vidadi::soap {

namespace {

/// What the raw stream reads: the request's stream value (kept alive by
/// this copy) or its text.
struct RawSource {
  CAgg stream;
};

std::int32_t ReadRaw(void* buffer, std::int32_t count, void* data) {
  auto* source = static_cast<RawSource*>(data);
  if (count <= 0) return 0;
  std::size_t n = 0;
  if (WarnOfHostError("read the bytes of a SOAP attachment", "", [&] {
        n = gHost.support->ReadFile(buffer, 1, static_cast<std::size_t>(count),
                                    source->stream.AsStream());
      }) != 0)
    return -1;
  return static_cast<std::int32_t>(n);
}

void ReleaseRaw(void* data) { delete static_cast<RawSource*>(data); }

}  // namespace

SXStream CRawBinaryWriter::Write() {
  if (request_.GetKind() != kAggStream) return OpenOwnedBytesStream(TextOf(request_));
  auto source = std::make_unique<RawSource>();
  source->stream = request_;
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadRaw, &ReleaseRaw, source.get());
  source.release();  // the stream's from now on
  return stream;
}

}  // namespace vidadi::soap
