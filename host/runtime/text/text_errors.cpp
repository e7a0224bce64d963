#include "host/runtime/text/text_errors.h"

#include "host/runtime/core/host_errors.h"

namespace verdant {

void RaiseTextError(std::int32_t code, std::string detail) { RaiseError(code, std::move(detail)); }

}  // namespace verdant
