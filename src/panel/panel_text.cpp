/*
 * Copies a host text out as UTF-8 bytes, giving an empty string when CopyBytes returns null.
 */
#include "panel/panel_text.h"

#include "core/text/host_memory.h"

namespace vidadi {

std::string Utf8Of(const CHostText& text) {
  std::size_t count = 0;
  const CHostBlock bytes(text.CopyBytes(&count, HostTextForm::kUnicode, kUnicodeUTF8));
  return bytes.get() == nullptr ? std::string() : std::string(bytes.get(), count);
}

}  // namespace vidadi
