#include "net/filters/stream_filters.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/filters/byte_filters.h"

namespace vidadi {

namespace {

constexpr std::size_t kSourceBlock = 16 * 1024;

struct FilterStream {
  SXStream source = nullptr;
  bool closeSource = false;
  std::unique_ptr<CFilter> filter;
  std::string out;  // produced, not yet delivered
  std::size_t at = 0;
  bool ended = false;
};

/// Reads the source until there is output or nothing more can come.
void Produce(FilterStream& state) {
  std::string block(kSourceBlock, '\0');
  while (state.at == state.out.size() && !state.ended) {
    state.out.clear();
    state.at = 0;
    const std::size_t n = gHost.support->ReadFile(block.data(), 1, block.size(), state.source);
    const bool flush = n == 0;
    if (!state.filter->Transform(std::string_view(block.data(), n), flush, state.out) || flush)
      state.ended = true;
  }
}

std::int32_t ReadFilter(void* buffer, std::int32_t count, void* data) {
  auto& state = *static_cast<FilterStream*>(data);
  if (count <= 0) return 0;
  // A stream procedure answers -1: the reader sees a failed read.
  return Guarded(-1, WarnOnError("read through the filter", ""), [&] {
    Produce(state);
    const std::size_t n = std::min(static_cast<std::size_t>(count), state.out.size() - state.at);
    std::memcpy(buffer, state.out.data() + state.at, n);
    state.at += n;
    return static_cast<std::int32_t>(n);
  });
}

void ReleaseFilter(void* data) {
  const std::unique_ptr<FilterStream> state(static_cast<FilterStream*>(data));
  if (state->closeSource && state->source != nullptr)
    WarnOfHostError("close the filter's source", "",
                    [&] { gHost.support->CloseStream(state->source); });  // closing cannot fail
}

SXStream Open(SXStream source, std::unique_ptr<CFilter> filter, bool closeSource) {
  auto state = std::make_unique<FilterStream>();
  state->source = source;
  state->closeSource = closeSource;
  state->filter = std::move(filter);
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadFilter, &ReleaseFilter, state.get());
  state.release();  // the stream's from now on
  return stream;
}

}  // namespace

SXStream OpenEncodingStream(SXStream source, std::int32_t kind, bool closeSource) {
  return Open(source, NewEncoder(kind == kFilterHex), closeSource);
}

SXStream OpenDecodingStream(SXStream source, std::int32_t kind, bool closeSource) {
  return Open(source, NewDecoder(kind == kFilterHex), closeSource);
}

}  // namespace vidadi
