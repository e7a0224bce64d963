#include "extensions.h"

#include <deque>

namespace verdant {

VerdExtension NewExtension(std::string origin) {
  static std::deque<VerdExtensionRec> extensions;
  return &extensions.emplace_back(VerdExtensionRec{std::move(origin), {}});
}

}  // namespace verdant
