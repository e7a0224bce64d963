#include <memory>

#include "soap/envelope/encoded_soap_reader.h"
#include "soap/envelope/literal_soap_reader.h"

namespace vidadi::soap {

std::unique_ptr<CSOAPReader> NewSOAPReader(bool encoded, const CAgg& document) {
  if (encoded) return std::make_unique<CEncodedSOAPReader>(document);
  return std::make_unique<CLiteralSOAPReader>(document);
}

}  // namespace vidadi::soap
