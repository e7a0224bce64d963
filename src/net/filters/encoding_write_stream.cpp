#include "net/filters/encoding_write_stream.h"

#include <memory>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/filters/byte_filters.h"
#include "net/filters/stream_filters.h"

namespace vidadi {

namespace {

struct WriteFilter {
  std::unique_ptr<CFilter> filter;
  SXStream destination;
  bool closeDestination;
};

bool Pass(WriteFilter& state, const std::string& output) {
  return output.empty() || gHost.support->WriteFile(output.data(), 1, output.size(),
                                                    state.destination) == output.size();
}

std::int32_t WriteEncoded(const void* bytes, std::int32_t count, void* clientData) {
  auto& state = *static_cast<WriteFilter*>(clientData);
  // A stream procedure answers -1: the writer sees a failed write.
  return Guarded(-1, WarnOnError("encode the written text", ""), [&]() -> std::int32_t {
    if (count <= 0) return 0;
    std::string output;
    state.filter->Transform(std::string_view(static_cast<const char*>(bytes), count), false,
                            output);
    return Pass(state, output) ? count : -1;
  });
}

void Finish(void* clientData) {
  std::unique_ptr<WriteFilter> state(static_cast<WriteFilter*>(clientData));
  // A close cannot report: a destination that refuses the end stays short.
  Guarded(false, WarnOnError("finish the encoded text", ""), [&] {
    std::string output;
    state->filter->Transform({}, true, output);
    return Pass(*state, output);
  });
  if (state->closeDestination)
    Guarded(false, WarnOnError("close the encoded stream", ""),
            [&] {  // a close that fails leaves nothing to undo
              gHost.support->CloseStream(state->destination);
              return true;
            });
}

}  // namespace

SXStream OpenEncodingWriteStream(SXStream destination, std::int32_t kind, bool closeDestination) {
  auto state = std::make_unique<WriteFilter>(
      WriteFilter{NewEncoder(kind == kFilterHex), destination, closeDestination});
  SXStream stream = gHost.support->NewProcedureWriteStream(&WriteEncoded, &Finish, state.get());
  state.release();  // Finish frees it when the stream closes
  return stream;
}

}  // namespace vidadi
