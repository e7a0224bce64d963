/*
 * Turns image names or resource numbers into cached icons; a missing name yields null without
 * reaching the icon cache.
 */
#include "handlers/viewer/annot/annot_icons.h"

#include "core/icons/image_table.h"
#include "core/icons/state_icons.h"

namespace vidadi {

VerdIcon CachedIconNamed(const char* name) {
  return name != nullptr ? GetCachedIcon(name) : nullptr;
}

VerdIcon IconFromResource(std::int16_t id) {
  const char* name = ImageNameOfId(id);
  return name != nullptr ? GetCachedIcon(name) : nullptr;
}

}  // namespace vidadi
