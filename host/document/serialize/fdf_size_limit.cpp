/*
 * Turns the FDF size preference, counted in MiB, into a byte limit and words the refusal of a file
 * above it.
 */
#include "host/document/serialize/fdf_size_limit.h"

#include <algorithm>

#include "host/runtime/prefs/pref_ops.h"

namespace verdant {

namespace {

constexpr const char* kCommentsSection = "Comments";
constexpr const char* kFdfLimitKey = "FDFLimitMB";
constexpr int kMiBShift = 20;

}  // namespace

std::size_t FdfLimitBytes() {
  std::int32_t megabytes = prefs::GetPrefInt(kCommentsSection, kFdfLimitKey, kDefaultFdfLimitMB);
  // A limit of nothing would refuse every file: the default stands for it.
  if (megabytes <= 0) megabytes = kDefaultFdfLimitMB;
  // Widened before the shift: 128 gives 134,217,728 bytes, while 2048 would already overflow a
  // signed 32-bit number.
  return static_cast<std::size_t>(megabytes) << kMiBShift;
}

std::string FdfTooLarge(const std::string& path, std::size_t limit) {
  // A limit under 1 MiB shifts down to 0; the message then says 1.
  const std::size_t megabytes = std::max<std::size_t>(1, limit >> kMiBShift);
  return "The FDF file " + path + " is larger than the " + std::to_string(megabytes) +
         " MiB an FDF file may hold (the preference \"" + kFdfLimitKey + "\" of \"" +
         kCommentsSection + "\" allows more)";
}

}  // namespace verdant
