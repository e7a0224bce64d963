/*
 * Owns the pictures in one map whose key is the handle: the address of the heap image, which stays
 * put as the map changes.
 */
#include "host_icons.h"

#include <map>
#include <memory>
#include <string>

#include "host_errors.h"

namespace verdant {

namespace {
std::map<VerdIcon, std::unique_ptr<QImage>>& Icons() {
  static std::map<VerdIcon, std::unique_ptr<QImage>> icons;
  return icons;
}
}  // namespace

VerdIcon MakeHostIcon(QImage image) {
  auto kept = std::make_unique<QImage>(std::move(image));
  // Taken before the move below, which empties `kept` but leaves the image at the same address.
  const auto handle = reinterpret_cast<VerdIcon>(kept.get());
  Icons().emplace(handle, std::move(kept));
  return handle;
}

const QImage& HostIconImage(VerdIcon icon, const char* what) {
  const auto found = Icons().find(icon);
  if (found == Icons().end())
    RaiseError(kErrBadParameter, std::string(what) + ": the picture is null or was released");
  return *found->second;
}

void ReleaseHostIcon(VerdIcon icon) { Icons().erase(icon); }

}  // namespace verdant
