/*
 * Recognises the two namespaces by prefix alone; the record form rules out null, then passes the
 * record's bytes and length to the other overload.
 */
#include "core/files/local_urls.h"

#include "core/text/text_string.h"

namespace vidadi {

bool IsLocalOrUrnUrl(std::string_view bytes) {
  return bytes.starts_with("local://") || bytes.starts_with("urn://");
}

bool IsLocalOrUrnUrl(const TextString* record) {
  if (record == nullptr) return false;
  return IsLocalOrUrnUrl(std::string_view(TextString::GetBytes(record),
                                          static_cast<std::size_t>(TextString::GetLength(record))));
}

}  // namespace vidadi
