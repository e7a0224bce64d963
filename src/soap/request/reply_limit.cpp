/*
 * Turns the reply limit preference into bytes and words the refusal for a reply that exceeds it.
 */
#include "soap/request/reply_limit.h"

#include <algorithm>

#include "core/host/host_tables.h"

namespace vidadi::soap {

namespace {

constexpr const char* kInternetSection = "Internet";
constexpr const char* kReplyLimitKey = "ReplyLimitMB";
constexpr std::int64_t kMiB = std::int64_t{1} << 20;

}  // namespace

std::int64_t ReplyLimitBytes() {
  std::int32_t megabytes = kDefaultReplyLimitMB;
  if (gHost.verdView)
    megabytes = gHost.verdView->GetPrefInt(kInternetSection, kReplyLimitKey, kDefaultReplyLimitMB);
  // A limit of nothing would refuse every reply: the default stands for it.
  if (megabytes <= 0) megabytes = kDefaultReplyLimitMB;
  // Widened before multiplying: 4096 MiB is 4294967296 bytes, too many for 32 bits.
  return std::int64_t{megabytes} * kMiB;
}

std::string ReplyMeter::Refusal() const {
  // Rounds down but never to 0: a limit of 512 KiB is reported as 1.
  const std::int64_t megabytes = std::max<std::int64_t>(1, limit_ / kMiB);
  return "the reply is larger than the " + std::to_string(megabytes) +
         " MiB a reply may have (the Internet preference \"" + kReplyLimitKey +
         "\" allows more), so it was not read";
}

}  // namespace vidadi::soap
