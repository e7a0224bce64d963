/*
 * Wraps a host stream in another one that encodes or decodes what passes through. Reading pulls
 * from the source, runs the bytes through the filter and hands out the result from a buffer;
 * writing pushes each piece through the filter to the destination at once. The filter's end signal
 * is sent when the source runs dry, or when the write stream closes. A heap-allocated state
 * travels as client data and belongs to the stream from its creation until its release procedure
 * runs.
 */
#include "filter_streams.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "coding_filter.h"
#include "host_error.h"
#include "host_tables.h"

namespace vidadi {

namespace {

// Lower limit for one source read. SourceBytesFor can answer 0, and a read of 0 bytes would be
// taken for the end of the source.
constexpr std::size_t kSmallestRead = 64;

// The undelivered output is `pending` from `delivered` on, and `delivered` never passes its size.
// The source may have been read further than the reader has received.
struct ReadFilter {
  std::unique_ptr<CFilter> filter;
  SXStream source;
  bool closeSource;
  bool sourceEnded = false;
  std::string pending;  // turned out, not yet delivered
  std::size_t delivered = 0;
};

struct WriteFilter {
  std::unique_ptr<CFilter> filter;
  SXStream destination;
  bool closeDestination;
};

std::int32_t ReadFiltered(void* buffer, std::int32_t count, void* clientData) {
  auto& state = *static_cast<ReadFilter*>(clientData);
  return Guarded(-1, [&]() -> std::int32_t {
    // A negative count is treated as 0; the loop then does not run and the answer is 0.
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    // Read on until there is output or the source truly ended: a read that
    // only fills the carry is not the end.
    while (state.pending.size() - state.delivered < wanted && !state.sourceEnded) {
      // Encoding base64 with 100 wanted asks for 48 bytes, raised to 64: a full read gives 84
      // characters and carries 1 byte. A second full read brings 168 characters, of which 100 are
      // given and 68 wait.
      std::string bytes(std::max(state.filter->SourceBytesFor(wanted), kSmallestRead), '\0');
      const std::size_t got = gHost.support->ReadFile(bytes.data(), 1, bytes.size(), state.source);
      bytes.resize(got);
      if (state.delivered > 0) {
        // Drops what was handed out before more is appended, so the buffer does not grow with the
        // length of the stream.
        state.pending.erase(0, state.delivered);
        state.delivered = 0;
      }
      if (got == 0) {
        // Remembered, so that the source is not read again and the filter is flushed once; later
        // calls only empty `pending`, then answer 0.
        state.sourceEnded = true;
        state.filter->Transform({}, state.pending);  // the end of the coding
      } else {
        state.filter->Transform(bytes, state.pending);
      }
    }
    const std::size_t give = std::min(wanted, state.pending.size() - state.delivered);
    std::memcpy(buffer, state.pending.data() + state.delivered, give);
    state.delivered += give;
    return static_cast<std::int32_t>(give);
  });
}

void ReleaseRead(void* clientData) {
  std::unique_ptr<ReadFilter> state(static_cast<ReadFilter*>(clientData));
  if (state->closeSource)
    Guarded(false, [&] {  // a close that fails leaves nothing to undo
      gHost.support->CloseStream(state->source);
      return true;
    });
}

std::int32_t WriteFiltered(const void* bytes, std::int32_t count, void* clientData) {
  auto& state = *static_cast<WriteFilter*>(clientData);
  return Guarded(-1, [&]() -> std::int32_t {
    // Returns before Transform, for which an empty input would mean the end of the coding.
    if (count <= 0) return 0;
    std::string output;
    state.filter->Transform(std::string_view(static_cast<const char*>(bytes), count), output);
    if (!output.empty() && gHost.support->WriteFile(output.data(), 1, output.size(),
                                                    state.destination) != output.size())
      return -1;
    // Counts the bytes taken in, not those written out: a single byte for base64 is only carried,
    // yet answers 1.
    return count;
  });
}

void ReleaseWrite(void* clientData) {
  std::unique_ptr<WriteFilter> state(static_cast<WriteFilter*>(clientData));
  // A close cannot report: a destination that refuses the end is left short.
  Guarded(false, [&] {
    std::string output;
    // Writes the last group, such as base64 padding, and so has to come before the destination is
    // closed.
    state->filter->Transform({}, output);
    if (!output.empty())
      gHost.support->WriteFile(output.data(), 1, output.size(), state->destination);
    return true;
  });
  // Guarded apart from the flush, so the destination is closed even when writing the end failed.
  if (state->closeDestination)
    Guarded(false, [&] {
      gHost.support->CloseStream(state->destination);
      return true;
    });
}

SXStream OpenRead(SXStream source, std::unique_ptr<CFilter> filter, bool closeSource) {
  // The unique_ptr still owns the state while the stream is being created, so an exception there
  // frees it.
  auto state = std::make_unique<ReadFilter>(ReadFilter{std::move(filter), source, closeSource});
  SXStream stream = gHost.support->NewProcedureReadStream(&ReadFiltered, &ReleaseRead, state.get());
  state.release();  // the stream's release procedure frees it
  return stream;
}

}  // namespace

// Reading the new stream gives the decoded bytes of `source`.
SXStream OpenDecodingStream(SXStream source, int coding, bool closeSource) {
  return OpenRead(source, NewDecoder(coding), closeSource);
}

SXStream OpenEncodingStream(SXStream source, int coding, bool closeSource) {
  return OpenRead(source, NewEncoder(coding), closeSource);
}

// The last group reaches `destination` only when the new stream is closed, so `destination` must
// stay open until then.
SXStream OpenEncodingWriteStream(SXStream destination, int coding, bool closeDestination) {
  auto state =
      std::make_unique<WriteFilter>(WriteFilter{NewEncoder(coding), destination, closeDestination});
  SXStream stream =
      gHost.support->NewProcedureWriteStream(&WriteFiltered, &ReleaseWrite, state.get());
  state.release();  // the stream's release procedure frees it
  return stream;
}

}  // namespace vidadi
