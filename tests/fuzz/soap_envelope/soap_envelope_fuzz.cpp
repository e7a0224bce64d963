// SOAP replies as a service sends them: the body parsed as it arrives, then read as an encoded or
// a literal reply, in each message style, as a call would read it. A reply that is no envelope,
// a fault, or references that loop or grow too big are told, never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/host/host_error.h"
#include "soap/envelope/soap_reader.h"
#include "soap/request/response_readers.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

namespace {

constexpr std::int32_t kStatusOK = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vidadi;
  using namespace vidadi::soap;
  if (size == 0) return 0;
  // The first byte says how the call was made: encoded or literal, and its message style.
  const bool encoded = (data[0] & 1) != 0;
  const bool xmlStyle = (data[0] & 2) != 0;
  const bool messageStyle = (data[0] & 4) != 0;
  const std::int32_t error = CatchHostError([&] {
    CXMLResponseReader response;
    response.SetStatus(kStatusOK);
    for (const std::string_view block : fuzzing::InBlocks(data + 1, size - 1))
      if (!response.Consume(block.data(), block.size())) break;
    response.Consume("", 0);
    if (response.HasError()) {
      FUZZ_CHECK(!response.ErrorText().empty());
      return;
    }
    const std::unique_ptr<CSOAPReader> reader = NewSOAPReader(encoded, response.TakeDocument());
    reader->SetXMLStyle(xmlStyle);
    reader->SetMessageStyle(messageStyle);
    CAgg header, body;
    if (CatchHostError([&] {
          header = reader->ReadHeader();
          body = reader->ReadBody(nullptr);
        }) != 0)
      return;  // no envelope: the call says so
    if (reader->HasFault()) (void)reader->GetFaultDetail();
  });
  (void)error;  // a host error raised while reading is a refusal, and a refusal is fine
  return 0;
}
