#include "text_size_pref.h"

#include <algorithm>
#include <string>

#include "host_errors.h"
#include "pref_ops.h"

namespace verdant::widgets {

namespace {

constexpr const char* kSection = "AnnotManager";
constexpr const char* kKey = "FontSize";
constexpr std::int32_t kSmall = 0;
constexpr std::int32_t kMedium = 1;
constexpr std::int32_t kLarge = 2;

}  // namespace

std::int32_t GetAnnotFontSize() {
  const std::int32_t stored = prefs::GetPrefInt(kSection, kKey, kMedium);
  return stored < kSmall || stored > kLarge ? kMedium : stored;  // a hand-edited file
}

void SetAnnotFontSize(std::int32_t size) {
  if (size < kSmall || size > kLarge)
    RaiseError(kErrBadParameter, "SetAnnotFontSize: " + std::to_string(size) + " is not 0, 1 or 2");
  prefs::SetPrefInt(kSection, kKey, size);
}

}  // namespace verdant::widgets
