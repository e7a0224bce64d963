/*
 * Chooses the reader class for the encoding asked for; the document moves into it and the caller
 * owns it.
 */
#include <memory>

#include "soap/envelope/encoded_soap_reader.h"
#include "soap/envelope/literal_soap_reader.h"

namespace vidadi::soap {

std::unique_ptr<CSOAPReader> NewSOAPReader(bool encoded, CompactXMLTree document) {
  if (encoded) return std::make_unique<CEncodedSOAPReader>(std::move(document));
  return std::make_unique<CLiteralSOAPReader>(std::move(document));
}

}  // namespace vidadi::soap
