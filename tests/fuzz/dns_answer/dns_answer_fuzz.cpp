// DNS answers as a unicast discovery server sends them: read whole or refused with a reason,
// never read past their end, and names never longer than DNS allows.

#include <cstddef>
#include <cstdint>
#include <string>

#include "soap/discovery/dns_message.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kMaxDottedName = 256;  // 255 bytes and the last "."

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vidadi::discovery;
  DnsAnswer answer;
  answer.instances.push_back("kept.");
  std::string why;
  if (!ReadDnsAnswer(data, size, answer, why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(answer.instances.size() == 1 && answer.instances[0] == "kept.");
    return 0;
  }
  for (const std::string& instance : answer.instances)
    FUZZ_CHECK(instance.size() <= kMaxDottedName);
  for (const auto& [owner, service] : answer.services) {
    FUZZ_CHECK(owner.size() <= kMaxDottedName);
    FUZZ_CHECK(service.target.size() <= kMaxDottedName);
  }
  for (const auto& [owner, text] : answer.texts) FUZZ_CHECK(text.size() <= size);
  return 0;
}
