/*
 * Maps a style number to a newly built writer that the caller owns and that starts from the given
 * header and request values.
 */
#include <memory>

#include "soap/envelope/encoded_soap_writer.h"
#include "soap/envelope/literal_soap_writer.h"
#include "soap/envelope/raw_binary_writer.h"

namespace vidadi::soap {

std::unique_ptr<CSOAPWriter> NewSOAPWriter(WriterStyle style, const CAgg& header,
                                           const CAgg& request) {
  switch (style) {
    case kRawStyle:
      return std::make_unique<CRawBinaryWriter>(header, request);
    case kEncodedStyle:
      return std::make_unique<CEncodedSOAPWriter>(header, request);
    case kLiteralStyle:
      return std::make_unique<CLiteralSOAPWriter>(header, request);
  }
  // A number outside the three styles, cast to WriterStyle, ends here, so a null result means an
  // unknown style.
  return nullptr;
}

}  // namespace vidadi::soap
