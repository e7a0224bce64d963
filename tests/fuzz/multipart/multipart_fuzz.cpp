// Multipart bodies of SOAP replies with attachments. The input's first line is the reply's
// Content-Type value, the rest the body in a peer's blocks. Each part read back holds bytes of
// the body only, and a refused body says why.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/host/host_error.h"
#include "soap/mime/multipart_reader.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vidadi;
  const std::string input = fuzzing::InputText(data, size);
  const std::size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos) return 0;
  const std::string contentType = input.substr(0, lineEnd);
  const auto* body = data + lineEnd + 1;
  const std::size_t bodySize = size - lineEnd - 1;
  const std::int32_t error = CatchHostError([&] {
    soap::CMultipartReader reader(contentType);
    bool going = true;
    for (const std::string_view block : fuzzing::InBlocks(body, bodySize))
      if (!(going = reader.Feed(block.data(), block.size()))) break;
    if (going) going = reader.Finish();
    if (reader.HasError()) {
      FUZZ_CHECK(!reader.GetErrorText().empty());
      return;
    }
    std::size_t total = 0;
    for (const std::string& id : reader.PartIds()) {
      FUZZ_CHECK(reader.HasPart(id));
      (void)reader.PartHeader(id, "Content-Type");
      CAgg part = reader.GetPart(id);
      if (part.GetKind() == kAggStream) total += fuzzing::ReadWholeStream(part.AsStream()).size();
    }
    FUZZ_CHECK(total <= bodySize);
    (void)reader.StartContentType();
  });
  (void)error;  // a host error raised while reading is a refusal, and a refusal is fine
  return 0;
}
