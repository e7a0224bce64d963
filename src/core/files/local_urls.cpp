#include "local_urls.h"

namespace vidadi {

bool IsLocalOrUrnUrl(std::string_view bytes) {
  return bytes.starts_with("local://") || bytes.starts_with("urn://");
}

}  // namespace vidadi
