#include "text_errors.h"

#include <stdexcept>

namespace verdant {

void RaiseTextError(std::int32_t code, std::string detail) {
  throw std::runtime_error("host error " + std::to_string(code) + ": " + detail);
}

}  // namespace verdant
