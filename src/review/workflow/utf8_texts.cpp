/*
 * Turns UTF-8 strings into host texts and back.
 */
#include "review/workflow/utf8_texts.h"

#include "core/host/host_tables.h"

namespace vidadi {

CHostText ReviewText(const std::string& text) {
  return CHostText(text.data(), text.size(), kUnicodeUTF8);
}

std::string ReviewUtf8(SXText text) {
  if (text == nullptr) return {};
  std::size_t count = 0;
  void* bytes = gHost.sxExtra->TextBytes(text, kUnicodeUTF8, &count);
  if (bytes == nullptr) return {};
  std::string out(static_cast<const char*>(bytes), count);
  // The string above has its own copy of the bytes, so the host's buffer goes back to the host's
  // allocator here.
  gHost.support->Free(bytes);
  return out;
}

std::string ReviewUtf8(const CHostText& text) { return ReviewUtf8(text.get()); }

}  // namespace vidadi
